/*
 * The login screen: a frameless 1024×768 form that lists the learner profiles, draws each row
 * itself over a background picture, and turns a click on a row into login, edit or delete
 * depending on where in the row it lands. LoadProfileList fills m_profiles from the profile list
 * file, RebuildRows copies its lines into Lista, and DrawRow paints each row from the fields of
 * its line. Edits and deletions change m_profiles, then save or rebuild the list. SetSession must
 * come before a login for the learner's settings and extras to reach a session. LoginProfile then
 * closes the form and emits LoggedIn.
 */
#include "learner/uLogowanie.h"

#include "app/uPodklad.h"
#include "learner/LearnerFiles.h"
#include "learner/LearnerUi.h"
#include "learner/uFrmInputPass.h"
#include "learner/uFrmNewUser.h"
#include "learner/uFrmUstawienia.h"
#include "reference/uFrmPomoc.h"
#include "runtime/uFrmNawigacja.h"
#include "skin/AALabel.h"
#include "skin/SkinPictures.h"
#include "skin/VelBelka.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"
#include "skin/WOwnrScrllBar.h"
#include "skin/uSkin.h"
#include "utils/InstallLayout.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using Learner::Ui::Text;

// Points at the live login form; the constructor sets it and the destructor clears it.
TfrmLogowanie *frmLogowanie = nullptr;

namespace {

// 5 rows of 75 pixels fill exactly the 375-pixel height of ListPlace.
constexpr int RowHeight = 75;
constexpr int VisibleRows = 5;
const QRect ListPlace(541, 140, 334, 375);

} // namespace

namespace {
QString backgroundPath()
{
    return Utils::ProgramPath(u"\\Gfx\\bg.bmp"_s);
}
} // namespace

// Uses the same path as the constructor's background, so the prefetch and the later load name one
// file.
void TfrmLogowanie::PrefetchBackground()
{
    Utils::PrefetchPictureFile(backgroundPath());
}

