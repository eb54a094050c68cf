// The exercise host: navigation state, the navigation bar it gives a screen, the numbered
// package buttons and the hand-off to the next item, back, and result recording.

#include "RuntimeFixture.h"

#include "learner/LearnerExtras.h"
#include "learner/Struct_Config.h"
#include "learner/TUser.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;
using Course::TElement;

// Each test gets a fresh program folder, host and selection screen from init, and a catalogue of
// one group holding a loose exercise and three packages, plus one more exercise directly under the
// root. The host and selection screen are also published through the globals frmNawigacja and
// frmWyborCwiczenia, so code that reaches them that way finds this test's objects.
class TestNavigation : public QObject
{
    Q_OBJECT

private:
    // Made first in init and reset last in cleanup, so the host and screens are gone before the
    // folder they use.
    std::unique_ptr<ProgramFolderFixture> folder;
    std::unique_ptr<TfrmNawigacja> host;
    std::unique_ptr<TfrmWyborCwiczenia> selection;
    TUser learner;
    LearnerSettings settings = LearnerSettings::Defaults();
    // Records each opener call with its kind and path, and the last screen opened. It is reset in
    // init so that calls from an earlier test do not count.
    OpenLog log;
    // The unit that holds loose and the three packages.
    TElement *group = nullptr;
    TElement *loose = nullptr;          // an exercise directly in the group
    TElement *dialogues = nullptr;      // kind 102, five items
    TElement *sentences = nullptr;      // kind 103, three items
    TElement *files = nullptr;          // kind 101, two items
    TElement *undefinedGroup = nullptr; // an exercise under the root

    // Collects btn_nawigacja_1, btn_nawigacja_2 and so on, in order, up to the first number with
    // no such child. The result holds only the unbroken run from 1, and a screen without button 1
    // gives an empty list.
    QList<TVelResButton *> numberedButtons(QWidget *screen)
    {
        QList<TVelResButton *> found;
        // The declaration in the condition ends the loop as soon as findChild returns null.
        for (int n = 1;
             auto *button = screen->findChild<TVelResButton *>(u"btn_nawigacja_"_s + QString::number(n)); ++n)
            found.append(button);
        return found;
    }

private slots:
    // The catalogue is built and RenumberCatalogue called before the selection screen is
    // constructed, so the screen is made from a numbered catalogue.
    void init()
    {
        folder = std::make_unique<ProgramFolderFixture>();
        host = std::make_unique<TfrmNawigacja>(nullptr, false);
        frmNawigacja = host.get();
        learner.Id = 1;
        host->SetLearner(&learner, &settings);
        CourseBuilder build(host->Catalogue());
        group = build.Group(1, u"Unit one"_s);
        loose = build.Exercise(group, 3, u"test.xml"_s, u"A test"_s);
        // The items come in the order 11, 12, 14, 18, 26, so position 3 is kind 14.
        dialogues = build.Package(group, 102, u"dial.xml"_s, u"Dialogues"_s, {11, 12, 14, 18, 26});
        sentences = build.Package(group, 103, u"sent.xml"_s, u"Sentences"_s, {21, 22, 24});
        files = build.Package(group, 101, u"pack.xml"_s, u"Files"_s, {3, 4});
        // A null parent puts this exercise directly under the root, outside any group.
        undefinedGroup = build.Exercise(nullptr, 3, u"stray.xml"_s, u"Stray"_s);
        host->RenumberCatalogue();
        selection = std::make_unique<TfrmWyborCwiczenia>(host.get());
        frmWyborCwiczenia = selection.get();
        log = OpenLog();
    }
    // Exercise screens are closed while the host still exists. The selection screen, made with the
    // host, is reset before it, and the folder goes last.
    void cleanup()
    {
        CloseExerciseScreens();
        selection.reset();
        host.reset();
        folder.reset();
    }

