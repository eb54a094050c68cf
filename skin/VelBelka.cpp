/*
 * Draws a 50-pixel bar along the top of its parent, kept at the parent's width through an event
 * filter. Each paint stretches a body picture, chosen by m_bodyStyle, over the whole bar. When
 * login display is on, it then draws repeated BELKA_BODY2 tiles, the wave picture and a figure
 * picture chosen by m_plec and m_ludzikIndex, and places two lines of text to the right of the
 * last picture drawn. The setters only store their value and repaint.
 */
#include "skin/VelBelka.h"

#include "skin/SkinPictures.h"

#include <QEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

TVelBelka::TVelBelka(QWidget *parent) : QWidget(parent), m_tekst(u"Jesteś zalogowany jako:"_s)
{
    setFixedHeight(50);
    // Watching the parent lets the bar follow each resize; without a parent, it gets a fixed width
    // of 1024.
    if (parent) {
        setGeometry(0, 0, parent->width(), 50);
        parent->installEventFilter(this);
    } else {
        resize(1024, 50);
    }
}

TVelBelka::~TVelBelka() = default;

void TVelBelka::SetTekstBelki(const QString &text)
{
    m_tekst = text;
    update();
}

void TVelBelka::SetZalogowany(const QString &name)
{
    m_zalogowany = name;
    update();
}

void TVelBelka::SetPlec(QChar gender)
{
    m_plec = gender;
    update();
}

void TVelBelka::SetLudzikIndex(int figure)
{
    m_ludzikIndex = figure;
    update();
}

void TVelBelka::SetPokazZalogowanie(bool show)
{
    m_pokaz = show;
    update();
}

void TVelBelka::SetBodyStyle(int style)
{
    m_bodyStyle = style;
    update();
}

void TVelBelka::SetSkin(SkinHandle skin)
{
    m_skin = skin;
    update();
}

QString TVelBelka::FigurePictureName() const
{
    // Example: m_plec 'A' and index 2 give "BELKA_LUDZIK_A_2".
    return u"BELKA_LUDZIK_"_s + m_plec + u'_' + QString::number(m_ludzikIndex);
}

bool TVelBelka::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(0, 0, parentWidget()->width(), 50);
    return QWidget::eventFilter(watched, event);
}

void TVelBelka::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font(u"Tahoma"_s);
    font.setPointSize(8);
    painter.setFont(font);
    const QString bodyName =
        m_bodyStyle > 0 ? u"BELKA_BODY_STYLE_"_s + QString::number(m_bodyStyle) : u"BELKA_BODY"_s;
    const QImage body = SkinPictureOrNull(m_skin, bodyName);
    if (!body.isNull())
        DrawPicture(painter, rect(), body);
    if (!m_pokaz)
        return;
    // w ends as the width of the last picture drawn among the tiles, the wave and the figure, and
    // both text lines start 35 pixels to the right of that width.
    int w = 0;
    const QImage body2 = SkinPictureOrNull(m_skin, u"BELKA_BODY2"_s);
    if (!body2.isNull()) {
        // 55 tiles, 4 pixels apart, start at x 0 through 216, where the wave picture begins.
        for (int i = 0; i < 55; ++i)
            DrawPicture(painter, QPoint(i * 4, 0), body2);
        w = body2.width();
    }
    const QImage fala = SkinPictureOrNull(m_skin, u"BELKA_FALA"_s);
    if (!fala.isNull()) {
        DrawPicture(painter, QPoint(216, 0), fala);
        w = fala.width();
    }
    // A null or space gender character skips the figure.
    if (!m_plec.isNull() && !m_plec.isSpace()) {
        const QImage figure = SkinPictureOrNull(m_skin, FigurePictureName());
        if (!figure.isNull()) {
            DrawPicture(painter, QPoint(15, 5), figure);
            w = figure.width();
        }
    }
    painter.setPen(QColor(157, 157, 157));
    DrawAntiAliasedText(painter, w + 35, 8, m_tekst);
    // The second line, drawn at y 20, uses a larger font.
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(QColor(184, 184, 184));
    DrawAntiAliasedText(painter, w + 35, 20, m_zalogowany);
}
