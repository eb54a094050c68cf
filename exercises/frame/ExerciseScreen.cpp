/*
 * Provides the shared base of the exercise screens: the frameless fixed-size window, the widgets
 * most screens build (background, title bar, instruction with translation bubble, listen buttons,
 * check and solution buttons, result panel, scroll bar, print choices) and the common keys.
 * Everything outside is reached through the IExerciseHost passed in. Several parts are found later
 * by object name (Belka, Panel_Wynik, btnMedia, btnMedia2). A screen creates its widgets and then
 * calls FinishCreation; showing refreshes the title bar and check face, and closing tears the
 * shared parts down.
 */
#include "exercises/frame/ExerciseScreen.h"

#include "course/Catalogue.h"
#include "course/Struct_Paczka.h"
#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/ListenSpeed.h"
#include "exercises/shared/ScreenFonts.h"
#include "learner/LearnerExtras.h"
#include "learner/Struct_Config.h"
#include "learner/TUser.h"
#include "media/uMedia.h"
#include "reference/uFrmPomoc.h"
#include "skin/AALabel.h"
#include "skin/ALScrollBar.h"
#include "skin/VelBelka.h"
#include "skin/VelDymek.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Navigation buttons are recognised by this text anywhere in their object name.
const QString navigationPrefix = u"btn_nawigacja_"_s;

// A random picture of the folder, stretched to size; a soft sky when the folder has none, so
// a screen still opens on an installation without backgrounds.
QImage LoadBackground(const QString &folder, const QSize &size, const Utils::RandomPick &pick)
{
    QImage picture;
    const QStringList candidates = Utils::BackgroundCandidates(folder);
    // Candidates are tried in the order drawn from pick; the first that loads wins, so an
    // unreadable file just passes the turn to the next.
    for (int index : Utils::DrawOrder(int(candidates.size()), pick)) {
        picture = Utils::LoadPictureFile(candidates[index]);
        if (!picture.isNull())
            break;
    }
    if (picture.isNull()) {
        picture = QImage(size, QImage::Format_RGB32);
        QPainter p(&picture);
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, QColor(214, 236, 248));
        sky.setColorAt(1, QColor(246, 251, 254));
        p.fillRect(picture.rect(), sky);
    }
    // The picture is scaled to the label's size without keeping proportions, and only when the
    // sizes differ.
    return picture.size() == size ? picture
                                  : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void RemoveNavigationButtons(QWidget *screen)
{
    if (!screen)
        return;
    const QList<QWidget *> children = screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The children list is a copy taken beforehand, so reparenting inside the loop does not
    // disturb it; it is walked from the last child back.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QWidget *child = *it;
        if (!child->objectName().contains(navigationPrefix))
            continue;
        // The button may be the one whose click is being handled: it leaves the screen at once
        // and is freed once the event loop is back.
        child->hide();
        // Clearing the name and the parent at once keeps later name searches on the screen from
        // finding a button that is only waiting to be deleted.
        child->setObjectName(QString());
        child->setParent(nullptr);
        child->deleteLater();
    }
}

// m_random starts as the host's random source; SetRandomPick replaces it, and an empty pick
// restores the host's.
TExerciseScreen::TExerciseScreen(int kind, IExerciseHost &host, QWidget *parent)
    : QWidget(parent), m_kind(Course::KindInfo(kind)), m_host(host), m_random(host.Random())
{
    // Every kind code used needs a row in the table of kinds: m_kind is dereferenced for the name,
    // help page and folders with no further check.
    Q_ASSERT_X(m_kind, "TExerciseScreen", "a kind without a row in the table of kinds");
    setObjectName(QString::fromUtf16(m_kind->ScreenName));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(1024, 768);
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(u"Tahoma"_s));
}

TExerciseScreen::~TExerciseScreen() = default;

void TExerciseScreen::SetRandomPick(Utils::RandomPick pick)
{
    m_random = pick ? std::move(pick) : m_host.Random();
}

TVelBelka *TExerciseScreen::Belka() const
{
    return findChild<TVelBelka *>(u"Belka"_s);
}

TVelProgress *TExerciseScreen::ResultPanel() const
{
    return findChild<TVelProgress *>(u"Panel_Wynik"_s);
}

