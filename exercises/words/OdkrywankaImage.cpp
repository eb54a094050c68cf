/*
 * Draws and drives one word of the uncovering game as a button that changes its behaviour once
 * uncovered. While covered, it shows one of two faces rendered at construction and switches
 * between them on enter and leave, and QAbstractButton handles its presses and clicks. Uncover
 * swaps in a strip composed by UncoveredStrip and resizes the control to it. From then on,
 * hitButton and the mouse handlers keep the button machinery out, and presses, moves and leaving
 * are emitted as signals in the strip's own coordinates for the screen to act on.
 */
#include "exercises/words/OdkrywankaImage.h"

#include "exercises/shared/ScreenFonts.h"
#include "exercises/words/UncoveringModel.h"
#include "skin/uSkin.h"
#include "utils/UtilsGui.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

// The logical sizes of the covered button and of the uncovered strip; Uncover resizes the control
// from the first to the second.
constexpr QSize ButtonSize(962, 31);
constexpr QSize StripSize(900, 70);

QFont ButtonFont()
{
    QFont font(u"Verdana"_s);
    font.setPixelSize(16);
    return font;
}

QImage ButtonPicture(const QColor &top, const QColor &bottom, const QColor &edge, qreal ratio)
{
    QImage picture = Utils::DeviceCanvas(ButtonSize, ratio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, ButtonSize.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.setPen(QPen(edge, 1));
    // The half-pixel offsets put the 1-pixel antialiased edge on pixel centres so it stays sharp;
    // the rectangle is 1 smaller so its right and bottom edges stay inside the picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, ButtonSize.width() - 1, ButtonSize.height() - 1), 7, 7);
    // A light line under the top edge gives the face its relief.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    p.drawLine(QPointF(8, 2.5), QPointF(ButtonSize.width() - 8, 2.5));
    return picture;
}

} // namespace

// Both faces are rendered here, at the parent's pixel ratio or, without a parent, at the screen's;
// nothing in this class renders them again.
TOdkrywankaImage::TOdkrywankaImage(int index, int place, const QString &word, QWidget *parent)
    : QAbstractButton(parent), m_index(index), m_place(place), m_word(word),
      m_rest(Face(word, false, parent ? parent->devicePixelRatioF() : Utils::ScreenPixelRatio())),
      m_hover(Face(word, true, parent ? parent->devicePixelRatioF() : Utils::ScreenPixelRatio()))
{
    setObjectName(u"def_%1"_s.arg(index));
    setFont(ButtonFont());
    setCursor(Qt::PointingHandCursor);
    // Mouse tracking lets mouseMoveEvent see moves with no button held, which the uncovered strip
    // needs for its cursor and for PointerMoved.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(word);
    resize(ButtonSize);
}

TOdkrywankaImage::~TOdkrywankaImage() = default;

QImage TOdkrywankaImage::Picture() const
{
    // Once uncovered, the strip wins over both faces, whatever m_hot says.
    if (m_uncovered)
        return m_strip;
    return m_hot ? m_hover : m_rest;
}

void TOdkrywankaImage::Uncover(const QImage &strip)
{
    m_uncovered = true;
    // m_hot is cleared here because leaveEvent stops resetting it once the control is uncovered.
    m_hot = false;
    m_strip = strip;
    setCursor(Qt::ArrowCursor);
    setAccessibleName(m_word);
    // The control takes the strip's logical size, so a strip made at ratio 2 still gives 900 x 70
    // rather than its pixel size.
    resize(strip.deviceIndependentSize().toSize());
    update();
}

QImage TOdkrywankaImage::PanelUp(qreal ratio)
{
    return ButtonPicture(QColor(255, 255, 255), QColor(222, 236, 247), QColor(160, 192, 220), ratio);
}

QImage TOdkrywankaImage::PanelHover(qreal ratio)
{
    return ButtonPicture(QColor(255, 251, 232), QColor(255, 229, 160), QColor(222, 176, 70), ratio);
}

