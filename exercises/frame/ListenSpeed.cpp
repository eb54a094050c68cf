/*
 * A small button placed just left of a listen button, showing the speed recordings play at and,
 * while a line repeats, which pass is playing. Its values come from the global media window
 * frmMedia; without one it shows 100 % and no passes, and a click does nothing. A click asks the
 * media window to step to Media::NextPlaybackSpeed, and the window's option and pass signals
 * redraw it and rebuild its hover hint. An event filter on the listen button keeps its place and
 * visibility in step with that button.
 */
#include "exercises/frame/ListenSpeed.h"

#include "media/TimeStretch.h"
#include "media/uMedia.h"
#include "utils/Utils.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

// The parent is the listen button's parent, so both share coordinates; the QPointer makes Follow a
// no-op once the button is gone.
TListenSpeed::TListenSpeed(QWidget *listenButton)
    : QAbstractButton(listenButton->parentWidget()), m_listenButton(listenButton)
{
    setObjectName(u"btnTempo"_s);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    listenButton->installEventFilter(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (frmMedia)
            frmMedia->ChooseSpeed(Media::NextPlaybackSpeed(frmMedia->ListeningOptions().Speed));
    });
    // The signals are connected only when a media window exists at construction; one made later
    // does not refresh this control.
    if (frmMedia) {
        connect(frmMedia, &TfrmMedia::ListeningOptionsChanged, this, &TListenSpeed::Refresh);
        connect(frmMedia, &TfrmMedia::PassChanged, this, &TListenSpeed::Refresh);
    }
    // Places and fills the control at once, since the filter only reacts to later changes of the
    // button.
    Follow();
    Refresh();
}

void TListenSpeed::SetKeysHint(const QString &keysHint)
{
    m_keysHint = keysHint;
    Refresh();
}

int TListenSpeed::Speed() const
{
    return frmMedia ? frmMedia->ListeningOptions().Speed : 100;
}

int TListenSpeed::Pass() const
{
    return frmMedia ? frmMedia->Pass() : 0;
}

int TListenSpeed::Passes() const
{
    return frmMedia ? frmMedia->Passes() : 0;
}

void TListenSpeed::Follow()
{
    if (!m_listenButton)
        return;
    const QRect button = m_listenButton->geometry();
    // For example, a button at (900, 60) sized 63 x 50 puts this control at (852, 60) sized 44 x
    // 50: 900 - 4 - 44 = 852.
    setGeometry(button.left() - Gap - Width, button.top(), Width, button.height());
    // Visibility is taken relative to the shared parent, so it is correct before the screen itself
    // is shown.
    setVisible(m_listenButton->isVisibleTo(parentWidget()));
}

void TListenSpeed::Refresh()
{
    // A definitions file without these texts leaves the hint short, never garbled.
    const QString speedText = Utils::GetInterfaceText(HintText);
    // For a speed of 85 %, a pass of 2 of 3 and a keys hint, the hint has three parts joined by
    // the rich-text breaks: the speed text with 85, the pass text with 2 and 3, then the keys.
    QString hint = speedText.contains(u"%1") ? speedText.arg(Speed()) : speedText;
    const QString passText = Utils::GetInterfaceText(PassText);
    // The pass line is added only while a line repeats and its text has a %2 placeholder.
    if (Passes() > 1 && passText.contains(u"%2"))
        hint += u" <BR> "_s + passText.arg(Pass()).arg(Passes());
    if (!m_keysHint.isEmpty())
        hint += u" <BR> "_s + m_keysHint;
    setToolTip(hint);
    update();
}

bool TListenSpeed::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_listenButton) {
        switch (event->type()) {
        // A button hidden before its screen first shows gets no hide event, only this one.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            Follow();
            break;
        default:
            break;
        }
    }
    // The base filter's result is returned, so the button's events still reach the button.
    return QAbstractButton::eventFilter(watched, event);
}

void TListenSpeed::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A dark plate like the screens' dark buttons, lighter under the pointer.
    QLinearGradient plate(0, 0, 0, height());
    const bool hot = underMouse() || isDown();
    plate.setColorAt(0, hot ? QColor(74, 98, 124) : QColor(52, 70, 90));
    plate.setColorAt(1, hot ? QColor(28, 40, 54) : QColor(18, 26, 36));
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    p.fillPath(outline, plate);
    p.setPen(QPen(QColor(140, 170, 200), 1));
    p.drawPath(outline);

    const bool repeating = Passes() > 1;
    QFont font(u"Trebuchet MS"_s);
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    // Slowed speeds stand out in the light blue of the instructions.
    p.setPen(Speed() == 100 ? QColor(Qt::white) : QColor(49, 228, 251));
    // While repeating, the speed fills the upper half and the pass the lower. At a height of 50,
    // that is (0, 4, 44, 23) and (0, 25, 44, 21).
    const QRect top = repeating ? QRect(0, 4, width(), height() / 2 - 2) : rect();
    p.drawText(top, Qt::AlignCenter, QString::number(Speed()) + u'%');
    if (repeating) {
        font.setPixelSize(13);
        p.setFont(font);
        p.setPen(QColor(255, 214, 90));
        p.drawText(QRect(0, height() / 2, width(), height() / 2 - 4), Qt::AlignCenter,
                   QString::number(Pass()) + u'/' + QString::number(Passes()));
    }
}
