// A learner's short walk through the installed program, loaded into it as a Qt generic plug-in
// (QT_QPA_GENERIC_PLUGINS=audivoxdriver), so the program runs exactly as installed: a new
// profile, login, the table of contents, the first exercise found there with a check button,
// checked (which records its score), and the end.
// It finds the controls by their object names and presses them as the mouse would. It prints
// "driver: done" and ends the program with status 0, or prints what it waited for in vain and
// ends it with status 3.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QWidget *shownWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name)
            return window;
    }
    return nullptr;
}

// The shown exercise screen: a full-screen window with a check button.
QWidget *shownExercise()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->findChild<QAbstractButton *>(u"btnSpr"_s))
            return window;
    }
    return nullptr;
}

// Clicks once the driver's own step has returned: a click that opens a modal window runs that
// window's event loop, and a timer does not fire again while its own handler is still running.
void click(QWidget *widget, QPoint at = {})
{
    if (!widget)
        return;
    const QPoint where = at.isNull() ? widget->rect().center() : at;
    QTimer::singleShot(0, widget, [widget, where] { QTest::mouseClick(widget, Qt::LeftButton, {}, where); });
}

class TDriver : public QObject
{
public:
    TDriver()
    {
        m_timer.setInterval(100);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
        m_timer.start();
    }

private:
    void Fail(const char *what)
    {
        std::fprintf(stderr, "driver: waited in vain for %s\n", what);
        QCoreApplication::exit(3);
    }

    // Answers the program's modal windows: the new profile's name, then any question or notice.
    bool AnswerModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        if (auto *name = modal->findChild<QLineEdit *>(u"eLogin"_s)) {
            QTest::keyClicks(name, u"Ola"_s);
            click(modal->findChild<QAbstractButton *>(u"btnOK"_s));
            return true;
        }
        for (const QString &answer : {u"btnTak"_s, u"btnOK"_s, u"btnOk"_s}) {
            if (auto *button = modal->findChild<QAbstractButton *>(answer); button && button->isVisible()) {
                click(button);
                return true;
            }
        }
        return false;
    }

    void Step()
    {
        if (++m_ticks > 600) { // a minute
            Fail(m_waitingFor);
            return;
        }
        if (m_step != m_reported) {
            m_reported = m_step;
            std::fprintf(stderr, "driver: step %d\n", m_step);
        }
        if (AnswerModal())
            return;
        switch (m_step) {
        case 0: // the login screen: a new profile (its dialog is answered above)
            m_waitingFor = "the login screen";
            if (QWidget *login = shownWindow(u"frmLogowanie"_s)) {
                ++m_step;
                click(login->findChild<QAbstractButton *>(u"btnStworzProfil"_s));
            }
            break;
        case 1: // the learner's row
            m_waitingFor = "the new profile in the list";
            if (QWidget *login = shownWindow(u"frmLogowanie"_s)) {
                auto *list = login->findChild<QAbstractScrollArea *>(u"Lista"_s);
                if (list) {
                    ++m_step;
                    click(list->viewport(), {200, 30});
                }
            }
            break;
        case 2: // the main menu: learning
            m_waitingFor = "the main menu";
            if (QWidget *menu = shownWindow(u"frmMain"_s)) {
                ++m_step;
                click(menu->findChild<QWidget *>(u"PaintBox1"_s), {20, 20});
            }
            break;
        case 3: // the table of contents: the first group opened, then row after row tried
            m_waitingFor = "an exercise opened from the table of contents";
            if (shownExercise()) {
                m_step = 4;
            } else if (QWidget *contents = shownWindow(u"frmWyborCwiczenia"_s)) {
                auto *list = contents->findChild<QAbstractScrollArea *>(u"DrzewoLista_Cwiczenia"_s);
                if (list && m_row < 20)
                    click(list->viewport(), {300, m_row++ * 24 + 12});
            }
            break;
        case 4: // the exercise: checked as it stands; a screen without a check button is left
            m_waitingFor = "the check button";
            if (QWidget *exercise = shownExercise()) {
                auto *check = exercise->findChild<QAbstractButton *>(u"btnSpr"_s);
                if (check->isVisible() && check->isEnabled()) {
                    ++m_step;
                    click(check);
                } else if (++m_patience > 30) {
                    m_patience = 0;
                    m_step = 3;
                    if (auto *back = exercise->findChild<QAbstractButton *>(u"btn_nawigacja_wroc"_s))
                        click(back);
                }
            }
            break;
        default: // the check records the score; a moment for the file to be written, then the end
            m_waitingFor = "the end";
            if (++m_patience > 10) {
                m_timer.stop();
                std::fprintf(stderr, "driver: done\n");
                QCoreApplication::exit(0);
            }
            break;
        }
    }

    QTimer m_timer;
    int m_step = 0;
    int m_row = 0;
    int m_ticks = 0;
    int m_patience = 0;
    int m_reported = -1;
    const char *m_waitingFor = "the start";
};

} // namespace

class TInstalledDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "InstalledDriver.json")
public:
    QObject *create(const QString &, const QString &) override { return new TDriver; }
};

#include "InstalledDriver.moc"