TfrmLogowanie::TfrmLogowanie(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmLogowanie"_s);
    setWindowTitle(Utils::ProductCaption());
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(1024, 768);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(78, 78, 78));
    setPalette(pal);
    frmLogowanie = this;

    const QImage bg = Utils::LoadPictureFile(backgroundPath());
    // A missing picture stays null, and paintEvent, DrawRow and the scroll bar's backdrop all skip
    // it.
    m_background = bg.isNull() ? QImage() : bg.convertToFormat(QImage::Format_RGB32);

    VelBelka1 = new TVelBelka(this);
    VelBelka1->setObjectName(u"VelBelka1"_s);
    VelBelka1->setGeometry(0, 0, 1024, 50);
    VelBelka1->SetTekstBelki(u"Jesteś zalogowany jako:"_s);
    VelBelka1->SetPokazZalogowanie(false);

    btnBelkaHelp =
        Learner::Ui::MakeButton(this, u"btnBelkaHelp"_s, rozBelka, QRect(760, 0, 170, 48), u"Pomoc"_s);
    btnBelkaHelp->SetGlyph(Learner::Ui::SkinImage(u"IMG_Help"_s));
    connect(btnBelkaHelp, &QAbstractButton::clicked, this,
            [this] { OpenHelp(u"h_log.html"_s, false, this); });
    btnMinimize = Learner::Ui::MakeSmallButton(this, u"btnMinimize"_s, {948, 0}, u"IMG_Min"_s);
    // Minimizes every visible top-level window of the program, not only this form.
    connect(btnMinimize, &QAbstractButton::clicked, this, [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->showMinimized();
    });
    btnClose = Learner::Ui::MakeSmallButton(this, u"btnClose"_s, {982, 0}, u"IMG_Close"_s);
    connect(btnClose, &QAbstractButton::clicked, this, [this] {
        // Only answer 1 quits. QuitRequested goes out before the background form, or the
        // application when there is none, is closed.
        if (ShowSkinnedMessage(Utils::GetInterfaceText(34), Utils::GetInterfaceText(33), smQuestion) != 1)
            return;
        emit QuitRequested();
        if (frmPodklad)
            frmPodklad->close();
        else
            QCoreApplication::quit();
    });

    QFont big(u"Trebuchet MS"_s);
    big.setPixelSize(24);
    lblWybierz = new TAALabel(this);
    lblWybierz->setObjectName(u"lblWybierz"_s);
    lblWybierz->setGeometry(88, 262, 418, 29);
    lblWybierz->SetAlignment(taRightJustify);
    lblWybierz->SetFont(big);
    lblWybierz->SetFontColor(Qt::white);
    lblWybierz->SetCaption(u"Wybierz swój profil:"_s);

    QFont small(u"Trebuchet MS"_s);
    small.setPixelSize(14);
    lblAby = new TAALabel(this);
    lblAby->setObjectName(u"lblAby"_s);
    lblAby->setGeometry(240, 297, 266, 88);
    lblAby->SetWordWrap(true);
    lblAby->SetAlignment(taRightJustify);
    lblAby->SetFont(small);
    lblAby->SetFontColor(QColor(220, 220, 220));
    lblAby->SetCaption(u"Aby rozpocząć naukę z programem, wybierz swój profil użytkownika."_s);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(526, 50, 1, 718);
    QPixmap line(1, 718);
    line.fill(QColor(255, 255, 255, 90));
    Image1->setPixmap(line);

    Lista = new TVelListBox(this);
    Lista->setObjectName(u"Lista"_s);
    Lista->setGeometry(ListPlace);
    Lista->SetItemHeight(RowHeight);
    Lista->setFocusPolicy(Qt::StrongFocus);
    QFont listFont(u"Trebuchet MS"_s);
    listFont.setPixelSize(19);
    Lista->setFont(listFont);
    Lista->setStyleSheet(u"QListWidget { background: transparent; }"_s);
    Lista->viewport()->setAutoFillBackground(false);
    // The selected flag is ignored: only the hot row looks different.
    Lista->OnDrawItem = [this](QPainter &painter, int index, const QRect &rect, bool, bool hot) {
        DrawRow(painter, index, rect, hot);
    };
    // Clicks are read on the viewport, where the mouse events arrive. F1 is caught on the list
    // itself because the list holds the keyboard focus.
    Lista->viewport()->installEventFilter(this);
    Lista->installEventFilter(this);

    SB = new TWOwnrScrllBar(this);
    SB->setObjectName(u"SB"_s);
    SB->setGeometry(876, 140, 18, 375);
    SB->SetSkinPictures();
    SB->SetSmallChange(1);
    SB->SetLargeChange(4);
    SB->SetMin(0);
    if (!m_background.isNull())
        SB->SetIMG_BKG(m_background.copy(876, 140 - 50, 18, 375));
    connect(SB, &QAbstractSlider::valueChanged, this, [this](int position) {
        Lista->SetTopIndex(position);
        Lista->viewport()->update();
    });
    // The wheel scrolls the list itself; the bar follows it.
    connect(Lista->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int top) {
        // The guard stops the bar and the list from setting each other back and forth.
        if (SB->Position() != top)
            SB->SetPosition(top);
    });

    btnStworzProfil = Learner::Ui::MakeButton(this, u"btnStworzProfil"_s, roz32, QRect(541, 541, 334, 32),
                                              u"Stwórz nowy profil użytkownika"_s);
    connect(btnStworzProfil, &QAbstractButton::clicked, this, [this] { CreateProfile(); });

    // The skin goes on before the rows are built, so RebuildRows and UpdateScrollBar work on
    // skinned widgets.
    ApplySkin(this);
    LoadProfileList();
    RebuildRows();
}

TfrmLogowanie::~TfrmLogowanie()
{
    // Clears the global only while it still names this form, so a newer form's pointer survives.
    if (frmLogowanie == this)
        frmLogowanie = nullptr;
}

QString TfrmLogowanie::UsersFolder()
{
    return Utils::UsersFolder();
}

void TfrmLogowanie::LoadProfileList()
{
    // What a save cut short by the end of the program left behind is of no use to anyone.
    Learner::Files::RemoveInterruptedSaves(UsersFolder());
    QString message;
    // Without the navigation form, the system date is used.
    const QDate today = frmNawigacja ? frmNawigacja->Today() : QDate::currentDate();
    if (!m_profiles.Load(Learner::ProfileListPath(UsersFolder()), today, &message))
        ShowError(message);
}

// Returns false after showing the save error to the learner.
bool TfrmLogowanie::SaveProfileList()
{
    QString error;
    if (m_profiles.Save(Learner::ProfileListPath(UsersFolder()), &error))
        return true;
    ShowError(error);
    return false;
}

void TfrmLogowanie::ShowError(const QString &text)
{
    Learner::Ui::ReportProblem(text);
}

void TfrmLogowanie::RebuildRows()
{
    Lista->clear();
    for (const QString &line : std::as_const(m_profiles.Lines))
        Lista->AddItem(line);
    // No row is hot after a rebuild, so no row shows its edit and delete icons until the mouse
    // moves over it.
    Lista->SetHotIndex(-1);
    UpdateScrollBar();
}