    // A screen's change of the learner's further options reaches the main menu's copy and is
    // saved once; the same options again save nothing.
    void extrasChangedFromAScreenAreSaved()
    {
        LearnerExtras held;
        int saves = 0;
        // The callback counts how many times the host asks for the options to be saved.
        host->SetLearnerExtras(&held, [&] { ++saves; });
        LearnerExtras slower = host->Extras();
        slower.PlaybackSpeed = 70;
        // The changed value is copied into held and saved once.
        host->SetExtras(slower);
        QCOMPARE(held.PlaybackSpeed, 70);
        QCOMPARE(saves, 1);
        // The same options a second time leave the count at 1, so only a change is saved.
        host->SetExtras(slower);
        QCOMPARE(saves, 1);
        // With no held copy, the host reports the defaults again, whose PlaybackSpeed is 100.
        host->SetLearnerExtras(nullptr, {});
        QCOMPARE(host->Extras().PlaybackSpeed, 100);
    }

    // Positions are one-based: Children.at(2), the third item, reports position 3. An exercise
    // outside a package reports no package and position 1.
    void setCurrentFindsThePackage()
    {
        host->SetCurrent(dialogues->Children.at(2));
        QCOMPARE(host->CurrentPackage(), dialogues);
        QCOMPARE(host->CurrentPosition(), 3);

        host->SetCurrent(loose);
        QCOMPARE(host->CurrentPackage(), nullptr);
        QCOMPARE(host->CurrentPosition(), 1);

        // Under the root there is nothing to step through.
        host->SetCurrent(undefinedGroup);
        QCOMPARE(host->CurrentPackage(), nullptr);
    }

    // SelectSibling takes a one-based position within the current package, so 5 selects
    // Children.at(4). Each of 0, 6 and -1 lies outside 1 to 5 and leaves the position at 5.
    // Outside a package there is nothing to move to, so the node stays loose.
    void selectSiblingStaysInsideThePackage()
    {
        host->SetCurrent(dialogues->Children.at(0));
        host->SelectSibling(5);
        QCOMPARE(host->CurrentNode(), dialogues->Children.at(4));
        QCOMPARE(host->CurrentPosition(), 5);
        for (int n : {0, 6, -1}) {
            host->SelectSibling(n);
            QCOMPARE(host->CurrentPosition(), 5);
        }
        host->SetCurrent(loose);
        host->SelectSibling(1);
        QCOMPARE(host->CurrentNode(), loose);
    }

    // Each row gives the package by index into the array built in numberedButtons, the current
    // position, the expected button count, and the first button's left edge and top.
    void numberedButtons_data()
    {
        QTest::addColumn<int>("package"); // 0 dialogues, 1 sentences, 2 files
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstLeft");
        QTest::addColumn<int>("top");
        QTest::addRow("variant 2, five items") << 0 << 2 << 5 << 415 << 87;
        QTest::addRow("variant 3, three items") << 1 << 1 << 3 << 552 << 81;
        // 769 - 59 * 2 = 651 would put button 2 under the result panel at 744: the strip moves left.
        QTest::addRow("variant 1, two items") << 2 << 2 << 2 << 624 << 80;
    }
    // Registering a screen for a package item lays out one button per item. Each button is checked
    // for its geometry, a caption and tag equal to its number, its enabled state and its clearance
    // of the result panel.
    void numberedButtons()
    {
        QFETCH(int, package);
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(int, firstLeft);
        QFETCH(int, top);
        TElement *packages[] = {dialogues, sentences, files};
        // position is one-based, hence the index position - 1.
        host->SetCurrent(packages[package]->Children.at(position - 1));
        TFakeScreen screen;
        host->RegisterExerciseScreen(&screen, TfrmNawigacja::ExerciseButtons);
        const QList<TVelResButton *> buttons = numberedButtons(&screen);
        QCOMPARE(buttons.size(), count);
        for (int n = 1; n <= count; ++n) {
            TVelResButton *button = buttons.at(n - 1);
            // Buttons are 59 wide and step by 55, so neighbours overlap by 4 pixels. For three
            // items starting at 552, the left edges are 552, 607 and 662.
            QCOMPARE(button->geometry(), QRect(firstLeft + 55 * (n - 1), top, 59, 42));
            QCOMPARE(button->Caption(), QString::number(n));
            QCOMPARE(button->Tag(), n);
            // Only the button of the current item is disabled, so it cannot reopen what is already
            // shown.
            QCOMPARE(button->isEnabled(), n != position);
            QVERIFY(!button->geometry().intersects(screen.ResultPanel()->geometry()));
        }
    }

