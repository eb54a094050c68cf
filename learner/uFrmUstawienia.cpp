/*
 * Edits the logged-in learner's settings on two pages that share one area and are swapped by a
 * single button. The first page holds the interface and translation languages, archiving,
 * repetitions with their threshold, punctuation and case. The second holds playback speed,
 * repeats, pause, shadowing, the voice analyser and screen fitting. Prepare and PrepareExtras fill
 * the controls from LearnerSettings and LearnerExtras; Chosen and ChosenExtras copy the controls
 * back onto a given current value, so fields the dialog does not show are kept. ShowSettingsDialog
 * ties these together and saves. The free functions after it load and save the per-learner files,
 * keep the stage scaling and show first-use notices once.
 */
#include "learner/uFrmUstawienia.h"

#include "course/Struct_Definitions.h"
#include "learner/LearnerUi.h"
#include "reference/uFrmPomoc.h"
#include "runtime/uFrmNawigacja.h"
#include "skin/SkinPictures.h"
#include "skin/VelCheckBox.h"
#include "skin/VelDialogWindow.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/InstallLayout.h"
#include "utils/Utils.h"

#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;
using Learner::Ui::Text;

namespace {

// Row height shared by the drop-down rows and the item drawn in the closed box.
constexpr int ItemHeight = 19;

// Items have the form "name=id"; for "name=4" this gives 4. Text that is not a number reads as 0.
int ItemId(const QString &item)
{
    return Utils::GetField(2, item, u'=').toInt();
}

// Only A-Z are lowered, so "POLSKI" becomes "polski" and any non-ASCII letter keeps its case.
// ItemName later raises the first character again.
QString AsciiLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// One language row: silver when focused, the flag, the name.
void DrawLanguageItem(QPainter &painter, const QRect &rect, const QString &item, bool focused,
                      bool interfaceList)
{
    // The text is placed at x+34 whether or not a flag is drawn, so names line up under one
    // another.
    painter.fillRect(rect, focused ? SkinColors::Silver : QColor(Qt::white));
    const int id = ItemId(item);
    // 255 is the id of the "no translations" entry that Prepare adds, which has no flag.
    if (id != 255) {
        const QImage flag = TfrmUstawienia::FlagPicture(id);
        if (!flag.isNull())
            DrawPicture(painter, QPointF(rect.left() + 6, rect.top() + 2), flag);
    }
    painter.setPen(QColor(52, 52, 52));
    const QFontMetrics metrics(painter.font());
    painter.drawText(rect.left() + 34, rect.top() + 2 + metrics.ascent(),
                     TfrmUstawienia::ItemName(item, interfaceList));
}

class LanguageDelegate : public QStyledItemDelegate
{
public:
    LanguageDelegate(QObject *parent, bool interfaceList)
        : QStyledItemDelegate(parent), interfaceList(interfaceList)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Selected and hovered rows both get the silver background.
        const bool focused = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        DrawLanguageItem(*painter, option.rect, index.data().toString(), focused, interfaceList);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), ItemHeight};
    }

private:
    bool interfaceList;
};

// The owner-drawn drop-down list: the closed box shows the chosen item the same way.
class LanguageComboBox : public QComboBox
{
public:
    LanguageComboBox(QWidget *parent, bool interfaceList) : QComboBox(parent), interfaceList(interfaceList)
    {
        setItemDelegate(new LanguageDelegate(this, interfaceList));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Clearing the text and icon lets the style draw only the frame and the arrow; the chosen
        // item is then drawn on top, in the same way as the list rows.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        if (currentIndex() >= 0) {
            const QRect item(field.left(), field.top() + (field.height() - ItemHeight) / 2, field.width(),
                             ItemHeight);
            // Moving the left edge by -field.left()+1 puts it at x=1 while the right edge stays,
            // so the row spans from the box's border to the end of the edit field. If the field
            // starts at 4, the row's left edge moves from 4 to 1.
            DrawLanguageItem(painter, item.adjusted(-field.left() + 1, 0, 0, 0), currentText(), hasFocus(),
                             interfaceList);
        }
    }

private:
    bool interfaceList;
};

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

QString UsersFolder()
{
    return Utils::UsersFolder();
}

