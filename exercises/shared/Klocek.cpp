/*
 * A draggable tile with a caption, used as a piece the learner moves about a form. Its picture is
 * built once from the face (left cap, stretched middle, right cap, border, caption) and cached
 * until the face, caption or size changes. A left press starts a drag that follows the pointer
 * inside the parent. On release, the drop callback decides where the tile goes: home, back to
 * where the drag began, a given place, a swap of homes with another tile, hidden, or left where it
 * is. Moves between places fly by an eased animation whose length is shared by every tile.
 */
#include "exercises/shared/Klocek.h"

#include "exercises/shared/ExerciseRules.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// A function-local static holds one duration for all tiles: 140 ms until SetFlightDuration changes
// it. Zero makes FlyTo jump.
int &flightMs()
{
    static int ms = 140;
    return ms;
}

} // namespace

TKlocek::TKlocek(QWidget *form) : QWidget(form)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
}

TKlocek::~TKlocek() = default;

void TKlocek::SetFace(const TFace &face)
{
    m_face = face;
    Invalidate();
}

void TKlocek::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    Invalidate();
}

int TKlocek::CaptionWidth() const
{
    return QFontMetrics(m_face.Font, this).horizontalAdvance(m_caption);
}

// A running flight is stopped first; otherwise its next value would pull the tile back onto its
// path.
void TKlocek::MoveTo(QPoint topLeft)
{
    if (m_flight)
        m_flight->stop();
    move(topLeft);
}

void TKlocek::GoHome()
{
    FlyTo(m_home);
}

// Each tile creates one animation the first time it needs it and reuses it. A target equal to the
// current position, or a zero duration, moves the tile at once.
void TKlocek::FlyTo(QPoint topLeft)
{
    if (m_flight)
        m_flight->stop();
    if (flightMs() <= 0 || topLeft == pos()) {
        move(topLeft);
        return;
    }
    if (!m_flight) {
        m_flight = new QVariantAnimation(this);
        m_flight->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_flight, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { move(value.toPoint()); });
    }
    m_flight->setDuration(flightMs());
    m_flight->setStartValue(pos());
    m_flight->setEndValue(topLeft);
    m_flight->start();
}

bool TKlocek::IsFlying() const
{
    return m_flight && m_flight->state() == QAbstractAnimation::Running;
}

// Jumps to the flight's end point; stopping alone would leave the tile part of the way there.
void TKlocek::FinishFlight()
{
    if (!IsFlying())
        return;
    const QPoint end = m_flight->endValue().toPoint();
    m_flight->stop();
    move(end);
}

void TKlocek::SetFlightDuration(int ms)
{
    // Negative durations are stored as 0, which FlyTo treats as an instant move.
    flightMs() = std::max(0, ms);
}

int TKlocek::FlightDuration()
{
    return flightMs();
}

// Freezing during a drag ends it without a drop: no callback runs, Dropped is not emitted and the
// tile stays where the pointer left it.
void TKlocek::SetFrozen(bool frozen)
{
    m_frozen = frozen;
    if (frozen && m_dragging) {
        m_dragging = false;
        if (m_grabbedMouse)
            releaseMouse();
        m_grabbedMouse = false;
    }
    UpdateCursor();
}

void TKlocek::BeginDrag(QPoint grab)
{
    StartDrag(grab, true);
}

// The start position is kept for a Back drop. Raising keeps the dragged tile above its sibling
// tiles.
void TKlocek::StartDrag(QPoint grab, bool grabMouseNow)
{
    if (m_frozen)
        return;
    if (m_flight)
        m_flight->stop();
    m_dragging = true;
    m_grab = grab;
    m_dragStart = pos();
    show();
    raise();
    if (grabMouseNow) {
        // The press went to another control: the moves and the release must come here.
        grabMouse();
        m_grabbedMouse = true;
    }
    UpdateCursor();
    emit DragStarted(this);
}

void TKlocek::SetMark(const QPixmap &mark, QPoint at)
{
    m_mark = mark;
    m_markAt = at;
    update();
}

void TKlocek::SetHint(const QString &hint)
{
    setToolTip(hint);
    UpdateCursor();
}

// Rows outside the tile give no word. Across the tile, CaptionWordAt uses the caption's drawn left
// edge and the same font measurement as painting.
QString TKlocek::WordAt(QPoint point) const
{
    if (point.y() < 0 || point.y() >= height())
        return {};
    const QFontMetrics metrics(m_face.Font, this);
    return Exercises::CaptionWordAt(
        m_caption, CaptionLeft(), [&metrics](const QString &text) { return metrics.horizontalAdvance(text); },
        point.x());
}

void TKlocek::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, Picture());
    if (!m_mark.isNull())
        painter.drawPixmap(m_markAt, m_mark);
}

void TKlocek::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Invalidate();
}