    // Each row names a button set and the suffixes after btn_nawigacja_ that must and must not
    // exist. The suffix "1" is the first numbered button.
    void barButtonsFollowTheButtonSet_data()
    {
        QTest::addColumn<int>("buttonSet");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addRow("exercise, 31, no package")
            << 31 << QStringList{u"zamknij"_s, u"minimalizuj"_s, u"help"_s, u"slownik"_s, u"wroc"_s}
            << QStringList{u"1"_s};
        QTest::addRow("main menu, 26")
            << 26 << QStringList{u"zamknij"_s, u"minimalizuj"_s, u"help"_s, u"slownik"_s}
            << QStringList{u"wroc"_s, u"1"_s};
        QTest::addRow("only back, 4")
            << 4 << QStringList{u"wroc"_s} << QStringList{u"zamknij"_s, u"help"_s, u"slownik"_s};
    }
    // The current node is loose, so no numbered button is added whatever the set. The close and
    // back buttons, when present, have fixed geometry. After RemoveNavigationButtons, none of the
    // buttons that were present remains.
    void barButtonsFollowTheButtonSet()
    {
        QFETCH(int, buttonSet);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        host->SetCurrent(loose);
        TFakeScreen screen;
        host->RegisterExerciseScreen(&screen, buttonSet);
        for (const QString &name : present)
            QVERIFY2(screen.findChild<TVelResButton *>(u"btn_nawigacja_"_s + name), qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(!screen.findChild<TVelResButton *>(u"btn_nawigacja_"_s + name), qPrintable(name));
        if (auto *close = screen.findChild<TVelResButton *>(u"btn_nawigacja_zamknij"_s)) {
            QCOMPARE(close->geometry(), QRect(982, 0, 34, 18));
            QCOMPARE(close->Rozmiar(), rozUndefined);
        }
        if (auto *back = screen.findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s))
            QCOMPARE(back->geometry(), QRect(330, 0, 170, 48));

        TfrmNawigacja::RemoveNavigationButtons(&screen);
        for (const QString &name : present)
            QVERIFY(!screen.findChild<TVelResButton *>(u"btn_nawigacja_"_s + name));
    }

    // Escape acts as Back only on a screen whose set has a back button. With only the help button,
    // the screen stays and the selection screen stays hidden. With the exercise set, Escape shows
    // the selection screen again and re-enables its list, which is disabled beforehand so the
    // change can be seen.
    void escapeIsTheBackButton()
    {
        host->SetCurrent(loose);
        auto *withoutBack = new TFakeScreen;
        host->RegisterExerciseScreen(withoutBack, TfrmNawigacja::HelpButton);
        withoutBack->show();
        QTest::keyClick(withoutBack, Qt::Key_Escape);
        QVERIFY(withoutBack->isVisible());
        QVERIFY(!selection->isVisible());

        // A QPointer lets the screen's deletion be seen. withoutBack is a plain pointer that the
        // test deletes itself.
        QPointer<TFakeScreen> withBack = new TFakeScreen;
        host->RegisterExerciseScreen(withBack, TfrmNawigacja::ExerciseButtons);
        withBack->show();
        selection->ExerciseList()->setEnabled(false);
        QTest::keyClick(withBack, Qt::Key_Escape);
        QVERIFY(selection->isVisible());
        QVERIFY(selection->ExerciseList()->isEnabled());
        QTRY_VERIFY(withBack.isNull()); // closed screens are freed
        delete withoutBack;
    }