// Draws a 24x15 flag with a grey border for ids 0, 1, 2 and 4. Any other id returns a null image,
// which DrawLanguageItem passes over.
QImage MakeFlag(int id)
{
    QImage flag(24, 15, QImage::Format_RGB32);
    QPainter p(&flag);
    switch (id) {
    case 0: // Polish
        p.fillRect(0, 0, 24, 8, Qt::white);
        p.fillRect(0, 7, 24, 8, QColor(220, 20, 60));
        break;
    // The order of drawing matters here: the white diagonals come first, then thin red ones over
    // them, then the white cross, then the narrower red cross over that.
    case 1: { // English
        p.fillRect(flag.rect(), QColor(1, 33, 105));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 3.5));
        p.drawLine(0, 0, 24, 15);
        p.drawLine(0, 15, 24, 0);
        p.setPen(QPen(QColor(200, 16, 46), 1.2));
        p.drawLine(0, 0, 24, 15);
        p.drawLine(0, 15, 24, 0);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(9, 0, 6, 15, Qt::white);
        p.fillRect(0, 5, 24, 5, Qt::white);
        p.fillRect(10, 0, 4, 15, QColor(200, 16, 46));
        p.fillRect(0, 6, 24, 3, QColor(200, 16, 46));
        break;
    }
    case 2: // German
        p.fillRect(0, 0, 24, 5, Qt::black);
        p.fillRect(0, 5, 24, 5, QColor(221, 0, 0));
        p.fillRect(0, 10, 24, 5, QColor(255, 206, 0));
        break;
    case 4: // Spanish
        p.fillRect(0, 0, 24, 15, QColor(170, 21, 27));
        p.fillRect(0, 4, 24, 7, QColor(241, 191, 0));
        break;
    default:
        return {};
    }
    p.setPen(QColor(157, 157, 157));
    p.drawRect(0, 0, 23, 14);
    return flag;
}

} // namespace