void TfrmLogowanie::UpdateScrollBar()
{
    const int count = Lista->Count();
    // The list shrinks to its rows. For example, 3 profiles give 225 pixels, and from 5 on it
    // stays at 375.
    Lista->resize(ListPlace.width(), RowHeight * qMin(count, VisibleRows));
    // With 5 or fewer profiles the bar is hidden and the list is reset to its top, so no row stays
    // scrolled out of sight.
    const bool scrolls = count > VisibleRows;
    SB->SetMax(scrolls ? Lista->GetScrollBarMax() : 0);
    if (!scrolls) {
        SB->SetPosition(0);
        Lista->SetTopIndex(0);
    }
    SB->setVisible(scrolls);
    Lista->viewport()->update();
}

// p is relative to the row's top-left. The hit zones match the icons DrawRow places when the
// figure is 60 pixels wide: 60+28 = 88 for edit and 60+47 = 107 for delete. Anywhere else in the
// row logs in.
TfrmLogowanie::RowAction TfrmLogowanie::ActionAt(const QPoint &p)
{
    if (p.y() >= 55 && p.y() < 66) {
        if (p.x() >= 88 && p.x() < 99)
            return RowEdit;
        if (p.x() >= 107 && p.x() < 115)
            return RowDelete;
    }
    return RowLogin;
}

void TfrmLogowanie::DrawRow(QPainter &painter, int index, const QRect &rect, bool hot)
{
    // Drawn off-screen first so the row's pieces appear at once; at the device's pixel ratio,
    // so the name and the pictures drawn for the screen keep its resolution.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    QImage row = Utils::DeviceCanvas(rect.size(), ratio);
    row.fill(QColor(78, 78, 78));
    QPainter p(&row);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_background.isNull()) {
        // The row's backdrop is the background piece at the row's place on the form, moved up 50
        // pixels because the background starts at y 50.
        const QPoint onScreen = Lista->viewport()->mapTo(this, rect.topLeft());
        p.drawImage(QRectF(0, 0, rect.width(), rect.height()), m_background,
                    QRectF(onScreen.x(), onScreen.y() - 50, rect.width(), rect.height()));
    }
    if (hot)
        DrawPicture(p, QPointF(0, 0), Learner::Ui::SkinImage(u"BTN"_s));
    // value() gives an empty line for an index outside the list, so such a row gets no name.
    const QString line = m_profiles.Lines.value(index);
    const QString gender = Utils::GetField(3, line, u'=');
    // Field 3 "K" chooses the CK figures and any other value chooses CM, and field 6 plus one
    // numbers it. For example, "M" with field 6 "2" gives "CM3".
    const QString picture =
        (gender == u"K"_s ? u"CK"_s : u"CM"_s) + QString::number(Utils::GetField(6, line, u'=').toInt() + 1);
    const QImage figure = Learner::Ui::SkinImage(picture);
    DrawPicture(p, QPointF(20, 8), figure);
    // 60 pixels stands in for the width when the figure picture is missing, so the name and the
    // icons still get a place.
    const int figureWidth = figure.isNull() ? 60 : figure.width();
    p.setFont(Lista->font());
    p.setPen(Qt::white);
    DrawAntiAliasedText(p, figureWidth + 28, 25, Utils::GetField(2, line, u'='));
    if (hot) {
        DrawPicture(p, QPointF(figureWidth + 28, 55), Learner::Ui::SkinImage(u"IMG_Config"_s));
        DrawPicture(p, QPointF(figureWidth + 11 + 36, 55), Learner::Ui::SkinImage(u"IMG_Kosz"_s));
    }
    p.end();
    painter.drawImage(rect.topLeft(), row);
}

void TfrmLogowanie::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn at y 50, below the 50-pixel title bar.
    painter.drawImage(0, 50, m_background);
}

void TfrmLogowanie::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The captions are read again each time the form is shown, so a change of interface language
    // since the last showing appears.
    lblWybierz->SetCaption(Text(63, u"Wybierz swój profil:"_s));
    lblAby->SetCaption(Text(64, u"Aby rozpocząć naukę z programem, wybierz swój profil użytkownika."_s));
    btnStworzProfil->SetCaption(Text(65, u"Stwórz nowy profil użytkownika"_s));
    btnBelkaHelp->SetCaption(Text(27, u"Pomoc"_s));
    if (frmPodklad)
        frmPodklad->SetWaitText(Utils::GetInterfaceText(109));
    UpdateScrollBar();
}

