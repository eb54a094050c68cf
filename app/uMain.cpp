/*
 * Builds and runs the main menu that appears after login, with entries for learning, repetitions
 * and progress, a publisher link, and title-bar buttons for settings and logout. The constructor
 * loads the skin, then builds the widgets and ties the menu to the shared navigation host: it
 * passes in the learner, the settings and a callback that saves the extras. Hovering over a click
 * area moves the hollow frame onto it, and a left-button release inside the area opens the
 * matching screen. Interface texts are set once at construction. After that, the settings dialog's
 * language callback sets them again, and so does every login. Logout puts the catalogue back to
 * its collapsed state, hides the menu and emits LoggedOut.
 */
#include "app/uMain.h"

#include "app/ProgressChart.h"
#include "app/uFrmPostepy.h"
#include "app/uPodklad.h"
#include "course/Catalogue.h"
#include "learner/uFrmUstawienia.h"
#include "learner/uLogowanie.h"
#include "reference/uFrmPomoc.h"
#include "runtime/uFrmNawigacja.h"
#include "runtime/uFrmWyborCwiczenia.h"
#include "skin/AALabel.h"
#include "skin/VelBelka.h"
#include "skin/VelGroupFrame.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

// Cleared by the destructor only while it still points at that menu, so a menu built later keeps
// its own registration.
TfrmMain *frmMain = nullptr;

namespace {

// Restores the normal cursor however the language switch ends.
class BusyCursor
{
public:
    // Used on the stack during the language switch, so every return path restores the cursor,
    // including the early return when there is no navigation host.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Sets a skinned button's caption by finding a child with that object name. It does nothing when
// the form is null or has no such button, so captions for buttons a form lacks are skipped without
// error.
void setCaption(QWidget *form, const QString &name, const QString &caption)
{
    if (!form)
        return;
    if (auto *button = form->findChild<TVelResButton *>(name))
        button->SetCaption(caption);
}

} // namespace

// m_ownSession is declared before m_session, and both come before the two references, so the owned
// session exists before m_session takes its pointer and before the references bind to its User and
// Settings.
TfrmMain::TfrmMain(QWidget *parent, Learner::TLearnerSession *session)
    : QWidget(parent), m_ownSession(session ? nullptr : std::make_unique<Learner::TLearnerSession>()),
      m_session(session ? session : m_ownSession.get()), LoggedInUser(m_session->User),
      Settings(m_session->Settings)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(Utils::ProductCaption());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(78, 78, 78));
    setPalette(pal);

    // The skin bundle has to load before any component is created, because ApplySkin styles the
    // widgets built by CreateComponents.
    const SkinRecord skin = LoadSkinLibrary(Utils::ProgramPath(u"\\"_s + SkinBundleFileName()));
    m_skinLoaded = skin.Handle != nullptr;
    if (!m_skinLoaded) {
        // The caller ends the program once the box is dismissed.
        Utils::ShowSystemError(u"Brak biblioteki DLL!. Aplikacja zostanie zakończona!"_s);
        // Returns with no components built, so every member pointer stays null;
        // ApplyInterfaceTexts and the other handlers check for this.
        return;
    }
    SetCurrentSkin(skin);

    // Both language settings start at 0 until a login or the settings dialog changes them, and the
    // instruction language starts at 1.
    Settings.InterfaceLanguage = 0;
    Settings.TranslationLanguage = 0;
    InstructionLanguage = 1;

    CreateComponents();
    ApplySkin(this, skin);
    if (frmNawigacja) {
        frmNawigacja->SetLearner(&LoggedInUser, &Settings);
        // The extras are saved through this callback, which holds this menu's session; the
        // destructor detaches it again.
        frmNawigacja->SetLearnerExtras(&m_session->Extras, [this] { SaveLearnerExtras(*m_session); });
        frmNawigacja->SetMainMenu(this);
    }
    // The texts known now (none before the definitions are read); every login applies them again.
    ApplyInterfaceTexts();
}