    // Clicking button 3 hides the first screen and moves the position at once, but the opener for
    // the next item runs later from the event loop. Until then HandOffPending is true and a
    // further step is ignored. By the time the opener runs, the old screen is already deleted, and
    // the new screen's strip marks item 3 as current.
    void stepToItemOpensTheNextItemAfterTheOldScreenHasGone()
    {
        log.RegisterKinds({11, 12, 14, 18, 26});
        host->SetCurrent(dialogues->Children.at(0));
        OpenExercise(11, dialogues->FileName, QString());
        QPointer<TExerciseScreen> first = log.lastScreen;
        QVERIFY(first);

        QTest::mouseClick(first->findChild<TVelResButton *>(u"btn_nawigacja_3"_s), Qt::LeftButton);
        QVERIFY(!first || !first->isVisible());
        QCOMPARE(host->CurrentPosition(), 3);
        QCOMPARE(log.calls.size(), 1); // deferred
        QVERIFY(host->HandOffPending());

        // A second step while the first is pending is ignored.
        TFakeScreen other;
        host->StepToItem(&other, 5);
        QCOMPARE(host->CurrentPosition(), 3);

        QTRY_COMPARE(log.calls.size(), 2);
        // The third item of the dialogues package is kind 14.
        QCOMPARE(log.calls.last().kind, 14);
        QVERIFY(!host->HandOffPending());
        QVERIFY(first.isNull());
        const QList<TVelResButton *> buttons = numberedButtons(log.lastScreen);
        QCOMPARE(buttons.size(), 5);
        QVERIFY(!buttons.at(2)->isEnabled());
        QVERIFY(buttons.at(0)->isEnabled());
    }

    // SetHandOff takes a busy check and a start callback. While the check returns true, a numbered
    // button does nothing: the screen stays, the position stays 1 and start is not called. Once
    // the check returns false, the same click calls start once and moves to position 2.
    void clickWhileHandOffPendingIsIgnored()
    {
        bool busy = true;
        int starts = 0;
        host->SetHandOff({[&busy] { return busy; }, [&starts] { ++starts; }});
        host->SetCurrent(dialogues->Children.at(0));
        TFakeScreen screen;
        host->RegisterExerciseScreen(&screen, TfrmNawigacja::ExerciseButtons);
        screen.show();
        QTest::mouseClick(screen.findChild<TVelResButton *>(u"btn_nawigacja_2"_s), Qt::LeftButton);
        QVERIFY(screen.isVisible());
        QCOMPARE(host->CurrentPosition(), 1);
        QCOMPARE(starts, 0);

        busy = false;
        QTest::mouseClick(screen.findChild<TVelResButton *>(u"btn_nawigacja_2"_s), Qt::LeftButton);
        QCOMPARE(starts, 1);
        QCOMPARE(host->CurrentPosition(), 2);
    }

