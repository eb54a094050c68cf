// The login screen, the profile dialog, the password prompt's use and the settings dialog,
// driven offscreen with the message boxes and dialogs answered by hooks.

#include "course/Struct_Definitions.h"
#include "learner/Struct_Config.h"
#include "learner/Struct_Stat.h"
#include "learner/TUser.h"
#include "learner/uFrmInputPass.h"
#include "learner/uFrmNewUser.h"
#include "learner/uFrmUstawienia.h"
#include "learner/uLogowanie.h"
#include "skin/VelCheckBox.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"
#include "skin/WOwnrScrllBar.h"
#include "skin/uSkin.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Learner;
using namespace Qt::StringLiterals;

namespace {

struct Message
{
    QString text;
    int kind;
};

// Builds a TUser with only name, gender and figure set; the figure is stored exactly as passed, so
// in createProfile the 20 given here is written as the line's last field, 20.
TUser Profile(const QString &name, const QString &gender = QStringLiteral("K"), int fileFigure = 10)
{
    TUser user;
    user.Name = name;
    user.Gender = gender;
    user.Figure = quint8(fileFigure);
    return user;
}

} // namespace

// Each test runs against a fresh Users folder inside one temporary program folder. The message-box
// hook and the system-error handler are installed once in initTestCase and write into the members
// below, which init resets before every test.
class TstLearnerScreens : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Every message the hook answered, in order. Tests compare its count to prove a message box
    // was or was not raised.
    QList<Message> messages;
    // What the message hook returns. It is reset to 1 before each test;
    // deleteAsksAndRemovesEverything sets it to 0 to refuse a question.
    int answer = 1;
    // Texts passed to the system-error handler instead of being shown.
    QStringList errors;

    // The Users folder under the temporary program folder. init empties it and makes it again for
    // each test.
    QString users() const { return dir.filePath(QStringLiteral("Users")); }
    // Saves the lines as the profile list, then creates each profile's learner data under the Id
    // parsed from its line, so the screens find the files a real profile has. QVERIFY here only
    // returns from this helper.
    void writeProfiles(const QStringList &lines)
    {
        ProfileList list;
        list.Lines = lines;
        QVERIFY(list.Save(ProfileListPath(users())));
        for (const QString &line : lines)
            QVERIFY(CreateLearnerData(users(), ParseProfileLine(line).Id));
    }
    // Reads the list back from disk, so tests check what was saved rather than what the screen
    // holds. The fixed date keeps the result independent of the day the test runs.
    QStringList lines() const
    {
        ProfileList list;
        list.Load(ProfileListPath(users()), QDate(2026, 12, 10));
        return list.Lines;
    }
    // Rows are 75 pixels high, so a list row plus an offset inside it maps to viewport y = (row −
    // TopIndex) · 75 + offset. For example, row 5 with TopIndex 1 and offset (110,60) gives y =
    // 4·75 + 60 = 360. Only a release is sent, and the tests show that alone triggers the row's
    // action.
    static void releaseOnRow(TfrmLogowanie &screen, int row, const QPoint &inRow)
    {
        const QPoint pos(inRow.x(), (row - screen.Lista->TopIndex()) * 75 + inRow.y());
        QTest::mouseRelease(screen.Lista->viewport(), Qt::LeftButton, {}, pos);
    }