TfrmUstawienia::TfrmUstawienia(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(u"frmUstawienia"_s);
    setFixedSize(437, 360);
    setModal(true);

    VelDialogWindow1 = new TVelDialogWindow(this);
    VelDialogWindow1->setObjectName(u"VelDialogWindow1"_s);
    VelDialogWindow1->SetBelkaSize(bs40);
    VelDialogWindow1->SetDialogStyle(dsBlue);
    VelDialogWindow1->SetAllowMoveWindow(true);
    VelDialogWindow1->SetCaption(u"Ustawienia"_s);

    QFont listFont(u"Tahoma"_s);
    listFont.setPixelSize(13);
    lblLang1 = MakeLabel(this, u"lblLang1"_s, QRect(17, 58, 292, 18), u"Wybierz język interfejsu:"_s);
    cbLang = new LanguageComboBox(this, true);
    cbLang->setObjectName(u"cbLang"_s);
    cbLang->setGeometry(17, 78, 176, 25);
    cbLang->setFont(listFont);
    lblLang2 = MakeLabel(this, u"lblLang2"_s, QRect(17, 106, 292, 18), u"Wybierz język tłumaczeń:"_s);
    cbLang2 = new LanguageComboBox(this, false);
    cbLang2->setObjectName(u"cbLang2"_s);
    cbLang2->setGeometry(17, 128, 176, 25);
    cbLang2->setFont(listFont);

    chArchiwizuj = Learner::Ui::MakeCheckBox(this, u"chArchiwizuj"_s, {17, 157},
                                             u"Archiwizuj nagrania użytkownika   "_s, false);
    chCzyPowtorki = Learner::Ui::MakeCheckBox(this, u"chCzyPowtorki"_s, {17, 180},
                                              u"Wyznaczaj powtórki ćwiczeń  "_s, false);
    lblProgPowtorek =
        MakeLabel(this, u"lblProgPowtorek"_s, QRect(17, 206, 220, 18), u"Wyznaczaj gdy wynik większy od:"_s);
    eProgPowtorek = new QSpinBox(this);
    eProgPowtorek->setObjectName(u"eProgPowtorek"_s);
    eProgPowtorek->setGeometry(17, 230, 53, 22);
    // The threshold runs from 31 to 100 and shows 61 until Prepare sets the learner's value.
    eProgPowtorek->setRange(31, 100);
    eProgPowtorek->setValue(61);
    eProgPowtorek->setFont(listFont);
    chInterpunkcja = Learner::Ui::MakeCheckBox(this, u"chInterpunkcja"_s, {17, 258},
                                               u"Stosuj zasady interpunkcji"_s, false);
    chWielkoscLiter = Learner::Ui::MakeCheckBox(this, u"chWielkoscLiter"_s, {17, 281},
                                                u"Rozróżniaj wielkość liter  "_s, false);

    btnZapisz = Learner::Ui::MakeButton(this, u"btnZapisz"_s, roz32, QRect(219, 316, 100, 32), u"Zapisz"_s);
    btnAnuluj = Learner::Ui::MakeButton(this, u"btnAnuluj"_s, roz32, QRect(325, 316, 100, 32), u"Anuluj"_s);
    btnClose = Learner::Ui::MakeSmallButton(this, u"btnClose"_s, {394, 2}, u"IMG_Close"_s);
    connect(btnZapisz, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::reject);
    // activated fires only on the learner's own choice, not on setCurrentIndex, so filling the box
    // in Prepare does not count as a change.
    connect(cbLang, &QComboBox::activated, this, [this] { m_languageChanged = true; });

    // Each page's list of controls is what ShowPage shows or hides; the two pages use the same
    // coordinates.
    m_pages[0] = {lblLang1,      cbLang,          lblLang2,      cbLang2,        chArchiwizuj,
                  chCzyPowtorki, lblProgPowtorek, eProgPowtorek, chInterpunkcja, chWielkoscLiter};
    // The second page: what the program offers beyond the settings file.
    const auto choices = [this, &listFont](const QString &name, const QRect &place,
                                           const QStringList &items) {
        auto *box = new QComboBox(this);
        box->setObjectName(name);
        box->setGeometry(place);
        box->setFont(listFont);
        box->addItems(items);
        return box;
    };
    lblSzybkosc = MakeLabel(this, u"lblSzybkosc"_s, QRect(17, 58, 400, 18),
                            Text(292, u"Szybkość odtwarzania nagrań:"_s));
    cbSzybkosc =
        choices(u"cbSzybkosc"_s, QRect(17, 78, 100, 25), {u"100 %"_s, u"85 %"_s, u"70 %"_s, u"55 %"_s});
    lblPowtorzenia = MakeLabel(this, u"lblPowtorzenia"_s, QRect(17, 108, 400, 18),
                               Text(293, u"Ile razy odtwarzać wypowiedź:"_s));
    ePowtorzenia = new QSpinBox(this);
    ePowtorzenia->setObjectName(u"ePowtorzenia"_s);
    ePowtorzenia->setGeometry(17, 128, 53, 22);
    ePowtorzenia->setRange(1, 5);
    ePowtorzenia->setFont(listFont);
    lblPauza = MakeLabel(this, u"lblPauza"_s, QRect(17, 156, 400, 18),
                         Text(294, u"Przerwa na powtórzenie po wypowiedzi:"_s));
    cbPauza = choices(u"cbPauza"_s, QRect(17, 176, 290, 25),
                      Text(295, u"brak|tak długa jak wypowiedź|dwa razy dłuższa"_s).split(u'|'));
    lblCien = MakeLabel(this, u"lblCien"_s, QRect(17, 206, 400, 18),
                        Text(296, u"Po nagraniu wypowiedzi odtwórz:"_s));
    cbCien = choices(u"cbCien"_s, QRect(17, 226, 290, 25),
                     Text(297, u"nic|moje nagranie, potem wzór|wzór, potem moje nagranie"_s).split(u'|'));
    chAnalizator = Learner::Ui::MakeCheckBox(this, u"chAnalizator"_s, {17, 258},
                                             Text(298, u"Pokazuj analizator głosu"_s) + u"   "_s, false);
    chDopasuj = Learner::Ui::MakeCheckBox(this, u"chDopasuj"_s, {17, 281},
                                          Text(299, u"Dopasuj obraz do ekranu"_s) + u"   "_s, false);
    m_pages[1] = {lblSzybkosc, cbSzybkosc, lblPowtorzenia, ePowtorzenia, lblPauza,
                  cbPauza,     lblCien,    cbCien,         chAnalizator, chDopasuj};
    btnStrona = Learner::Ui::MakeButton(this, u"btnStrona"_s, roz32, QRect(17, 316, 150, 32), QString());
    connect(btnStrona, &QAbstractButton::clicked, this, [this] { ShowPage(1 - m_page); });

    // Captions from the interface texts.
    VelDialogWindow1->SetCaption(Text(25, u"Ustawienia"_s));
    btnZapisz->SetCaption(Text(31, u"Zapisz"_s));
    btnAnuluj->SetCaption(Text(32, u"Anuluj"_s));
    // Each caption is replaced by its interface text; the caption set at construction goes to Text
    // as its second argument.
    lblLang1->setText(Text(30, lblLang1->text()));
    lblLang2->setText(Text(79, lblLang2->text()));
    chCzyPowtorki->SetCaption(Text(88, chCzyPowtorki->Caption()));
    lblProgPowtorek->setText(Text(89, lblProgPowtorek->text()));
    // The width is estimated at 7 pixels per character, so a 30-character caption gets 210 pixels.
    lblProgPowtorek->resize(7 * int(lblProgPowtorek->text().size()), 18);
    const QString gap = u"   "_s;
    // These three captions change only when the interface text is non-empty, and they keep the
    // trailing gap of three spaces.
    if (!Utils::GetInterfaceText(84).isEmpty())
        chArchiwizuj->SetCaption(Utils::GetInterfaceText(84) + gap);
    if (!Utils::GetInterfaceText(110).isEmpty())
        chInterpunkcja->SetCaption(Utils::GetInterfaceText(110) + gap);
    if (!Utils::GetInterfaceText(111).isEmpty())
        chWielkoscLiter->SetCaption(Utils::GetInterfaceText(111) + gap);

    ApplySkin(this);
    // Shown last, after skinning, so the second page's controls start hidden.
    ShowPage(0);
}

