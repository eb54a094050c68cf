/*
 * Paints the media window's skin in code: the window background, round transport buttons, the
 * close button, the progress bar's knob, trough and fill pieces, and numbered speaker marks. Every
 * image starts from Blank, a canvas at the screen's pixel ratio, and is drawn in logical pixels.
 * Play, pause and stop share RoundButton, which paints a lit face for the state and then calls a
 * lambda that draws the symbol in fractions of the face size. The trough's 227 and the knob's 6
 * pixels equal BarWidth and KnobWidth in MediaRules.h.
 */
#include "media/MediaPictures.h"

#include "skin/BoldFont.h"
#include "utils/UtilsGui.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace MediaPictures {
namespace {
// Ink outlines the small pieces and writes on the marks; Accent and AccentLight colour the bar
// fill and the marks, the lighter one marking hot states.
const QColor Ink(0x1d, 0x2b, 0x3a);
const QColor Accent(0xf2, 0x9a, 0x1f);
const QColor AccentLight(0xff, 0xc8, 0x5a);

// Every picture is drawn for the screen's pixel ratio: on an enlarged stage its edges and
// symbols keep the screen's resolution, at the same logical size.
QImage Blank(int w, int h)
{
    return Utils::DeviceCanvas(QSize(w, h), Utils::ScreenPixelRatio());
}

// A round, lit button face with a symbol drawn by symbol() in its centre.
template <typename Symbol> QImage RoundButton(int size, TButtonState state, Symbol symbol)
{
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The face is inset one pixel on each side so the 1-pixel outline stays inside the image: for
    // size 38 the ellipse spans 1 to 37.
    const QRectF face(1, 1, size - 2, size - 2);
    // The light's centre sits up and to the left of the face's centre (by 0.2 and 0.15 of the
    // size), so the light seems to come from the upper left; its radius of 0.7 size reaches past
    // the far rim.
    QRadialGradient light(face.center() - QPointF(size * 0.15, size * 0.2), size * 0.7);
    const bool down = state == TButtonState::Down;
    const QColor top = state == TButtonState::Hot ? QColor(0x6b, 0x8f, 0xb8) : QColor(0x4f, 0x6d, 0x91);
    // A pressed face runs from dark to darker, so it reads as sunk; normal and hot faces run from
    // lighter to darker.
    light.setColorAt(0, down ? top.darker(130) : top.lighter(140));
    light.setColorAt(1, down ? top.darker(160) : top.darker(120));
    p.setPen(QPen(QColor(0x0e, 0x18, 0x24), 1));
    p.setBrush(light);
    p.drawEllipse(face);
    // When the button is pressed, the symbol moves one pixel down and right, as if pushed in.
    p.translate(down ? 1 : 0, down ? 1 : 0);
    p.setPen(Qt::NoPen);
    p.setBrush(state == TButtonState::Hot ? AccentLight : QColor(0xf4, 0xf6, 0xf8));
    // The symbol is drawn with no pen, in light grey or, when hot, AccentLight.
    symbol(p, double(size));
    return image;
}
} // namespace

