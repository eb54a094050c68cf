/*
 * A skinned push button. Plan() turns the current state, size class, glyphs and alignment into one
 * description: the skin picture names of the pieces with their target rectangles, the glyph and
 * its position, and the caption's position and colour. paintEvent only draws that plan, and
 * DrawButtonPiece fits each picture to its rectangle. The mouse, hide and enable handlers keep
 * m_state at 0 (normal), 1 (hot) or 2 (pressed), and Plan maps that state to a picture suffix.
 * SetRozmiar fixes the height for each size class, and ApplyAutoSize resizes to the glyph only
 * while the size is undefined.
 */
#include "skin/VelResButton.h"

#include "skin/BoldFont.h"
#include "skin/SkinPictures.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Width of the left and right caps for each size class. The tab and undefined sizes get 0, because
// they draw one whole picture or none.
int BorderWidth(TRozmiar size)
{
    switch (size) {
    case roz22:
    case roz32:
    case rozBelka:
        return 4;
    case roz50:
        return 8;
    default:
        return 0;
    }
}

} // namespace

// A piece whose picture has the button's height and the border's width is drawn exactly at
// its place. Other heights are fitted by keeping the top and bottom rows (the rounded corners
// and border lines) and stretching only the rows between, so one picture set serves 22-, 32-
// and 50-pixel buttons; a cap wider than the border gives its outer columns.
void DrawButtonPiece(QPainter &painter, const TVelResButton::Piece &piece, const QImage &picture)
{
    const QRect &t = piece.Target;
    if (t.isEmpty())
        return;
    QRect source = picture.rect();
    // The left cap takes the picture's leftmost columns and the right cap its rightmost ones. For
    // a 10-wide picture and a 4-pixel border, these are columns 0..3 and 6..9.
    if (piece.Kind == TVelResButton::Piece::LeftCap && picture.width() > t.width())
        source.setWidth(t.width());
    else if (piece.Kind == TVelResButton::Piece::RightCap && picture.width() > t.width())
        source.setLeft(picture.width() - t.width());
    // Whole pieces are drawn at the picture's own height even when the target's height differs.
    if (source.height() == t.height() || piece.Kind == TVelResButton::Piece::Whole) {
        DrawPicture(painter, QRect(t.topLeft(), QSize(t.width(), source.height())), picture, source);
        return;
    }
    // The kept band is at most 6 rows and at most half of each height. Example: a 22-row picture
    // in a 50-pixel button keeps 6 rows at the top and 6 at the bottom, and stretches source rows
    // 6..15 over 38 target rows.
    const int edge = qMin(qMin(6, source.height() / 2), t.height() / 2);
    const int sx = source.x(), sw = source.width();
    DrawPicture(painter, QRect(t.x(), t.y(), t.width(), edge), picture, QRect(sx, 0, sw, edge));
    DrawPicture(painter, QRect(t.x(), t.bottom() - edge + 1, t.width(), edge), picture,
                QRect(sx, source.height() - edge, sw, edge));
    DrawPicture(painter, QRect(t.x(), t.y() + edge, t.width(), t.height() - 2 * edge), picture,
                QRect(sx, edge, sw, source.height() - 2 * edge));
}

TVelResButton::TVelResButton(QWidget *parent) : QAbstractButton(parent)
{
    setText(u"VelResButton"_s);
    resize(120, 22);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Hot state comes from enterEvent and leaveEvent setting m_state, not from Qt's hover
    // handling.
    setAttribute(Qt::WA_Hover, false);
}

TVelResButton::~TVelResButton() = default;

void TVelResButton::SetCaption(const QString &caption)
{
    setText(caption);
    update();
}

void TVelResButton::SetShowCaption(bool show)
{
    m_showCaption = show;
    update();
}

void TVelResButton::SetGlyph(const QImage &picture)
{
    m_glyph = picture;
    ApplyAutoSize();
    update();
}

void TVelResButton::SetGlyphHot(const QImage &picture)
{
    m_glyphHot = picture;
    update();
}

void TVelResButton::SetGlyphDown(const QImage &picture)
{
    m_glyphDown = picture;
    update();
}

void TVelResButton::SetGlyphDisabled(const QImage &picture)
{
    m_glyphDisabled = picture;
    update();
}