TfrmUstawienia::~TfrmUstawienia() = default;

void TfrmUstawienia::Prepare(const QList<Course::TLanguage> &languages, const LearnerSettings &settings)
{
    cbLang->clear();
    cbLang2->clear();
    // The translation list always opens with the id-255 "no translations" entry at index 0. Only
    // languages marked Trans follow it, while every language goes into the interface list.
    cbLang2->addItem(u"BRAK TŁUMACZEŃ=%1"_s.arg(255));
    for (const Course::TLanguage &language : languages) {
        const QString item = u"%1=%2"_s.arg(AsciiLower(language.Name)).arg(language.Id);
        cbLang->addItem(item);
        if (language.Trans)
            cbLang2->addItem(item);
    }
    const auto find = [](QComboBox *box, int id) {
        for (int i = 0; i < box->count(); ++i)
            if (ItemId(box->itemText(i)) == id)
                return i;
        return -1;
    };
    // An interface language not in the definitions gives index -1 and an empty box, and Chosen
    // then keeps it. An unknown translation language falls to index 0, so accepting the dialog
    // stores 255.
    cbLang->setCurrentIndex(find(cbLang, settings.InterfaceLanguage));
    cbLang2->setCurrentIndex(qMax(0, find(cbLang2, settings.TranslationLanguage)));
    chArchiwizuj->SetChecked(settings.ArchiveRecordings);
    chCzyPowtorki->SetChecked(settings.ScheduleRepetitions);
    chInterpunkcja->SetChecked(settings.UsePunctuation);
    chWielkoscLiter->SetChecked(settings.MatchCase);
    eProgPowtorek->setValue(settings.RepetitionThreshold);
    // Reset after filling, so only a later activation by the learner counts.
    m_languageChanged = false;
}

LearnerSettings TfrmUstawienia::Chosen(const LearnerSettings &current) const
{
    LearnerSettings s = current;
    // A learner whose language is not in the definitions keeps it.
    if (cbLang->currentIndex() >= 0)
        s.InterfaceLanguage = quint8(ItemId(cbLang->currentText()));
    if (cbLang2->currentIndex() >= 0)
        s.TranslationLanguage = quint8(ItemId(cbLang2->currentText()));
    s.ArchiveRecordings = chArchiwizuj->Checked();
    s.ScheduleRepetitions = chCzyPowtorki->Checked();
    s.RepetitionThreshold = eProgPowtorek->value();
    // Chosen always writes 3 into Reserved6, whatever current held.
    s.Reserved6 = 3;
    s.UsePunctuation = chInterpunkcja->Checked();
    s.MatchCase = chWielkoscLiter->Checked();
    return s;
}