void TfrmLogowanie::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp(u"h_log.html"_s, false, this);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmLogowanie::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        OpenHelp(u"h_log.html"_s, false, this);
        return true;
    }
    // Every button release on the viewport is consumed, including one that hits no row, so the
    // list's own click handling never runs.
    if (watched == Lista->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        const int index = Lista->ItemAtPos(pos);
        if (index < 0)
            return true;
        // Converts the click to row coordinates. For example, with the top row 2 and index 4, the
        // row starts 150 pixels down, so y 160 becomes 10.
        const QPoint inRow(pos.x(), pos.y() - (index - Lista->TopIndex()) * RowHeight);
        switch (ActionAt(inRow)) {
        case RowEdit:
            EditProfile(index);
            break;
        case RowDelete:
            DeleteProfile(index);
            break;
        case RowLogin:
            LoginProfile(index);
            break;
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmLogowanie::CheckPassword(const TUser &user)
{
    // A profile without a password passes straight away; a cancelled prompt or a wrong answer
    // refuses, and only the wrong answer shows a message.
    if (!user.HasPassword)
        return true;
    const PasswordAnswer answer = AskProfilePassword(this);
    if (!answer.Ok)
        return false;
    if (answer.Text == user.Password)
        return true;
    ShowSkinnedMessage(Utils::GetInterfaceText(75), Utils::GetInterfaceText(59), smInformation);
    return false;
}

void TfrmLogowanie::CreateProfile()
{
    TUser user;
    if (!EditProfileDialog(user, false, m_profiles, this))
        return;
    QString error;
    // The rows are rebuilt even when adding fails, so the list shows whatever m_profiles holds.
    if (!Learner::AddProfile(m_profiles, UsersFolder(), user, &error))
        ShowError(u"Nie udało się utworzyć profilu. "_s + error);
    RebuildRows();
}

void TfrmLogowanie::EditProfile(int index)
{
    TUser user = m_profiles.User(index);
    if (index < 0 || index >= m_profiles.Lines.size() || !CheckPassword(user))
        return;
    if (!EditProfileDialog(user, true, m_profiles, this))
        return;
    // The edited line replaces the old one in place, so the profile keeps its position in the
    // list.
    m_profiles.Lines[index] = Learner::BuildProfileLine(user);
    SaveProfileList();
    RebuildRows();
}

void TfrmLogowanie::DeleteProfile(int index)
{
    const TUser user = m_profiles.User(index);
    if (index < 0 || index >= m_profiles.Lines.size() || !CheckPassword(user))
        return;
    // "Nie" is the default: Enter alone never deletes a learner.
    if (ShowSkinnedMessage(Utils::GetInterfaceText(76), Utils::GetInterfaceText(33), smQuestionDefaultNo) !=
        1)
        return;
    QStringList left;
    QString error;
    // left receives what could not be removed. A removal that succeeded but left items behind
    // still lists them for the learner to delete by hand.
    if (!Learner::RemoveProfile(m_profiles, index, UsersFolder(), &left, &error))
        ShowError(u"Nie udało się usunąć profilu. "_s + error);
    else if (!left.isEmpty())
        ShowError(Text(120, u"Nie udało się usunąć wszystkich danych profilu. Usuń ręcznie:"_s) + u"\n"_s +
                  left.join(u'\n'));
    RebuildRows();
}

void TfrmLogowanie::LoginProfile(int index)
{
    const TUser user = m_profiles.User(index);
    if (index < 0 || index >= m_profiles.Lines.size() || !CheckPassword(user))
        return;

    // Without the navigation form the date is a null QDate, not the system date that
    // LoadProfileList falls back to.
    const QDate today = frmNawigacja ? frmNawigacja->Today() : QDate();
    bool switched = false;
    // The chosen user and their settings and extras go into the session, and a changed interface
    // language is passed to the stored switchLanguage.
    if (m_session) {
        m_session->User = user;
        m_session->LoggedIn = true;
        switched = LoadLearnerSettings(user, m_session->Settings, today, m_switchLanguage);
        LoadLearnerExtras(*m_session, today);
    } else {
        // Without a session the settings are read into a local and dropped, and no language switch
        // is possible.
        LearnerSettings settings;
        LoadLearnerSettings(user, settings, today, {});
    }
    SaveProfileList();
    // With WA_DeleteOnClose, close() schedules deletion rather than deleting at once, so emitting
    // LoggedIn afterwards still runs on a live object.
    close();
    emit LoggedIn(user, switched);
}

// Keeps the pointer and the callback for LoginProfile, which fills that session on each login.
void TfrmLogowanie::SetSession(Learner::TLearnerSession *session, std::function<void(int)> switchLanguage)
{
    m_session = session;
    m_switchLanguage = std::move(switchLanguage);
}
