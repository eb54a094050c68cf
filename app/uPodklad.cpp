/*
 * Builds the black, full-screen backdrop window that stays behind every screen. It carries a
 * centred waiting label that is hidden until asked for and is resized to its text only while
 * visible. It also runs a one-shot hand-off: StartHandOff starts a 1 ms timer, and when that timer
 * fires the stored handler runs, with the busy flag cleared afterwards. A close that is accepted
 * emits Closed.
 */
#include "app/uPodklad.h"

#include "utils/Utils.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

TfrmPodklad *frmPodklad = nullptr;

TfrmPodklad::TfrmPodklad(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPodklad"));
    setWindowTitle(Utils::ProductCaption());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    lblWait = new QLabel(this);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    lblWait->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::PreferAntialias);
    lblWait->setFont(font);
    QPalette labelPalette = lblWait->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    lblWait->setPalette(labelPalette);
    lblWait->setText(QStringLiteral("Czytam dane... Proszę czekać..."));
    // Sized to its text when it is first shown, after the login: measuring it now would load
    // a font the login screen does not use.
    lblWait->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // With a 1 ms interval, the handler runs on a later turn of the event loop, after the code
    // that called StartHandOff has returned.
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TfrmPodklad::Timer1Timer);

    // Covers the primary screen, or a fixed 1024×768 area when no screen is reported.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(QRect(QPoint(0, 0), screen->geometry().size()));
    else
        setGeometry(0, 0, 1024, 768);
    CenterWaitLabel();
}

TfrmPodklad::~TfrmPodklad()
{
    if (frmPodklad == this)
        frmPodklad = nullptr;
}

// A hidden label is only given the text, and it is measured the next time ShowWait shows it.
void TfrmPodklad::SetWaitText(const QString &text)
{
    lblWait->setText(text);
    if (!lblWait->isHidden())
        FitWaitLabel();
}

void TfrmPodklad::ShowWait(bool visible)
{
    if (visible)
        FitWaitLabel();
    lblWait->setVisible(visible);
    // repaint draws the label at once, so it appears even while the long read that follows keeps
    // the event loop busy.
    if (visible)
        lblWait->repaint();
}

void TfrmPodklad::StartHandOff()
{
    // A second request while one is pending is dropped, so double clicks cannot open two elements.
    if (busy)
        return;
    busy = true;
    Timer1->start();
}

void TfrmPodklad::SetHandOffHandler(std::function<void()> handler)
{
    handOffHandler = std::move(handler);
}

void TfrmPodklad::Timer1Timer()
{
    // Stopping first makes the repeating timer fire only once for each StartHandOff.
    Timer1->stop();
    // The flag is cleared even when opening fails, or no further hand-off would ever run.
    struct ClearBusy
    {
        bool &flag;
        ~ClearBusy() { flag = false; }
    } clear{busy};
    if (handOffHandler)
        handOffHandler();
}

void TfrmPodklad::FitWaitLabel()
{
    lblWait->adjustSize();
    CenterWaitLabel();
}

void TfrmPodklad::CenterWaitLabel()
{
    lblWait->move((width() - lblWait->width()) / 2, (height() - lblWait->height()) / 2);
}

void TfrmPodklad::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    CenterWaitLabel();
}

void TfrmPodklad::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A close refused by the base class or a filter emits nothing, and the program keeps running.
    if (event->isAccepted())
        emit Closed();
}
