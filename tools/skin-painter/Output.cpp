/*
 * Gathers one skin's drawn pictures and synthesised sounds into a folder and lists them in
 * skin.qrc. SetScale records the scale both in the Output and in a file-wide value, which lets the
 * free Canvas function draw at it without being handed the Output. Picture records each name's
 * size at scale 1, and checks every later scale against that size. Because of this, a whole pass
 * at scale 1 must come before the passes at 2 and 3. Finish writes the resource list last and
 * reports every failure met on the way.
 */
#include "Painter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace SkinPainter {

namespace {

// Shared by SetScale and Canvas; it stays 1 until SetScale is first called.
int &currentScale()
{
    static int scale = 1;
    return scale;
}

} // namespace

Output::Output(const QString &folder) : m_folder(folder)
{
    // Picture and Sound write straight into these subfolders and never create them.
    QDir().mkpath(folder + QStringLiteral("/gfx"));
    QDir().mkpath(folder + QStringLiteral("/wav"));
}

void Output::SetScale(int scale)
{
    m_scale = scale;
    currentScale() = scale;
}

void Output::Picture(const QString &name, const QImage &image)
{
    // For example, name IMG_Kostka1 at scale 2 becomes the file IMG_Kostka1@2x, while at scale 1
    // the bare name is used.
    const QString file = m_scale == 1 ? name : name + QStringLiteral("@%1x").arg(m_scale);
    // The same file drawn twice in one pass is refused and makes the whole output fail.
    if (m_pictures.contains(file)) {
        qWarning("skin-painter: %s drawn twice", qPrintable(file));
        m_ok = false;
        return;
    }
    // A larger picture must cover exactly the same ground as the one the program lays out with.
    if (m_scale == 1) {
        m_sizes.insert(name, image.size());
    } else if (image.size() != m_sizes.value(name) * m_scale || image.devicePixelRatio() != m_scale) {
        qWarning("skin-painter: %s is not its picture at %dx", qPrintable(file), m_scale);
        m_ok = false;
        return;
    }
    const QString path = m_folder + QStringLiteral("/gfx/") + file + QStringLiteral(".png");
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        qWarning("skin-painter: cannot write %s", qPrintable(path));
        m_ok = false;
    }
    // The name is listed even when the write failed; m_ok already carries that failure.
    m_pictures << file;
}

void Output::Sound(const QString &name, const QByteArray &wave)
{
    QFile file(m_folder + QStringLiteral("/wav/") + name + QStringLiteral(".wav"));
    if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size()) {
        m_ok = false;
        return;
    }
    m_sounds << name;
}

// Pictures are listed in the order they were drawn, then the sounds, with paths relative to the
// folder holding skin.qrc.
bool Output::Finish()
{
    QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &name : m_pictures)
        qrc += "  <file>gfx/" + name.toUtf8() + ".png</file>\n";
    for (const QString &name : m_sounds)
        qrc += "  <file>wav/" + name.toUtf8() + ".wav</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    // QSaveFile replaces skin.qrc only on commit, so a failed write leaves any earlier list in
    // place.
    QSaveFile file(m_folder + QStringLiteral("/skin.qrc"));
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc) != qrc.size() || !file.commit())
        m_ok = false;
    // The result also reflects every failure from Picture and Sound, not only this write.
    return m_ok;
}

QImage Canvas(int w, int h)
{
    const int scale = currentScale();
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

// The rectangle is in the picture's own units and is scaled by its device pixel ratio. For
// example, QRect(20, 0, 1, 24) on a scale-3 picture copies the device pixels (60, 0, 3, 72).
QImage Slice(const QImage &whole, const QRect &r)
{
    const qreal scale = whole.devicePixelRatio();
    QImage part = whole.copy(QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toRect());
    part.setDevicePixelRatio(scale);
    return part;
}

QImage Draw(int w, int h, const std::function<void(QPainter &)> &paint)
{
    QImage image = Canvas(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paint(painter);
    return image;
}

QFont Bold(double pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(pixels));
    font.setBold(true);
    return font;
}

// Interpolates each channel, alpha included, in a straight line: t = 0 gives a, t = 1 gives b, and
// t = 0.5 gives the midpoint.
QColor Mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QLinearGradient Vertical(double y0, double y1, const QColor &top, const QColor &bottom)
{
    // The gradient runs only along y, so it colours every x the same.
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

} // namespace SkinPainter
