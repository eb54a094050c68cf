/*
 * Creates or edits a learner profile: a name, a gender, an optional password typed twice, and a
 * figure chosen from two sets and six colours. EditProfileDialog builds the dialog, calls Prepare
 * with the user, the edit flag and the profile list, runs it, and on acceptance copies Result back
 * into the user. The OK button runs Validate. Validate checks the name against the list, then
 * checks that the whole profile line survives scrambling, then checks the password; each failure
 * shows a message and puts the focus on the field at fault. Prepare stores only a pointer to the
 * list, so the list must outlive the dialog's run. A hook set with SetProfileDialogHook replaces
 * the dialog.
 */
#include "learner/uFrmNewUser.h"

#include "learner/LearnerUi.h"
#include "reference/uFrmPomoc.h"
#include "skin/SkinPictureLabel.h"
#include "skin/SkinPictures.h"
#include "skin/VelCheckBox.h"
#include "skin/VelDialogWindow.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSlider>

using namespace Qt::StringLiterals;
using Learner::Ui::Text;

namespace {

// The hook is kept in a function-local static shared by EditProfileDialog and
// SetProfileDialogHook; it stays empty until set.
std::function<bool(TUser &, bool)> &DialogHook()
{
    static std::function<bool(TUser &, bool)> hook;
    return hook;
}

QImage Arrow(bool right)
{
    // The bundle may carry its own arrows; otherwise they are drawn here, without a complaint.
    const QString name = right ? u"IMG_Right"_s : u"IMG_Left"_s;
    // When no skin is loaded, or the skin lacks the picture, a 16x24 blue triangle is drawn on a
    // transparent background. It points right with its tip at (14,12), or left with its tip at
    // (2,12).
    if (CurrentSkin().Handle && CurrentSkin().Handle->HasPicture(name))
        return Learner::Ui::SkinImage(name);
    QImage arrow(16, 24, QImage::Format_ARGB32_Premultiplied);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(SkinColors::Blue);
    const QPolygonF shape =
        right ? QPolygonF{{3, 2}, {14, 12}, {3, 22}} : QPolygonF{{13, 2}, {2, 12}, {13, 22}};
    p.drawPolygon(shape);
    return arrow;
}

QLabel *MakeLabel(QWidget *parent, const QString &name, const QRect &place, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    QFont font(u"Tahoma"_s);
    font.setPixelSize(13);
    label->setFont(font);
    label->setStyleSheet(u"color: rgb(52,52,52); background: transparent;"_s);
    return label;
}

// Creates one of the two password fields. Masking, the length limit and the validator are all set
// here, so both fields behave the same.
QLineEdit *MakePasswordField(QWidget *parent, const QString &name, const QRect &place)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(place);
    field->setMaxLength(Learner::MaxPasswordLength);
    field->setEchoMode(QLineEdit::Password);
    // The same mask as the password prompt's, whatever the style would choose.
    field->setStyleSheet(u"QLineEdit { lineedit-password-character: 42; }"_s);
    // Pasting is held to the same characters as typing.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[A-Za-z0-9]{0,15}"_s), field));
    return field;
}

} // namespace