int TExerciseScreen::ResultTag() const
{
    const TVelProgress *panel = ResultPanel();
    return panel ? panel->Tag() : 0;
}

void TExerciseScreen::SetResultTag(int tag)
{
    if (TVelProgress *panel = ResultPanel())
        panel->SetTag(tag);
}

bool TExerciseScreen::HasShownResult() const
{
    const TVelProgress *panel = ResultPanel();
    // isVisibleTo(this) asks whether the panel is shown within the screen, so the answer holds
    // even while the screen itself is hidden.
    return panel && panel->isVisibleTo(this);
}

int TExerciseScreen::ShownResult() const
{
    const TVelProgress *panel = ResultPanel();
    return panel ? panel->Wynik() : 0;
}

void TExerciseScreen::ShowResult(int percent)
{
    TVelProgress *panel = ResultPanel();
    if (!panel)
        return;
    // The percentage is clamped first: 130 shows as 100 and -5 as 0.
    panel->SetWynik(qBound(0, percent, 100));
    panel->show();
    panel->raise();
    // When RecordsResultAtOnce holds, the host records the score now, once, marking the panel's
    // tag.
    if (RecordsResultAtOnce())
        m_host.RecordExerciseResult(this);
}

void TExerciseScreen::StartNewRun()
{
    // Hiding the panel and zeroing its tag lets the next run's result be shown and recorded
    // afresh.
    if (TVelProgress *panel = ResultPanel()) {
        panel->hide();
        panel->SetTag(0);
    }
}

QString TExerciseScreen::HelpPage() const
{
    return QString::fromUtf16(m_kind->HelpPage);
}

QLabel *TExerciseScreen::CreateBackground(const QString &folder, const QRect &rect)
{
    m_backgroundFolder = folder.isEmpty() ? QString::fromUtf16(m_kind->BackgroundFolder) : folder;
    m_backgroundLabel = new Utils::TPictureLabel(this);
    m_backgroundLabel->setObjectName(u"IMG_Tlo"_s);
    m_backgroundLabel->setGeometry(rect);
    m_backgroundLabel->setScaledContents(true);
    m_backgroundLabel->lower();
    NewBackground();
    return m_backgroundLabel;
}

void TExerciseScreen::NewBackground()
{
    if (!m_backgroundLabel)
        return;
    // Each call draws a new random picture from the folder under the program's Gfx path, sized to
    // the label.
    m_background = LoadBackground(Utils::ProgramPath(u"\\Gfx\\"_s + m_backgroundFolder),
                                  m_backgroundLabel->size(), m_random);
    m_backgroundLabel->setPixmap(QPixmap::fromImage(m_background));
    if (m_scrollBar) {
        // The scroll bar gets the slice of background lying under it, found by its offset from the
        // label: a bar at (990,200) over a label at (0,50) takes the rectangle starting at
        // (990,150).
        const QPoint at = m_scrollBar->pos() - m_backgroundLabel->pos();
        m_scrollBar->SetIMG_BKG(m_background.copy(QRect(at, m_scrollBar->size())));
    }
    update();
}

TVelBelka *TExerciseScreen::CreateTitleBar()
{
    auto *bar = new TVelBelka(this);
    bar->setObjectName(u"Belka"_s);
    bar->setGeometry(0, 0, 1024, 50);
    return bar;
}

TAALabel *TExerciseScreen::CreateInstruction(const QRect &rect)
{
    m_instruction = new TAALabel(this);
    m_instruction->setObjectName(u"Polecenie"_s);
    m_instruction->setGeometry(rect);
    // The left edge is remembered so ClearInstruction can undo the shift ShowFileInstruction makes
    // beside a listen button.
    m_instructionLeft = rect.left();
    m_instruction->SetFont(ScreenFonts::Instruction(20));
    m_instruction->SetFontColor(QColor(227, 27, 107));
    m_instruction->SetWordWrap(true);
    m_instruction->SetTransparent(true);
    // The screen filters the instruction's events: a press may open the translation bubble, and
    // leaving it hides the bubble.
    m_instruction->installEventFilter(this);

    m_bubble = new TVelDymek(this);
    m_bubble->setObjectName(u"IMG_Dymek"_s);
    m_bubble->move(330, 56);
    m_bubble->hide();
    return m_instruction;
}