// The host is detached only if it still names this menu as its main menu, so destroying a menu
// that has been replaced leaves the newer menu's learner and callbacks in place.
TfrmMain::~TfrmMain()
{
    if (frmNawigacja && frmNawigacja->MainMenu() == this) {
        frmNawigacja->SetMainMenu(nullptr);
        frmNawigacja->SetLearner(nullptr, nullptr);
        frmNawigacja->SetLearnerExtras(nullptr, {});
    }
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::CreateComponents()
{
    // The background starts under the 50-pixel title bar and fills the remaining 718 pixels of the
    // fixed 1024×768 window.
    m_background = new Utils::TDeferredPictureLabel(this, Utils::ProgramPath(u"\\Gfx\\bg_start.bmp"_s));
    m_background->setObjectName(u"IMG_Tlo"_s);
    m_background->setGeometry(0, 50, 1024, 718);

    m_belka = new TVelBelka(this);
    m_belka->setObjectName(u"Belka"_s);
    m_belka->setGeometry(0, 0, 1024, 50);

    // Both title-bar buttons have the bar's size, a 16-pixel white font and a height of 48, and
    // differ only in position and width.
    auto barButton = [this](const QString &name, int left, int width) {
        auto *button = new TVelResButton(this);
        button->setObjectName(name);
        button->SetRozmiar(rozBelka);
        QFont font(u"Trebuchet MS"_s);
        font.setPixelSize(16);
        button->setFont(font);
        button->SetFontColor(Qt::white);
        button->setGeometry(left, 0, width, 48);
        return button;
    };
    m_btnWyloguj = barButton(u"btnWyloguj"_s, 284, 160);
    m_btnUstawienia = barButton(u"btnBelkaUstawienia"_s, 450, 170);
    connect(m_btnWyloguj, &QAbstractButton::clicked, this, [this] { Logout(); });
    connect(m_btnUstawienia, &QAbstractButton::clicked, this, [this] { OpenSettings(); });

    // Shared by all four click areas: Enter moves it onto the hovered area and Leave hides it, so
    // at most one area is ever framed.
    m_ramka = new TVelGroupFrame(this);
    m_ramka->setObjectName(u"Ramka"_s);
    m_ramka->SetShowCaption(false);
    // Over the entries' white captions and the background's "Lernivo": a border, not a box.
    m_ramka->SetHollow(true);
    m_ramka->hide();

    // The pictures ignore the mouse, so clicks reach the click areas placed over them.
    auto picture = [this](const QString &name, int x, int y, const QString &file) {
        // Decoded when the menu is first painted, after the login.
        auto *label = new Utils::TDeferredPictureLabel(this, Utils::ProgramPath(file));
        label->setObjectName(name);
        label->setGeometry(x, y, 100, 100);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    // The entry pictures form a column at x = 616, spaced 106 pixels apart (152, 258, 364), which
    // matches the click areas at 160, 266 and 372.
    m_image1 = picture(u"Image1"_s, 616, 152, u"\\Gfx\\menu_nauka.png"_s);
    m_image2 = picture(u"Image2"_s, 616, 258, u"\\Gfx\\menu_powtorki.png"_s);
    // The third entry, progress, continues the column of the two.
    m_image3 = picture(u"Image3"_s, 616, 364, u"\\Gfx\\menu_postepy.png"_s);

    // The captions ignore the mouse too; they get their texts later in ApplyInterfaceTexts.
    auto entryLabel = [this](const QString &name, int y) {
        auto *label = new TAALabel(this);
        label->setObjectName(name);
        QFont font(u"Tahoma"_s);
        font.setPixelSize(21);
        label->SetFont(font);
        label->SetFontColor(Qt::white);
        label->setGeometry(722, y, 215, 32);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_btnSpisCwiczen = entryLabel(u"btnSpisCwiczen"_s, 190);
    m_btnPowtorki = entryLabel(u"btnPowtorki"_s, 292);
    m_btnPostepy = entryLabel(u"btnPostepy"_s, 398);

    // Click areas are plain widgets with no painting of their own, and all their behaviour comes
    // from this menu's event filter.
    auto clickArea = [this](const QString &name, const QRect &rect) {
        auto *area = new QWidget(this);
        area->setObjectName(name);
        area->setGeometry(rect);
        area->setCursor(Qt::PointingHandCursor);
        area->setAttribute(Qt::WA_Hover);
        area->installEventFilter(this);
        return area;
    };
    // Areas 1, 2 and 4 cover the learning, repetitions and progress entries (each 353×84), and
    // area 3 is the small publisher link at the bottom left.
    m_paintBox1 = clickArea(u"PaintBox1"_s, QRect(608, 160, 353, 84));
    m_paintBox2 = clickArea(u"PaintBox2"_s, QRect(608, 266, 353, 84));
    m_paintBox3 = clickArea(u"PaintBox3"_s, QRect(14, 726, 95, 28));
    m_paintBox4 = clickArea(u"PaintBox4"_s, QRect(608, 372, 353, 84));
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    auto *area = qobject_cast<QWidget *>(watched);
    // Events for every other object go straight to the base class.
    if (area && (area == m_paintBox1 || area == m_paintBox2 || area == m_paintBox3 || area == m_paintBox4)) {
        switch (event->type()) {
        case QEvent::Enter:
            m_ramka->setGeometry(area->geometry());
            m_ramka->show();
            break;
        case QEvent::Leave:
            m_ramka->hide();
            break;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A release that is not the left button, or that happens after the mouse has left the
            // area, opens nothing, so dragging off an entry cancels the click.
            if (mouse->button() != Qt::LeftButton || !area->rect().contains(mouse->position().toPoint()))
                break;
            if (area == m_paintBox1)
                OpenLearning();
            else if (area == m_paintBox2)
                OpenRepetitions();
            else if (area == m_paintBox4)
                OpenProgress();
            else
                OpenPublisherPage();
            // The release is consumed so the area itself does not handle it as well.
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Every step checks that its target exists, so the method can run on a menu whose skin failed,
// with the selection screen missing, or before the definitions supply any texts.
void TfrmMain::ApplyInterfaceTexts()
{
    if (m_belka)
        m_belka->SetTekstBelki(Utils::GetInterfaceText(29));
    setCaption(this, u"btn_nawigacja_slownik"_s, Utils::GetInterfaceText(26));
    setCaption(this, u"btn_nawigacja_help"_s, Utils::GetInterfaceText(27));
    if (TfrmWyborCwiczenia *selection = frmWyborCwiczenia) {
        setCaption(selection, u"btn_nawigacja_help"_s, Utils::GetInterfaceText(27));
        setCaption(selection, u"btn_nawigacja_wroc"_s, Utils::GetInterfaceText(37));
        setCaption(selection, u"btn_nawigacja_slownik"_s, Utils::GetInterfaceText(26));
        if (auto *bar = selection->findChild<TVelBelka *>(u"Belka"_s))
            bar->SetTekstBelki(Utils::GetInterfaceText(29));
        selection->ApplyInterfaceTexts();
    }
    // All the entry captions and bar buttons are created together in CreateComponents, so one null
    // check covers the whole group.
    if (m_btnUstawienia) {
        m_btnUstawienia->SetCaption(Utils::GetInterfaceText(25));
        m_btnSpisCwiczen->SetCaption(Utils::GetInterfaceText(28));
        m_btnPowtorki->SetCaption(Utils::GetInterfaceText(87));
        m_btnPostepy->SetCaption(Utils::GetInterfaceText(TProgressChart::EntryText));
        m_btnWyloguj->SetCaption(Utils::GetInterfaceText(112));
    }
    // The backdrop keeps its own text while the definitions have none.
    if (frmPodklad && !Utils::GetInterfaceText(109).isEmpty())
        frmPodklad->SetWaitText(Utils::GetInterfaceText(109));
}

// The list is emptied first and refilled only after the catalogue and statistics have been read
// again. The host is given the learner again before the reload so it reads with the new settings.
void TfrmMain::SwitchInterfaceLanguage(int language)
{
    BusyCursor busy;
    Settings.InterfaceLanguage = quint8(language);
    TfrmWyborCwiczenia *selection = frmWyborCwiczenia;
    if (selection)
        selection->ExerciseList()->clear();
    if (!frmNawigacja)
        return;
    frmNawigacja->SetLearner(&LoggedInUser, &Settings);
    frmNawigacja->LoadCatalogue();
    frmNawigacja->LoadStatistics();
    if (selection)
        selection->RefillList(TfrmWyborCwiczenia::CatalogueMode);
}

bool TfrmMain::ConfirmExit()
{
    // Only an answer of 1 from the skinned question counts as yes; any other answer leaves the
    // program running.
    if (ShowSkinnedMessage(Utils::GetInterfaceText(34), Utils::GetInterfaceText(33), smQuestion) != 1)
        return false;
    close();
    return true;
}

// Before the session is marked logged out, the catalogue is collapsed and the list refilled, so
// the next learner starts from a collapsed tree. Next the history is closed and the navigation
// buttons are removed from both forms. Finally the waiting label is hidden, so the login screen
// appears over a plain backdrop.
void TfrmMain::Logout()
{
    if (ShowSkinnedMessage(Utils::GetInterfaceText(78), Utils::GetInterfaceText(33), smQuestion) != 1)
        return;
    TfrmWyborCwiczenia *selection = frmWyborCwiczenia;
    if (frmNawigacja) {
        Course::SetExpandedAll(frmNawigacja->Catalogue(), false);
        if (selection)
            selection->RefillList(TfrmWyborCwiczenia::CatalogueMode);
    }
    m_session->LoggedIn = false;
    if (frmNawigacja)
        frmNawigacja->CloseHistory();
    hide();
    TfrmNawigacja::RemoveNavigationButtons(this);
    if (selection)
        TfrmNawigacja::RemoveNavigationButtons(selection);
    if (frmPodklad)
        frmPodklad->ShowWait(false);
    emit LoggedOut();
}

void TfrmMain::OpenProgress()
{
    if (!frmNawigacja)
        return;
    // A new progress screen is built on every opening, so its figures come from the history as it
    // stands at that moment.
    auto *screen = new TfrmPostepy(*frmNawigacja);
    hide();
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void TfrmMain::OpenLearning()
{
    TfrmWyborCwiczenia *selection = frmWyborCwiczenia;
    if (!selection)
        return;
    hide();
    selection->SetSelectionMode(TfrmWyborCwiczenia::CatalogueMode);
    selection->ExerciseList()->setEnabled(true);
    selection->show();
    selection->raise();
    selection->activateWindow();
}

void TfrmMain::OpenRepetitions()
{
    TfrmWyborCwiczenia *selection = frmWyborCwiczenia;
    if (!selection || !frmNawigacja)
        return;
    // The due repetitions are found and the list refilled before its count is checked. When
    // nothing is due, the menu stays shown and only the information box appears.
    frmNawigacja->FindDueRepetitions();
    selection->SetSelectionMode(TfrmWyborCwiczenia::RepetitionsMode);
    selection->RefillList(TfrmWyborCwiczenia::RepetitionsMode);
    if (selection->RepetitionList()->Count() > 0) {
        hide();
        selection->RepetitionList()->setEnabled(true);
        selection->show();
        selection->raise();
        selection->activateWindow();
    } else {
        ShowSkinnedMessage(Utils::GetInterfaceText(108), Utils::GetInterfaceText(59), smInformation);
    }
}

void TfrmMain::OpenSettings()
{
    // The callback runs when the dialog switches language: the catalogue is reloaded first, and
    // then the texts of all screens are applied again.
    ShowSettingsDialog(*m_session, this, [this](int language) {
        SwitchInterfaceLanguage(language);
        ApplyInterfaceTexts();
    });
}

QUrl TfrmMain::PublisherPage()
{
    // Falls back to the help index when the about page does not exist in the program's Pomoc
    // folder.
    const QString about = Utils::ProgramPath(u"\\Pomoc\\h_about.html"_s);
    if (QFileInfo::exists(about))
        return QUrl::fromLocalFile(about);
    return QUrl::fromLocalFile(Utils::ProgramPath(u"\\Pomoc\\h_index.html"_s));
}

void TfrmMain::SetUrlOpener(std::function<bool(const QUrl &)> opener)
{
    m_openUrl = std::move(opener);
}

void TfrmMain::OpenPublisherPage()
{
    const QUrl page = PublisherPage();
    // A test or other caller can replace the opener; otherwise the system handler is asked to open
    // the file URL.
    const bool opened = m_openUrl ? m_openUrl(page) : QDesktopServices::openUrl(page);
    // No web browser on this machine: the page is the course's own, and help can show it.
    if (!opened)
        OpenHelp(QFileInfo(page.toLocalFile()).fileName(), true, this);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    Utils::CentreOnScreen(this);
    QWidget::showEvent(event);
    // The title bar is set up again on every showing, because the navigation host may have changed
    // it while another screen was open.
    if (frmNawigacja)
        frmNawigacja->SetupExerciseTitleBar(m_belka);
    // The flag is cleared after playing, so the sound plays on the first showing after a login and
    // not when the menu returns from another screen.
    if (PlayStartSound) {
        PlaySkinSound(u"WAV_START"_s);
        PlayStartSound = false;
    }
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Closing the main menu ends the program: the backdrop closes with it.
    event->accept();
    // The backdrop is the program's main window, so closing it here is what ends the program.
    if (frmPodklad)
        frmPodklad->close();
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the help index and is not passed on; every other key goes to the base class.
    if (event->key() == Qt::Key_F1) {
        OpenHelp(u"h_index.html"_s, true, this);
        return;
    }
    QWidget::keyPressEvent(event);
}
