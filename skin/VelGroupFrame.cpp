/*
 * Draws a rectangular group frame out of skin pictures. PaintNinePieceFrame builds it from nine
 * numbered pieces of one picture set: the corners are drawn at their own size, and the edges and
 * centre are stretched to fill what the corners leave. TVelGroupFrame picks that set and the
 * corner size from its frame type. Each setter stores its value and schedules a repaint.
 * paintEvent draws either the nine pieces or, when hollow, a thin rounded outline, and then the
 * optional caption on top.
 */
#include "skin/VelGroupFrame.h"

#include "skin/SkinPictures.h"

#include <QPainter>

using namespace Qt::StringLiterals;

void PaintNinePieceFrame(QPainter &painter, SkinHandle skin, int set, int c, const QRect &rect)
{
    const QString prefix = u"RAMKA"_s + QString::number(set) + u'_';
    auto piece = [&](int n) {
        // Piece names are the prefix plus a two-digit number, so set 6, piece 2 gives "RAMKA6_02".
        return SkinPictureOrNull(skin, prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    };
    const int X = rect.x(), Y = rect.y(), W = rect.width(), H = rect.height();
    auto at = [&](int n, int x, int y) {
        const QImage p = piece(n);
        if (!p.isNull())
            DrawPicture(painter, QPointF(X + x, Y + y), p);
    };
    auto stretch = [&](int n, int l, int t, int r, int b) {
        const QImage p = piece(n);
        // Empty or inverted rectangles are skipped. A frame narrower than 2*c leaves its top and
        // bottom edges undrawn, while the corners are still drawn and may overlap.
        if (!p.isNull() && r > l && b > t)
            DrawPicture(painter, QRectF(X + l, Y + t, r - l, b - t), p);
    };
    // Pieces are numbered row by row, 1 to 9; c is the band width that separates corners from
    // edges.
    at(1, 0, 0);
    stretch(2, c, 0, W - c, c);
    at(3, W - c, 0);
    stretch(4, 0, c, c, H - c);
    stretch(5, c, c, W - c, H - c);
    stretch(6, W - c, c, W, H - c);
    at(7, 0, H - c);
    stretch(8, c, H - c, W - c, H);
    at(9, W - c, H - c);
}

TVelGroupFrame::TVelGroupFrame(QWidget *parent) : QWidget(parent)
{
    resize(185, 105);
}

TVelGroupFrame::~TVelGroupFrame() = default;

void TVelGroupFrame::SetFrameType(TFrameType type)
{
    m_type = type;
    update();
}

void TVelGroupFrame::SetShowCaption(bool show)
{
    m_showCaption = show;
    update();
}

void TVelGroupFrame::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TVelGroupFrame::SetCaptionPositionX(int x)
{
    m_captionX = x;
    update();
}

void TVelGroupFrame::SetCaptionPositionY(int y)
{
    m_captionY = y;
    update();
}

void TVelGroupFrame::SetFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

void TVelGroupFrame::SetSkin(SkinHandle skin)
{
    m_skin = skin;
    update();
}

int TVelGroupFrame::PictureSet() const
{
    // The blue type uses set 1 with 10-pixel corners; every other type uses set 6 with 7-pixel
    // corners.
    return m_type == ftFrame_Blue ? 1 : 6;
}

int TVelGroupFrame::CornerSize() const
{
    return m_type == ftFrame_Blue ? 10 : 7;
}

void TVelGroupFrame::SetHollow(bool hollow)
{
    m_hollow = hollow;
    // A hollow frame lets mouse events pass through to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, hollow);
    update();
}

void TVelGroupFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_hollow) {
        // What lies inside stays readable, however small the frame: the skin's pieces carry
        // wide opaque bands, so a hollow frame is a thin rounded line over a light veil.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 230), 2));
        painter.setBrush(QColor(255, 255, 255, 28));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    } else {
        PaintNinePieceFrame(painter, m_skin, PictureSet(), CornerSize(), rect());
    }
    if (m_showCaption) {
        painter.setFont(font());
        painter.setPen(m_fontColor);
        DrawAntiAliasedText(painter, m_captionX, m_captionY, m_caption);
    }
}