private slots:
    // Runs once: it points the program folder at the temporary directory, installs fonts and loads
    // the skin bundle only if the environment variable's folder holds it. It also replaces modal
    // message boxes and error reports with recorders, so no test ever blocks on a dialog.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        Utils::SetProgramFolder(dir.path());
        InstallSkinFonts();
        const QString bundle =
            qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR") + QStringLiteral("/resource.rcc");
        if (QFile::exists(bundle))
            LoadSkinLibrary(bundle);
        // Interface texts are "id=text" lines. The tests compare messages against exactly these
        // strings.
        Utils::InterfaceTexts() = {QStringLiteral("59=Informacja"),
                                   QStringLiteral("60=Taki profil już istnieje"),
                                   QStringLiteral("61=Hasło za krótkie"),
                                   QStringLiteral("62=Hasła różne"),
                                   QStringLiteral("75=Złe hasło"),
                                   QStringLiteral("76=Usunąć profil?"),
                                   QStringLiteral("90=Zdania: pierwsze użycie")};
        // Records the text and kind and returns answer, so a question is answered without a window
        // opening.
        SetSkinnedMessageHook([this](const QString &text, const QString &, int kind) {
            messages << Message{text, kind};
            return answer;
        });
        Utils::SetSystemErrorHandler([this](const QString &, const QString &text) { errors << text; });
    }
    // Clears the recorders and answer, recreates an empty Users folder, and unsets both dialog
    // hooks so a hook set by an earlier test cannot answer in this one.
    void init()
    {
        messages.clear();
        errors.clear();
        answer = 1;
        QDir(users()).removeRecursively();
        QVERIFY(QDir().mkpath(users()));
        SetProfileDialogHook({});
        SetPasswordPromptHook({});
    }

    void rowsAndScrollBar_data()
    {
        QTest::addColumn<int>("profiles");
        // Covers no rows, one row, exactly the five rows that fit, and one more than fits.
        QTest::addRow("none") << 0;
        QTest::addRow("one") << 1;
        QTest::addRow("five") << 5;
        QTest::addRow("six") << 6;
    }
    void rowsAndScrollBar()
    {
        QFETCH(int, profiles);
        QStringList list;
        for (int i = 1; i <= profiles; ++i)
            list << QStringLiteral("%1=Osoba%1=M=0==2%2").arg(i).arg(i % 6);
        writeProfiles(list);
        TfrmLogowanie screen;
        screen.show();
        QCOMPARE(screen.Lista->Count(), profiles);
        // At most five rows are shown, each 75 pixels high.
        QCOMPARE(screen.Lista->height(), 75 * qMin(profiles, 5));
        QCOMPARE(screen.SB->isVisible(), profiles > 5);
        if (profiles == 6) {
            // With six rows and five shown, SB's maximum is 1, and position 1 puts row 1 at the
            // top.
            QCOMPARE(screen.SB->Max(), 1);
            QVERIFY(screen.SB->SetPosition(1));
            QCOMPARE(screen.Lista->TopIndex(), 1);
            // Deleting one hides the bar and shows every row from the first.
            releaseOnRow(screen, 5, {110, 60});
            QCOMPARE(screen.Lista->Count(), 5);
            QVERIFY(!screen.SB->isVisible());
            QCOMPARE(screen.Lista->TopIndex(), 0);
            // Profile 5 is now the last line, so the sixth one was the one removed.
            QCOMPARE(ParseProfileLine(lines().last()).Id, 5);
        }
    }

    void hitZones_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("action");
        // Zones are points inside a row. The edit zone spans (88,55) to (98,65) inclusive, a
        // delete point lies at (107,55), and every other point tested means login.
        QTest::addRow("edit top left") << QPoint(88, 55) << int(TfrmLogowanie::RowEdit);
        QTest::addRow("edit bottom right") << QPoint(98, 65) << int(TfrmLogowanie::RowEdit);
        QTest::addRow("right of edit") << QPoint(99, 60) << int(TfrmLogowanie::RowLogin);
        QTest::addRow("delete") << QPoint(107, 55) << int(TfrmLogowanie::RowDelete);
        QTest::addRow("right of delete") << QPoint(115, 60) << int(TfrmLogowanie::RowLogin);
        QTest::addRow("below icons") << QPoint(90, 66) << int(TfrmLogowanie::RowLogin);
        QTest::addRow("figure") << QPoint(30, 30) << int(TfrmLogowanie::RowLogin);
    }
    void hitZones()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, action);
        // ActionAt is static and takes the point inside the row, so no screen is needed.
        QCOMPARE(int(TfrmLogowanie::ActionAt(pos)), action);
    }

    void createProfile()
    {
        // The hook refuses edits and answers the create dialog with a new profile. Clicking the
        // create button must therefore add exactly this profile.
        SetProfileDialogHook([](TUser &user, bool edit) {
            if (edit)
                return false;
            user = Profile(QStringLiteral("Żaneta"), QStringLiteral("K"), 20);
            return true;
        });
        writeProfiles({QStringLiteral("1=Anna=K=0==10")});
        TfrmLogowanie screen;
        QTest::mouseClick(screen.btnStworzProfil, Qt::LeftButton);
        // The new profile gets the next Id, 2, after the existing 1, and the Polish letter in its
        // name is written unchanged.
        QCOMPARE(lines(),
                 (QStringList{QStringLiteral("1=Anna=K=0==10"), QStringLiteral("2=Żaneta=K=0==20")}));
        QCOMPARE(screen.Lista->Count(), 2);
        // Each of the four learner entries is named with the new Id as its prefix.
        for (const QString &name : {QStringLiteral("2_stat.xml"), QStringLiteral("2_config.xml"),
                                    QStringLiteral("2_Media_arch"), QStringLiteral("2_Media_temp")})
            QVERIFY2(QFileInfo::exists(users() + QLatin1Char('/') + name), qPrintable(name));
        QVERIFY(errors.isEmpty());
    }

    // The row's figure is file figure + 1, and editing starts from it.
    void editKeepsIdAndFigure()
    {
        writeProfiles({QStringLiteral("1=Anna=K=0==10"), QStringLiteral("2=Jan=M=0==25")});
        TUser seen;
        // Records the user the dialog was opened with, then renames it and gives back figure 21.
        SetProfileDialogHook([&seen](TUser &user, bool edit) {
            seen = user;
            if (!edit)
                return false;
            user.Name = QStringLiteral("Janek");
            user.Figure = 21; // file numbering, as the dialog gives it
            return true;
        });
        TfrmLogowanie screen;
        // (90,60) lies inside the edit zone of row 1, Jan's row.
        releaseOnRow(screen, 1, {90, 60});
        QCOMPARE(seen.Id, 2);
        QCOMPARE(seen.Figure, quint8(26));
        // The picture name is "C", the gender letter and the row's figure: file 25 becomes CM26.
        QCOMPARE(seen.FigurePicture(), QStringLiteral("CM26"));
        // The figure the dialog gives back is saved unchanged, Id 2 is kept, and only Jan's line
        // changes.
        QCOMPARE(lines(), (QStringList{QStringLiteral("1=Anna=K=0==10"), QStringLiteral("2=Janek=M=0==21")}));
    }

    void deleteAsksAndRemovesEverything()
    {
        writeProfiles({QStringLiteral("1=Anna=K=0==10"), QStringLiteral("2=Jan=M=0==25")});
        TfrmLogowanie screen;
        answer = 0; // Nie
        // Refused first: the question is asked once and both lines remain.
        releaseOnRow(screen, 0, {110, 60});
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("Usunąć profil?"));
        QCOMPARE(messages[0].kind, int(smQuestionDefaultNo)); // Enter alone never deletes
        QCOMPARE(lines().size(), 2);
        answer = 1;
        // Accepted: profile 1's line goes, and every entry left in the folder apart from usr.txt
        // must belong to profile 2.
        releaseOnRow(screen, 0, {110, 60});
        QCOMPARE(lines(), QStringList{QStringLiteral("2=Jan=M=0==25")});
        QStringList left = QDir(users()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        left.removeAll(QStringLiteral("usr.txt"));
        QVERIFY2(std::all_of(left.begin(), left.end(), [](const QString &n) { return n.startsWith(u'2'); }),
                 qPrintable(left.join(u',')));
    }

    void passwordBeforeLogin_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("told");
        // The password comparison is case-sensitive: a wrong case earns the wrong-password message
        // and no login. Cancelling gives neither a message nor a login.
        QTest::addRow("right") << true << QStringLiteral("Tajne1") << true << false;
        QTest::addRow("other case") << true << QStringLiteral("tajne1") << false << true;
        QTest::addRow("cancelled") << false << QString() << false << false;
    }
    void passwordBeforeLogin()
    {
        QFETCH(bool, ok);
        QFETCH(QString, typed);
        QFETCH(bool, loggedIn);
        QFETCH(bool, told);
        writeProfiles({QStringLiteral("1=Anna=K=1=Tajne1=10")});
        // The prompt hook answers with this row's ok flag and typed text.
        SetPasswordPromptHook([&] { return PasswordAnswer{ok, typed}; });
        // Created with new, because a successful login destroys the screen. QPointer lets the test
        // see that without touching freed memory.
        auto *screen = new TfrmLogowanie;
        QPointer<TfrmLogowanie> alive(screen);
        screen->show();
        QSignalSpy spy(screen, &TfrmLogowanie::LoggedIn);
        // (200,30) lies outside both icons, so the release means login.
        releaseOnRow(*screen, 0, {200, 30});
        QCOMPARE(spy.size(), loggedIn ? 1 : 0);
        QCOMPARE(messages.size(), told ? 1 : 0);
        if (told)
            QCOMPARE(messages[0].text, QStringLiteral("Złe hasło"));
        if (loggedIn) {
            // The file figure 10 reaches the signal as 11.
            QCOMPARE(spy[0][0].value<TUser>().Figure, quint8(11));
            // QTRY_VERIFY keeps the event loop running until the pointer is cleared.
            QTRY_VERIFY(alive.isNull()); // the screen is destroyed at login
        } else {
            // After a wrong or cancelled password the screen stays open, so the test deletes it
            // itself.
            QVERIFY(screen->isVisible());
            delete screen;
        }
    }

    // Login loads the learner's settings, re-creating a missing file.
    void loginRecreatesMissingSettings()
    {
        writeProfiles({QStringLiteral("1=Anna=K=0==10")});
        // writeProfiles made the settings file; removing it makes the login meet a missing file.
        QFile::remove(SettingsPath(users(), 1));
        // Created with new, as in passwordBeforeLogin, since a login destroys the screen.
        auto *screen = new TfrmLogowanie;
        releaseOnRow(*screen, 0, {200, 30});
        QCOMPARE(errors, QStringList{QStringLiteral(
                             "Brak pliku ustawień użytkownika! Plik został stworzony ponownie! ")});
        QVERIFY(QFile::exists(SettingsPath(users(), 1)));
    }

    void profileDialogModes()
    {
        ProfileList list;
        list.Lines = {QStringLiteral("1=Anna=K=0==10")};
        TfrmNewUser dialog;
        dialog.show();
        // A new profile starts as K with file figure 10 (picture CK11). OK stays disabled while
        // the name is empty, and the password fields stay disabled while protection is off.
        dialog.Prepare(TUser(), false, list);
        QVERIFY(dialog.chPlec_K->Checked());
        QCOMPARE(dialog.FigurePictureName(), QStringLiteral("CK11"));
        QVERIFY(!dialog.btnOK->isEnabled());
        QVERIFY(!dialog.eHaslo->isEnabled());

        TUser jan = ParseProfileLine(QStringLiteral("2=Jan=M=1=abc=23"));
        dialog.Prepare(jan, true, list);
        // File figure 23 splits into set 20 and colour 3. Its picture is CM24, one above.
        QCOMPARE(dialog.FigureSetValue(), 20);
        QCOMPARE(dialog.Colour(), 3);
        QCOMPARE(dialog.FigurePictureName(), QStringLiteral("CM24"));
        QCOMPARE(dialog.eHaslo->text(), QStringLiteral("abc"));
        QCOMPARE(dialog.eHaslo2->text(), QStringLiteral("abc"));
        // btnLeft moves the set from 20 to 10 and keeps colour 3, and switching gender gives K.
        // The result figure is therefore 10 + 3 = 13, shown as picture CK14.
        QTest::mouseClick(dialog.btnLeft, Qt::LeftButton);
        dialog.chPlec_K->click();
        QVERIFY(!dialog.chPlec_M->Checked());
        QCOMPARE(dialog.FigurePictureName(), QStringLiteral("CK14"));
        const TUser result = dialog.Result();
        // Editing keeps the profile's Id.
        QCOMPARE(result.Id, 2);
        QCOMPARE(result.Figure, quint8(13));
        QCOMPARE(result.Gender, QStringLiteral("K"));
    }

    void profileDialogValidation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("protect");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<QString>("message"); // empty: valid
        QTest::addRow("valid") << QStringLiteral("Ola") << false << QString() << QString() << QString();
        // Names are compared without regard to case, so ANNA matches Anna.
        QTest::addRow("duplicate") << QStringLiteral("ANNA") << false << QString() << QString()
                                   << QStringLiteral("Taki profil już istnieje");
        // A name with '=' is refused, and the message must mention '='. The profile lines use '='
        // between fields.
        QTest::addRow("equals") << QStringLiteral("a=b") << false << QString() << QString()
                                << QStringLiteral("=");
        // Two characters are refused as too short; three are accepted in "protected valid".
        QTest::addRow("short password") << QStringLiteral("Ola") << true << QStringLiteral("ab")
                                        << QStringLiteral("ab") << QStringLiteral("Hasło za krótkie");
        QTest::addRow("different") << QStringLiteral("Ola") << true << QStringLiteral("abc")
                                   << QStringLiteral("abd") << QStringLiteral("Hasła różne");
        QTest::addRow("protected valid")
            << QStringLiteral("Ola") << true << QStringLiteral("abc") << QStringLiteral("abc") << QString();
    }
    void profileDialogValidation()
    {
        QFETCH(QString, name);
        QFETCH(bool, protect);
        QFETCH(QString, password);
        QFETCH(QString, repetition);
        QFETCH(QString, message);
        ProfileList list;
        list.Lines = {QStringLiteral("1=Anna=K=0==10")};
        TfrmNewUser dialog;
        dialog.show();
        dialog.Prepare(TUser(), false, list);
        dialog.eLogin->setText(name);
        // Protection is ticked only in the rows that want it, and the password fields are enabled
        // only then.
        if (protect)
            dialog.chPass->click();
        QCOMPARE(dialog.eHaslo->isEnabled(), protect);
        // keyClicks types through the fields' key handling, as a user would.
        QTest::keyClicks(dialog.eHaslo, password);
        QTest::keyClicks(dialog.eHaslo2, repetition);
        // Validate succeeds exactly when no message is expected, and it raises at most one
        // message.
        QCOMPARE(dialog.Validate(), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(messages.isEmpty());
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].text.contains(message), qPrintable(messages[0].text));
        }
        // Mismatched passwords also clear the repetition field.
        if (message == QStringLiteral("Hasła różne"))
            QVERIFY(dialog.eHaslo2->text().isEmpty());
    }

    void passwordFieldTakesLettersAndDigits()
    {
        TfrmNewUser dialog;
        dialog.show();
        dialog.chPass->click();
        // Only letters and digits are kept: the space, '-' and '=' are dropped.
        QTest::keyClicks(dialog.eHaslo, QStringLiteral("a b-1Z=9"));
        // A Polish letter is sent as a key event with key code 0 and only its text. It is refused
        // even though it is a letter.
        QKeyEvent polish(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ą"));
        QApplication::sendEvent(dialog.eHaslo, &polish);
        QCOMPARE(dialog.eHaslo->text(), QStringLiteral("ab1Z9"));
        QTest::keyClick(dialog.eHaslo, Qt::Key_Backspace);
        QCOMPARE(dialog.eHaslo->text(), QStringLiteral("ab1Z"));
        // Eighteen more characters are typed after four, yet the field stops at 15; the login
        // field has the same limit.
        QTest::keyClicks(dialog.eHaslo, QStringLiteral("0123456789abcdefgh"));
        QCOMPARE(dialog.eHaslo->text().size(), 15);
        dialog.eLogin->setText(QString(20, QLatin1Char('x')));
        QCOMPARE(dialog.eLogin->text().size(), 15);
    }

    void settingsDialog()
    {
        // Each language is an id, a flag and a name. The interface list takes all three.
        QList<Course::TLanguage> languages{{0, true, QStringLiteral("Polski")},
                                           {1, false, QStringLiteral("English")},
                                           {4, true, QStringLiteral("Espanol")}};
        LearnerSettings settings = LearnerSettings::Defaults();
        settings.TranslationLanguage = 7; // not offered: the first item
        settings.Reserved6 = 7;
        TfrmUstawienia dialog;
        dialog.show();
        dialog.Prepare(languages, settings);
        QCOMPARE(dialog.cbLang->count(), 3);
        // Items read "name=id", with the name in lowercase here.
        QCOMPARE(dialog.cbLang->itemText(0), QStringLiteral("polski=0"));
        QCOMPARE(dialog.cbLang->currentIndex(), 0);
        QCOMPARE(dialog.cbLang2->count(), 3);
        // The translation list starts with a "none" item whose id is 255. Because 7 is not
        // offered, that item is selected, and Chosen gives 255.
        QCOMPARE(dialog.cbLang2->itemText(0), QStringLiteral("BRAK TŁUMACZEŃ=255"));
        QCOMPARE(dialog.cbLang2->currentIndex(), 0);
        // ItemName returns the accented name only when its second argument is true.
        QCOMPARE(TfrmUstawienia::ItemName(dialog.cbLang->itemText(2), true), QStringLiteral("Español"));
        QCOMPARE(TfrmUstawienia::ItemName(dialog.cbLang2->itemText(2), false), QStringLiteral("Espanol"));
        QCOMPARE(TfrmUstawienia::ItemName(dialog.cbLang->itemText(1), true), QStringLiteral("English"));
        // The threshold field accepts 31 to 100, so the 10 set below is held at 31.
        QCOMPARE(dialog.eProgPowtorek->minimum(), 31);
        QCOMPARE(dialog.eProgPowtorek->maximum(), 100);
        QVERIFY(dialog.chCzyPowtorki->Checked());
        QVERIFY(!TfrmUstawienia::FlagPicture(4).isNull());
        QCOMPARE(TfrmUstawienia::FlagPicture(4).size(), QSize(24, 15));
        // Only id 4 has a flag picture here, 24 by 15 pixels; id 3 has none.
        QVERIFY(TfrmUstawienia::FlagPicture(3).isNull());

        // Unticking chCzyPowtorki yields ScheduleRepetitions 0.
        dialog.chCzyPowtorki->click();
        dialog.eProgPowtorek->setValue(10); // below the range
        LearnerSettings chosen = dialog.Chosen(settings);
        QCOMPARE(chosen.TranslationLanguage, quint8(255));
        QCOMPARE(chosen.ScheduleRepetitions, quint8(0));
        QCOMPARE(chosen.RepetitionThreshold, 31);
        // Reserved6 comes back as 3 whatever it was, as id 6 is always saved as 3 in the settings
        // file.
        QCOMPARE(chosen.Reserved6, 3);
        // Prepare alone does not count as a language change.
        QVERIFY(!dialog.LanguageChanged());
        // The activation signal is emitted and the index moved, which is how a user's pick
        // arrives; after that LanguageChanged reports true.
        emit dialog.cbLang->activated(1);
        dialog.cbLang->setCurrentIndex(1);
        QVERIFY(dialog.LanguageChanged());
        QCOMPARE(dialog.Chosen(settings).InterfaceLanguage, quint8(1));

        // A language missing from the definitions is kept.
        settings.InterfaceLanguage = 9;
        dialog.Prepare(languages, settings);
        // With interface language 9, which is not among the definitions, the list has no current
        // item, and Chosen returns 9 instead of resetting it.
        QCOMPARE(dialog.cbLang->currentIndex(), -1);
        QCOMPARE(dialog.Chosen(settings).InterfaceLanguage, quint8(9));
    }

    // The second page shows the further options and hides the first page's fields; what it
    // shows is what is kept.
    void settingsDialogSecondPage()
    {
        TfrmUstawienia dialog;
        // Both Prepare calls come before show. Which fields are visible is then decided by the
        // page alone.
        dialog.Prepare({{0, true, QStringLiteral("polski")}}, LearnerSettings::Defaults());
        LearnerExtras extras;
        extras.PlaybackSpeed = 70;
        extras.Shadowing = 2;
        extras.Unknown.insert(u"Later"_s, u"1"_s);
        dialog.PrepareExtras(extras);
        dialog.show();
        QVERIFY(dialog.cbLang->isVisible());
        QVERIFY(!dialog.cbSzybkosc->isVisible());
        // btnStrona switches to page 1; a second click, at the end of the test, returns to page 0.
        QTest::mouseClick(dialog.btnStrona, Qt::LeftButton);
        QCOMPARE(dialog.Page(), 1);
        QVERIFY(!dialog.cbLang->isVisible());
        QVERIFY(dialog.cbSzybkosc->isVisible());
        // The speed is shown as a percentage.
        QCOMPARE(dialog.cbSzybkosc->currentText(), u"70 %"_s);
        // An untouched second page gives back exactly the extras it was prepared with, unknown
        // options included.
        QCOMPARE(dialog.ChosenExtras(extras), extras);
        QVERIFY(dialog.chDopasuj->Checked());

        // Index 3 is 55, the slowest speed offered: a stored speed of 5 is raised to it when read.
        dialog.cbSzybkosc->setCurrentIndex(3);
        dialog.ePowtorzenia->setValue(3);
        dialog.cbPauza->setCurrentIndex(2);
        dialog.chAnalizator->click();
        dialog.chDopasuj->click();
        const LearnerExtras chosen = dialog.ChosenExtras(extras);
        QCOMPARE(chosen.PlaybackSpeed, 55);
        QCOMPARE(chosen.LineRepeats, 3);
        QCOMPARE(chosen.RepeatPause, 2);
        // Shadowing has no field changed here, so the prepared 2 passes through, as do the unknown
        // options.
        QCOMPARE(chosen.Shadowing, 2);
        QCOMPARE(chosen.ShowAnalyser, 1);
        // Unticking chDopasuj is what yields StageScaling 1.
        QCOMPARE(chosen.StageScaling, 1);
        QCOMPARE(chosen.Unknown, extras.Unknown);
        QTest::mouseClick(dialog.btnStrona, Qt::LeftButton);
        QVERIFY(dialog.cbLang->isVisible());
    }

    // Tab walks every field of the password prompt and of the profile dialog, round to the
    // first again; disabled fields are passed over.
    void tabWalksEveryField_data()
    {
        // 0 is the password prompt, 1 the profile dialog without a password, and 2 the profile
        // dialog with a password.
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QStringList>("order");
        QTest::addRow("password prompt")
            << 0 << QStringList{u"ePass"_s, u"btnOk"_s, u"btnAnuluj"_s, u"ePass"_s};
        QTest::addRow("profile dialog without password")
            << 1 << QStringList{u"eLogin"_s,   u"chPlec_K"_s, u"chPlec_M"_s, u"chPass"_s,    u"btnLeft"_s,
                                u"btnRight"_s, u"kolor"_s,    u"btnOK"_s,    u"btnCancel"_s, u"eLogin"_s};
        QTest::addRow("profile dialog with password")
            << 2 << QStringList{u"eLogin"_s, u"chPlec_K"_s, u"chPlec_M"_s,  u"chPass"_s,
                                u"eHaslo"_s, u"eHaslo2"_s,  u"btnLeft"_s,   u"btnRight"_s,
                                u"kolor"_s,  u"btnOK"_s,    u"btnCancel"_s, u"eLogin"_s};
    }
    void tabWalksEveryField()
    {
        QFETCH(int, dialog);
        QFETCH(QStringList, order);
        // Owns whichever dialog the row builds, through the common QDialog base.
        std::unique_ptr<QDialog> shown;
        if (dialog == 0) {
            shown = std::make_unique<TfrmInputPass>();
        } else {
            auto *profile = new TfrmNewUser;
            // A name is filled in because OK stays disabled without one, and a disabled OK would
            // be skipped by Tab.
            profile->eLogin->setText(QStringLiteral("Ola"));
            // Ticking protection enables the two password fields, which then join the order.
            profile->chPass->SetChecked(dialog == 2);
            shown.reset(profile);
        }
        shown->show();
        shown->activateWindow();
        // Keyboard focus only moves inside the active window, so the test waits until it is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        QWidget *first = shown->findChild<QWidget *>(order.first());
        // TabFocusReason makes the first field's focus look as if it arrived by keyboard.
        first->setFocus(Qt::TabFocusReason);
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            // Each Tab goes to whichever widget holds the focus at that moment.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, order);
    }

    // A button or box that has the keyboard focus looks different from one that has not.
    void focusIsVisible()
    {
        TfrmInputPass prompt;
        prompt.show();
        prompt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&prompt));
        // Grabs the button before and after it takes focus; the pixels must differ.
        const QImage before = prompt.btnOk->grab().toImage();
        prompt.btnOk->setFocus(Qt::TabFocusReason);
        QVERIFY(prompt.btnOk->hasFocus());
        QVERIFY(prompt.btnOk->grab().toImage() != before);

        TfrmNewUser profile;
        profile.show();
        profile.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&profile));
        // The same check for chPass, a check box in the profile dialog.
        const QImage box = profile.chPass->grab().toImage();
        profile.chPass->setFocus(Qt::TabFocusReason);
        QVERIFY(profile.chPass->grab().toImage() != box);
    }

    // Both password fields mask with the same character.
    void oneMaskCharacter()
    {
        TfrmInputPass prompt;
        TfrmNewUser profile;
        const auto mask = [](QLineEdit *field) {
            // The mask character comes from each field's style hint, so all three fields must give
            // '*'.
            return field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field);
        };
        QCOMPARE(mask(prompt.ePass), int(u'*'));
        QCOMPARE(mask(profile.eHaslo), int(u'*'));
        QCOMPARE(mask(profile.eHaslo2), int(u'*'));
    }

    // Enter saves the settings dialog from its fields.
    void enterSavesTheSettings_data()
    {
        QTest::addColumn<QString>("field");
        // An empty name means the Return key goes to the dialog itself instead of one of its
        // children.
        QTest::addRow("the dialog") << QString();
        QTest::addRow("threshold field") << u"eProgPowtorek"_s;
        QTest::addRow("interface language list") << u"cbLang"_s;
        QTest::addRow("a check box") << u"chArchiwizuj"_s;
    }
    void enterSavesTheSettings()
    {
        QFETCH(QString, field);
        TfrmUstawienia dialog;
        dialog.Prepare({{0, true, QStringLiteral("polski")}}, LearnerSettings::Defaults());
        // A zero-delay timer fires inside exec's event loop, so Return arrives while the dialog is
        // running modally.
        QTimer::singleShot(0, &dialog, [&] {
            QWidget *target = field.isEmpty() ? &dialog : dialog.findChild<QWidget *>(field);
            QTest::keyClick(target, Qt::Key_Return);
        });
        // After two seconds the dialog is rejected, so a Return that does nothing ends the test
        // instead of hanging it.
        QTimer::singleShot(2000, &dialog, [&] { dialog.reject(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    void firstUseNoticeOnce()
    {
        TUser user = Profile(QStringLiteral("Ola"));
        user.Id = 5;
        // The settings file must exist because the cleared notice flag is saved into it.
        QVERIFY(CreateDefaultSettingsFile(users(), 5));
        LearnerSettings settings = LearnerSettings::Defaults();
        // 7 is a notice number: its text is id 7 + 83 = 90. The first call shows the text and
        // returns true; the second finds the flag cleared and shows nothing.
        QVERIFY(ShowFirstUseNotice(7, settings, user));
        QVERIFY(!ShowFirstUseNotice(7, settings, user));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("Zdania: pierwsze użycie"));
        QCOMPARE(messages[0].kind, int(smInformation));
        LearnerSettings stored;
        // Reloading shows that only the sentence flag was cleared in the file; the dialogue notice
        // is still pending.
        LoadSettingsFile(users(), 5, stored, QDate(2026, 12, 10));
        QCOMPARE(stored.SentenceNoticePending, quint8(0));
        QCOMPARE(stored.DialogueNoticePending, quint8(1));
    }
};

QTEST_MAIN(TstLearnerScreens)
#include "tst_learner_screens.moc"
