/*
 * Hosts navigation between the course's screens: it owns the catalogue tree and the due-repetition
 * tree, fallback learner data used until the program hands in its own, and hidden picture holders
 * that lend skin pictures to screens. A screen registers to receive numbered item buttons, close
 * and minimise buttons and bar buttons; their clicks come back here to record the screen's result,
 * close it and open the next item or return to the selection screen or main menu. StartAttempt
 * marks when a screen opened and KeepAttempt writes each recorded result to the learner's attempt
 * history, opened per learner by OpenHistory. Stepping to another item goes through a supplied
 * hand-off or, without one, the window's own one-shot timer, and no step starts while one is
 * pending. Now and Today follow a clock or day set by hand.
 */
#include "runtime/uFrmNawigacja.h"

#include "course/ExerciseKind.h"
#include "exercises/frame/ExerciseScreen.h"
#include "learner/LearnerExtras.h"
#include "learner/Struct_Config.h"
#include "learner/Struct_Stat.h"
#include "learner/TUser.h"
#include "media/MediaTally.h"
#include "media/uMedia.h"
#include "reference/uFrmPomoc.h"
#include "reference/uSlownik.h"
#include "runtime/uFrmWyborCwiczenia.h"
#include "skin/SkinPictures.h"
#include "skin/VelBelka.h"
#include "skin/VelListBox.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/InstallLayout.h"
#include "utils/Progress.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using Course::TElement;

// The host the program's screens reach; the destructor resets it when it points at the host being
// destroyed.
TfrmNawigacja *frmNawigacja = nullptr;

namespace {

struct PictureHolder
{
    const char16_t *name;
    int width;
    int height;
};

// The pictures lent to the screens' buttons, with the size each holder has.
constexpr PictureHolder pictureHolders[] = {
    {u"IMG_Sprawdz", 50, 50},   {u"IMG_JeszczeRaz", 50, 50}, {u"IMG_OK", 24, 24},
    {u"IMG_Zle", 24, 24},       {u"IMG_Info", 24, 24},       {u"IMG_Video", 55, 50},
    {u"IMG_Glosnik", 55, 50},   {u"IMG_Help", 48, 48},       {u"IMG_Wroc", 48, 48},
    {u"IMG_Slownik", 55, 50},   {u"IMG_Drukuj", 55, 50},     {u"IMG_Close_N", 34, 18},
    {u"IMG_Close_H", 34, 18},   {u"IMG_Close_D", 34, 18},    {u"IMG_Min_N", 32, 18},
    {u"IMG_Min_H", 32, 18},     {u"IMG_Min_D", 32, 18},      {u"IMG_Mikrofon1", 55, 50},
    {u"IMG_Mikrofon2", 55, 50}, {u"IMG_Analizator", 42, 42},
};

// Prefix of the numbered item buttons' object names, followed by the item's number.
const QString navigationPrefix = u"btn_nawigacja_"_s;

QFont captionFont()
{
    // btnCaptionFont: the captions of the navigation bar.
    QFont font(u"Trebuchet MS"_s);
    font.setPixelSize(16);
    return font;
}

// An exercise screen may keep the learner (work that leaving would lose); other screens go.
bool ScreenAgreesToLeave(QWidget *screen)
{
    // Any screen that is not an exercise screen always agrees to leave.
    auto *exercise = qobject_cast<TExerciseScreen *>(screen);
    return !exercise || exercise->ConfirmLeaving();
}

QString usersFolder()
{
    return Utils::UsersFolder();
}

// A 48-pixel-high bar button at the screen's top edge, with white caption text.
TVelResButton *newBarButton(QWidget *screen, const QString &name, int left, int width, const QString &caption)
{
    auto *button = new TVelResButton(screen);
    button->setObjectName(name);
    button->SetRozmiar(rozBelka);
    button->setFont(captionFont());
    button->SetFontColor(Qt::white);
    button->setGeometry(left, 0, width, 48);
    button->SetShowCaption(true);
    button->SetCaption(caption);
    return button;
}

} // namespace