void TExerciseScreen::SetInstruction(const QString &text, const QString &translation)
{
    if (!m_instruction)
        return;
    m_instruction->SetCaption(text);
    m_instruction->SetHint(translation);
    if (m_bubble)
        m_bubble->hide();
}

void TExerciseScreen::ClearInstruction()
{
    if (!m_instruction)
        return;
    m_instruction->hide();
    // The instruction returns to its created left edge before both texts are cleared.
    m_instruction->move(m_instructionLeft, m_instruction->y());
    SetInstruction(QString(), QString());
}

void TExerciseScreen::ShowFileInstruction(const QString &mediaFile, const QString &text,
                                          const QString &translation, bool fileRead)
{
    SetupListenButtons(mediaFile);
    if (!m_instruction)
        return;
    // CreateWordScreenTop puts btnMedia2 at the instruction's own place; when it is visible the
    // text moves right by its width plus 10, so a 50-pixel button moves x from 100 to 160.
    const auto *listen = findChild<TVelResButton *>(u"btnMedia2"_s, Qt::FindDirectChildrenOnly);
    if (listen && !listen->isHidden())
        m_instruction->move(m_instruction->x() + listen->width() + 10, m_instruction->y());
    SetInstruction(text, translation);
    m_instruction->setVisible(fileRead);
}

void TExerciseScreen::InstructionMouseDown(QMouseEvent *event)
{
    // The bubble shows the instruction in the learner's translation language; with
    // translations off (255) the right button does nothing.
    if (event->button() != Qt::RightButton || m_host.Settings().TranslationLanguage == 255)
        return;
    if (!m_bubble->isHidden()) {
        m_bubble->hide();
        return;
    }
    if (m_instruction->Hint().isEmpty())
        return;
    // The press point is in the instruction's coordinates; adding its position gives the point on
    // the screen where the bubble opens.
    const QPoint at = event->position().toPoint() + m_instruction->pos();
    m_bubble->ShowBubble(at.x(), at.y(), m_instruction->Hint());
    m_bubble->raise();
}

QString TExerciseScreen::PrintedTitle(const QString &exerciseFile) const
{
    if (const Course::TElement *package = m_host.CurrentPackage()) {
        // "index=depth=title": the title may hold "=" itself.
        const QString title = package->Title.section(u'=', 2);
        if (!title.trimmed().isEmpty())
            return title.trimmed();
    }
    Course::TExerciseFile file;
    // Without a usable package title, the title is read from the exercise file's head in the
    // interface language; if both fail the result is empty.
    if (!exerciseFile.isEmpty() && Course::LoadExerciseHead(exerciseFile, file))
        return Course::ExerciseTitle(file.Cwiczenie, m_host.Settings().InterfaceLanguage).trimmed();
    return {};
}

void TExerciseScreen::PrintPage(const QByteArray &html, const QString &title)
{
    TPrinterHTML &printer = PrinterHTML();
    printer.Clear();
    printer.LoadFromString(html);
    // An empty title falls back to the product caption; the footer names the product, the learner
    // and the host's day, and pages 1 to 999 are printed.
    printer.Title = title.isEmpty() ? Utils::ProductCaption() : title;
    printer.Footer = {Utils::ProductCaption(), m_host.LoggedInUser().Name, m_host.Today()};
    printer.Print(1, 999);
}

