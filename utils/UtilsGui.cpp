/*
 * Loads pictures for display. Plain uncompressed 24-bit BMPs go through a memory-mapped fast
 * decoder, and everything else through QImage. A prefetch map keyed by path lets a decode start
 * early on another thread, and LoadPictureFile takes the result once. LoadScaledPicture picks an
 * @2x or @3x variant to suit the screen's pixel ratio. TPictureLabel paints smoothly a picture
 * whose ratio differs from the widget's, and TDeferredPictureLabel decodes its picture on first
 * paint. Smaller helpers pick a random background, refresh a tooltip, measure text and centre a
 * window.
 */
#include "utils/UtilsGui.h"

#include <QScreen>

#include "utils/PictureVariants.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QStyle>
#include <QToolTip>
#include <QtEndian>
#include <QtMath>

#include <QWidget>
#include <future>
#include <mutex>

namespace Utils {

namespace {

quint32 ReadLe32(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 ReadLe16(const uchar *p)
{
    return quint16(p[0] | p[1] << 8);
}

// An uncompressed 24-bit bitmap with a BITMAPINFOHEADER (or a later header of that layout),
// bottom-up or top-down; null for every other file, which the generic reader then takes.
QImage DecodePlainBitmap(const uchar *data, qint64 size)
{
    // Accepts only the layout checked here: header size 40 to 124, one plane, 24 bits, no
    // compression, a width of 1 to 32767, and a height up to ±32767 but not 0. Rows are padded to
    // 4 bytes, so width 5 needs 15 bytes and takes 16. All rows must fit inside the file before
    // any pixel is read.
    constexpr qint64 FileHeader = 14;
    if (size < FileHeader + 40 || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 offset = ReadLe32(data + 10);
    const uchar *info = data + FileHeader;
    const quint32 infoSize = ReadLe32(info);
    const qint32 width = qint32(ReadLe32(info + 4));
    const qint32 height = qint32(ReadLe32(info + 8));
    if (infoSize < 40 || infoSize > 124 || ReadLe16(info + 12) != 1 || ReadLe16(info + 14) != 24 ||
        ReadLe32(info + 16) != 0 /* BI_RGB */)
        return {};
    if (width <= 0 || width > 32767 || height == 0 || height < -32767 || height > 32767)
        return {};
    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);
    if (offset < FileHeader + infoSize || qint64(offset) + stride * rows > size)
        return {};
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    constexpr QRgb Opaque = 0xff000000u;
    for (int y = 0; y < rows; ++y) {
        // A positive height stores the bottom row first, so image row y reads file row rows − 1 −
        // y.
        const uchar *source = data + offset + stride * (bottomUp ? rows - 1 - y : y);
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        int x = 0;
        // Four pixels are twelve bytes: three little-endian words.
        for (; x + 4 <= width; x += 4, source += 12) {
            const quint32 a = qFromLittleEndian<quint32>(source);
            const quint32 b = qFromLittleEndian<quint32>(source + 4);
            const quint32 c = qFromLittleEndian<quint32>(source + 8);
            // Each pixel is stored as blue, green, red; read as a little-endian word, those bytes
            // already sit where QRgb keeps them (0x00RRGGBB), so only the alpha byte is added.
            target[x] = Opaque | (a & 0xffffffu);
            target[x + 1] = Opaque | (a >> 24) | ((b & 0xffffu) << 8);
            target[x + 2] = Opaque | (b >> 16) | ((c & 0xffu) << 16);
            target[x + 3] = Opaque | (c >> 8);
        }
        for (; x < width; ++x, source += 3)
            target[x] = qRgb(source[2], source[1], source[0]);
    }
    const qint32 xPerMetre = qint32(ReadLe32(info + 24));
    const qint32 yPerMetre = qint32(ReadLe32(info + 28));
    // Resolution is copied only when both values are positive; otherwise QImage's default stays.
    if (xPerMetre > 0 && yPerMetre > 0) {
        image.setDotsPerMeterX(xPerMetre);
        image.setDotsPerMeterY(yPerMetre);
    }
    return image;
}

} // namespace

namespace {

// Opens and maps the file, tries the fast BMP path, and unmaps before returning; the QImage owns
// its own pixel buffer. If that path does not apply, the file is closed and QImage reads it by
// path. A file that cannot be opened gives a null image at once.
QImage DecodePictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (const uchar *mapped = size > 0 ? file.map(0, size) : nullptr) {
        QImage image = DecodePlainBitmap(mapped, size);
        file.unmap(const_cast<uchar *>(mapped));
        if (!image.isNull())
            return image;
    }
    file.close();
    return QImage(path);
}

// Guards prefetched, which the GUI thread and the callers of PrefetchPictureFile and
// LoadPictureFile share; the decodes run on std::async threads.
std::mutex prefetchMutex;
QHash<QString, std::shared_future<QImage>> prefetched;

} // namespace

// Starts one background decode per path. A second request for a path still waiting is ignored. The
// result waits in the map until LoadPictureFile takes it.
void PrefetchPictureFile(const QString &path)
{
    const std::lock_guard lock(prefetchMutex);
    if (!prefetched.contains(path))
        prefetched.insert(path,
                          std::async(std::launch::async, [path] { return DecodePictureFile(path); }).share());
}

// take removes the entry, so each prefetch serves one load and later loads decode again. get waits
// for a decode still running. The path must be exactly the string that was prefetched.
QImage LoadPictureFile(const QString &path)
{
    std::shared_future<QImage> pending;
    {
        const std::lock_guard lock(prefetchMutex);
        pending = prefetched.take(path);
    }
    return pending.valid() ? pending.get() : DecodePictureFile(path);
}

// Ratios below 1 become 1. The canvas holds device pixels, so 100×50 at 1.5 is 150×75, and its
// ratio lets painters work in logical coordinates.
QImage DeviceCanvas(const QSize &size, qreal ratio, QImage::Format format)
{
    ratio = qMax<qreal>(ratio, 1.0);
    QImage canvas(qRound(size.width() * ratio), qRound(size.height() * ratio), format);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    return canvas;
}

qreal ScreenPixelRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage LoadScaledPicture(const QString &path, qreal ratio)
{
    if (ratio <= 0)
        ratio = ScreenPixelRatio();
    if (ratio > 1.001) {
        const QFileInfo file(path);
        QList<int> available;
        QHash<int, QString> variants;
        for (int scale : PictureVariantScales) {
            const QString variant =
                ResolvePath(file.absolutePath(), PictureVariantName(file.fileName(), scale));
            if (QFileInfo(variant).isFile()) {
                available << scale;
                variants.insert(scale, variant);
            }
        }
        // From the best suited variant down to the picture itself, the first that is sound.
        const QSize own = available.isEmpty() ? QSize() : QImageReader(path).size();
        while (!own.isEmpty() && !available.isEmpty()) {
            const int scale = ChoosePictureScale(available, ratio);
            available.removeOne(scale);
            QImage picture = LoadPictureFile(variants.value(scale));
            if (picture.size() == own * scale) {
                picture.setDevicePixelRatio(scale);
                return picture;
            }
        }
    }
    // A ratio of 1 makes Qt treat each pixel as one logical pixel.
    QImage picture = LoadPictureFile(path);
    picture.setDevicePixelRatio(1.0);
    return picture;
}

void SetProductCaption(QWidget *window)
{
    if (window)
        window->setWindowTitle(ProductCaption());
}

// Resends the tooltip event while the cursor is over the visible control, so a changed tooltip
// shows at once; an empty tooltip hides the current hint.
void RefreshHint(QWidget *control)
{
    if (!control || !control->isVisible())
        return;
    const QPoint global = QCursor::pos();
    const QPoint local = control->mapFromGlobal(global);
    if (!control->rect().contains(local))
        return;
    if (control->toolTip().isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QHelpEvent event(QEvent::ToolTip, local, global);
    QApplication::sendEvent(control, &event);
}

// The width is the text's advance, and the height is the font's line height whatever the text, so
// empty text gives width 0 at full height.
QSize MeasureText(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QSize MeasureText(const QPainter &canvas, const QString &text)
{
    return MeasureText(canvas.font(), text);
}

int MeasureTextWidth(const QPainter &canvas, const QString &text)
{
    return MeasureText(canvas, text).width();
}

int MeasureTextHeight(const QPainter &canvas, const QString &text)
{
    return MeasureText(canvas, text).height();
}

TDeferredPictureLabel::TDeferredPictureLabel(QWidget *parent, const QString &path)
    : TPictureLabel(parent), m_source([path] { return LoadScaledPicture(path); })
{
}

// The size is given here because there is no picture yet to size the label.
TDeferredPictureLabel::TDeferredPictureLabel(QWidget *parent, const QSize &size,
                                             std::function<QImage()> source)
    : TPictureLabel(parent), m_source(std::move(source))
{
    resize(size);
}

// m_loaded is set before source runs, so source runs at most once, even when it returns a null
// image. Later calls only report whether a pixmap is present.
bool TDeferredPictureLabel::LoadPicture()
{
    if (!m_loaded) {
        m_loaded = true;
        const QImage picture = m_source ? m_source() : QImage();
        if (!picture.isNull())
            setPixmap(QPixmap::fromImage(picture));
    }
    return !pixmap().isNull();
}

// Loading on first paint means a label that is never shown never decodes.
void TDeferredPictureLabel::paintEvent(QPaintEvent *event)
{
    LoadPicture();
    TPictureLabel::paintEvent(event);
}

// Matches QLabel's placement: with scaled contents, the whole contents rectangle; otherwise the
// picture's device-independent size, aligned within it. A 200×100 pixmap at ratio 2 takes 100×50.
QRect LabelPictureRect(const QLabel &label, const QPixmap &picture)
{
    const Qt::LayoutDirection direction = label.layoutDirection();
    return label.hasScaledContents()
               ? label.contentsRect()
               : QStyle::alignedRect(direction, QStyle::visualAlignment(direction, label.alignment()),
                                     picture.deviceIndependentSize().toSize(), label.contentsRect());
}

void TPictureLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    // When the ratios match, or there is no picture, QLabel paints as usual.
    if (picture.isNull() || qFuzzyCompare(devicePixelRatioF(), picture.devicePixelRatio())) {
        QLabel::paintEvent(event);
        return;
    }
    // On a stage shown larger than its pixels the picture is fitted to the device's pixels
    // smoothly rather than by repeating its pixels.
    const QRect target = LabelPictureRect(*this, picture);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}

// An absolute folder is resolved from "/" and a relative one under ProgramFolder, both with
// case-insensitive matching. The .bmp files come back sorted by name, with the @2x and @3x
// variants left out.
QStringList BackgroundCandidates(const QString &folder)
{
    QString path = folder;
    path.replace(u'\\', u'/');
    path = QDir::isAbsolutePath(path) ? ResolvePath(QStringLiteral("/"), path)
                                      : ResolvePath(ProgramFolder(), path);
    const QDir dir(path);
    QStringList names = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    QStringList files;
    for (const QString &name : std::as_const(names)) {
        if (PictureVariantScale(name) == 1) // a variant is the same picture, not another one
            files << dir.filePath(name);
    }
    return files;
}

bool LoadRandomBackground(QImage &image, const QString &folder, QRandomGenerator *random)
{
    QStringList candidates = BackgroundCandidates(folder);
    // Seeded from the clock so runs differ; passing a generator makes the choice repeatable.
    QRandomGenerator clockSeeded(quint32(QDateTime::currentMSecsSinceEpoch()));
    QRandomGenerator *source = random ? random : &clockSeeded;
    // A picture that does not decode is dropped and another one drawn.
    while (!candidates.isEmpty()) {
        // bounded returns an index from 0 to size − 1.
        const qsizetype pick = source->bounded(int(candidates.size()));
        QImage picture;
        if (picture.load(candidates.at(pick))) {
            image = picture;
            return true;
        }
        candidates.removeAt(pick);
    }
    return false;
}

bool LoadRandomBackground(QLabel *label, const QString &folder, QRandomGenerator *random)
{
    if (!label)
        return false;
    QImage image;
    if (!LoadRandomBackground(image, folder, random))
        return false;
    label->setPixmap(QPixmap::fromImage(image));
    return true;
}

// Centres on the whole screen's geometry. A form larger than the screen is pinned to the screen's
// top-left corner. A 1920×1080 screen and an 800×600 form give (560, 240). Null or non-window
// widgets are ignored.
void CentreOnScreen(QWidget *form)
{
    if (!form || !form->isWindow())
        return;
    const QScreen *screen = form->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int left = area.left() + qMax(0, (area.width() - form->width()) / 2);
    const int top = area.top() + qMax(0, (area.height() - form->height()) / 2);
    form->move(left, top);
}

} // namespace Utils