TfrmNawigacja::TfrmNawigacja(QWidget *parent, bool loadCatalogue, Utils::IProgress *progress)
    : QWidget(parent), m_progress(progress), m_random(Utils::MakeClockSeededPick())
{
    setObjectName(u"frmNawigacja"_s);
    setWindowTitle(Utils::ProductCaption());
    m_catalogue.Drzewo = std::make_unique<Course::TDrzewo>();
    m_repetitions = std::make_unique<Course::TDrzewo>();
    m_ownUser = std::make_unique<TUser>();
    // Fallbacks for LoggedInUser, Settings and Extras while no learner is handed in.
    m_ownSettings = std::make_unique<LearnerSettings>(LearnerSettings::Defaults());
    m_ownExtras = std::make_unique<LearnerExtras>();
    m_ownSettings->InterfaceLanguage = 0;
    CreatePictureHolders();

    // The hand-off used when none is supplied: the next item opens on the next timer tick, after
    // the closing screen's events.
    m_ownTimer = new QTimer(this);
    m_ownTimer->setObjectName(u"HandOffTimer"_s);
    m_ownTimer->setSingleShot(true);
    m_ownTimer->setInterval(1);
    connect(m_ownTimer, &QTimer::timeout, this, [this] {
        OpenCurrentNode();
        // Cleared only after the item has opened, so clicks on item buttons are ignored until
        // then.
        m_ownBusy = false;
    });

    if (loadCatalogue)
        LoadCatalogue();
}

TfrmNawigacja::~TfrmNawigacja()
{
    if (frmNawigacja == this)
        frmNawigacja = nullptr;
}

void TfrmNawigacja::CreatePictureHolders()
{
    // The holders stand empty until a screen first asks for their picture: the login screen
    // should not wait for pictures only the exercises draw.
    for (const PictureHolder &holder : pictureHolders) {
        // Hidden children of the host, found later by object name; their pixmaps are filled in by
        // Picture.
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromUtf16(holder.name));
        label->setGeometry(0, 0, holder.width, holder.height);
        label->hide();
    }
}

QPixmap TfrmNawigacja::Picture(const QString &imageName) const
{
    auto *label = findChild<QLabel *>(imageName, Qt::FindDirectChildrenOnly);
    if (!label)
        return {};
    // Each name is decoded at most once: a name the skin lacks is remembered too, so it is not
    // looked up again and a null pixmap is returned.
    if (label->pixmap().isNull() && !m_decodedPictures.contains(imageName)) {
        m_decodedPictures.insert(imageName);
        const QImage picture = SkinPictureOrNull(CurrentSkin().Handle, imageName);
        if (!picture.isNull())
            label->setPixmap(SkinPixmap(picture));
    }
    return label->pixmap();
}

Course::TDrzewo &TfrmNawigacja::Catalogue() const
{
    return *m_catalogue.Drzewo;
}

QList<TElement *> &TfrmNawigacja::CatalogueList()
{
    return m_catalogue.CatalogueList;
}

Course::TDrzewo &TfrmNawigacja::Repetitions() const
{
    return *m_repetitions;
}

QList<TElement *> &TfrmNawigacja::RepetitionList()
{
    return m_repetitionList;
}

