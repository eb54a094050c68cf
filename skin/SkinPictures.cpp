#include "skin/SkinPictures.h"

#include "skin/uSkin.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Which skin picture an image is, by its cache key: the controls keep the images, not names.
struct TPictureOrigin
{
    const TSkinLibrary *Library = nullptr;
    QString Name;
};

QHash<qint64, TPictureOrigin> &pictureOrigins()
{
    static QHash<qint64, TPictureOrigin> origins;
    return origins;
}

// The variants found so far, and the ones a bundle does not have (looked for once).
QHash<QString, QImage> &variants()
{
    static QHash<QString, QImage> found;
    return found;
}

} // namespace

void RememberSkinPicture(const QImage &picture, const TSkinLibrary *library, const QString &name)
{
    if (!name.contains(u'@'))
        pictureOrigins().insert(picture.cacheKey(), {library, name});
}

QImage PictureForRatio(const QImage &picture, qreal ratio)
{
    if (ratio <= 1.0 || picture.isNull())
        return picture;
    const auto origin = pictureOrigins().constFind(picture.cacheKey());
    if (origin == pictureOrigins().constEnd() || CurrentSkin().Handle != origin->Library)
        return picture;
    const int scale = ratio > 2.0 ? 3 : 2;
    const QString file = origin->Name + u'@' + QString::number(scale) + u'x';
    auto found = variants().constFind(file);
    if (found == variants().constEnd()) {
        QImage variant;
        if (origin->Library->HasPicture(file)) {
            variant = origin->Library->Picture(file);
            variant.setDevicePixelRatio(scale);
        }
        found = variants().insert(file, variant);
    }
    return found->isNull() ? picture : *found;
}

void DrawPicture(QPainter &painter, const QRectF &target, const QImage &picture, const QRectF &source)
{
    const QRectF part = source.isNull() ? QRectF(QPointF(0, 0), picture.deviceIndependentSize()) : source;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QImage shown = PictureForRatio(picture, ratio);
    if (shown.cacheKey() == picture.cacheKey()) {
        painter.drawImage(target, picture, part);
        return;
    }
    const qreal scale = shown.devicePixelRatio();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, shown, QRectF(part.topLeft() * scale, part.size() * scale));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawPicture(QPainter &painter, const QPointF &at, const QImage &picture)
{
    DrawPicture(painter, QRectF(at, picture.deviceIndependentSize()), picture);
}