QImage TOdkrywankaImage::PanelFull(qreal ratio)
{
    QImage picture = Utils::DeviceCanvas(StripSize, ratio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A light panel under the texts, fading into the picture on its right.
    QLinearGradient panel(0, 0, 360, 0);
    panel.setColorAt(0, QColor(255, 255, 255, 236));
    panel.setColorAt(0.8, QColor(255, 255, 255, 210));
    panel.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, 360, StripSize.height()), panel);
    // The rule between the word and its definition.
    p.setPen(QPen(QColor(6, 54, 99, 90), 1));
    p.drawLine(QPointF(104.5, 8), QPointF(104.5, StripSize.height() - 8));
    // The frame, with a darker lower edge so the strips read as a stack.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(6, 54, 99, 150), 1));
    p.drawRect(QRectF(0.5, 0.5, StripSize.width() - 1, StripSize.height() - 1));
    p.setPen(QPen(QColor(6, 54, 99, 60), 1));
    p.drawLine(QPointF(1, StripSize.height() - 2.5),
               QPointF(StripSize.width() - 1, StripSize.height() - 2.5));
    return picture;
}

QImage TOdkrywankaImage::Face(const QString &word, bool hot, qreal ratio)
{
    QImage face = hot ? PanelHover(ratio) : PanelUp(ratio);
    QPainter p(&face);
    p.setFont(ButtonFont());
    p.setPen(hot ? QColor(52, 52, 52) : QColor(203, 0, 0));
    const int width = p.fontMetrics().horizontalAdvance(word);
    // Centred across the button: e.g. a word 200 pixels wide starts at (962 - 200) / 2 = 381.
    DrawAntiAliasedText(p, (ButtonSize.width() - width) / 2, 8, word);
    return face;
}

QImage TOdkrywankaImage::UncoveredStrip(const QImage &hiddenPicture, int place, const QString &word,
                                        const QString &definition, qreal ratio)
{
    const QImage frame = PanelFull(ratio);
    QImage strip = Utils::DeviceCanvas(StripSize, ratio);
    // White shows wherever the hidden picture, narrower than the strip, does not reach.
    strip.fill(Qt::white);
    QPainter p(&strip);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!hiddenPicture.isNull()) {
        // The strip is cut in the picture's own pixels (a variant has scale to each of the
        // stage's) and placed in the stage's.
        const qreal scale = hiddenPicture.devicePixelRatio();
        const int width = qRound(hiddenPicture.deviceIndependentSize().width());
        // Strip place n is band n of the picture, 70 logical pixels tall: place 2 takes y 140 to
        // 209.
        const QRect part(0, StripSize.height() * place, width, StripSize.height());
        // The band is drawn flush with the strip's right edge at x = 900 - width. At ratio 2,
        // place 2 reads pixel rows 280 to 419 of the picture.
        p.drawImage(QRectF(StripSize.width() - width, 0, width, StripSize.height()), hiddenPicture,
                    QRectF(QPointF(part.topLeft()) * scale, QSizeF(part.size()) * scale));
    }
    // The frame goes over the picture, so its translucent panel lightens the part under the texts.
    p.drawImage(0, 0, frame);

    p.setFont(ScreenFonts::UncoveringWord());
    p.setPen(QColor(253, 0, 0));
    p.drawText(UncoveringModel::StripWordBox, Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, word);
    p.setFont(ScreenFonts::UncoveringDefinition());
    p.setPen(QColor(19, 19, 19));
    p.drawText(UncoveringModel::StripDefinitionBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               definition);
    return strip;
}

void TOdkrywankaImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, Picture());
}

void TOdkrywankaImage::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    if (!m_uncovered) {
        m_hot = true;
        update();
    }
}

void TOdkrywankaImage::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    // Uncovered, the control has no hover face to reset, so it tells the screen instead.
    if (m_uncovered) {
        emit PointerLeft();
        return;
    }
    m_hot = false;
    update();
}

void TOdkrywankaImage::mousePressEvent(QMouseEvent *event)
{
    if (!m_uncovered) {
        // While covered, the base class handles the press, so the button clicks as usual.
        QAbstractButton::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        emit LeftPressed(at);
    else if (event->button() == Qt::RightButton)
        emit RightPressed(at);
    // Accepted so that the press goes no further up to the parent.
    event->accept();
}

void TOdkrywankaImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_uncovered) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // The hand cursor marks the definition area, whose presses the screen acts on.
    setCursor(DefinitionCursorArea.contains(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    emit PointerMoved(at);
}

bool TOdkrywankaImage::hitButton(const QPoint &pos) const
{
    // An uncovered strip is no longer a button: its presses go to the signals above.
    return !m_uncovered && QAbstractButton::hitButton(pos);
}