// A right press asks for the word under the pointer. A left press starts a drag only on a tile
// that is not frozen and not already dragging, for example after BeginDrag.
void TKlocek::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const QString word = WordAt(at);
        if (!word.isEmpty())
            emit WordRequested(word);
        return;
    }
    if (event->button() != Qt::LeftButton || m_frozen || m_dragging)
        return;
    StartDrag(at, false); // the press itself holds the pointer for this tile
}

void TKlocek::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        Follow(mapToParent(event->position().toPoint()));
}

void TKlocek::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging)
        Release(mapToParent(event->position().toPoint()));
}

// Keeps the grab point under the pointer, clamped to the parent. For a form 800 wide and a tile
// 120 wide, a target x of 750 becomes 680. The max with 0 keeps the clamp range valid for a tile
// wider than its form.
void TKlocek::Follow(QPoint formPoint)
{
    QPoint target = formPoint - m_grab;
    if (const QWidget *form = parentWidget()) {
        target.setX(std::clamp(target.x(), 0, std::max(0, form->width() - width())));
        target.setY(std::clamp(target.y(), 0, std::max(0, form->height() - height())));
    }
    move(target);
}

// The tile is moved to the last pointer position and the grab is released before the drop callback
// runs. Without a callback, the tile goes home.
void TKlocek::Release(QPoint formPoint)
{
    Follow(formPoint);
    m_dragging = false;
    if (m_grabbedMouse)
        releaseMouse();
    m_grabbedMouse = false;
    UpdateCursor();

    const TDrop drop = m_onDrop ? m_onDrop(*this, formPoint) : TDrop::ToHome();
    switch (drop.What) {
    case TDrop::Kind::Home:
        GoHome();
        break;
    case TDrop::Kind::Back:
        FlyTo(m_dragStart);
        break;
    case TDrop::Kind::Place:
        MoveTo(drop.At);
        break;
    case TDrop::Kind::Swap:
        // A swap exchanges the two homes and flies both tiles. A missing other tile, or this tile
        // itself, sends it home instead.
        if (TKlocek *other = drop.Other.data(); other && other != this) {
            const QPoint mine = m_home;
            const QPoint theirs = other->Home();
            other->SetHome(mine);
            other->FlyTo(mine);
            SetHome(theirs);
            FlyTo(theirs);
        } else {
            GoHome();
        }
        break;
    case TDrop::Kind::Hide:
        hide();
        break;
    case TDrop::Kind::Stay:
        break;
    }
    // Dropped is emitted while any flight it started may still be running.
    emit Dropped(this, drop);
}

// A frozen tile shows the pointing hand only when it has a hint to offer.
void TKlocek::UpdateCursor()
{
    if (m_dragging)
        setCursor(m_dragCursor);
    else if (m_frozen)
        setCursor(toolTip().isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    else
        setCursor(Qt::PointingHandCursor);
}

// Drops the cached picture; the next paint builds it again at the current size.
void TKlocek::Invalidate()
{
    m_picture = QPixmap();
    update();
}

int TKlocek::CaptionLeft() const
{
    // The caption is centred: a tile 120 wide with a caption 50 wide gives 60 - 25 = 35.
    return width() / 2 - CaptionWidth() / 2;
}

// The picture is rebuilt only while no cached one exists, and is not built at all for an empty
// size. It is made at the screen's pixel ratio, so it stays sharp.
const QPixmap &TKlocek::Picture()
{
    if (!m_picture.isNull() || width() <= 0 || height() <= 0)
        return m_picture;
    const qreal ratio = devicePixelRatioF();
    m_picture = QPixmap(size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);

    QPainter p(&m_picture);
    // The face's pieces may be drawn for a larger screen (a device pixel ratio of their own):
    // they are measured in the stage's units and fitted to the picture's pixels smoothly.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int w = width();
    const int h = height();
    const int left = m_face.Left.isNull() ? 0 : qRound(m_face.Left.deviceIndependentSize().width());
    const int right = m_face.Right.isNull() ? 0 : qRound(m_face.Right.deviceIndependentSize().width());
    if (!m_face.Left.isNull())
        p.drawPixmap(0, 0, m_face.Left);
    // The caps keep their own widths and the middle stretches between them. With a width of 120, a
    // left cap of 10 and a right cap of 12, the middle is 98 wide from x 10.
    if (!m_face.Middle.isNull())
        p.drawPixmap(QRect(left, 0, std::max(0, w - left - right), h), m_face.Middle);
    if (!m_face.Right.isNull())
        p.drawPixmap(w - right, 0, m_face.Right);
    if (m_face.Border.isValid()) {
        p.setPen(m_face.Border);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, w - 1, h - 1);
    }

    p.setFont(m_face.Font);
    p.setPen(m_face.Colour);
    const QFontMetrics metrics(m_face.Font, this);
    // A negative CaptionTop centres the text: a height of 40 and a line height of 16 give a top of
    // 12, with the baseline at 12 plus the ascent.
    const int top = m_face.CaptionTop >= 0 ? m_face.CaptionTop : (h - metrics.height()) / 2;
    p.drawText(CaptionLeft(), top + metrics.ascent(), m_caption);
    return m_picture;
}
