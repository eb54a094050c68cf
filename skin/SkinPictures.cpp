/*
 * Tells skin pictures apart from other images by keeping their Qt cache keys in two static tables,
 * one for images and one for pixmaps, each mapped to the library and name the picture came from.
 * RememberSkinPicture fills the image table, and SkinPixmap copies an entry over to the pixmap it
 * converts. VariantForRatio looks up "name@2x" or "name@3x" in that library and caches hits and
 * misses alike. On a device whose pixel ratio is above 1, DrawPicture and the ForRatio functions
 * put the variant in place of the base picture, scaling the source rectangle by the variant's own
 * ratio.
 */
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

// The same for the pixmaps SkinPixmap made of skin pictures.
QHash<qint64, TPictureOrigin> &pixmapOrigins()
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
    // Names that already carry '@' are not recorded, so a variant is never looked up for a
    // variant.
    if (!name.contains(u'@'))
        pictureOrigins().insert(picture.cacheKey(), {library, name});
}

namespace {

// The variant of the skin picture origin names for a device of ratio; null when there is none.
QImage VariantForRatio(const TPictureOrigin &origin, qreal ratio)
{
    // Only pictures of the current skin get variants; after a skin change, pictures from the old
    // library are drawn at their base size.
    if (CurrentSkin().Handle != origin.Library)
        return {};
    // A ratio of 1.5 or 2 picks @2x, and 2.5 or 3 picks @3x.
    const int scale = ratio > 2.0 ? 3 : 2;
    const QString file = origin.Name + u'@' + QString::number(scale) + u'x';
    auto found = variants().constFind(file);
    // A missing variant is stored as a null image, so each name is asked of the library only once.
    if (found == variants().constEnd()) {
        QImage variant;
        if (origin.Library->HasPicture(file)) {
            variant = origin.Library->Picture(file);
            // Tagging the variant with its scale lets callers turn logical source rectangles into
            // its pixels.
            variant.setDevicePixelRatio(scale);
        }
        found = variants().insert(file, variant);
    }
    return *found;
}

} // namespace

QPixmap SkinPixmap(const QImage &picture)
{
    QPixmap pixmap = QPixmap::fromImage(picture);
    const auto origin = pictureOrigins().constFind(picture.cacheKey());
    // A pixmap gets a different cache key from the image it was made from, so the entry has to be
    // copied under the new key.
    if (origin != pictureOrigins().constEnd() && !pixmap.isNull())
        pixmapOrigins().insert(pixmap.cacheKey(), *origin);
    return pixmap;
}

void DrawPicture(QPainter &painter, const QRectF &target, const QPixmap &picture, const QRectF &source)
{
    // A null source means the whole picture, in logical units.
    const QRectF part = source.isNull() ? QRectF(QPointF(0, 0), picture.deviceIndependentSize()) : source;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // The caller's smoothing hint is saved here and restored at the end, so the painter's state is
    // left as it was.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto origin =
        ratio > 1.0 ? pixmapOrigins().constFind(picture.cacheKey()) : pixmapOrigins().constEnd();
    const QImage variant = origin == pixmapOrigins().constEnd() ? QImage() : VariantForRatio(*origin, ratio);
    if (variant.isNull()) {
        const qreal own = picture.devicePixelRatio();
        // The source is turned into the pixmap's own pixels: a (0, 0, 10, 10) source on a pixmap
        // of ratio 2 becomes (0, 0, 20, 20).
        painter.drawPixmap(target, picture, QRectF(part.topLeft() * own, part.size() * own));
    } else {
        const qreal scale = variant.devicePixelRatio();
        painter.drawImage(target, variant, QRectF(part.topLeft() * scale, part.size() * scale));
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QPixmap PixmapForRatio(const QPixmap &picture, qreal ratio)
{
    if (ratio <= 1.0 || picture.isNull())
        return picture;
    const auto origin = pixmapOrigins().constFind(picture.cacheKey());
    if (origin == pixmapOrigins().constEnd())
        return picture;
    const QImage variant = VariantForRatio(*origin, ratio);
    if (variant.isNull())
        return picture;
    QPixmap shown = QPixmap::fromImage(variant);
    shown.setDevicePixelRatio(variant.devicePixelRatio());
    return shown;
}

void DrawPicture(QPainter &painter, const QPointF &at, const QPixmap &picture)
{
    DrawPicture(painter, QRectF(at, picture.deviceIndependentSize()), picture);
}

QImage PictureForRatio(const QImage &picture, qreal ratio)
{
    if (ratio <= 1.0 || picture.isNull())
        return picture;
    const auto origin = pictureOrigins().constFind(picture.cacheKey());
    if (origin == pictureOrigins().constEnd())
        return picture;
    const QImage variant = VariantForRatio(*origin, ratio);
    return variant.isNull() ? picture : variant;
}

void DrawPicture(QPainter &painter, const QRectF &target, const QImage &picture, const QRectF &source)
{
    const QRectF part = source.isNull() ? QRectF(QPointF(0, 0), picture.deviceIndependentSize()) : source;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QImage shown = PictureForRatio(picture, ratio);
    // The same cache key means no variant was found, and the picture is drawn exactly as drawImage
    // would draw it.
    if (shown.cacheKey() == picture.cacheKey()) {
        painter.drawImage(target, picture, part);
        return;
    }
    const qreal scale = shown.devicePixelRatio();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Example: a (0, 0, 16, 16) source on an @3x variant reads (0, 0, 48, 48) of its pixels.
    painter.drawImage(target, shown, QRectF(part.topLeft() * scale, part.size() * scale));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawPicture(QPainter &painter, const QPointF &at, const QImage &picture)
{
    DrawPicture(painter, QRectF(at, picture.deviceIndependentSize()), picture);
}
