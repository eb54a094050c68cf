/*
 * Draws a recording's chart into an off-screen picture, and paints only by copying that picture
 * onto the widget. Every way of loading (a WAV file, a decoded recording or sound already in
 * memory) goes through Load. Load reduces the samples to Szer_Wykresu columns with
 * Media::ReduceWave and then calls Redraw. Each setter stores its state and calls Redraw, which
 * rebuilds the whole picture in layers: grid, wave line, optional average curve, pitch contour,
 * then the word band. Clicks map through WordRect back to a word index and emit WordClicked.
 */
#include "media/WaveImage.h"

#include "media/MediaServices.h"
#include "utils/UtilsGui.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Pixel height of the word band at the bottom. The pitch contour is centred in the area above it,
// and WordRect places the word boxes inside it.
constexpr int WordBandHeight = 18;
// Pitch values are clamped to plus or minus this many semitones. Either extreme lands 4 pixels
// from the top or bottom of the area above the word band.
constexpr double PitchRangeSemitones = 12.0;
const QColor PitchColour(214, 110, 0);

} // namespace

TWaveImage::TWaveImage(QWidget *parent) : QWidget(parent)
{
    // Qt skips erasing the background, because paintEvent covers the widget with a picture that
    // Redraw always sizes to the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives the widget a grid picture before anything is loaded.
    Redraw();
}

TWaveImage::~TWaveImage() = default;

void TWaveImage::SetKrzywa(bool on)
{
    m_krzywa = on;
    Redraw();
}

bool TWaveImage::LoadWav(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    // The whole file is read into memory. Any failure returns before Load, so the chart keeps
    // whatever it showed.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Media::TWaveHeader header;
    QByteArray samples;
    if (!Media::ReadWaveForChart(file.readAll(), header, samples))
        return false;
    Load(header, samples);
    return true;
}

bool TWaveImage::LoadRecording(const QString &path)
{
    // The extension test ignores case. WAV files take LoadWav without the loading text; other
    // formats are decoded first.
    if (QFileInfo(path).suffix().compare(QStringLiteral("wav"), Qt::CaseInsensitive) == 0)
        return LoadWav(path);
    if (!QFileInfo::exists(path))
        return false;
    // Shows the loading text now, because decoding blocks. On failure, Redraw replaces that text
    // with the chart as it was.
    ShowLoading();
    Media::TWaveData sound;
    if (!Media::DecodeSoundFile(path, sound)) {
        Redraw();
        return false;
    }
    // HeaderFor builds a header from the decoded format and byte count, so decoded sound goes
    // through the same Load path as a WAV file.
    Load(Media::HeaderFor(sound.Format, sound.Samples.size()), sound.Samples);
    return true;
}

bool TWaveImage::LoadSound(const Media::TWaveData &sound)
{
    // Empty sound is refused and leaves the chart as it was.
    if (sound.Samples.isEmpty())
        return false;
    Load(Media::HeaderFor(sound.Format, sound.Samples.size()), sound.Samples);
    return true;
}

void TWaveImage::Clear()
{
    m_loaded = false;
    m_chart = {};
    m_pitch.clear();
    m_words.clear();
    Redraw();
}

void TWaveImage::SetPitch(const QList<float> &semitones)
{
    m_pitch = semitones;
    Redraw();
}

void TWaveImage::SetShowPitch(bool on)
{
    m_showPitch = on;
    Redraw();
}

void TWaveImage::SetWords(const QList<TChartWord> &words)
{
    m_words = words;
    Redraw();
}

QRect TWaveImage::WordBand() const
{
    return {0, height() - WordBandHeight, width(), WordBandHeight};
}

QRect TWaveImage::WordRect(const TChartWord &word) const
{
    // From and To are fractions of the width, and each box is at least 6 pixels wide. At width
    // 600, From 0.25 and To 0.255 give left 150 and right max(156, 153) = 156, so the box covers x
    // 150 to 155.
    const int left = int(std::lround(word.From * width()));
    const int right = std::max(left + 6, int(std::lround(word.To * width())));
    return QRect(QPoint(left, height() - WordBandHeight + 1), QPoint(right - 1, height() - 2));
}

int TWaveImage::WordAt(const QPoint &point) const
{
    // The first word in list order whose box holds the point wins. Missing gaps are never
    // clickable.
    for (qsizetype i = 0; i < m_words.size(); ++i)
        if (!m_words[i].Missing && WordRect(m_words[i]).contains(point))
            return int(i);
    return -1;
}

void TWaveImage::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects a word. Other buttons, or clicks off a word, go to QWidget so
    // normal handling continues.
    const int index = event->button() == Qt::LeftButton ? WordAt(event->position().toPoint()) : -1;
    if (index >= 0)
        emit WordClicked(index);
    else
        QWidget::mousePressEvent(event);
}

