/*
 * Shows a result panel: a caption, a gauge picture chosen from the result in 5-percent steps, and
 * the percentage in a colour that depends on its band. Everything is composed on an off-screen
 * canvas in paintEvent and then copied to the widget. The setters store their value and repaint.
 */
#include "skin/VelProgress.h"

#include "skin/SkinPictures.h"
#include "utils/UtilsGui.h"

#include <QPainter>

using namespace Qt::StringLiterals;

TVelProgress::TVelProgress(QWidget *parent) : QWidget(parent), m_tekst(u"Twój wynik:"_s)
{
    setFixedSize(259, 90);
}

TVelProgress::~TVelProgress() = default;

void TVelProgress::SetTekst(const QString &text)
{
    m_tekst = text;
    update();
}

void TVelProgress::SetWynik(int result)
{
    // A value outside 0..100 is ignored, and the last valid result stays shown.
    if (result < 0 || result > 100)
        return;
    m_wynik = result;
    update();
}

void TVelProgress::SetSkin(SkinHandle skin)
{
    m_skin = skin;
    update();
}

QString TVelProgress::GaugePictureName(int result)
{
    if (result >= 100)
        return u"WYKRES_100"_s;
    // Rounds down to a multiple of 5 with two-digit padding. For example, 37 becomes 35
    // ("WYKRES_35") and 3 becomes 0 ("WYKRES_00").
    const int step = qMax(0, result) / 5 * 5;
    return u"WYKRES_"_s + QStringLiteral("%1").arg(step, 2, 10, QLatin1Char('0'));
}

QColor TVelProgress::ResultColor(int result)
{
    // Green says "well done": a poor result is not shown in it.
    if (result < 50)
        return {200, 36, 30};
    // Bands: 0..49 red, 50..74 orange, 75 and above green.
    if (result < 75)
        return {214, 128, 0};
    return {0, 154, 43};
}

void TVelProgress::paintEvent(QPaintEvent *)
{
    // Composed at the device's pixel ratio from the pictures drawn for it, so the text and the
    // gauge stay crisp on an enlarged stage.
    const QImage background = SkinPictureOrNull(m_skin, u"WYKRES_BG"_s);
    // The canvas takes the background's device-independent size, or the widget's size when that
    // picture is missing.
    QImage composed = Utils::DeviceCanvas(
        background.isNull() ? size() : background.deviceIndependentSize().toSize(), devicePixelRatioF());
    if (!background.isNull()) {
        composed.setDotsPerMeterX(background.dotsPerMeterX()); // text in points measures as on it
        composed.setDotsPerMeterY(background.dotsPerMeterY());
    }
    {
        QPainter painter(&composed);
        if (!background.isNull())
            DrawPicture(painter, QPointF(0, 0), background);
        QFont font(u"Trebuchet MS"_s);
        font.setPointSize(12);
        painter.setFont(font);
        painter.setPen(QColor(6, 54, 99));
        DrawAntiAliasedText(painter, 17, 23, m_tekst);
        const QImage gauge = SkinPictureOrNull(m_skin, GaugePictureName(m_wynik));
        if (!gauge.isNull())
            DrawPicture(painter, QPointF(113, 2), gauge);
        font.setPointSize(18);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(ResultColor(m_wynik));
        DrawAntiAliasedText(painter, 185, 17, QString::number(m_wynik) + u'%');
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), composed);
}