void TExerciseScreen::CreatePrintChoice(TVelResButton *printButton, std::function<void()> printScreen,
                                        std::function<void()> printWorksheet)
{
    auto *choice = new QWidget(this);
    choice->setObjectName(u"PrintChoice"_s);
    const QRect at = printButton->geometry();
    // The choice panel sits left of the print button with a 10-pixel gap, tall enough for two
    // buttons of its height plus a 6-pixel gap between them.
    choice->setGeometry(at.left() - at.width() - 10, at.top(), at.width(), 2 * at.height() + 6);
    const auto add = [&](const QString &name, int text, const QString &fallback, int top,
                         std::function<void()> action) {
        TVelResButton *button = CreateButton(name, QRect(0, top, at.width(), at.height()));
        // The button is built on the screen and then moved into the panel, so its rectangle is set
        // again in the panel's coordinates.
        button->setParent(choice);
        button->setGeometry(0, top, at.width(), at.height());
        button->show();
        const QString caption = Utils::GetInterfaceText(text);
        button->SetCaption(caption.isEmpty() ? fallback : caption);
        button->SetHint(button->Caption());
        connect(button, &QAbstractButton::clicked, this, [choice, action = std::move(action)] {
            choice->hide();
            action();
        });
    };
    add(u"btnDrukujEkran"_s, 450, u"Drukuj ćwiczenie"_s, 0, std::move(printScreen));
    add(u"btnDrukujKarte"_s, 451, u"Drukuj kartę pracy"_s, at.height() + 6, std::move(printWorksheet));
    choice->hide();
    connect(printButton, &QAbstractButton::clicked, this, [choice] {
        choice->setVisible(!choice->isVisible());
        if (choice->isVisible())
            choice->raise();
    });
}

TVelResButton *TExerciseScreen::CreateWorksheetButton(const QRect &rect, std::function<void()> printWorksheet)
{
    TVelResButton *button = CreateButton(u"btnKartaPracy"_s, rect);
    m_host.SetButtonGlyph(button, u"IMG_Drukuj"_s, 1);
    const QString caption = Utils::GetInterfaceText(449);
    button->SetCaption(caption.isEmpty() ? u"Karta pracy"_s : caption);
    const QString hint = Utils::GetInterfaceText(453);
    button->SetHint(hint.isEmpty() ? button->Caption() : hint);
    connect(button, &QAbstractButton::clicked, this, [action = std::move(printWorksheet)] { action(); });
    return button;
}

TVelResButton *TExerciseScreen::CreateButton(const QString &name, const QRect &rect)
{
    auto *button = new TVelResButton(this);
    button->setObjectName(name);
    button->SetRozmiar(roz50);
    // Every screen button gets the same size set, font and white captions here; callers change the
    // face afterwards as they need.
    button->SetGrafikaIndex(6); // the dark set, under white captions
    QFont font(u"Trebuchet MS"_s);
    font.setPixelSize(21);
    button->setFont(font);
    button->SetFontColor(Qt::white);
    button->setGeometry(rect);
    return button;
}

TVelResButton *TExerciseScreen::CreateWordScreenTop(int listen2Width)
{
    CreateBackground();
    CreateTitleBar();
    CreateInstruction(QRect(100, 130, 480, 50));
    TVelResButton *listen2 = CreateListenButton(u"btnMedia2"_s, QRect(100, 130, listen2Width, 50), false);
    // This call attaches a speed control to btnMedia; the next lines delete that control by the
    // name btnTempo and put a new one on the small button instead.
    CreateListenButton(u"btnMedia"_s, QRect(808, 196, 200, 50));
    // The word screens' scroll bar stands left of the large listen button: their speed control
    // goes left of the small one, in the sheet's margin.
    delete findChild<TListenSpeed *>(u"btnTempo"_s, Qt::FindDirectChildrenOnly);
    (new TListenSpeed(listen2))->SetKeysHint(Utils::GetInterfaceText(ListenKeyText));
    return listen2;
}

TVelResButton *TExerciseScreen::CreateListenButton(const QString &name, const QRect &rect, bool showCaption)
{
    TVelResButton *button = CreateButton(name, rect);
    button->SetShowCaption(showCaption);
    button->SetCaption(Utils::GetInterfaceText(4));
    button->SetHint(Utils::GetInterfaceText(4));
    connect(button, &QAbstractButton::clicked, this, [this] { btnMediaClick(); });
    // The main listen button carries the speed control; Ctrl+W plays as it does.
    if (name == u"btnMedia")
        (new TListenSpeed(button))->SetKeysHint(Utils::GetInterfaceText(ListenKeyText));
    return button;
}

void TExerciseScreen::SetupListenButtons(const QString &mediaFile)
{
    m_mediaFile = mediaFile;
    // The file is stored for btnMediaClick, and whichever of the two listen buttons exist are set
    // up for it.
    for (const QString &name : {u"btnMedia"_s, u"btnMedia2"_s}) {
        if (auto *button = findChild<TVelResButton *>(name, Qt::FindDirectChildrenOnly))
            SetupMediaButton(button, mediaFile);
    }
}