void TVelResButton::SetRozmiar(TRozmiar size)
{
    m_rozmiar = size;
    switch (size) {
    case roz22:
        resize(width(), 22);
        break;
    case roz32:
        resize(width(), 32);
        break;
    case roz50:
        resize(width(), 50);
        break;
    case rozBelka:
        // The bar size always switches to three pieces, replacing any earlier SetSkladowe value.
        m_skladowe = el3;
        resize(width(), 48);
        break;
    case rozTabka_Rozum:
        // The tab size sets both dimensions, matching the single 59x42 picture Plan gives it.
        resize(59, 42);
        break;
    case rozUndefined:
        break;
    }
    ApplyAutoSize();
    update();
}

void TVelResButton::SetSkladowe(TSkladowe pieces)
{
    m_skladowe = pieces;
    update();
}

void TVelResButton::SetGrafikaIndex(int set)
{
    m_grafikaIndex = set;
    update();
}

void TVelResButton::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void TVelResButton::SetSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void TVelResButton::SetKorekta(int value)
{
    m_korekta = value;
    update();
}

void TVelResButton::SetKorektaCaption(int value)
{
    m_korektaCaption = value;
    update();
}

void TVelResButton::SetKorektaCaptionY(int value)
{
    m_korektaCaptionY = value;
    update();
}

void TVelResButton::SetDown(bool down)
{
    m_down = down;
    update();
}

void TVelResButton::SetFlat(bool flat)
{
    m_flat = flat;
    update();
}

void TVelResButton::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    ApplyAutoSize();
}

void TVelResButton::SetFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

void TVelResButton::SetSkin(SkinHandle skin)
{
    m_skin = skin;
    update();
}

void TVelResButton::ApplyAutoSize()
{
    // Only a button without a size class follows its glyph's size, so sized buttons keep their
    // fixed height.
    if (m_autoSize && m_rozmiar == rozUndefined && !m_glyph.isNull())
        resize(m_glyph.size());
}

void TVelResButton::Press()
{
    // A disabled button ignores Press; otherwise it clicks as a mouse click would.
    if (isEnabled())
        click();
}

QSize TVelResButton::sizeHint() const
{
    // The hint is the current size, so layouts keep the size the setters gave.
    return size();
}

TVelResButton::PaintPlan TVelResButton::Plan() const
{
    PaintPlan plan;
    QImage glyph;
    if (isEnabled()) {
        if (m_state == 0) {
            plan.Suffix = u"_N"_s;
            glyph = m_glyph;
        } else if (m_state == 1 && !m_down) {
            plan.Suffix = u"_H"_s;
            glyph = m_glyphHot;
        } else if (m_state == 2) {
            plan.Suffix = u"_P"_s;
            glyph = m_glyphDown;
        }
        // m_down forces the pressed pictures in every enabled state.
        if (m_down)
            plan.Suffix = u"_P"_s;
    } else {
        plan.Suffix = u"_D"_s;
        glyph = m_glyphDisabled;
    }
    // A missing state glyph falls back to the normal glyph.
    if (glyph.isNull())
        glyph = m_glyph;
    plan.Glyph = glyph;

    const int W = width();
    const int H = height();
    const int b = BorderWidth(m_rozmiar);
    const QString &S = plan.Suffix;
    if (m_skin) {
        switch (m_rozmiar) {
        case roz22:
        case roz32:
        case roz50:
            // Flat buttons draw no pieces in their normal or disabled state, only when hot or
            // pressed.
            if (!(m_flat && (S == u"_N"_s || S == u"_D"_s))) {
                // For example, pressed with set 2 gives "G01_P_3_2", "G02_P_3_2" and "G03_P_3_2".
                const QString tail = S + u"_3_"_s + QString::number(m_grafikaIndex);
                plan.Pieces.append({u"G01"_s + tail, QRect(0, 0, b, H), false, Piece::LeftCap});
                plan.Pieces.append({u"G02"_s + tail, QRect(b, 0, W - 2 * b, H), true, Piece::Middle});
                plan.Pieces.append({u"G03"_s + tail, QRect(W - b, 0, b, H), false, Piece::RightCap});
            }
            break;
        case rozBelka:
            // The bar shows its pieces only when not in the normal state.
            if (S != u"_N"_s) {
                plan.Pieces.append({u"BB01"_s + S, QRect(0, 0, b, H), false, Piece::LeftCap});
                plan.Pieces.append({u"BB02"_s + S, QRect(b, 0, W - 2 * b, H), true, Piece::Middle});
                plan.Pieces.append({u"BB03"_s + S, QRect(W - b, 0, b, H), false, Piece::RightCap});
            }
            break;
        case rozTabka_Rozum:
            plan.Pieces.append({u"TAB_ROZUM"_s + S, QRect(0, 0, 59, 42), false, Piece::Whole});
            break;
        case rozUndefined:
            break;
        }
    }

    const QFont face = BoldCapable(font());
    const QFontMetrics metrics(face);
    const int h = SkinTextLine(face).Height; // the height of "XX"
    // Centres the text line: with H 22 and h 14, top is 4.
    const int top = H / 2 - h / 2;
    const int c = metrics.horizontalAdvance(text());
    // Room for the glyph is its width plus 4; with no glyph it is still 4.
    const int g = glyph.width() + 4;
    int x = 0;
    switch (m_alignment) {
    case taLeftJustify:
        // With a 16-pixel glyph and spacing 2, the caption starts at x = 22.
        x = g + m_spacing;
        break;
    case taRightJustify:
        // The caption ends where the glyph's room begins; measured from the left edge, as
        // "Spacing + W - g - c" would be, it ran 2 x Spacing into the glyph.
        x = W - m_spacing - g - c - m_korekta;
        break;
    case taCenter:
        // Example: W 120, g 20, c 60, korekta 0 gives x = 60 + 10 - 30 = 40.
        x = W / 2 + g / 2 - (c + m_korekta) / 2;
        break;
    }
    if (!glyph.isNull()) {
        const int gy = (H - glyph.height()) / 2;
        const bool withCaption = m_showCaption && !text().isEmpty();
        // Right-justified: the glyph sits at the right edge. Centred with no caption: the glyph is
        // centred alone. Otherwise it sits just left of the caption's start.
        if (m_alignment == taRightJustify)
            plan.GlyphPos = QPoint(W - m_spacing - g, gy);
        else if (m_alignment == taCenter && !withCaption)
            plan.GlyphPos = QPoint((W - glyph.width()) / 2, gy);
        else
            plan.GlyphPos = QPoint(x - g, gy);
    }
    plan.CaptionPos = QPoint(x + m_korektaCaption, top + m_korektaCaptionY);
    // A disabled caption is always grey, whatever the font colour.
    plan.CaptionColor = isEnabled() ? m_fontColor : QColor(192, 192, 192);
    plan.DrawCaption = m_showCaption && !text().isEmpty();
    return plan;
}