TfrmNewUser::TfrmNewUser(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(u"frmNewUser"_s);
    setFixedSize(572, 338);
    setModal(true);

    VelDialogWindow1 = new TVelDialogWindow(this);
    VelDialogWindow1->setObjectName(u"VelDialogWindow1"_s);
    VelDialogWindow1->SetBelkaSize(bs40);
    VelDialogWindow1->SetDialogStyle(dsBlue);
    VelDialogWindow1->SetAllowMoveWindow(true);

    lblNazwa = MakeLabel(this, u"lblNazwa"_s, QRect(17, 71, 54, 18), Text(66, u"Nazwa:"_s));
    eLogin = new QLineEdit(this);
    eLogin->setObjectName(u"eLogin"_s);
    eLogin->setGeometry(72, 64, 209, 32);
    // Names are limited to 15 characters here; CheckName in Validate still applies the other name
    // rules.
    eLogin->setMaxLength(Learner::MaxNameLength);
    QFont loginFont(u"Tahoma"_s);
    loginFont.setPixelSize(20);
    eLogin->setFont(loginFont);

    lblPlec = MakeLabel(this, u"lblPlec"_s, QRect(17, 103, 54, 18), Text(67, u"Płeć:"_s));
    chPlec_K = Learner::Ui::MakeCheckBox(this, u"chPlec_K"_s, {72, 101}, Text(68, u"Kobieta"_s), true);
    chPlec_M = Learner::Ui::MakeCheckBox(this, u"chPlec_M"_s, {165, 101}, Text(69, u" Mężczyzna"_s), true);
    chPass =
        Learner::Ui::MakeCheckBox(this, u"chPass"_s, {17, 128}, Text(70, u"Hasło do logowania:"_s), false);
    eHaslo = MakePasswordField(this, u"eHaslo"_s, QRect(225, 127, 150, 21));
    lblPowtorzPass =
        MakeLabel(this, u"lblPowtorzPass"_s, QRect(43, 156, 180, 18), Text(71, u"Powtórz hasło:"_s));
    eHaslo2 = MakePasswordField(this, u"eHaslo2"_s, QRect(225, 154, 150, 21));
    lblAby = MakeLabel(this, u"lblAby"_s, QRect(17, 190, 360, 70),
                       Text(72, u"Zaznacz tę opcję, jeżeli chcesz chronić swój profil. Aby rozpocząć pracę z "
                                u"programem, będziesz proszony o podanie hasła dostępu."_s));
    lblAby->setWordWrap(true);
    lblAby->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The white framed box is created before Ludzik. Later siblings paint on top, so the figure
    // picture shows inside the frame.
    auto *frame = new QLabel(this);
    frame->setObjectName(u"RamkaLudzik"_s);
    frame->setGeometry(454, 55, 68, 67);
    frame->setStyleSheet(u"background: white; border: 1px solid rgb(157,157,157);"_s);
    Ludzik = new TSkinPictureLabel(this);
    Ludzik->setObjectName(u"Ludzik"_s);
    Ludzik->setGeometry(458, 59, 60, 59);
    Ludzik->setAlignment(Qt::AlignCenter);

    // Builds a glyph-only button with no caption; the arrow picture comes from Arrow.
    auto arrowButton = [this](const QString &name, int left, bool right) {
        auto *button = new TVelResButton(this);
        button->setObjectName(name);
        button->SetRozmiar(rozUndefined);
        button->SetShowCaption(false);
        button->SetGlyph(Arrow(right));
        button->setGeometry(left, 78, 18, 24);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    btnLeft = arrowButton(u"btnLeft"_s, 422, false);
    btnRight = arrowButton(u"btnRight"_s, 533, true);
    // The arrows do not step through figures: the left one picks set 10 and the right one set 20.
    // Set 20 with colour 3 gives file figure 23, and the picture drawn is CK24 or CM24.
    connect(btnLeft, &QAbstractButton::clicked, this, [this] {
        m_set = 10;
        UpdateFigure();
    });
    connect(btnRight, &QAbstractButton::clicked, this, [this] {
        m_set = 20;
        UpdateFigure();
    });

    const int swatchX[] = {417, 439, 463, 485, 509, 533};
    const QColor fallback[] = {QColor(220, 40, 40), QColor(240, 150, 20), QColor(230, 210, 30),
                               QColor(0, 154, 43),  QColor(2, 174, 228),  QColor(140, 60, 180)};
    // Each of the six swatches takes COLOR1..COLOR6 from the skin, or else a flat 12x12 square in
    // the matching fallback colour.
    for (int i = 0; i < 6; ++i) {
        auto *swatch = new QLabel(this);
        swatch->setObjectName(u"Kolor%1"_s.arg(i + 1));
        swatch->setGeometry(swatchX[i], 127, 12, 12);
        QImage picture = Learner::Ui::SkinImage(u"COLOR%1"_s.arg(i + 1));
        if (picture.isNull()) {
            picture = QImage(12, 12, QImage::Format_RGB32);
            picture.fill(fallback[i]);
        }
        swatch->setPixmap(QPixmap::fromImage(picture));
    }
    kolor = new QSlider(Qt::Horizontal, this);
    kolor->setObjectName(u"kolor"_s);
    kolor->setGeometry(417, 145, 128, 19);
    // The six slider positions are the colour offsets 0..5 that FigureColour and Result use.
    kolor->setRange(0, 5);
    kolor->setPageStep(1);
    kolor->setTickPosition(QSlider::NoTicks);
    connect(kolor, &QSlider::valueChanged, this, [this] { UpdateFigure(); });

    btnOK = Learner::Ui::MakeButton(this, u"btnOK"_s, roz32, QRect(349, 294, 100, 32),
                                    Text(31, u"Utwórz profil"_s));
    btnCancel =
        Learner::Ui::MakeButton(this, u"btnCancel"_s, roz32, QRect(455, 294, 100, 32), Text(32, u"Anuluj"_s));
    btnClose = Learner::Ui::MakeSmallButton(this, u"btnClose"_s, {532, 2}, u"IMG_Close"_s);
    connect(btnOK, &QAbstractButton::clicked, this, [this] {
        if (Validate())
            accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::reject);

    // Tab walks every field in reading order; buttons and boxes show when they have the focus.
    const QList<QWidget *> order{eLogin,  chPlec_K, chPlec_M, chPass, eHaslo,   eHaslo2,
                                 btnLeft, btnRight, kolor,    btnOK,  btnCancel};
    for (QWidget *field : order) {
        if (!qobject_cast<QLineEdit *>(field))
            field->setFocusPolicy(Qt::TabFocus);
    }
    // Each control in the list is chained to the next, so Tab follows reading order from the name
    // field to Cancel.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    // Clicked, not toggled, drives the gender boxes. SetGender always sets both, so they act as a
    // radio pair, and clicking the box that is already checked leaves it checked.
    connect(chPlec_K, &QAbstractButton::clicked, this, [this] { SetGender(true); });
    connect(chPlec_M, &QAbstractButton::clicked, this, [this] { SetGender(false); });
    connect(chPass, &QAbstractButton::toggled, this, [this] { UpdateState(); });
    connect(eLogin, &QLineEdit::textChanged, this, [this] { UpdateState(); });
    // The filter lets Enter in any of the three fields press OK, and it screens the keys typed
    // into the password fields.
    for (QLineEdit *field : {eLogin, eHaslo, eHaslo2})
        field->installEventFilter(this);

    ApplySkin(this);
    // Puts the controls into the new-profile state; EditProfileDialog calls Prepare again with the
    // real list before the dialog is shown.
    Prepare(TUser(), false, Learner::ProfileList());
}

TfrmNewUser::~TfrmNewUser() = default;

// Prepare expects user.Figure in in-memory numbering, while Result returns file numbering. For an
// edit of figure 24, FigureSet gives 20 and FigureColour gives 24-20-1 = 3; Result then yields 23,
// which is one less, as the file stores it.
void TfrmNewUser::Prepare(const TUser &user, bool edit, const Learner::ProfileList &list)
{
    m_user = user;
    m_edit = edit;
    m_list = &list;
    VelDialogWindow1->SetCaption(edit ? Text(74, u"Edycja profilu"_s) : Text(73, u"Nowy profil"_s));
    // A new profile always starts as a woman with set 10 and colour 0, whatever user held.
    if (!edit) {
        m_user.Gender = u"K"_s;
        m_user.Figure = 0;
    }
    eLogin->setText(m_user.Name);
    SetGender(m_user.Gender != u"M"_s);
    chPass->SetChecked(m_user.HasPassword);
    // The stored password is shown again only when the profile has one; otherwise both fields
    // start empty.
    eHaslo->setText(m_user.HasPassword ? m_user.Password : QString());
    eHaslo2->setText(m_user.HasPassword ? m_user.Password : QString());
    if (edit) {
        m_set = Learner::FigureSet(m_user.Figure);
        kolor->setValue(Learner::FigureColour(m_user.Figure));
    } else {
        m_set = 10;
        kolor->setValue(0);
    }
    // The enabled states are set first, and the picture is refreshed after gender, set and colour
    // are all in place.
    UpdateState();
    UpdateFigure();
    eLogin->setFocus();
}

int TfrmNewUser::Colour() const
{
    return kolor->value();
}

QString TfrmNewUser::FigurePictureName() const
{
    // Builds the in-memory figure name: set 10 with colour 0 for a woman gives "C" + "K" + "11" =
    // "CK11", the same form as TUser::FigurePicture.
    return u"C"_s + (chPlec_K->Checked() ? u"K"_s : u"M"_s) + QString::number(m_set + Colour() + 1);
}

void TfrmNewUser::SetGender(bool woman)
{
    chPlec_K->SetChecked(woman);
    chPlec_M->SetChecked(!woman);
    UpdateFigure();
}

void TfrmNewUser::UpdateFigure()
{
    Ludzik->setPixmap(SkinPixmap(Learner::Ui::SkinImage(FigurePictureName())));
}

void TfrmNewUser::UpdateState()
{
    const bool protectedProfile = chPass->Checked();
    eHaslo->setEnabled(protectedProfile);
    eHaslo2->setEnabled(protectedProfile);
    // OK stays disabled while the trimmed name is blank; Validate still reports Empty if it is
    // reached another way.
    btnOK->setEnabled(!eLogin->text().trimmed().isEmpty());
}

bool TfrmNewUser::Validate()
{
    const QString caption = Utils::GetInterfaceText(59);
    const auto tell = [&](const QString &text, QLineEdit *focus, bool select) {
        ShowSkinnedMessage(text, caption, smInformation);
        focus->setFocus();
        if (select)
            focus->selectAll();
        return false;
    };
    // When editing, the profile's own Id excludes its own line from the duplicate check. A new
    // profile passes 0, which no profile line has, because IsProfileLine requires an Id of 1 or
    // more.
    const int ownId = m_edit ? m_user.Id : 0;
    // Without a list, every name check is passed over.
    switch (m_list ? m_list->CheckName(eLogin->text(), ownId) : Learner::NameProblem::None) {
    case Learner::NameProblem::Empty:
        return tell(Utils::GetInterfaceText(58), eLogin, false);
    case Learner::NameProblem::Duplicate:
        return tell(Utils::GetInterfaceText(60), eLogin, true);
    case Learner::NameProblem::HasEquals:
        return tell(Text(118, u"Nazwa profilu nie może zawierać znaku \"=\"."_s), eLogin, true);
    case Learner::NameProblem::Unstorable:
        return tell(Text(119, u"Nazwa profilu zawiera znak, którego program nie potrafi zapisać. "
                              u"Użyj innych liter."_s),
                    eLogin, true);
    case Learner::NameProblem::None:
        break;
    }
    // The whole line must survive the scrambling of the profile list.
    TUser line = Result();
    // The Id is part of the scrambled line, so the test uses the profile's own Id or the list's
    // next Id. NextId is called without a folder here, so AddProfile may still pass over Ids whose
    // files exist on disk. Result already gives the file-numbered figure that BuildProfileLine
    // expects.
    line.Id = m_edit ? m_user.Id : (m_list ? m_list->NextId() : 1);
    if (!Learner::LineIsStorable(Learner::BuildProfileLine(line)))
        return tell(Text(119, u"Nazwa profilu zawiera znak, którego program nie potrafi zapisać. "
                              u"Użyj innych liter."_s),
                    eLogin, true);
    // Without protection, the password fields are not checked at all.
    if (!chPass->Checked())
        return true;
    switch (Learner::CheckPassword(eHaslo->text(), eHaslo2->text())) {
    case Learner::PasswordProblem::TooShort:
        return tell(Utils::GetInterfaceText(61), eHaslo, false);
    case Learner::PasswordProblem::Mismatch:
        // On a mismatch only the repetition is cleared, and the focus goes there so the first
        // entry can be kept.
        eHaslo2->clear();
        return tell(Utils::GetInterfaceText(62), eHaslo2, false);
    case Learner::PasswordProblem::None:
        break;
    }
    return true;
}

TUser TfrmNewUser::Result() const
{
    TUser user = m_user;
    user.Name = eLogin->text().trimmed();
    // The set plus the colour gives the file value, 10..15 or 20..25. The caller receives file
    // numbering, one less than the picture name.
    user.Figure = quint8(m_set + Colour());
    user.Gender = chPlec_K->Checked() ? u"K"_s : u"M"_s;
    user.HasPassword = chPass->Checked() ? 1 : 0;
    // An unticked box gives HasPassword 0 and an empty password, even if the fields hold text.
    user.Password = chPass->Checked() ? eHaslo->text() : QString();
    return user;
}

void TfrmNewUser::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F1:
        OpenHelp(u"h_log.html"_s, false, this);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // only the three fields press OK
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TfrmNewUser::eventFilter(QObject *watched, QEvent *event)
{
    // Events other than key presses go to the base filter unchanged.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter in the name or either password field presses OK, and OK validates before it accepts.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        btnOK->Press();
        return true;
    }
    if (watched == eHaslo || watched == eHaslo2) {
        // Only letters, digits and the keys that move or delete are let through.
        const QString text = key->text();
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                             key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                             key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
                             key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                             key->key() == Qt::Key_Escape || key->key() == Qt::Key_F1;
        // A key gets through when it is one of the editing or navigation keys above, or when it
        // types exactly one password character. A space or "ł" is swallowed before the field sees
        // it. Escape and F1 pass so the dialog can handle them.
        if (!editing && (text.size() != 1 || !Learner::IsPasswordCharacter(text.at(0))))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool EditProfileDialog(TUser &user, bool edit, const Learner::ProfileList &list, QWidget *parent)
{
    // The hook gets only the user and the edit flag, not the list, and its result is returned as
    // it is.
    if (DialogHook())
        return DialogHook()(user, edit);
    TfrmNewUser dialog(parent);
    dialog.Prepare(user, edit, list);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's user changes only on acceptance, and its Figure is then in file numbering.
    user = dialog.Result();
    return true;
}

void SetProfileDialogHook(std::function<bool(TUser &user, bool edit)> hook)
{
    DialogHook() = std::move(hook);
}