void TExerciseScreen::btnMediaClick()
{
    PlayExerciseMedia(m_mediaFile, true);
}

void TExerciseScreen::PlayExerciseMedia(const QString &file, bool show)
{
    if (file.isEmpty())
        return;
    SetSpeakerMarks(m_mediaMarks);
    // The path joins the Media folder, the kind's media folder and the file.
    PlayMedia(Utils::MediaPath(u"\\Media\\"_s + QString::fromUtf16(m_kind->MediaFolder) + u'\\' + file),
              show);
}

void TExerciseScreen::PlayExerciseLine(const QString &file)
{
    if (file.isEmpty())
        return;
    SetSpeakerMarks(m_mediaMarks);
    PlayLine(Utils::MediaPath(u"\\Media\\"_s + QString::fromUtf16(m_kind->MediaFolder) + u'\\' + file));
}

void TExerciseScreen::CreateCheckButtons(const QRect &check, const QRect &solution)
{
    m_btnPopraw = CreateButton(u"btnPopraw"_s, solution);
    m_btnPopraw->SetCaption(Utils::GetInterfaceText(51));
    connect(m_btnPopraw, &QAbstractButton::clicked, this, [this] { btnPoprawClick(); });
    m_btnSpr = CreateButton(u"btnSpr"_s, check);
    connect(m_btnSpr, &QAbstractButton::clicked, this, [this] { btnSprClick(); });
    SetCheckState(CheckState::Checking);
}

void TExerciseScreen::SetCheckState(CheckState state, bool offerSolution)
{
    m_checkState = state;
    // The solution button is offered only in the checked state; asking for it while checking has
    // no effect.
    m_offerSolution = state == CheckState::Checked && offerSolution;
    ApplyCheckFace();
}

void TExerciseScreen::ApplyCheckFace()
{
    if (!m_btnSpr)
        return;
    const bool checked = m_checkState == CheckState::Checked;
    // After a check both buttons explain themselves with text 3; before it neither has a hint.
    const QString hint = checked ? Utils::GetInterfaceText(3) : QString();
    m_host.SetButtonGlyph(m_btnSpr, checked ? u"IMG_JeszczeRaz"_s : u"IMG_Sprawdz"_s, 1);
    m_btnSpr->SetTag(checked ? 1 : 0);
    m_btnSpr->SetCaption(Utils::GetInterfaceText(checked ? 3 : 41));
    m_btnSpr->SetHint(hint);
    if (m_btnPopraw) {
        m_host.SetButtonGlyph(m_btnPopraw, u"IMG_Sprawdz"_s, 1);
        m_btnPopraw->SetCaption(Utils::GetInterfaceText(51));
        m_btnPopraw->SetHint(hint);
        // Its visibility follows m_offerSolution, so it disappears whenever the state goes back to
        // checking.
        m_btnPopraw->setVisible(m_offerSolution);
    }
}

TVelProgress *TExerciseScreen::CreateResultPanel(const QRect &rect)
{
    auto *panel = new TVelProgress(this);
    panel->setObjectName(u"Panel_Wynik"_s);
    panel->setGeometry(rect);
    panel->SetTekst(Utils::GetInterfaceText(46));
    panel->hide();
    return panel;
}

TALScrollBar *TExerciseScreen::CreateScrollBar(const QRect &rect)
{
    m_scrollBar = new TALScrollBar(this);
    m_scrollBar->setObjectName(u"ScrollBar"_s);
    m_scrollBar->setGeometry(rect);
    m_scrollBar->SetSkinPictures();
    m_scrollBar->hide();
    // When the background already exists the bar gets its slice now; NewBackground renews the
    // slice whenever the picture changes.
    if (m_backgroundLabel) {
        const QPoint at = rect.topLeft() - m_backgroundLabel->pos();
        m_scrollBar->SetIMG_BKG(m_background.copy(QRect(at, rect.size())));
    }
    return m_scrollBar;
}

