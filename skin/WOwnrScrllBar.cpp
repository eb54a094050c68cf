/*
 * A skinned scroll bar built on QAbstractSlider: value, range and steps come from the base class,
 * and this class supplies the geometry along one axis. That geometry is an arrow button of
 * m_buttonHeight at each end and a thumb of TrackHeight() pixels; between them lies the free
 * length, over which ThumbStart maps the value. paintEvent draws either flat colours or skin
 * pictures (a three-part gutter, the arrows and a stretched thumb). The mouse handlers use the
 * same geometry for single steps, page steps and dragging, and sliderChange repaints after any
 * base change.
 */
#include "skin/WOwnrScrllBar.h"

#include "skin/SkinPictures.h"
#include "skin/uSkin.h"
#include "utils/UtilsGui.h"

#include <QMouseEvent>

#include <QPainter>

using namespace Qt::StringLiterals;

TWOwnrScrllBar::TWOwnrScrllBar(QWidget *parent) : QAbstractSlider(parent)
{
    setOrientation(Qt::Vertical);
    setRange(0, 100);
    setSingleStep(1);
    setPageStep(10);
    resize(21, 200);
    setMouseTracking(true);
}

TWOwnrScrllBar::~TWOwnrScrllBar() = default;

void TWOwnrScrllBar::SetKind(TOwnrScrllKind kind)
{
    m_kind = kind;
    // The kind also sets the base orientation, which paintEvent passes on when stretching the
    // thumb.
    setOrientation(kind == osbVertical ? Qt::Vertical : Qt::Horizontal);
    update();
}

void TWOwnrScrllBar::SetDrawStyle(TOwnrDrawStyle style)
{
    m_drawStyle = style;
    update();
}

void TWOwnrScrllBar::SetButtonHeight(int height)
{
    m_buttonHeight = height;
    update();
}

void TWOwnrScrllBar::SetMin(int value)
{
    setMinimum(value);
    update();
}

void TWOwnrScrllBar::SetMax(int value)
{
    setMaximum(value);
    update();
}

bool TWOwnrScrllBar::SetPosition(int position)
{
    // Out-of-range positions are refused with false. At value 5 with page step 10, a page-up asks
    // for -5 and the thumb stays.
    if (position < minimum() || position > maximum())
        return false;
    setValue(position);
    return true;
}

int TWOwnrScrllBar::TrackHeight() const
{
    if (!m_autoSizeTrack)
        return m_trackHeight;
    // The thumb takes what the range leaves of the track, so one step is one pixel.
    const int track = Length() - 2 * m_buttonHeight - 1;
    // Example: length 200, buttons 21, range 0..100 gives track 157 and thumb 57. With a range of
    // 0..1000 the result is negative, so m_minTrackSize applies.
    return qMax(m_minTrackSize, track + minimum() - maximum());
}

void TWOwnrScrllBar::SetTrackHeight(int height)
{
    m_trackHeight = height;
    update();
}

void TWOwnrScrllBar::SetAutoSizeTrack(bool on)
{
    m_autoSizeTrack = on;
    update();
}

void TWOwnrScrllBar::SetMinTrackSize(int size)
{
    m_minTrackSize = size;
    update();
}

void TWOwnrScrllBar::SetRynna1H(int length)
{
    m_rynna1 = length;
    update();
}

void TWOwnrScrllBar::SetRynna3H(int length)
{
    m_rynna3 = length;
    update();
}

void TWOwnrScrllBar::SetIMG_UP(const QImage &picture)
{
    m_pictures.Up = picture;
    update();
}
void TWOwnrScrllBar::SetIMG_DOWN(const QImage &picture)
{
    m_pictures.Down = picture;
    update();
}
void TWOwnrScrllBar::SetIMG_SUWAK(const QImage &picture)
{
    m_pictures.Suwak = picture;
    update();
}
void TWOwnrScrllBar::SetIMG_RYNNA1(const QImage &picture)
{
    m_pictures.Rynna1 = picture;
    update();
}
void TWOwnrScrllBar::SetIMG_RYNNA2(const QImage &picture)
{
    m_pictures.Rynna2 = picture;
    update();
}
void TWOwnrScrllBar::SetIMG_RYNNA3(const QImage &picture)
{
    m_pictures.Rynna3 = picture;
    update();
}
void TWOwnrScrllBar::SetIMG_BKG(const QImage &picture)
{
    m_pictures.Bkg = picture;
    update();
}

void TWOwnrScrllBar::SetSkinPictures()
{
    // Loads the current skin's pictures for this orientation, sets both gutter ends to 6 and
    // switches to picture drawing.
    m_pictures.LoadSkin(CurrentSkin().Handle, m_kind == osbVertical);
    m_rynna1 = 6;
    m_rynna3 = 6;
    m_drawStyle = osbOwnerDraw;
    update();
}

int TWOwnrScrllBar::Length() const
{
    return m_kind == osbVertical ? height() : width();
}

int TWOwnrScrllBar::FreeLength() const
{
    // Pixels the thumb can travel. In the example above, 200 - 42 - 57 - 1 = 100, which matches
    // the range.
    return Length() - 2 * m_buttonHeight - TrackHeight() - 1;
}