QImage Background(bool video)
{
    // The window is 360 pixels wide either way: 363 tall with a film area, 74 without.
    const int h = video ? 363 : 74;
    QImage image = Blank(360, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0, QColor(0x3a, 0x52, 0x6e));
    body.setColorAt(1, QColor(0x1f, 0x2f, 0x42));
    p.fillRect(image.rect(), body);
    // Title strip, where the window is grabbed and the close button sits.
    QLinearGradient strip(0, 0, 0, 20);
    strip.setColorAt(0, QColor(0x56, 0x76, 0x9a));
    strip.setColorAt(1, QColor(0x2e, 0x44, 0x5d));
    p.fillRect(QRect(0, 0, 360, 20), strip);
    p.setPen(QColor(0xe6, 0xec, 0xf2));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(BoldCapable(font));
    p.drawText(QRect(10, 0, 280, 20), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Audivox"));
    p.setPen(Accent);
    p.drawLine(0, 20, 360, 20);
    if (video) {
        // A sunken frame around the film.
        p.setPen(QPen(QColor(0x0b, 0x12, 0x1b), 2));
        p.setBrush(Qt::black);
        // The film frame spans x 10 to 348 and y 21 to 310, starting just under the title strip's
        // accent line at y 20.
        p.drawRect(QRectF(10, 21, 338, 289));
    }
    // Rim of the whole window.
    p.setPen(QPen(QColor(0x0e, 0x18, 0x24), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offsets put the 1-pixel pen on whole pixels, so the rim is sharp instead of
    // spread over two rows.
    p.drawRect(QRectF(0.5, 0.5, 359, h - 1));
    return image;
}

QImage PlayButton(TButtonState state)
{
    // The triangle points right, 0.40 to 0.72 of the size across and 0.28 to 0.72 down: at size 38
    // that is x 15.2 to 27.4.
    return RoundButton(38, state, [](QPainter &p, double s) {
        QPainterPath triangle;
        triangle.moveTo(s * 0.40, s * 0.28);
        triangle.lineTo(s * 0.72, s * 0.50);
        triangle.lineTo(s * 0.40, s * 0.72);
        triangle.closeSubpath();
        p.drawPath(triangle);
    });
}

QImage PauseButton(TButtonState state)
{
    // These are two bars 0.12 of the size wide, with a gap of 0.12 between them (0.44 to 0.56).
    return RoundButton(28, state, [](QPainter &p, double s) {
        p.drawRect(QRectF(s * 0.32, s * 0.30, s * 0.12, s * 0.40));
        p.drawRect(QRectF(s * 0.56, s * 0.30, s * 0.12, s * 0.40));
    });
}

QImage StopButton(TButtonState state)
{
    // This is a centred square: 0.33 + 0.34 leaves 0.33 on each side.
    return RoundButton(
        28, state, [](QPainter &p, double s) { p.drawRect(QRectF(s * 0.33, s * 0.33, s * 0.34, s * 0.34)); });
}

QImage CloseButton(TButtonState state)
{
    QImage image = Blank(34, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Normal, hot and pressed states give a mid, bright and dark red face.
    const QColor face = state == TButtonState::Normal ? QColor(0x8e, 0x2b, 0x24)
                        : state == TButtonState::Hot  ? QColor(0xc7, 0x3b, 0x30)
                                                      : QColor(0x6a, 0x1d, 0x18);
    p.setPen(QPen(QColor(0x2a, 0x0c, 0x0a), 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, 33, 17), 3, 3);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // The cross's two strokes meet at (17, 9), the centre of the 34 by 18 image.
    p.drawLine(QPointF(13, 5), QPointF(21, 13));
    p.drawLine(QPointF(21, 5), QPointF(13, 13));
    return image;
}

QImage Knob()
{
    QImage image = Blank(6, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A horizontal gradient lights the knob from its left edge.
    QLinearGradient g(0, 0, 6, 0);
    g.setColorAt(0, QColor(0xfa, 0xfa, 0xfa));
    g.setColorAt(1, QColor(0xa8, 0xb4, 0xc2));
    p.setPen(QPen(Ink, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 5, 11), 1.5, 1.5);
    return image;
}

QImage BarTrough()
{
    // The trough is BarWidth wide, so the knob's travel fits inside it.
    QImage image = Blank(227, 6);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x0b, 0x12, 0x1b), 1));
    p.setBrush(QColor(0x12, 0x1c, 0x28));
    p.drawRoundedRect(QRectF(0.5, 0.5, 226, 5), 2.5, 2.5);
    return image;
}

QImage BarPiece(int piece)
{
    // Piece 2 is a 1-pixel-wide middle section; any other value gives a 2-pixel end.
    QImage image = Blank(piece == 2 ? 1 : 2, 6);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 6);
    g.setColorAt(0, AccentLight);
    g.setColorAt(1, Accent.darker(115));
    if (piece == 2) {
        p.fillRect(image.rect(), g);
    } else {
        // Rounded ends: the outer corner pixels stay clear.
        p.fillRect(QRect(0, 1, 2, 4), g);
        // Both columns get rows 1 to 4, and only the inner column also gets rows 0 and 5: for
        // piece 1 that is column 1, leaving the rounded side on the left; otherwise it is column
        // 0, rounded on the right.
        p.fillRect(QRect(piece == 1 ? 1 : 0, 0, 1, 6), g);
    }
    return image;
}

QImage SpeakerMark(int m, bool hot)
{
    QImage image = Blank(30, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 1));
    p.setBrush(hot ? AccentLight : Accent);
    p.drawRoundedRect(QRectF(0.5, 0.5, 29, 13), 3, 3);
    // A small figure of a speaker, and the mark's number.
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // The head and the rounded shoulders fill the left 11 pixels; the number m is centred in x 11
    // to 29.
    p.drawEllipse(QRectF(4, 2.5, 4, 4));
    QPainterPath shoulders;
    shoulders.addRoundedRect(QRectF(2.5, 7, 7, 5), 2.5, 2.5);
    p.drawPath(shoulders);
    p.setPen(Ink);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(BoldCapable(font));
    p.drawText(QRect(11, 0, 18, 14), Qt::AlignCenter, QString::number(m));
    return image;
}

} // namespace MediaPictures