void TExerciseScreen::StartFirstUseNotice()
{
    if (m_kind->FirstUseNotice == 0)
        return;
    m_checkMsgInfo = new QTimer(this);
    m_checkMsgInfo->setObjectName(u"CheckMsgInfo"_s);
    m_checkMsgInfo->setSingleShot(true);
    // The notice is asked for once, 700 ms after the screen is built, through a single-shot timer
    // owned by the screen.
    m_checkMsgInfo->setInterval(700);
    connect(m_checkMsgInfo, &QTimer::timeout, this, [this] {
        m_host.ShowFirstUseNotice(m_kind->FirstUseNotice, Learner::FirstUseNoticeTextForKind(m_kind->Kind));
    });
    m_checkMsgInfo->start();
}

void TExerciseScreen::FinishCreation()
{
    // This must come after the widgets exist: the skin, the title bar found by name and the check
    // face all act on what has been created.
    setWindowTitle(Utils::ProductCaption());
    ApplySkin(this);
    m_host.SetupExerciseTitleBar(Belka());
    ApplyCheckFace();
    ApplyListeningOptions();
}

void TExerciseScreen::ApplyListeningOptions()
{
    if (!frmMedia)
        return;
    const LearnerExtras &extras = m_host.Extras();
    frmMedia->SetListeningOptions(
        {extras.PlaybackSpeed, extras.LineRepeats, extras.RepeatPause, extras.Shadowing});
    // A speed picked on this screen is the learner's from now on.
    frmMedia->OnSpeedChosen = [screen = QPointer<TExerciseScreen>(this)](int percent) {
        if (!screen)
            return;
        // The whole extras record is copied, changed in its speed and handed back, so SetExtras
        // keeps and saves it.
        LearnerExtras changed = screen->Host().Extras();
        changed.PlaybackSpeed = percent;
        screen->Host().SetExtras(changed);
    };
}

void TExerciseScreen::ReportLoadFault(const QString &path)
{
    Utils::ShowSystemError(u"Błąd podczas wczytywania pliku ćwiczenia! "_s +
                           u"(%1)"_s.arg(QFileInfo(path).fileName()));
}

void TExerciseScreen::keyPressEvent(QKeyEvent *event)
{
    // The back button is searched among all descendants, not only direct children.
    if (event->key() == Qt::Key_Escape) {
        // Escape is the back button; without one (or with it disabled) it does nothing.
        if (auto *back = findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s); back && back->isEnabled())
            back->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier)) {
        // The listen shortcut, at the learner's speed; a hidden button is never pressed.
        auto *listen = findChild<QAbstractButton *>(u"btnMedia"_s, Qt::FindDirectChildrenOnly);
        // The listen button must be visible within the screen and enabled, and a held key does not
        // repeat playback.
        if (listen && listen->isVisibleTo(this) && listen->isEnabled() && !event->isAutoRepeat())
            listen->click();
        event->accept();
        return;
    }
    // F1 opens the kind's help page only when it has one.
    if (event->key() == Qt::Key_F1) {
        const QString page = HelpPage();
        if (!page.isEmpty())
            OpenHelp(page, HelpInLearnerMode(), this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TExerciseScreen::closeEvent(QCloseEvent *event)
{
    // The host may close a screen at any time: closing is always allowed.
    if (m_checkMsgInfo)
        m_checkMsgInfo->stop();
    // A pending notice timer is stopped first, so no notice opens for a closing screen; then
    // navigation buttons are detached and media closed, and the event is always accepted.
    RemoveNavigationButtons(this);
    CloseMedia();
    event->accept();
}

void TExerciseScreen::showEvent(QShowEvent *event)
{
    Utils::CentreOnScreen(this);
    QWidget::showEvent(event);
    // The title bar follows the learner; the standard pictures it hands out must not undo the
    // screen's own state (a restored screen keeps its "again" face).
    m_host.SetupExerciseTitleBar(Belka());
    ApplyCheckFace();
    setFocus();
}

bool TExerciseScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only the instruction's events are handled here, and none is stopped: the base filter still
    // gives the answer.
    if (watched == m_instruction && m_instruction) {
        if (event->type() == QEvent::MouseButtonPress)
            InstructionMouseDown(static_cast<QMouseEvent *>(event));
        else if (event->type() == QEvent::Leave && m_bubble)
            m_bubble->hide();
    }
    return QWidget::eventFilter(watched, event);
}