void TWaveImage::Load(const Media::TWaveHeader &header, const QByteArray &samples)
{
    // The old chart is dropped before the slow reduction, so a failure there cannot leave stale
    // columns behind.
    m_loaded = true;
    m_chart = {};
    ShowLoading();
    // Reduces to Szer_Wykresu columns, so that field and the scale must be set before loading.
    m_chart = Media::ReduceWave(header, samples, Szer_Wykresu);
    Redraw();
}

void TWaveImage::ShowLoading()
{
    // The size is expanded to at least 1×1, so a widget that has not been laid out yet still gets
    // a usable canvas.
    m_picture =
        Utils::DeviceCanvas(size().expandedTo(QSize(1, 1)), devicePixelRatioF(), QImage::Format_RGB32);
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size().expandedTo(QSize(1, 1))), Qt::AlignCenter, LoadingText);
    painter.end();
    // repaint paints at once, unlike update, so the text is on screen before the blocking
    // reduction or decode that follows.
    repaint();
}

void TWaveImage::Redraw()
{
    m_picture =
        Utils::DeviceCanvas(size().expandedTo(QSize(1, 1)), devicePixelRatioF(), QImage::Format_RGB32);
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    painter.setPen(QPen(QColor(192, 192, 192), 1));
    // Grey grid lines every 16 pixels.
    for (int y = 0; y < height(); y += 16)
        painter.drawLine(0, y, width(), y);
    if (m_loaded) {
        painter.setPen(QPen(Qt::blue, 1));
        painter.drawPolyline(Media::WaveLine(m_chart, Szer_Belek, YScale, height()));
    }
    if (m_krzywa && m_loaded) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawPolyline(Media::AverageCurve(m_chart, Szer_Belek, YScale, height()));
    }
    // At least two points are needed, because step divides by the count minus one.
    if (m_showPitch && m_loaded && m_pitch.size() > 1) {
        // Voiced stretches as lines, broken where the voice stops.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(PitchColour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // At height 128, half is 55. Then 0 semitones sits at y 55, +12 at y 4 and −12 at y 106.
        const double half = (height() - WordBandHeight) / 2.0;
        // Points spread from x 0 to the full width. For example, 301 points on 600 pixels are 2
        // pixels apart.
        const double step = double(width()) / double(m_pitch.size() - 1);
        QPainterPath contour;
        bool drawing = false;
        for (qsizetype i = 0; i < m_pitch.size(); ++i) {
            // A NaN or infinite value breaks the line, and the next finite point starts a new
            // subpath with moveTo.
            if (!std::isfinite(m_pitch[i])) {
                drawing = false;
                continue;
            }
            const double st = std::clamp(double(m_pitch[i]), -PitchRangeSemitones, PitchRangeSemitones);
            const QPointF at(double(i) * step, half - st * (half - 4.0) / PitchRangeSemitones);
            if (drawing)
                contour.lineTo(at);
            else
                contour.moveTo(at);
            drawing = true;
        }
        painter.drawPath(contour);
    }
    if (!m_words.isEmpty()) {
        // Antialiasing is turned off again after the curves turned it on, so the boxes and the
        // band's top line stay one-pixel sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(WordBand(), QColor(246, 248, 252));
        painter.setPen(QColor(192, 192, 192));
        painter.drawLine(0, height() - WordBandHeight, width(), height() - WordBandHeight);
        QFont small = font();
        small.setPixelSize(11);
        painter.setFont(small);
        // Gaps where a word was left out last, so they stay in sight over the words about them.
        QList<const TChartWord *> order;
        // The pointers point into m_words, which stays unchanged for the rest of this drawing.
        for (const TChartWord &word : m_words)
            if (!word.Missing)
                order.append(&word);
        for (const TChartWord &word : m_words)
            if (word.Missing)
                order.append(&word);
        for (const TChartWord *drawn : order) {
            const TChartWord &word = *drawn;
            const QRect box = WordRect(word);
            // Red ink for marked or missing words, dark blue for the rest.
            const QColor ink = word.Marked || word.Missing ? QColor(190, 30, 30) : QColor(30, 50, 110);
            if (word.Missing) {
                painter.setPen(QPen(ink, 1, Qt::DashLine));
                painter.setBrush(QColor(255, 246, 246));
            } else {
                painter.setPen(word.Marked ? QColor(210, 120, 120) : QColor(150, 170, 210));
                painter.setBrush(word.Marked ? QColor(252, 222, 222) : QColor(223, 232, 250));
            }
            painter.drawRect(box);
            painter.setPen(ink);
            // The text is inset and elided with an ellipsis when it is wider than the box less 3
            // pixels.
            painter.drawText(box.adjusted(2, 0, -1, 0), Qt::AlignCenter,
                             painter.fontMetrics().elidedText(word.Text, Qt::ElideRight, box.width() - 3));
        }
    }
    painter.end();
    // Schedules a paint rather than painting at once.
    update();
}

void TWaveImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void TWaveImage::resizeEvent(QResizeEvent *)
{
    // Only the picture is rebuilt at the new size. The chart keeps its Szer_Wykresu columns until
    // the next load.
    Redraw();
}