void TVelResButton::paintEvent(QPaintEvent *)
{
    const PaintPlan plan = Plan();
    QPainter painter(this);
    // Stretched pieces keep hard pixel edges rather than blurred ones.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Piece &piece : plan.Pieces) {
        const QImage picture = SkinPictureOrNull(m_skin, piece.Name);
        if (picture.isNull())
            continue;
        DrawButtonPiece(painter, piece, picture);
    }
    if (!plan.Glyph.isNull())
        DrawPicture(painter, plan.GlyphPos, plan.Glyph);
    if (plan.DrawCaption) {
        painter.setFont(font());
        painter.setPen(plan.CaptionColor);
        DrawAntiAliasedText(painter, plan.CaptionPos.x(), plan.CaptionPos.y(), text());
    }
    // Keyboard focus (only buttons a dialog lets the Tab key reach take it): a dotted frame.
    if (hasFocus()) {
        painter.setPen(QPen(plan.CaptionColor, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void TVelResButton::hideEvent(QHideEvent *event)
{
    // A screen shown again must not find its button still lit from the last visit.
    m_state = 0;
    m_inside = false;
    QAbstractButton::hideEvent(event);
}

void TVelResButton::focusInEvent(QFocusEvent *event)
{
    update();
    QAbstractButton::focusInEvent(event);
}

void TVelResButton::focusOutEvent(QFocusEvent *event)
{
    update();
    QAbstractButton::focusOutEvent(event);
}

void TVelResButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled()) {
        m_state = 1;
        m_inside = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void TVelResButton::leaveEvent(QEvent *event)
{
    if (isEnabled()) {
        m_state = 0;
        m_inside = false;
        update();
    }
    QAbstractButton::leaveEvent(event);
}

void TVelResButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_state = 2;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}

void TVelResButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Releasing inside leaves the button hot and releasing outside makes it normal; the base
        // class decides the click itself through hitButton.
        m_inside = rect().contains(event->position().toPoint());
        m_state = m_inside ? 1 : 0;
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void TVelResButton::changeEvent(QEvent *event)
{
    // Disabling clears the hot and pressed states; a font change only repaints.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) {
        if (!isEnabled()) {
            m_state = 0;
            m_inside = false;
        }
        update();
    }
    QAbstractButton::changeEvent(event);
}

bool TVelResButton::hitButton(const QPoint &pos) const
{
    // The whole rectangle is clickable, including the transparent corners of the pictures.
    return rect().contains(pos);
}
