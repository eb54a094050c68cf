// The multiple-choice screen in its world: opened from the selection list, answered with the
// mouse, checked, shown the right answers, left by the back button, and what the learner's
// statistics file holds afterwards. Then the same road through the sample course.

#include "app/uMain.h"
#include "course/Catalogue.h"
#include "exercises/RegisterExercises.h"
#include "exercises/words/uFrmTest.h"
#include "learner/Struct_Config.h"
#include "learner/Struct_Stat.h"
#include "learner/TUser.h"
#include "learner/uFrmUstawienia.h"
#include "media/uMedia.h"
#include "reference/uFrmPomoc.h"
#include "reference/uSlownik.h"
#include "runtime/uFrmNawigacja.h"
#include "runtime/uFrmWyborCwiczenia.h"
#include "skin/AALabel.h"
#include "skin/ALScrollBar.h"
#include "skin/VelDymek.h"
#include "skin/VelListBox.h"
#include "skin/VelProgress.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using Course::TElement;

namespace {

// The fixed day every world hands the host through SetToday, so the date stored in the statistics
// file and the repeat dates the checks build from it never depend on when the suite runs.
const QDate Today(2026, 12, 10);

// Builds one grupa element by plain concatenation, so header and answer texts must not contain XML
// special characters; every odpowiedz carries id 1, and poprawne lists the right answers by their
// position in the file as these tests read it, e.g. "1,3" marks red and blue out of red, dog,
// blue.
QString Group(const QString &header, const QStringList &answers, const QString &poprawne)
{
    QString xml = u"<grupa id=\"1\"><naglowek>"_s + header + u"</naglowek>"_s;
    for (const QString &a : answers)
        xml += u"<odpowiedz id=\"1\">"_s + a + u"</odpowiedz>"_s;
    return xml + u"<poprawne>"_s + poprawne + u"</poprawne></grupa>"_s;
}

// Wraps groups in a whole exercise: typ_cw 3 matches the quiz node's Kind 3, polecenie id 1
// becomes the caption and id 0 the bubble text, and param1 1 gives single choice while
// multipleAnswers passes 0 and sees SingleChoice() false. The empty multimedia element must stay
// spelled exactly so, since listenButtonsPlayTheRecording swaps that literal text.
QByteArray TestFile(const QString &groups, int param1 = 1)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>3</typ_cw>"
            u"<grupa>1</grupa><poziom>1</poziom><multimedia></multimedia><param1>"_s +
            QString::number(param1) +
            u"</param1></config><body><polecenie id=\"1\">Listen and choose.</polecenie>"
            u"<polecenie id=\"0\">Posłuchaj i wybierz.</polecenie><grupy>"_s +
            groups + u"</grupy></body></cwiczenie>"_s)
        .toUtf8();
}

// Three questions; the right answer of the second is not the file's first.
QByteArray ThreeQuestions()
{
    return TestFile(Group(u"Where does Tom live?"_s, {u"In London"_s, u"In Leeds"_s, u"In York"_s}, u"1"_s) +
                    Group(u"What does he do?"_s, {u"He is a nurse"_s, u"He is a teacher"_s}, u"2"_s) +
                    Group(u"How old is he?"_s, {u"Twenty"_s, u"Thirty"_s}, u"1"_s));
}

// The one dane record of a file and kind in a statistics file.
struct Record
{
    // Stays false when the file cannot be read or has no plik/dane pair for the file and kind; the
    // three texts are then empty.
    bool found = false;
    // Raw element texts; a missing child element yields an empty string rather than a failure.
    QString data, postep, datapowtorka;
};

// Reads the file from disk on every call, so each result shows what the screen has written so far.
// It takes the first dane whose id equals kind inside the first plik named file that has one, and
// returns at once on that match.
Record ReadRecord(const QString &statPath, const QString &file, int kind)
{
    QDomDocument doc;
    Record r;
    if (!Utils::ReadXmlFile(statPath, doc))
        return r;
    for (QDomElement plik = doc.documentElement().firstChildElement(u"plik"_s); !plik.isNull();
         plik = plik.nextSiblingElement(u"plik"_s)) {
        if (plik.attribute(u"nazwa"_s) != file)
            continue;
        for (QDomElement d = plik.firstChildElement(u"dane"_s); !d.isNull();
             d = d.nextSiblingElement(u"dane"_s)) {
            if (d.attribute(u"id"_s).toInt() != kind)
                continue;
            r.found = true;
            r.data = d.firstChildElement(u"data"_s).text();
            r.postep = d.firstChildElement(u"postep"_s).text();
            r.datapowtorka = d.firstChildElement(u"datapowtorka"_s).text();
            return r;
        }
    }
    return r;
}