void TfrmUstawienia::PrepareExtras(const LearnerExtras &extras)
{
    cbSzybkosc->setCurrentIndex(qMax(0, cbSzybkosc->findText(u"%1 %"_s.arg(extras.PlaybackSpeed))));
    ePowtorzenia->setValue(extras.LineRepeats);
    // Stored indices are clamped into the list: a RepeatPause of 7 with three items selects index
    // 2, and a negative one selects 0.
    cbPauza->setCurrentIndex(qBound(0, extras.RepeatPause, cbPauza->count() - 1));
    cbCien->setCurrentIndex(qBound(0, extras.Shadowing, cbCien->count() - 1));
    chAnalizator->SetChecked(extras.ShowAnalyser != 0);
    // StageScaling 0 means fit to the screen and ticks the box; ChosenExtras writes 0 back when
    // the box is ticked, which KeepStageScaling maps to FitScreen.
    chDopasuj->SetChecked(extras.StageScaling == 0);
}

LearnerExtras TfrmUstawienia::ChosenExtras(const LearnerExtras &current) const
{
    LearnerExtras e = current;
    // "85 %" gives the section "85" before the space, which reads as 85.
    e.SetValue(u"PlaybackSpeed"_s, cbSzybkosc->currentText().section(u' ', 0, 0).toInt());
    e.SetValue(u"LineRepeats"_s, ePowtorzenia->value());
    e.SetValue(u"RepeatPause"_s, cbPauza->currentIndex());
    e.SetValue(u"Shadowing"_s, cbCien->currentIndex());
    e.SetValue(u"ShowAnalyser"_s, chAnalizator->Checked() ? 1 : 0);
    e.SetValue(u"StageScaling"_s, chDopasuj->Checked() ? 0 : 1);
    return e;
}

void TfrmUstawienia::ShowPage(int page)
{
    // Any page number other than 1 shows the first page; the page button toggles with 1 - m_page.
    m_page = page == 1 ? 1 : 0;
    for (int i = 0; i < 2; ++i)
        for (QWidget *control : m_pages[i])
            control->setVisible(i == m_page);
    btnStrona->SetCaption(m_page == 0 ? Text(290, u"Więcej opcji ›"_s) : Text(291, u"‹ Ustawienia"_s));
}

QImage TfrmUstawienia::FlagPicture(int id)
{
    // Flags are cached per id for the whole process, including null images for ids without a flag,
    // so each id is drawn only once.
    static QHash<int, QImage> flags;
    auto found = flags.find(id);
    if (found == flags.end())
        found = flags.insert(id, MakeFlag(id));
    return *found;
}