int TfrmNawigacja::LoadCatalogue()
{
    // The current node and package point into the tree about to be replaced, so they are cleared
    // first.
    m_currentNode = nullptr;
    m_currentPackage = nullptr;
    m_currentPosition = 0;
    Course::TCatalogueOptions options;
    options.InterfaceLanguage = Settings().InterfaceLanguage;
    options.Progress = m_progress;
    // The read begun at start-up, when there was one for this language and it went well;
    // otherwise the course is read here, with its messages.
    Course::TCatalogueLoadResult result;
    // When the start-up read cannot be taken over, the catalogue is loaded here with the same
    // options.
    if (!Course::CatalogueReader().Take(m_catalogue, options.InterfaceLanguage, m_progress, result))
        result = Course::LoadCatalogue(m_catalogue, options);
    // The tree is never left null, so Catalogue can always dereference it.
    if (!m_catalogue.Drzewo)
        m_catalogue.Drzewo = std::make_unique<Course::TDrzewo>();
    m_terminateRequested = result.TerminateRequested;
    if (m_terminateRequested) {
        // The definitions file is unreadable: the event loop ends as soon as it runs.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    emit CatalogueReloaded();
    // The number of accepted course files.
    return result.AcceptedFiles;
}

void TfrmNawigacja::RenumberCatalogue()
{
    m_catalogue.CatalogueList.clear();
    // The flat list is rebuilt from the root, numbering from 0.
    Course::NumberTree(m_catalogue.Drzewo->Root(), 0, m_catalogue.CatalogueList);
}

void TfrmNawigacja::LoadStatistics()
{
    Learner::LoadStatistics(m_catalogue.CatalogueList, usersFolder(), LoggedInUser().Id, Today(), m_progress);
    // The history is opened after the statistics, for the same learner.
    OpenHistory();
}

void TfrmNawigacja::OpenHistory()
{
    // The history lives beside the statistics file, wherever the Users folder is.
    const QString path = Learner::HistoryPath(QDir::fromNativeSeparators(usersFolder()), LoggedInUser().Id);
    // Already open at this learner's path: nothing is reopened.
    if (m_history.IsOpen() && m_history.Path() == path)
        return;
    QString error;
    const auto state = m_history.Open(usersFolder(), LoggedInUser().Id, Today(), &error);
    // Each open reports a write failure afresh.
    m_toldHistoryFailure = false;
    // Whatever happened to the history, the learner goes on: it is never the statistics.
    if (state == Learner::AttemptHistory::OpenState::Damaged) {
        const QString text = Utils::GetInterfaceText(HistoryDamagedText);
        // Without interface text the raw error is shown; with it, the text is filled with the
        // damaged copy's path.
        Utils::ShowSystemError(text.isEmpty() ? error
                                              : text.arg(QDir::toNativeSeparators(m_history.DamagedCopy())));
    } else if (state == Learner::AttemptHistory::OpenState::Failed) {
        // An open that failed was already reported, so KeepAttempt stays silent about its writes.
        m_toldHistoryFailure = true;
        Utils::ShowSystemError(error);
    }
}

void TfrmNawigacja::CloseHistory()
{
    m_history.Close();
}

void TfrmNawigacja::StartAttempt(QWidget *screen)
{
    m_attemptScreen = screen;
    m_attemptStart = Now();
    // The media tally's totals at the start, so KeepAttempt can count only this attempt's playing
    // and recording; without a tally both are 0.
    m_playedAtStart = m_tally ? m_tally->PlayedSeconds() : 0;
    m_recordedAtStart = m_tally ? m_tally->RecordedSeconds() : 0;
}

void TfrmNawigacja::KeepAttempt(QWidget *screen, const TElement &node, int score)
{
    Learner::Attempt attempt;
    attempt.At = Now();
    attempt.FileName = node.FileName;
    attempt.Kind = node.Kind;
    attempt.Score = score;
    // Durations are kept only for the screen whose attempt was started, otherwise they keep the
    // attempt's defaults. Example: 12.4 s played at the start and 20.0 s now give qRound(7.6) = 8;
    // a total that went down gives 0.
    if (screen == m_attemptScreen && m_attemptStart.isValid()) {
        attempt.ScreenSeconds = int(qMax<qint64>(0, m_attemptStart.secsTo(attempt.At)));
        if (m_tally) {
            attempt.PlayedSeconds = qRound(qMax(0.0, m_tally->PlayedSeconds() - m_playedAtStart));
            attempt.RecordedSeconds = qRound(qMax(0.0, m_tally->RecordedSeconds() - m_recordedAtStart));
        }
    }
    // The next attempt on the same screen (a new run) counts from here.
    StartAttempt(screen);
    // With no open history the attempt is dropped without a message.
    if (!m_history.IsOpen())
        return;
    QString error;
    if (!m_history.Record(attempt, &error) && !m_toldHistoryFailure) {
        m_toldHistoryFailure = true; // once per login: the exercise goes on without it
        Utils::ShowSystemError(u"Nie udało się zapisać próby w historii ćwiczeń (%1)."_s.arg(error));
    }
}

void TfrmNawigacja::FindDueRepetitions()
{
    m_repetitionList.clear();
    auto fresh = std::make_unique<Course::TDrzewo>();
    // The due repetitions are collected into a new tree; the list's pointers refer to it.
    Learner::FindDueRepetitions(*m_catalogue.Drzewo, *fresh, m_repetitionList, Today());
    // The current node may point into the old tree; it is only replaced from the main menu,
    // when no exercise is open.
    if (m_currentNode && !m_catalogue.CatalogueList.contains(m_currentNode)) {
        m_currentNode = nullptr;
        m_currentPackage = nullptr;
        m_currentPosition = 0;
    }
    // The old repetitions tree is freed here, after the current node has been checked against it.
    m_repetitions = std::move(fresh);
}

void TfrmNawigacja::SetCurrent(TElement *node)
{
    m_currentNode = node;
    m_currentPackage = nullptr;
    m_currentPosition = 0;
    if (!node)
        return;
    // The catalogue root's child for the node's group.
    const TElement *group = Course::FindChildByGroup(m_catalogue.Drzewo->Root(), node->Group);
    TElement *parent = node->Parent;
    // A parent that is a tree's root is no package either: an exercise whose group the
    // definitions file lacks sits directly under the root, and the root's children (groups)
    // cannot be stepped through.
    if (parent && parent != group && parent->Parent)
        m_currentPackage = parent;
    // Kept even when no package is set, for the disabled item button.
    m_currentPosition = node->Position;
}

void TfrmNawigacja::SelectSibling(int n)
{
    // n is 1-based; a number outside the package, or no package, changes nothing. Example: in a
    // package of 4, n 3 selects its third child.
    if (n >= 1 && m_currentPackage && n <= m_currentPackage->ChildCount()) {
        m_currentPosition = n;
        m_currentNode = m_currentPackage->Children.at(n - 1);
    }
}

void TfrmNawigacja::RegisterExerciseScreen(QWidget *screen, int buttonSet)
{
    if (!screen)
        return;
    // A hidden parentless window is put under the backdrop while staying a window of its own.
    if (m_backdrop && screen->isWindow() && !screen->parentWidget() && !screen->isVisible())
        screen->setParent(m_backdrop, screen->windowFlags() | Qt::Window);
    // An exercise screen opens: its first attempt starts now.
    if (screen != m_mainMenu && screen->objectName() != u"frmWyborCwiczenia" &&
        screen->objectName() != u"frmPostepy")
        StartAttempt(screen);

    if ((buttonSet & NumberedButtons) && m_currentPackage) {
        const int k = m_currentPackage->ChildCount();
        // Buttons 59 wide overlap by 4, at steps of 55; base is where the strip starts for k
        // items.
        int base = 769 - 59 * k;
        int top = 80;
        if (m_currentPackage->Kind == Course::ExerciseKind::DialoguePackage) {
            base = 710 - 59 * k;
            top = 87;
        } else if (m_currentPackage->Kind == Course::ExerciseKind::SentencePackage) {
            base = 729 - 59 * k;
            top = 81;
        }
        // The strip ends short of the screen's result panel, which would otherwise cover the
        // last buttons (two items: button 2 under the panel at 744).
        if (const auto *panel = screen->findChild<QWidget *>(u"Panel_Wynik"_s)) {
            // Example: two items give base 651 and a strip ending at 764; a panel starting at 744
            // moves base left by 764 - 744 + 1 + 6 = 27 to 624, leaving a 6-pixel gap before the
            // panel.
            const QRect strip(base, top, 55 * (k - 1) + 59, 42);
            if (strip.intersects(panel->geometry()))
                base -= strip.right() - panel->geometry().left() + 1 + 6;
        }
        QFont numberFont = font();
        numberFont.setPixelSize(13);
        for (int n = 1; n <= k; ++n) {
            auto *button = new TVelResButton(screen);
            button->setObjectName(navigationPrefix + QString::number(n));
            button->SetRozmiar(rozTabka_Rozum);
            button->SetKorektaCaptionY(-5);
            button->setFont(numberFont);
            button->SetCaption(QString::number(n));
            button->setGeometry(base + 55 * (n - 1), top, 59, 42);
            // The current item's own button is disabled.
            button->setEnabled(n != m_currentPosition);
            button->SetTag(n);
            QPointer<QWidget> target(screen);
            // The guard skips a click that arrives after the screen is gone.
            connect(button, &QAbstractButton::clicked, this, [this, target, n] {
                if (target)
                    StepToItem(target, n);
            });
            button->show();
        }
    }

    if (buttonSet & CloseButtons) {
        struct SmallButton
        {
            const char16_t *name;
            int left;
            int width;
            const char16_t *pictures[3];
        };
        const SmallButton smalls[] = {
            {u"btn_nawigacja_zamknij", 982, 34, {u"IMG_Close_N", u"IMG_Close_H", u"IMG_Close_D"}},
            {u"btn_nawigacja_minimalizuj", 948, 32, {u"IMG_Min_N", u"IMG_Min_H", u"IMG_Min_D"}},
        };
        for (const SmallButton &small : smalls) {
            auto *button = new TVelResButton(screen);
            button->setObjectName(QString::fromUtf16(small.name));
            button->SetRozmiar(rozUndefined);
            button->setGeometry(small.left, 0, 34, 18);
            button->SetShowCaption(false);
            button->SetCaption(QString());
            // States 1 to 3 take the normal, hot and down pictures.
            for (int state = 1; state <= 3; ++state)
                SetButtonGlyph(button, QString::fromUtf16(small.pictures[state - 1]), state);
            button->show();
        }
        // Both buttons are found again by name to connect their clicks.
        connect(screen->findChild<TVelResButton *>(u"btn_nawigacja_zamknij"_s), &QAbstractButton::clicked,
                this, [this] { AskCloseProgram(); });
        connect(screen->findChild<TVelResButton *>(u"btn_nawigacja_minimalizuj"_s), &QAbstractButton::clicked,
                this, [] {
                    // Minimise acts on every visible top-level window of the program, not only
                    // this screen.
                    const QWidgetList windows = QApplication::topLevelWidgets();
                    for (QWidget *window : windows) {
                        if (window->isVisible())
                            window->showMinimized();
                    }
                });
    }

    QPointer<QWidget> target(screen);
    // A bar button that acts on the screen only while the screen still exists.
    const auto addBarButton = [this, screen, target](const QString &name, int x, int width, int text,
                                                     const QString &glyph,
                                                     void (TfrmNawigacja::*action)(QWidget *)) {
        auto *button = newBarButton(screen, name, x, width, Utils::GetInterfaceText(text));
        SetButtonGlyph(button, glyph, 1);
        connect(button, &QAbstractButton::clicked, this, [this, target, action] {
            if (target)
                (this->*action)(target);
        });
        button->show();
    };
    if (buttonSet & HelpButton)
        addBarButton(u"btn_nawigacja_help"_s, 810, 120, 27, u"IMG_Help"_s, &TfrmNawigacja::ShowHelp);
    if (buttonSet & DictionaryButton)
        addBarButton(u"btn_nawigacja_slownik"_s, 630, 170, 26, u"IMG_Slownik"_s,
                     &TfrmNawigacja::ShowDictionary);
    if (buttonSet & BackButton)
        addBarButton(u"btn_nawigacja_wroc"_s, 330, 170, 37, u"IMG_Wroc"_s, &TfrmNawigacja::GoBack);

    // Skinned after all buttons are added, so the new buttons are included.
    ApplySkin(screen);
}

void TfrmNawigacja::RemoveNavigationButtons(QWidget *screen)
{
    ::RemoveNavigationButtons(screen);
}

void TfrmNawigacja::SetupExerciseTitleBar(TVelBelka *bar)
{
    if (!bar)
        return;
    const TUser &user = LoggedInUser();
    bar->SetZalogowany(user.Name);
    // An empty gender passes a null QChar.
    bar->SetPlec(user.Gender.isEmpty() ? QChar() : user.Gender.at(0));
    bar->SetLudzikIndex(user.Figure);
    bar->SetTekstBelki(Utils::GetInterfaceText(29));

    QWidget *screen = bar->parentWidget();
    if (!screen)
        return;
    // Each known button gets its picture only when the screen has it.
    for (const QString &name : {u"btnMedia"_s, u"btnMedia2"_s}) {
        if (auto *button = screen->findChild<TVelResButton *>(name))
            SetButtonGlyph(button, u"IMG_Glosnik"_s, 1);
    }
    if (auto *button = screen->findChild<TVelResButton *>(u"btnSpr"_s))
        SetButtonGlyph(button, u"IMG_Sprawdz"_s, 1);
    if (auto *button = screen->findChild<TVelResButton *>(u"btnAnalizator"_s))
        SetButtonGlyph(button, u"IMG_Analizator"_s, 1);
}

void TfrmNawigacja::SetButtonGlyph(TVelResButton *button, const QString &imageName, int state)
{
    // From the host's own picture holders, as every picture it hands to a screen.
    if (button && state >= 1 && state <= 3)
        ::SetButtonGlyph(button, Picture(imageName).toImage(), state);
}

void TfrmNawigacja::RecordExerciseResult(QWidget *screen)
{
    TElement *node = m_currentNode;
    if (!node || !screen)
        return;
    Learner::ResultPanelState panel;
    // A screen without a result panel records with the panel marked absent.
    if (auto *result = screen->findChild<TVelProgress *>(u"Panel_Wynik"_s)) {
        panel.Present = true;
        panel.Visible = result->isVisibleTo(screen);
        panel.Tag = result->Tag();
        panel.Value = result->Wynik();
    }
    // An attempt is a score shown and not yet recorded, or a visit to a kind without one.
    const bool scored = panel.Present && panel.Visible && panel.Tag == 0;
    const bool scoreless = Learner::IsScorelessKind(node->Kind);
    QString error;
    const bool saved = Learner::RecordExerciseResult(*node, panel, Settings(), Today(), usersFolder(),
                                                     LoggedInUser().Id, &error);
    if (scored || scoreless)
        KeepAttempt(screen, *node, scored && !scoreless ? panel.Value : -1);
    // The panel's tag is written back after recording, so what the record step left in it reaches
    // the screen.
    if (auto *result = screen->findChild<TVelProgress *>(u"Panel_Wynik"_s))
        result->SetTag(panel.Tag);
    // An error is shown only when saving failed and the failure came with a message.
    if (!saved && !error.isEmpty())
        Utils::ShowSystemError(error);
}

void TfrmNawigacja::ReturnToSelection(QWidget *screen)
{
    RecordExerciseResult(screen);
    // Without a selection screen the result is still recorded, but nothing is shown.
    if (!frmWyborCwiczenia)
        return;
    // A due exercise just done may be due no more; the screen is closed, so the copies it was
    // opened from can go.
    if (frmWyborCwiczenia->SelectionMode() == TfrmWyborCwiczenia::RepetitionsMode)
        frmWyborCwiczenia->RefreshRepetitions();
    frmWyborCwiczenia->show();
    frmWyborCwiczenia->raise();
    frmWyborCwiczenia->activateWindow();
    frmWyborCwiczenia->CurrentList()->setEnabled(true);
}

void TfrmNawigacja::ReturnToMainMenu()
{
    if (!m_mainMenu)
        return;
    m_mainMenu->show();
    m_mainMenu->raise();
    m_mainMenu->activateWindow();
}

void TfrmNawigacja::StepToItem(QWidget *screen, int n)
{
    // A click while a step is pending, or on a screen that refuses to leave, does nothing.
    if (HandOffPending() || !ScreenAgreesToLeave(screen))
        return;
    // The result is recorded and the screen closed before the current node moves to the sibling.
    RecordExerciseResult(screen);
    screen->close();
    SelectSibling(n);
    if (m_handOff.start) {
        m_handOff.start();
    } else {
        m_ownBusy = true;
        m_ownTimer->start();
    }
}

void TfrmNawigacja::OpenCurrentNode()
{
    // Nothing opens when no current node is set.
    if (const TElement *node = m_currentNode)
        OpenExercise(node->Kind, node->FileName, node->MediaMarks);
}

void TfrmNawigacja::GoBack(QWidget *screen)
{
    if (!screen || !ScreenAgreesToLeave(screen))
        return;
    // The screen is closed before the name check, which still reads its object name.
    screen->close();
    // The selection and progress screens are reached from the main menu and go back to it.
    if (screen->objectName() == u"frmWyborCwiczenia" || screen->objectName() == u"frmPostepy")
        ReturnToMainMenu();
    else
        ReturnToSelection(screen);
}

void TfrmNawigacja::AskCloseProgram()
{
    // The program closes only on answer 1, by closing the main menu.
    if (ShowSkinnedMessage(Utils::GetInterfaceText(34), Utils::GetInterfaceText(33), smQuestion) != 1)
        return;
    if (m_mainMenu)
        m_mainMenu->close();
}

void TfrmNawigacja::ShowHelp(QWidget *screen)
{
    // The selection screen's page follows its mode (the repetitions list has its own).
    const auto *selection = qobject_cast<const TfrmWyborCwiczenia *>(screen);
    const QString page =
        selection ? selection->HelpPage() : HelpPage(screen ? screen->objectName() : QString());
    // Screens without a help page open no help.
    if (!page.isEmpty())
        OpenHelp(page, true, screen);
}

void TfrmNawigacja::ShowDictionary(QWidget *screen)
{
    Q_UNUSED(screen);
    if (!frmSlownik)
        return;
    // Nothing happens while no dictionary window exists.
    frmSlownik->ShowDictionary();
    frmSlownik->raise();
    frmSlownik->activateWindow();
}

QString TfrmNawigacja::HelpPage(const QString &screenName)
{
    if (screenName == u"frmWyborCwiczenia" || screenName == u"frmMain")
        return u"h_index.html"_s;
    if (screenName == u"frmPostepy")
        return u"h_postepy.html"_s;
    // Any other screen takes the help page of its exercise kind; an unknown name gives an empty
    // page.
    for (const Course::TKindInfo &kind : Course::ScreenKinds()) {
        if (screenName == QStringView(kind.ScreenName))
            return QString::fromUtf16(kind.HelpPage);
    }
    return QString();
}

void TfrmNawigacja::SetRandom(Utils::RandomPick random)
{
    // A null pick restores a clock-seeded one.
    m_random = random ? std::move(random) : Utils::MakeClockSeededPick();
}

void TfrmNawigacja::ShowFirstUseNotice(int notice, int text)
{
    // Without a handler the notice is not shown.
    if (m_firstUseNotice)
        m_firstUseNotice(notice, text);
}

void TfrmNawigacja::SetFirstUseNoticeHandler(std::function<void(int, int)> handler)
{
    m_firstUseNotice = std::move(handler);
}

void TfrmNawigacja::SetHandOff(HandOff handOff)
{
    m_handOff = std::move(handOff);
}

bool TfrmNawigacja::HandOffPending() const
{
    // A supplied busy test takes precedence over the host's own flag.
    if (m_handOff.isBusy)
        return m_handOff.isBusy();
    return m_ownBusy;
}

void TfrmNawigacja::SetMainMenu(QWidget *mainMenu)
{
    m_mainMenu = mainMenu;
}

void TfrmNawigacja::SetBackdrop(QWidget *backdrop)
{
    m_backdrop = backdrop;
}

void TfrmNawigacja::SetProgress(Utils::IProgress *progress)
{
    m_progress = progress;
}

void TfrmNawigacja::SetLearner(const TUser *user, const LearnerSettings *settings)
{
    // Not owned; null falls back to the host's own defaults.
    m_user = user;
    m_settings = settings;
}

const TUser &TfrmNawigacja::LoggedInUser() const
{
    return m_user ? *m_user : *m_ownUser;
}

const LearnerSettings &TfrmNawigacja::Settings() const
{
    return m_settings ? *m_settings : *m_ownSettings;
}

void TfrmNawigacja::SetLearnerExtras(LearnerExtras *extras, std::function<void()> save)
{
    m_extras = extras;
    m_saveExtras = std::move(save);
}

const LearnerExtras &TfrmNawigacja::Extras() const
{
    return m_extras ? *m_extras : *m_ownExtras;
}

void TfrmNawigacja::SetExtras(const LearnerExtras &extras)
{
    // An unchanged value is not saved.
    if (extras == Extras())
        return;
    (m_extras ? *m_extras : *m_ownExtras) = extras;
    // Only handed-in extras are saved; the host's own copy is kept in memory only.
    if (m_extras && m_saveExtras)
        m_saveExtras();
}

void TfrmNawigacja::SetClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

QDateTime TfrmNawigacja::Now() const
{
    // A set clock overrides everything.
    if (m_now)
        return m_now();
    // A day set by hand (tests, the gallery) is also the day attempts are kept on.
    return m_today.isValid() ? QDateTime(m_today, QTime::currentTime()) : QDateTime::currentDateTime();
}

void TfrmNawigacja::SetMediaTally(const Media::IMediaTally *tally)
{
    m_tally = tally;
}

void TfrmNawigacja::SetToday(const QDate &today)
{
    m_today = today;
}

QDate TfrmNawigacja::Today() const
{
    // A set day stands until reset to an invalid date.
    return m_today.isValid() ? m_today : QDate::currentDate();
}