// Returns the first visible multiple-choice screen among the top-level widgets, or null; the back
// checks wait with QTRY_VERIFY until this turns null, whether the screen was hidden or deleted.
TfrmTest *OpenScreen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *screen = qobject_cast<TfrmTest *>(w); screen && screen->isVisible())
            return screen;
    }
    return nullptr;
}

} // namespace

// Each test builds a fresh world through makeWorld or its own setup, and cleanup tears it down, so
// no widget, catalogue or global pointer survives from one test to the next.
class FrmTestTest : public QObject
{
    Q_OBJECT

private:
    // Owns the temporary program folder; assigning a new one in makeWorld removes the previous
    // test's folder.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TfrmNawigacja> host;
    std::unique_ptr<TfrmWyborCwiczenia> selection;
    // The host keeps pointers to learner and settings from SetLearner, so both live as fixture
    // members for as long as the host does.
    TUser learner;
    LearnerSettings settings;
    // Filled by the error and message hooks installed in initTestCase and emptied in cleanup;
    // tests compare them to check which messages a step raised.
    QStringList errors;
    QStringList notices;
    // Non-owning pointer into the host's catalogue, valid only until cleanup resets the host.
    TElement *quizNode = nullptr;

    QString usersFolder() const { return dir->path() + u"/Users"_s; }
    // Depends on learner.Id, so it must be called after the id is set for the current world.
    QString statPath() const { return Learner::StatisticsPath(usersFolder(), learner.Id); }
    void writeDane(const QString &name, const QByteArray &bytes)
    {
        // Writes the exercise under Dane, where the catalogue node's FileName is looked up.
        QFile f(dir->path() + u"/Dane/"_s + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A program folder, the host with a one-exercise catalogue and the selection screen.
    void makeWorld(const QByteArray &quiz)
    {
        // A fresh folder with only the subfolders the screen and its media need; the quiz file
        // alone goes into Dane.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        for (const char *sub : {"Users", "Dane", "Gfx/Test_gfx", "Gfx/Background_roz", "Media/Teksty"})
            QVERIFY(QDir(dir->path()).mkpath(QString::fromLatin1(sub)));
        // Program folder and media root both point at the temporary folder, so exercise files
        // resolve under Dane and recordings under Media/Teksty.
        Utils::SetProgramFolder(dir->path());
        Utils::SetMediaRoot(dir->path());
        learner.Id = 1;
        learner.Name = u"Ola"_s;
        learner.Gender = u"K"_s;
        learner.Figure = 11;
        settings = LearnerSettings::Defaults();
        // The screen writes scores into this statistics file and the first-use notice state into
        // the settings file, so both must exist before a screen opens.
        QVERIFY(Learner::CreateEmptyStatisticsFile(usersFolder(), learner.Id));
        QVERIFY(Learner::CreateDefaultSettingsFile(usersFolder(), learner.Id));
        writeDane(u"quiz.xml"_s, quiz);

        // Built with false, and the catalogue is then filled by hand; sampleCourseEndToEnd passes
        // true and finds its nodes in the catalogue without adding any.
        host = std::make_unique<TfrmNawigacja>(nullptr, false);
        frmNawigacja = host.get();
        host->SetLearner(&learner, &settings);
        host->SetToday(Today);
        // Without the registered openers a click on the row would open no screen; cleanup
        // unregisters them again.
        RegisterExerciseOpeners(ExerciseOpeners(), *host);
        TElement *group = host->Catalogue().AddNode(nullptr);
        group->Id = 11;
        group->Group = 1;
        group->Title = u"Unit one"_s;
        // The exercise node sits under the group node, so ExpandAll is what puts its row on the
        // list.
        quizNode = host->Catalogue().AddNode(group);
        quizNode->Group = 1;
        // Kind 3 is also the dane id ReadRecord looks for, and FileName the plik name.
        quizNode->Kind = 3;
        quizNode->NodeType = Course::NodeType::Exercise;
        quizNode->FileName = u"quiz.xml"_s;
        quizNode->Title = u"Tom's day"_s;
        quizNode->Level = 1;
        // Called once every node is in place and before the selection screen is built from the
        // catalogue.
        host->RenumberCatalogue();

        selection = std::make_unique<TfrmWyborCwiczenia>(host.get());
        frmWyborCwiczenia = selection.get();
        selection->SetSelectionMode(TfrmWyborCwiczenia::CatalogueMode);
        selection->ExpandAll();
        // Shown so checkScoresRecordsAndShowsRightAnswers can see the list hide when the screen
        // opens and return after back.
        selection->show();
    }

    // Clicks the quiz's row on the selection list and returns the screen it opened.
    TfrmTest *openFromList()
    {
        TVelListBox *list = selection->ExerciseList();
        for (int row = 0; row < list->Count(); ++row) {
            if (selection->NodeOfRow(list, row) == quizNode) {
                // Clicks 150 px in and 12 px below the row's top, so row 2 lands at 2 * RowHeight
                // + 12, inside that row. OpenScreen runs right after the click, so the screen must
                // open before the click returns.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  QPoint(150, row * TfrmWyborCwiczenia::RowHeight + 12));
                return OpenScreen();
            }
        }
        // Null when the quiz node has no row on the list.
        return nullptr;
    }

    // The painted answer sheet; answer clicks and word look-ups are aimed at this child, and
    // grab() on it forces the paint that refreshes positions after scrolling.
    static QWidget *obszar(TfrmTest *screen) { return screen->findChild<QWidget *>(u"Obszar"_s); }
    static TVelResButton *button(TfrmTest *screen, const QString &name)
    {
        return screen->findChild<TVelResButton *>(name);
    }
    static TVelProgress *panel(TfrmTest *screen)
    {
        return screen->findChild<TVelProgress *>(u"Panel_Wynik"_s);
    }

    // Clicks the answer of group g that is right (or the first wrong one) with the mouse.
    static void answer(TfrmTest *screen, int g, bool right)
    {
        // Takes the first answer whose Correct equals right, so passing false clicks the first
        // wrong answer in the screen's order, not the file's.
        const QList<TGrupaItem> &items = screen->Groups().at(g).Items;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].Correct == right) {
                QTest::mouseClick(obszar(screen), Qt::LeftButton, {}, screen->AnswerRect(g, i).center());
                return;
            }
        }
        // Reached when the group has no answer of the wanted kind, such as no wrong answer at all.
        QFAIL("no such answer");
    }
    // Answers group g by its header text.
    static int groupOf(TfrmTest *screen, const QString &header)
    {
        // Groups are looked up by header instead of assuming the screen keeps the file's order; -1
        // means no such header.
        for (int g = 0; g < screen->Groups().size(); ++g) {
            if (screen->Groups()[g].Header == header)
                return g;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        // Keeps QStandardPaths away from the real user folders while the suite runs.
        QStandardPaths::setTestModeEnabled(true);
        InstallSkinFonts();
        // The skin comes from the program folder named by AUDIVOX_TEST_PROGRAM_DIR; with a null
        // handle the tests run on without a skin.
        const SkinRecord skin =
            LoadSkinLibrary(qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR") + u'/' + SkinBundleFileName());
        if (skin.Handle)
            SetCurrentSkin(skin);
        // Collects error texts in place of showing them, so tests can compare the exact messages.
        Utils::SetSystemErrorHandler([this](const QString &, const QString &text) { errors << text; });
        // Collects each skinned message and answers 1 in place of the dialog.
        SetSkinnedMessageHook([this](const QString &message, const QString &, int) {
            notices << message;
            return 1;
        });
    }

    void cleanup()
    {
        // Runs after every test: screens and help windows still open are deleted here, since they
        // are top-level widgets that no fixture member owns.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfrmTest *>(w) || qobject_cast<TfrmPomoc *>(w))
                delete w;
        }
        UnregisterExerciseOpeners();
        // The selection screen was built from the host, so it is released first, and each global
        // is cleared so none points at a freed widget.
        selection.reset();
        frmWyborCwiczenia = nullptr;
        host.reset();
        frmNawigacja = nullptr;
        errors.clear();
        notices.clear();
    }

    void checkScoresRecordsAndShowsRightAnswers()
    {
        makeWorld(ThreeQuestions());
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        QVERIFY(!selection->isVisible());
        QCOMPARE(screen->Groups().size(), 3);
        QVERIFY(errors.isEmpty());

        // Two right (one of them the file's second answer), one wrong: 67.
        answer(screen, groupOf(screen, u"Where does Tom live?"_s), true);
        answer(screen, groupOf(screen, u"What does he do?"_s), true);
        const int wrongGroup = groupOf(screen, u"How old is he?"_s);
        answer(screen, wrongGroup, false);

        // The box of the right answer in the group answered wrong, captured before checking so the
        // right-answers view can be compared with it pixel by pixel.
        const QRect rightBox = [&] {
            const QList<TGrupaItem> &items = screen->Groups()[wrongGroup].Items;
            for (int i = 0; i < items.size(); ++i)
                if (items[i].Correct)
                    return screen->AnswerRect(wrongGroup, i);
            return QRect();
        }();
        // Only the 23 by 23 corner at the box's top-left is compared, so a change there means the
        // box was drawn differently.
        const QRect boxArea(rightBox.left(), rightBox.top(), 23, 23);
        const QImage before = obszar(screen)->grab().toImage().copy(boxArea);

        QTest::mouseClick(button(screen, u"btnSpr"_s), Qt::LeftButton);
        QVERIFY(screen->Scored());
        QVERIFY(panel(screen)->isVisibleTo(screen));
        QCOMPARE(panel(screen)->Wynik(), 67);
        QVERIFY(button(screen, u"btnPopraw"_s)->isVisibleTo(screen));
        // After scoring the check button's Tag is 1; againReshufflesAndRecordsTheNewScore shows
        // that a click in this state starts the sheet again and resets the Tag to 0.
        QCOMPARE(button(screen, u"btnSpr"_s)->Tag(), 1);

        Record r = ReadRecord(statPath(), u"quiz.xml"_s, 3);
        QVERIFY(r.found);
        QCOMPARE(r.postep, u"67"_s);
        // The stored date is the host's fixed day, written day, month and year with dashes.
        QCOMPARE(r.data, u"10-12-2026"_s);
        // The repeat date is three days after the fixed day, followed by =1.
        QCOMPARE(r.datapowtorka, Learner::RepeatDateText(Today.addDays(3)) + u"=1"_s);

        // Marking is over once the sheet is scored.
        const QList<TGrupa> scored = screen->Groups();
        // A click after scoring must change no Selected flag, which the snapshot taken just before
        // proves item by item.
        answer(screen, wrongGroup, true);
        QCOMPARE(screen->Groups()[wrongGroup].Items.size(), scored[wrongGroup].Items.size());
        for (int i = 0; i < scored[wrongGroup].Items.size(); ++i)
            QCOMPARE(screen->Groups()[wrongGroup].Items[i].Selected, scored[wrongGroup].Items[i].Selected);

        // The right-answers view marks the right box the learner left empty.
        QTest::mouseClick(button(screen, u"btnPopraw"_s), Qt::LeftButton);
        QVERIFY(screen->ShowsRightAnswers());
        QVERIFY(!panel(screen)->isVisibleTo(screen));
        QVERIFY(!button(screen, u"btnPopraw"_s)->isVisibleTo(screen));
        // The right box the learner left empty now looks different from before.
        QVERIFY(obszar(screen)->grab().toImage().copy(boxArea) != before);

        // Back: the selection list again, and the score is not recorded a second time (a
        // second 67 above the threshold would have retired the repetition).
        QTest::mouseClick(button(screen, u"btn_nawigacja_wroc"_s), Qt::LeftButton);
        // Waits until the screen is gone, since back may close it after the click returns.
        QTRY_VERIFY(!OpenScreen());
        QVERIFY(selection->isVisible());
        // Read again from disk after leaving: postep and repeat date are the same as after
        // checking.
        r = ReadRecord(statPath(), u"quiz.xml"_s, 3);
        QCOMPARE(r.postep, u"67"_s);
        QCOMPARE(r.datapowtorka, Learner::RepeatDateText(Today.addDays(3)) + u"=1"_s);
    }

    void againReshufflesAndRecordsTheNewScore()
    {
        makeWorld(ThreeQuestions());
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        // Only group 0 is answered, wrongly, and the rest stay empty, so the score is 0.
        answer(screen, 0, false);
        QTest::mouseClick(button(screen, u"btnSpr"_s), Qt::LeftButton);
        QCOMPARE(panel(screen)->Wynik(), 0);

        // With Tag 1 the same button starts again instead of scoring.
        QTest::mouseClick(button(screen, u"btnSpr"_s), Qt::LeftButton); // again
        QVERIFY(!screen->Scored());
        QVERIFY(!panel(screen)->isVisibleTo(screen));
        QCOMPARE(panel(screen)->Tag(), 0);
        QCOMPARE(button(screen, u"btnSpr"_s)->Tag(), 0);
        // Starting again clears every mark in every group.
        for (const TGrupa &g : screen->Groups())
            for (const TGrupaItem &item : g.Items)
                QVERIFY(!item.Selected);

        for (int g = 0; g < 3; ++g)
            answer(screen, g, true);
        QTest::mouseClick(button(screen, u"btnSpr"_s), Qt::LeftButton);
        QCOMPARE(panel(screen)->Wynik(), 100);
        // At 100 there is nothing to correct, so the right-answers button stays hidden.
        QVERIFY(!button(screen, u"btnPopraw"_s)->isVisibleTo(screen));
        // The second result is stored: 100 above the threshold ends the repetitions.
        Record r = ReadRecord(statPath(), u"quiz.xml"_s, 3);
        QCOMPARE(r.postep, u"100"_s);
        // The new score replaces the 0, and 100 after an earlier score stores 0=1 instead of a
        // repeat date.
        QCOMPARE(r.datapowtorka, u"0=1"_s);

        QTest::keyClick(screen, Qt::Key_Escape); // Escape is the back button
        QTRY_VERIFY(!OpenScreen());
        // Leaving by Escape writes nothing further.
        QCOMPARE(ReadRecord(statPath(), u"quiz.xml"_s, 3).datapowtorka, u"0=1"_s);
    }

    void faultyFiles()
    {
        // The quiz file is cut-off XML, so loading it fails.
        makeWorld("<cwiczenie><config>");
        // A missing file opens nothing.
        QVERIFY(!OpenExerciseScreen<TfrmTest>(dir->path() + u"/Dane/none.xml"_s, QString(), *host));
        QCOMPARE(errors, QStringList{u"Brak pliku ćwiczenia! (3)"_s});

        // A broken file: the message, then an empty sheet that scores nothing.
        errors.clear();
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        // The broken file still opens a screen, after an error naming the file.
        QCOMPARE(errors, QStringList{u"Błąd podczas wczytywania pliku ćwiczenia! (quiz.xml)"_s});
        QVERIFY(screen->Groups().isEmpty());
        QVERIFY(button(screen, u"btn_nawigacja_wroc"_s));
        // A byte copy of the statistics file before checking, so the last compare proves the empty
        // sheet wrote nothing.
        const QByteArray statistics = [&] {
            QFile f(statPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QTest::mouseClick(button(screen, u"btnSpr"_s), Qt::LeftButton);
        // Checking an empty sheet shows no result panel.
        QVERIFY(!panel(screen)->isVisibleTo(screen));
        QTest::mouseClick(button(screen, u"btn_nawigacja_wroc"_s), Qt::LeftButton);
        QTRY_VERIFY(!OpenScreen());
        QFile f(statPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), statistics);
    }

    void multipleAnswers()
    {
        // param1 0 makes both groups multiple-answer; colours are the first and third answers,
        // animals only the first.
        makeWorld(TestFile(Group(u"Which are colours?"_s, {u"red"_s, u"dog"_s, u"blue"_s}, u"1,3"_s) +
                               Group(u"Which are animals?"_s, {u"cat"_s, u"sky"_s}, u"1"_s),
                           0));
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        QVERIFY(!screen->SingleChoice());
        const int colours = groupOf(screen, u"Which are colours?"_s);
        const QList<TGrupaItem> &items = screen->Groups()[colours].Items;
        // Every answer of the colours group gets marked, the wrong one included.
        for (int i = 0; i < items.size(); ++i) {
            QTest::mouseClick(obszar(screen), Qt::LeftButton, {}, screen->AnswerRect(colours, i).center());
        }
        // All three marked: clicking "dog" again unmarks it, both colours stay.
        for (int i = 0; i < items.size(); ++i)
            if (!screen->Groups()[colours].Items[i].Correct)
                QTest::mouseClick(obszar(screen), Qt::LeftButton, {},
                                  screen->AnswerRect(colours, i).center());
        QTest::mouseClick(button(screen, u"btnSpr"_s), Qt::LeftButton);
        // Colours fully right and animals left empty: one of two groups, 50.
        QCOMPARE(panel(screen)->Wynik(), 50); // the animals group was left empty
    }

    void instructionBubbleNoticeAndLookUp()
    {
        makeWorld(ThreeQuestions());
        // The notice belongs to the learner the main menu holds.
        TfrmMain menu;
        frmMain = &menu;
        menu.LoggedInUser = learner;
        menu.Settings = settings;
        // The host now points at the menu's copies, so the notice flag is read from and cleared in
        // the menu's settings.
        host->SetLearner(&menu.LoggedInUser, &menu.Settings);
        host->SetFirstUseNoticeHandler(
            [&menu](int notice, int text) { ShowFirstUseNotice(menu.Session(), notice, text); });
        // Constructing the menu can report a missing skin bundle, which would spoil the later
        // error checks.
        errors.clear(); // the menu's word about a missing skin bundle, when there is none
        TfrmSlownik dictionary;
        frmSlownik = &dictionary;
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        auto *polecenie = screen->findChild<TAALabel *>(u"Polecenie"_s);
        auto *bubble = screen->findChild<TVelDymek *>(u"IMG_Dymek"_s);
        QVERIFY(polecenie->isVisibleTo(screen));
        QCOMPARE(polecenie->Caption(), u"Listen and choose."_s);
        // The caption starts at x 100 because no listen button stands before it when there is no
        // recording.
        QCOMPARE(polecenie->x(), 100); // no recording: no listen button before it

        // A right click on the caption toggles the bubble with the id 0 instruction; a second
        // right click hides it, and a left click never shows it.
        QTest::mouseClick(polecenie, Qt::RightButton, {}, QPoint(20, 10));
        QVERIFY(bubble->isVisibleTo(screen));
        QCOMPARE(bubble->Text(), u"Posłuchaj i wybierz."_s);
        QTest::mouseClick(polecenie, Qt::RightButton, {}, QPoint(20, 10));
        QVERIFY(!bubble->isVisibleTo(screen));
        QTest::mouseClick(polecenie, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(!bubble->isVisibleTo(screen));

        // The first-use notice comes once, 700 ms after opening, and is saved as shown.
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.first(), Utils::GetInterfaceText(92));
        QCOMPARE(menu.Settings.WordNoticePending, quint8(0));
        LearnerSettings saved;
        // Loaded from disk to prove the cleared flag was saved, not only changed in memory.
        Learner::LoadSettingsFile(usersFolder(), learner.Id, saved, Today);
        QCOMPARE(saved.WordNoticePending, quint8(0));
        // A second screen opened directly and given 900 ms, more than the 700 ms delay, still adds
        // no notice.
        TfrmTest *again = OpenExerciseScreen<TfrmTest>(dir->path() + u"/Dane/quiz.xml"_s, QString(), *host);
        QTest::qWait(900);
        QCOMPARE(notices.size(), 1); // once per learner
        delete again;

        // A right-button press on a drawn word looks it up in the dictionary.
        obszar(screen)->grab(); // a paint fills the word-position list
        const TSlowko word = screen->WordPositions().Items().first();
        // A right click on the first drawn word must show the dictionary.
        QTest::mouseClick(obszar(screen), Qt::RightButton, {}, word.Rect.center());
        QVERIFY(dictionary.isVisible());
        // The screen is deleted while frmMain still points at the live menu, and the globals are
        // cleared before the local menu and dictionary go out of scope.
        frmSlownik = nullptr;
        delete screen;
        frmMain = nullptr;
    }

    // F1 opens this screen's own help page, the one on listening exercises.
    void f1OpensTheScreensHelp()
    {
        makeWorld(ThreeQuestions());
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        QTest::keyClick(screen, Qt::Key_F1);
        // Keeps the last help window found among the top-level widgets.
        TfrmPomoc *help = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<TfrmPomoc *>(w))
                help = found;
        QVERIFY(help);
        // The page is compared case-insensitively by its ending, and the real page goes into the
        // failure message.
        QVERIFY2(help->CurrentPage().endsWith(u"h_film.html"_s, Qt::CaseInsensitive),
                 qPrintable(help->CurrentPage()));
        delete screen;
    }

    // Both listen buttons play the exercise's recording from Media\Teksty through the media
    // window, which shows itself.
    void listenButtonsPlayTheRecording()
    {
        QByteArray quiz = ThreeQuestions();
        // The exercise names tom.wav while only tom.mp3 is written, and the checks below expect
        // the .mp3 to be played.
        quiz.replace("<multimedia></multimedia>", "<multimedia>tom.wav</multimedia>");
        makeWorld(quiz);
        QFile recording(dir->path() + u"/Media/Teksty/tom.mp3"_s);
        QVERIFY(recording.open(QIODevice::WriteOnly));
        // Only the file's existence matters here, so three bytes are enough.
        recording.write("ID3");
        recording.close();
        TfrmMedia media;
        frmMedia = &media;
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        for (const QString &name : {u"btnMedia"_s, u"btnMedia2"_s}) {
            auto *listen = screen->findChild<TVelResButton *>(name);
            QVERIFY(listen);
            QVERIFY2(listen->isVisibleTo(screen), qPrintable(name));
            // Hidden before each click so a visible window proves that this button showed it.
            media.hide();
            QTest::mouseClick(listen, Qt::LeftButton, {}, QPoint(10, 10));
            QVERIFY(media.isVisible());
            QVERIFY2(media.CurrentFile().endsWith(u"Media/Teksty/tom.mp3"_s),
                     qPrintable(media.CurrentFile()));
        }
        // Ctrl+W is the listen button's key; the speed control stands beside it.
        media.CloseMedia();
        QTest::keyClick(screen, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(media.isVisible());
        QVERIFY(screen->findChild<QWidget *>(u"btnTempo"_s)->isVisibleTo(screen));
        delete screen;
        frmMedia = nullptr;
    }

    // Without a recording the listen button and its speed control are hidden, and Ctrl+W
    // never presses the hidden button.
    void listenKeyNeverReachesAHiddenButton()
    {
        makeWorld(ThreeQuestions());
        TfrmMedia media;
        frmMedia = &media;
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        QVERIFY(!screen->findChild<QWidget *>(u"btnMedia"_s)->isVisibleTo(screen));
        QVERIFY(!screen->findChild<QWidget *>(u"btnTempo"_s)->isVisibleTo(screen));
        QTest::keyClick(screen, Qt::Key_W, Qt::ControlModifier);
        // An empty current file proves that Ctrl+W played nothing while the button was hidden.
        QVERIFY(media.CurrentFile().isEmpty());
        QVERIFY(errors.isEmpty());
        delete screen;
        frmMedia = nullptr;
    }

    void longSheetScrolls()
    {
        QString groups;
        // Twelve groups of three answers make the sheet taller than its area, which brings up the
        // scroll bar.
        for (int i = 1; i <= 12; ++i)
            groups +=
                Group(u"Question %1 about the recording?"_s.arg(i), {u"yes"_s, u"no"_s, u"maybe"_s}, u"1"_s);
        makeWorld(TestFile(groups));
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        auto *bar = screen->findChild<TALScrollBar *>(u"ScrollBar"_s);
        QVERIFY(bar->isVisibleTo(screen));
        QCOMPARE(bar->Max(), TestModel::ScrollMaximum(screen->ContentHeight(), 520));
        const QRect first = screen->AnswerRect(0, 0);
        // Position 5 gives an offset of 50, so one step scrolls 10 pixels; the answer rectangles
        // move up by the same 50 after the repaint.
        bar->SetPosition(5);
        QCOMPARE(screen->ScrollOffset(), 50);
        obszar(screen)->grab();
        QCOMPARE(screen->AnswerRect(0, 0), first.translated(0, -50));
        // A click lands on the row now under the pointer.
        const int last = int(screen->Groups().size()) - 1;
        // Scrolled to the end, the last group's third answer is clicked where it is now drawn.
        bar->SetPosition(bar->Max());
        obszar(screen)->grab(); // the sheet as the learner now sees it
        QTest::mouseClick(obszar(screen), Qt::LeftButton, {}, screen->AnswerRect(last, 2).center());
        QVERIFY(screen->Groups()[last].Items[2].Selected);
    }

    // The sample course's first test, from the scan of the program folder to a stored score.
    void sampleCourseEndToEnd()
    {
        const QString program = qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR");
        // Skipped unless the assembled program folder holds the course definitions.
        if (!QFileInfo::exists(program + u"/Config/definitions.xml"_s))
            QSKIP("the program folder is not assembled");
        dir = std::make_unique<QTemporaryDir>();
        // Copies only the files directly in each folder, without recursing, which is why
        // Dane/Paczki is listed on its own.
        const auto copyTree = [](const QString &from, const QString &to, const QStringList &filters) {
            QDir().mkpath(to);
            for (const QFileInfo &fi : QDir(from).entryInfoList(filters, QDir::Files))
                QFile::copy(fi.filePath(), to + u'/' + fi.fileName());
        };
        for (const QString &sub : {u"Config"_s, u"Dane"_s, u"Dane/Paczki"_s, u"Gfx/Test_gfx"_s,
                                   u"Gfx/Background_roz"_s, u"Media/Teksty"_s})
            copyTree(program + u'/' + sub, dir->path() + u'/' + sub, {u"*"_s});
        QDir(dir->path()).mkpath(u"Users"_s);
        Utils::SetProgramFolder(dir->path());
        Utils::SetMediaRoot(dir->path());
        learner.Id = 1;
        settings = LearnerSettings::Defaults();
        QVERIFY(Learner::CreateEmptyStatisticsFile(usersFolder(), learner.Id));
        QVERIFY(Learner::CreateDefaultSettingsFile(usersFolder(), learner.Id));

        // Built with true; the catalogue the loop below searches is filled without any node added
        // here.
        host = std::make_unique<TfrmNawigacja>(nullptr, true);
        frmNawigacja = host.get();
        host->SetLearner(&learner, &settings);
        host->SetToday(Today);
        RegisterExerciseOpeners(ExerciseOpeners(), *host);
        selection = std::make_unique<TfrmWyborCwiczenia>(host.get());
        frmWyborCwiczenia = selection.get();
        selection->ExpandAll();
        selection->show();

        quizNode = nullptr;
        // The first multiple-choice exercise node in catalogue order is the one tested.
        for (TElement *node : host->CatalogueList()) {
            if (node->Kind == 3 && node->NodeType == Course::NodeType::Exercise) {
                quizNode = node;
                break;
            }
        }
        QVERIFY2(quizNode, "the sample course has a multiple-choice test");
        TfrmTest *screen = openFromList();
        QVERIFY(screen);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY(!screen->Groups().isEmpty());
        QVERIFY(!screen->MediaFile().isEmpty());
        QVERIFY(button(screen, u"btnMedia"_s)->isVisibleTo(screen)); // its recording exists
        for (int g = 0; g < screen->Groups().size(); ++g) {
            // Resets the scroll so AnswerRect gives the row's unscrolled position.
            screen->ScrollTo(0);
            const QRect row = [&] {
                for (int i = 0; i < screen->Groups()[g].Items.size(); ++i)
                    if (screen->Groups()[g].Items[i].Correct)
                        return screen->AnswerRect(g, i);
                return QRect();
            }();
            // Scroll the row into view before clicking it.
            screen->ScrollTo(std::max(0, row.top() - 200) / 10);
            // Repaints so the click is mapped with the new offset.
            obszar(screen)->grab();
            answer(screen, g, true);
            // SingleChoice applies to the whole sheet, so every group then gets its remaining
            // right answers too.
            if (!screen->SingleChoice()) {
                // every right answer of a multiple-answer group
                const QList<TGrupaItem> &items = screen->Groups()[g].Items;
                for (int i = 0; i < items.size(); ++i)
                    if (items[i].Correct && !items[i].Selected)
                        QTest::mouseClick(obszar(screen), Qt::LeftButton, {},
                                          screen->AnswerRect(g, i).center());
            }
        }
        QTest::mouseClick(button(screen, u"btnSpr"_s), Qt::LeftButton);
        QCOMPARE(panel(screen)->Wynik(), 100);
        QTest::mouseClick(button(screen, u"btn_nawigacja_wroc"_s), Qt::LeftButton);
        QTRY_VERIFY(!OpenScreen());
        const Record r = ReadRecord(statPath(), quizNode->FileName, 3);
        QCOMPARE(r.postep, u"100"_s);
        // A first score of 100 still sets a repeat three days later with =1, while in
        // againReshufflesAndRecordsTheNewScore a 100 after an earlier score stored 0=1.
        QCOMPARE(r.datapowtorka, Learner::RepeatDateText(Today.addDays(3)) + u"=1"_s);
    }
};

// Creates the application object and runs the private slots in declaration order, with cleanup
// after each test.
QTEST_MAIN(FrmTestTest)
#include "tst_frmtest.moc"