QString TfrmUstawienia::ItemName(const QString &item, bool interfaceList)
{
    QString name = Utils::GetField(1, item, u'=');
    // In the interface list, id 4 is always named "español", whatever name the definitions give.
    if (interfaceList && ItemId(item) == 4)
        name = u"español"_s;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

void TfrmUstawienia::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    // Enter saves, from any control that does not use the key itself (an open list does).
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnZapisz->Press();
        return;
    case Qt::Key_F1:
        OpenHelp(u"h_pres.html"_s, true, this);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The language in force before loading is remembered. Only a file that changes it triggers
// switchLanguage and a true result: settings holding 0 and a file holding 2 call switchLanguage(2)
// and return true.
bool LoadLearnerSettings(const TUser &user, LearnerSettings &settings, const QDate &today,
                         const std::function<void(int)> &switchLanguage)
{
    const quint8 current = settings.InterfaceLanguage;
    Learner::LoadSettingsFile(UsersFolder(), user.Id, settings, today);
    if (settings.InterfaceLanguage == current)
        return false;
    if (switchLanguage)
        switchLanguage(settings.InterfaceLanguage);
    return true;
}

// A failed save is reported to the learner; the settings in memory stay as they are.
void SaveLearnerSettings(const Learner::TLearnerSession &session)
{
    QString error;
    if (!Learner::SaveSettingsFile(UsersFolder(), session.User.Id, session.Settings, &error))
        Learner::Ui::ReportProblem(error);
}

void LoadLearnerExtras(Learner::TLearnerSession &session, const QDate &today)
{
    const Learner::ExtrasLoadResult result =
        Learner::LoadExtrasFile(UsersFolder(), session.User.Id, session.Extras, today);
    // A damaged file that could not be moved aside stays as it is until the learner deals with it.
    session.ExtrasSaveBlocked = !result.Message.isEmpty() && result.DamagedCopy.isEmpty();
    if (!result.Message.isEmpty())
        Learner::Ui::ReportProblem(result.Message);
    // The stage scaling is written after every load, so the next start uses the choice of the
    // learner who logged in last.
    KeepStageScaling(session.Extras);
}

bool KeepStageScaling(const LearnerExtras &extras)
{
    // The stage's size is set before anyone logs in: the choice of the last learner to log in
    // is the one the next start uses.
    const auto scaling =
        extras.StageScaling == 1 ? Utils::TStageScaling::ActualSize : Utils::TStageScaling::FitScreen;
    // The comparison is made before the write. A failed write is only logged, and the change is
    // still reported to the caller.
    const bool changed = Utils::ReadStageScaling(UsersFolder()) != scaling;
    QString error;
    if (!Utils::WriteStageScaling(UsersFolder(), scaling, &error))
        qWarning("%s", qPrintable(error));
    return changed;
}

void SaveLearnerExtras(const Learner::TLearnerSession &session)
{
    QString error;
    // While saving is blocked, the damaged file is left untouched and nothing is reported.
    if (session.ExtrasSaveBlocked)
        return;
    if (!Learner::SaveExtrasFile(UsersFolder(), session.User.Id, session.Extras, &error))
        Learner::Ui::ReportProblem(error);
}

bool ShowFirstUseNotice(int notice, LearnerSettings &settings, const TUser &user, int text)
{
    // Only notices 7, 8 and 9 have a pending flag; any other number returns false and shows
    // nothing.
    quint8 *pending = notice == 7   ? &settings.SentenceNoticePending
                      : notice == 8 ? &settings.DialogueNoticePending
                      : notice == 9 ? &settings.WordNoticePending
                                    : nullptr;
    if (!pending || !*pending)
        return false;
    *pending = 0;
    // A text of 0 picks the notice's default text. The flag was cleared before the message, so the
    // notice shows once even if the save below fails.
    ShowSkinnedMessage(Utils::GetInterfaceText(text ? text : Learner::FirstUseNoticeText(notice)),
                       Utils::GetInterfaceText(59), smInformation);
    QString error;
    if (!Learner::SaveSettingsFile(UsersFolder(), user.Id, settings, &error))
        Learner::Ui::ReportProblem(error);
    return true;
}

// Session form of the notice: it passes the session's settings and user on.
void ShowFirstUseNotice(Learner::TLearnerSession &session, int notice, int text)
{
    ShowFirstUseNotice(notice, session.Settings, session.User, text);
}

void ShowSettingsDialog(Learner::TLearnerSession &session, QWidget *parent,
                        const std::function<void(int)> &switchLanguage)
{
    TfrmUstawienia dialog(parent);
    QList<Course::TLanguage> languages;
    QString error;
    // A failure to read the languages is reported, but the dialog still opens with whatever the
    // list holds.
    if (!Course::ReadDefinitionLanguages(languages, &error))
        Learner::Ui::ReportProblem(error);
    dialog.Prepare(languages, session.Settings);
    dialog.PrepareExtras(session.Extras);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const LearnerSettings chosen = dialog.Chosen(session.Settings);
    session.Settings = chosen;
    // Settings are saved on every acceptance, even when nothing changed.
    SaveLearnerSettings(session);
    const LearnerExtras extras = dialog.ChosenExtras(session.Extras);
    // Extras are saved only when they differ. Text 370 appears when the stored stage scaling
    // changed, because that takes effect at the next start.
    if (!(extras == session.Extras)) {
        session.Extras = extras;
        SaveLearnerExtras(session);
        if (KeepStageScaling(extras))
            ShowSkinnedMessage(Utils::GetInterfaceText(370), Utils::GetInterfaceText(59), smInformation);
    }
    // The language switches whenever the learner activated the interface list, even when they
    // picked the language already in use.
    if (dialog.LanguageChanged() && switchLanguage)
        switchLanguage(chosen.InterfaceLanguage);
}