    // A kind 8 screen registered with the selection set does not record when it shows a score: the
    // statistics stay as they were and ResultTag stays 0. RecordExerciseResult writes the progress
    // and the statistics and sets ResultTag to 1.
    void backRecordsALeftScoreOnce()
    {
        host->SetCurrent(loose);
        auto *screen = new TFakeScreen(8);
        host->RegisterExerciseScreen(screen, TfrmNawigacja::SelectionButtons);
        screen->show();
        const QByteArray empty = folder->Statistics();
        screen->ShowResult(80);
        QCOMPARE(folder->Statistics(), empty);
        QCOMPARE(screen->ResultTag(), 0);

        host->RecordExerciseResult(screen);
        QCOMPARE(screen->ResultTag(), 1);
        QCOMPARE(loose->Progress, 80);
        QVERIFY(folder->Statistics() != empty);
        // Progress is then set to 5 as a marker. If Back recorded the score again, Progress would
        // return to 80 and the statistics would differ from once.
        const QByteArray once = folder->Statistics();
        // A second record of the same shown score (Back after it was recorded) changes nothing.
        loose->Progress = 5;
        QTest::mouseClick(screen->findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s), Qt::LeftButton);
        QCOMPARE(loose->Progress, 5);
        QCOMPARE(folder->Statistics(), once);
        QVERIFY(selection->isVisible());
    }

    // A kind 3 screen records a shown score at once, without Back: ResultTag becomes 1, Progress
    // 37 and HasResult is set. StartNewRun clears ResultTag and the shown-result mark, so the next
    // run's score is taken anew.
    void scoreShownByAnImmediateScreenIsRecordedAtOnce()
    {
        host->SetCurrent(loose);
        TFakeScreen screen(3);
        screen.show();
        screen.ShowResult(37);
        QCOMPARE(screen.ResultTag(), 1);
        QCOMPARE(loose->Progress, 37);
        QVERIFY(loose->HasResult);
        screen.StartNewRun();
        QCOMPARE(screen.ResultTag(), 0);
        QVERIFY(!screen.HasShownResult());
    }

    // Back on the selection screen hides it and shows the widget given as main menu. The menu is
    // reset to null at the end because the local widget is destroyed when the test returns.
    void backFromTheSelectionScreenShowsTheMainMenu()
    {
        QWidget mainMenu;
        host->SetMainMenu(&mainMenu);
        host->RegisterExerciseScreen(selection.get(), TfrmNawigacja::SelectionButtons);
        selection->show();
        QTest::mouseClick(selection->findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s), Qt::LeftButton);
        QVERIFY(!selection->isVisible());
        QVERIFY(mainMenu.isVisible());
        host->SetMainMenu(nullptr);
    }

    // The hook answers a question box with answer and any other box with 1. The close button asks
    // first, with the text found under key 34. An answer of 0 keeps the main menu visible; an
    // answer of 1 hides it. The hook, the texts and the main menu are put back at the end so later
    // tests start without them.
    void closeAsksFirst()
    {
        QWidget mainMenu;
        mainMenu.show();
        host->SetMainMenu(&mainMenu);
        int answer = 0;
        QStringList asked;
        SetSkinnedMessageHook([&](const QString &message, const QString &, int kind) {
            asked << message;
            return kind == smQuestion ? answer : 1;
        });
        Utils::InterfaceTexts() = QStringList{u"34=Close?"_s, u"33=Question"_s};
        TFakeScreen screen;
        host->RegisterExerciseScreen(&screen, TfrmNawigacja::ExerciseButtons);
        auto *close = screen.findChild<TVelResButton *>(u"btn_nawigacja_zamknij"_s);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(asked, QStringList{u"Close?"_s});
        QVERIFY(mainMenu.isVisible());
        answer = 1;
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!mainMenu.isVisible());
        SetSkinnedMessageHook({});
        Utils::InterfaceTexts().clear();
        host->SetMainMenu(nullptr);
    }

    // Maps a screen's object name to its help page. Several names share a page.
    void helpPageByScreenName_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("page");
        QTest::addRow("uncovering") << u"frmOdkrywanka"_s << u"h_nowe.html"_s;
        QTest::addRow("three pictures") << u"frm3Obrazki"_s << u"h_foto.html"_s;
        QTest::addRow("matching") << u"frmAntonimy"_s << u"h_film.html"_s;
        QTest::addRow("dictation") << u"frmZdania_Dyk"_s << u"h_sent.html"_s;
        QTest::addRow("presentation") << u"frmDialogi_Prez"_s << u"h_konwers.html"_s;
        QTest::addRow("main menu") << u"frmMain"_s << u"h_index.html"_s;
        QTest::addRow("progress") << u"frmPostepy"_s << u"h_postepy.html"_s;
        // The help button opens the page F1 opens on these screens too.
        QTest::addRow("word ordering") << u"frmTabelkaCS"_s << u"h_film.html"_s;
        QTest::addRow("dialogue arranging") << u"frmDialogi_Ukl"_s << u"h_konwers.html"_s;
    }
    // HelpPage is called without an object, so no screen or host state is involved.
    void helpPageByScreenName()
    {
        QFETCH(QString, screen);
        QFETCH(QString, page);
        QCOMPARE(TfrmNawigacja::HelpPage(screen), page);
    }

    // The learner's fields and the text under key 29 are set before the screen is made. Its title
    // bar then shows the name, Gender as a single character, the Figure index and that text.
    void titleBarShowsTheLearner()
    {
        learner.Name = u"Anna"_s;
        learner.Gender = u"K"_s;
        learner.Figure = 11;
        Utils::InterfaceTexts() = QStringList{u"29=Logged in as:"_s};
        TFakeScreen screen;
        TVelBelka *bar = screen.Belka();
        QCOMPARE(bar->Zalogowany(), u"Anna"_s);
        QCOMPARE(bar->Plec(), QChar(u'K'));
        QCOMPARE(bar->LudzikIndex(), 11);
        QCOMPARE(bar->TekstBelki(), u"Logged in as:"_s);
        Utils::InterfaceTexts().clear();
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