int TWOwnrScrllBar::ThumbStart() const
{
    const int range = maximum() - minimum();
    // An empty range keeps the thumb at its first position. In the example, value 50 gives offset
    // 50 and a start of 72.
    const int offset = range > 0 ? qRound(double(FreeLength()) / range * (value() - minimum())) : 0;
    return offset + m_buttonHeight + 1;
}

int TWOwnrScrllBar::Along(const QPoint &pos) const
{
    return m_kind == osbVertical ? pos.y() : pos.x();
}

void TWOwnrScrllBar::paintEvent(QPaintEvent *)
{
    // Drawn at the device's pixel ratio from the pictures drawn for it.
    QImage buffer = Utils::DeviceCanvas(size(), devicePixelRatioF());
    {
        QPainter painter(&buffer);
        const bool vertical = m_kind == osbVertical;
        const int across = vertical ? width() : height();
        auto span = [&](int a, int b, int inset = 0) {
            // Maps an interval along the bar to a rectangle spanning its width, less inset on both
            // sides.
            return vertical ? QRect(inset, a, across - 2 * inset, b - a)
                            : QRect(a, inset, b - a, across - 2 * inset);
        };
        const int length = Length();
        const int bh = m_buttonHeight;
        const int thumb = ThumbStart();
        const int track = TrackHeight();
        if (m_drawStyle == osbStandard) {
            painter.fillRect(rect(), QColor(236, 240, 244));
            painter.fillRect(span(0, bh), QColor(196, 206, 216));
            painter.fillRect(span(length - bh, length), QColor(196, 206, 216));
            painter.fillRect(span(thumb, thumb + track, 1), QColor(2, 174, 228));
        } else {
            auto fill = [&](const QImage &picture, const QRect &r) {
                if (!picture.isNull() && r.width() > 0 && r.height() > 0)
                    DrawPicture(painter, r, picture);
            };
            if (!m_pictures.Bkg.isNull())
                DrawPicture(painter, QPointF(0, 0), m_pictures.Bkg);
            // The gutter is two fixed ends of m_rynna1 and m_rynna3 pixels with a stretched
            // middle; the arrows are drawn over its ends.
            fill(m_pictures.Rynna1, span(bh, bh + m_rynna1));
            fill(m_pictures.Rynna2, span(bh + m_rynna1, length - bh - m_rynna3));
            fill(m_pictures.Rynna3, span(length - bh - m_rynna3, length - bh));
            fill(m_pictures.Up, span(0, bh));
            fill(m_pictures.Down, span(length - bh, length));
            // The thumb is stretched while keeping 5 pixels at each end.
            DrawStretchedKeepingEnds(painter, m_pictures.Suwak, span(thumb, thumb + track, 1), orientation(),
                                     5);
        }
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), buffer);
}

void TWOwnrScrllBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractSlider::mousePressEvent(event);
        return;
    }
    const int a = Along(event->position().toPoint());
    const int length = Length();
    const int thumb = ThumbStart();
    m_pressed = false;
    // Hit order: the arrows, then the thumb, then the gutter before or after the thumb for a page
    // step. An arrow does nothing at its end of the range.
    if (a < m_buttonHeight) {
        if (value() != minimum())
            SetPosition(value() - singleStep());
    } else if (a >= length - m_buttonHeight) {
        if (value() != maximum())
            SetPosition(value() + singleStep());
    } else if (a >= thumb && a < thumb + TrackHeight()) {
        // The grab offset keeps the pointer at the same place on the thumb while dragging.
        m_grab = a - thumb;
        m_pressed = true;
        setSliderDown(true);
    } else if (a < thumb) {
        SetPosition(value() - pageStep());
    } else {
        SetPosition(value() + pageStep());
    }
    event->accept();
}

void TWOwnrScrllBar::mouseMoveEvent(QMouseEvent *event)
{
    const int a = Along(event->position().toPoint());
    // Only a press on the thumb drags it: moving after a press on an arrow or the track must
    // not make the thumb jump to the pointer.
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        const int free = FreeLength();
        if (free > 0) {
            // Example: buttons 21, grab 0, free 100, range 0..100 and the pointer at 71 give
            // position 50.
            const int position =
                minimum() + qRound(double(a - m_buttonHeight - m_grab) * (maximum() - minimum()) / free);
            // A fast drag past either end still reaches that end.
            const int clamped = qBound(minimum(), position, maximum());
            if (clamped != value())
                SetPosition(clamped);
        }
    }
    UpdateCursor(a);
    event->accept();
}

void TWOwnrScrllBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Ending slider-down lets the base class report the end of the drag.
    if (m_pressed)
        setSliderDown(false);
    m_pressed = false;
    event->accept();
}

void TWOwnrScrllBar::UpdateCursor(int along)
{
    const int thumb = ThumbStart();
    // The hand cursor shows over the arrows and the thumb, and the arrow elsewhere.
    const bool hand = along < m_buttonHeight || along >= Length() - m_buttonHeight ||
                      (along >= thumb && along < thumb + TrackHeight());
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TWOwnrScrllBar::sliderChange(SliderChange change)
{
    // The base class handles range, value or orientation changes first, then the bar repaints.
    QAbstractSlider::sliderChange(change);
    update();
}
