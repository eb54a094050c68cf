// The selection screen: rows and their hit zones, toggling, expand/collapse all with the scroll
// bar, the repetitions mode, the hints, the drawing of results and package strips, and the
// dispatch of OpenExercise.

#include "RuntimeFixture.h"

#include "learner/Struct_Config.h"
#include "learner/TUser.h"
#include "reference/uFrmPomoc.h"
#include "skin/AALabel.h"
#include "skin/ALScrollBar.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"

using namespace Qt::StringLiterals;
using Course::TElement;
using Zone = TfrmWyborCwiczenia::Zone;

// Each test gets a fresh folder and host with a catalogue of two groups: Unit one with a test and
// a five-item dialogues package, and Unit two with one exercise. The selection screen is made only
// in buildScreen, so a test can add nodes or set flags first. Every message box is answered by a
// hook that returns 1.
class TestSelection : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolderFixture> folder;
    std::unique_ptr<TfrmNawigacja> host;
    std::unique_ptr<TfrmWyborCwiczenia> selection;
    OpenLog log;
    TElement *unit = nullptr;
    TElement *second = nullptr;

    // The catalogue list. In repetitions mode, RepetitionList is shown instead.
    TVelListBox *list() const { return selection->ExerciseList(); }
    // Row text holds fields separated by '='. The title is the field that GetField returns for 3,
    // which visitDateOfAKindWithoutScore compares against Title.section.
    QStringList rowTitles(TVelListBox *l) const
    {
        QStringList titles;
        for (int i = 0; i < l->Count(); ++i)
            titles << Utils::GetField(3, l->ItemText(i), u'=');
        return titles;
    }
    // Rows are 24 pixels high, so y = row * 24 + 12 is the middle of the row; row 2 gives y 60.
    void click(TVelListBox *l, int row, int x)
    {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(x, row * 24 + 12));
    }
    // Builds the catalogue before the screen exists, as start-up does.
    void buildScreen()
    {
        host->RenumberCatalogue();
        selection = std::make_unique<TfrmWyborCwiczenia>(host.get());
        frmWyborCwiczenia = selection.get();
        selection->show();
    }
    // Loads the skin bundle from the folder named by AUDIVOX_TEST_PROGRAM_DIR. A null handle
    // returns false and the calling test skips, so the icon and pixel tests run only where such a
    // program folder exists.
    static bool loadProgramSkin()
    {
        const QString dir = qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR");
        const SkinRecord skin = LoadSkinLibrary(dir + u'/' + SkinBundleFileName());
        if (!skin.Handle)
            return false;
        SetCurrentSkin(skin);
        return true;
    }

private slots:
    // Fonts are installed once for the whole run, before any screen is drawn.
    void initTestCase() { InstallSkinFonts(); }

    // No screen is built here. buildScreen does that after each test's own catalogue changes.
    void init()
    {
        folder = std::make_unique<ProgramFolderFixture>();
        host = std::make_unique<TfrmNawigacja>(nullptr, false);
        frmNawigacja = host.get();
        CourseBuilder build(host->Catalogue());
        unit = build.Group(1, u"Unit one"_s);
        build.Exercise(unit, 3, u"test.xml"_s, u"A test"_s);
        build.Package(unit, 102, u"dial.xml"_s, u"Dialogues"_s, {11, 12, 14, 18, 26});
        second = build.Group(2, u"Unit two"_s);
        build.Exercise(second, 4, u"gaps.xml"_s, u"Gaps"_s);
        log = OpenLog();
        // A kind without a screen says so in a box no test clicks away.
        SetSkinnedMessageHook([](const QString &, const QString &, int) { return 1; });
    }
    // The hook is cleared and the screens are closed while the host still exists. The selection
    // screen goes before the host it was made with.
    void cleanup()
    {
        SetSkinnedMessageHook({});
        CloseExerciseScreens();
        selection.reset();
        host.reset();
        folder.reset();
    }

    // A nodeType of -1 is a group, 1 an exercise, 2 a package and 3 a package item, as the row
    // names say. The package strip starts at 635 with icons 29 apart, so the fifth starts at 635 +
    // 29 * 4 = 751, and x 661 falls in the gap after the first icon. item is the one-based icon
    // number, or 0 where no icon is hit.
    void hitZones_data()
    {
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("item");
        const auto row = [](const char *name, int type, int x, Zone zone, int item = 0) {
            QTest::addRow("%s", name) << type << x << int(zone) << item;
        };
        row("group, left edge", -1, 0, Zone::Toggle);
        row("group, right", -1, 790, Zone::Toggle);
        row("exercise title start", 1, 55, Zone::Open);
        row("exercise title end", 1, 365, Zone::Open);
        row("exercise after title", 1, 366, Zone::None);
        row("exercise hint", 1, 604, Zone::RepetitionHint);
        row("package title", 2, 100, Zone::OpenFirstItem);
        row("package plus sign", 2, 785, Zone::Toggle);
        row("package hint", 2, 620, Zone::RepetitionHint);
        row("package first strip icon", 2, 635, Zone::OpenItem, 1);
        row("package first icon end", 2, 659, Zone::OpenItem, 1);
        row("package gap between icons", 2, 661, Zone::None);
        row("package fifth icon", 2, 751, Zone::OpenItem, 5);
        row("item before title", 3, 82, Zone::None);
        row("item title", 3, 83, Zone::Open);
    }
    // A bare tree with five children gives the package five strip icons. HitZone is called without
    // an object and needs no screen.
    void hitZones()
    {
        QFETCH(int, nodeType);
        QFETCH(int, x);
        QFETCH(int, zone);
        QFETCH(int, item);
        Course::TDrzewo tree;
        TElement *node = tree.AddNode(nullptr);
        node->NodeType = nodeType;
        for (int i = 0; i < 5; ++i)
            tree.AddNode(node);
        const TfrmWyborCwiczenia::Hit hit = TfrmWyborCwiczenia::HitZone(*node, x);
        QCOMPARE(int(hit.zone), zone);
        QCOMPARE(hit.item, item);
    }

    // A group row toggles at both ends. Expanding Unit one inserts only its two direct children,
    // because the package is not expanded and its items do not appear.
    void groupRowsToggleAnywhere()
    {
        buildScreen();
        QCOMPARE(rowTitles(list()), (QStringList{u"Unit one"_s, u"Unit two"_s}));
        click(list(), 0, 700);
        QCOMPARE(rowTitles(list()), (QStringList{u"Unit one"_s, u"A test"_s, u"Dialogues"_s, u"Unit two"_s}));
        click(list(), 0, 5);
        QCOMPARE(rowTitles(list()), (QStringList{u"Unit one"_s, u"Unit two"_s}));
        QVERIFY(!unit->Expanded);
    }

    void packageTitleOpensItsFirstItemAndPlusOnlyToggles()
    {
        log.RegisterKinds({3, 11, 14}, false);
        unit->Expanded = true;
        buildScreen();
        // The plus sign expands the package, giving 9 rows: Unit one, A test, Dialogues, its five
        // items and Unit two. It opens nothing and leaves the list enabled.
        click(list(), 2, 785); // plus sign
        QCOMPARE(list()->Count(), 9);
        QVERIFY(log.calls.isEmpty());
        QVERIFY(list()->isEnabled());

        // The title opens the first item, kind 11, at position 1. The current node's parent is the
        // package on row 2.
        click(list(), 2, 120); // title
        QCOMPARE(log.calls.size(), 1);
        QCOMPARE(log.calls.first().kind, 11);
        QCOMPARE(host->CurrentPosition(), 1);
        QCOMPARE(host->CurrentNode()->Parent->Title, list()->ItemText(2));

        // The strip starts at 780 - 29 * 5 = 635 and the third icon at 635 + 29 * 2 = 693, so + 3
        // lands inside it at 696. The item opens from the package's file under Dane.
        click(list(), 2, 780 - 29 * 5 + 29 * 2 + 3); // third strip icon
        QCOMPARE(log.calls.last().kind, 14);
        QCOMPARE(host->CurrentPosition(), 3);
        QVERIFY(log.calls.last().path.endsWith(u"Dane/dial.xml"_s));
    }

    // Row 4 is the package's second item, kind 12, which has no registered screen. Clicking it
    // keeps the selection screen shown and its list enabled. A registered kind, by contrast, hides
    // the selection screen and disables its list.
    void aKindWithoutScreenLeavesTheListUsable()
    {
        log.RegisterKinds({3});
        unit->Expanded = true;
        unit->Children.at(1)->Expanded = true;
        buildScreen();
        QCOMPARE(Utils::GetField(3, list()->ItemText(4), u'='), u"Dialogues item 2"_s); // kind 12
        click(list(), 4, 150);
        QVERIFY(selection->isVisible());
        QVERIFY(list()->isEnabled());

        click(list(), 1, 150); // the test opens and the selection screen hides
        QVERIFY(log.lastScreen && log.lastScreen->isVisible());
        QVERIFY(!selection->isVisible());
        QVERIFY(!list()->isEnabled());
    }

    // Any kind without a registered screen (never a fixed list: screens arrive one by one)
    // tells the learner so, once, with the information box; a kind with one says nothing.
    void kindsWithoutScreenSaySo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("told");
        QTest::addRow("role play item 12") << 12 << true;
        QTest::addRow("word item 41") << 41 << true;
        QTest::addRow("word item 48") << 48 << true;
        QTest::addRow("comprehension, screen not registered") << 14 << true;
        QTest::addRow("registered test") << 3 << false;
    }

    // The hook counts only boxes that have both a message and a caption. Only kind 3 is
    // registered, so each other kind gives exactly one information box and no opener call, and the
    // selection screen stays shown.
    void kindsWithoutScreenSaySo()
    {
        QFETCH(int, kind);
        QFETCH(bool, told);
        QList<int> kinds;
        SetSkinnedMessageHook([&kinds](const QString &message, const QString &caption, int messageKind) {
            if (!message.isEmpty() && !caption.isEmpty())
                kinds << messageKind;
            return 1;
        });
        log.RegisterKinds({3}, false);
        buildScreen();
        OpenExercise(kind, u"some.xml"_s, QString());
        QCOMPARE(kinds, told ? QList<int>{smInformation} : QList<int>{});
        QCOMPARE(log.calls.size(), told ? 0 : 1);
        QVERIFY(selection->isVisible());
    }

    // Every kind a row can hold has an icon of the bundle, and each family its own: the word
    // items of variant 4 are not drawn as multiple-choice tests.
    void kindIcons()
    {
        if (!loadProgramSkin())
            QSKIP("no skin bundle in the assembled program folder");
        QSet<QString> names;
        // Every one of these 24 kinds must name a picture present in the loaded bundle.
        for (int kind : {1,  3,  4,  7,  8,  11, 12, 14, 18,  21,  22,  24,
                         26, 31, 41, 42, 44, 48, 50, 52, 100, 102, 103, 104}) {
            const QString name = TfrmWyborCwiczenia::KindIconName(kind);
            QVERIFY2(CurrentSkin().Handle->HasPicture(name), qPrintable(name));
            names << name;
        }
        // The four word-item kinds must differ from kind 3 and, since the set below has size 4,
        // from one another.
        for (int kind : {41, 42, 44, 48})
            QVERIFY(TfrmWyborCwiczenia::KindIconName(kind) != TfrmWyborCwiczenia::KindIconName(3));
        QCOMPARE(QSet<QString>({TfrmWyborCwiczenia::KindIconName(41), TfrmWyborCwiczenia::KindIconName(42),
                                TfrmWyborCwiczenia::KindIconName(44), TfrmWyborCwiczenia::KindIconName(48)})
                     .size(),
                 4);
    }

    // F1 and the help button open the page of the list shown: the repetitions have their own.
    void helpPageOfTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("helpButton");
        QTest::addColumn<QString>("page");
        QTest::addRow("catalogue, F1")
            << int(TfrmWyborCwiczenia::CatalogueMode) << false << u"h_index.html"_s;
        QTest::addRow("catalogue, button")
            << int(TfrmWyborCwiczenia::CatalogueMode) << true << u"h_index.html"_s;
        QTest::addRow("repetitions, F1")
            << int(TfrmWyborCwiczenia::RepetitionsMode) << false << u"h_rep.html"_s;
        QTest::addRow("repetitions, button")
            << int(TfrmWyborCwiczenia::RepetitionsMode) << true << u"h_rep.html"_s;
    }

    // The help button, or F1 on the list of the mode just set, opens the help window, which is
    // found among the visible top-level windows. Posted deferred deletions are delivered right
    // after the close, so anything the close scheduled for deletion is gone before the next row.
    void helpPageOfTheMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, helpButton);
        QFETCH(QString, page);
        buildScreen();
        host->RegisterExerciseScreen(selection.get(), TfrmNawigacja::SelectionButtons);
        selection->SetSelectionMode(mode);
        if (helpButton)
            QTest::mouseClick(selection->findChild<TVelResButton *>(u"btn_nawigacja_help"_s), Qt::LeftButton);
        else
            QTest::keyClick(selection->CurrentList(), Qt::Key_F1);
        TfrmPomoc *help = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<TfrmPomoc *>(window); found && found->isVisible())
                help = found;
        }
        QVERIFY(help);
        QCOMPARE(QFileInfo(help->CurrentPage()).fileName(), page);
        help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Thirty more exercises give Unit two 31. Expanded, the rows are the 2 groups, Unit one's test
    // and package, and Unit two's 31, for 35 in all. The bar's maximum is the row count less 23.
    // The list follows the bar at once, while the bar follows the list through a timer, hence
    // QTRY.
    void scrollBarFollowsTheRowCount()
    {
        CourseBuilder build(host->Catalogue());
        for (int i = 0; i < 30; ++i)
            build.Exercise(second, 4, u"more%1.xml"_s.arg(i), u"More %1"_s.arg(i));
        buildScreen();
        TALScrollBar *bar = selection->ScrollBar();
        QVERIFY(!bar->isVisible());

        selection->ExpandAll(); // 2 groups, 1 + 1 + 31 exercises and packages: packages stay closed
        QCOMPARE(list()->Count(), 35);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->Max(), 35 - 23);
        bar->SetPosition(7);
        QCOMPARE(list()->TopIndex(), 7);
        list()->SetTopIndex(4); // as the wheel does
        QTRY_COMPARE(bar->Position(), 4);

        // Collapsing to 2 rows hides the bar and returns the list to its top.
        selection->CollapseAll();
        QCOMPARE(list()->Count(), 2);
        QVERIFY(!bar->isVisible());
        QCOMPARE(list()->TopIndex(), 0);

        // Scrolled to the bottom, collapsed, expanded again: the list starts at its top.
        selection->ExpandAll();
        // At the bar's maximum the top row is 12, and making the last row, 34, current keeps it
        // there. Collapse and then expand through the buttons must bring the list back to row 0
        // once the bar's timer has run.
        bar->SetPosition(bar->Max());
        list()->setCurrentRow(34);
        QCOMPARE(list()->TopIndex(), 12);
        QTest::mouseClick(selection->findChild<TVelResButton *>(u"btnCollapse"_s), Qt::LeftButton);
        QTest::mouseClick(selection->findChild<TVelResButton *>(u"btnExpand"_s), Qt::LeftButton);
        QTest::qWait(20); // the bar's timer
        QCOMPARE(list()->TopIndex(), 0);
        QCOMPARE(bar->Position(), 0);
    }

    // Dates come as yyyy-MM-dd and are shown as dd-MM-yyyy, while "0" and an empty date give no
    // hint. A package lists only its items that have dates, joined with " <BR> ", and gives no
    // hint when none has one. The hint shows the part of the title after its first two '=' fields.
    void repetitionHints_data()
    {
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<QString>("ownDate");
        QTest::addColumn<QStringList>("itemDates");
        QTest::addColumn<QString>("hint");
        QTest::addRow("exercise") << 1 << u"2027-03-15"_s << QStringList{}
                                  << u"<B> Title </B> - 15-03-2027"_s;
        QTest::addRow("retired exercise") << 1 << u"0"_s << QStringList{} << QString();
        QTest::addRow("never scheduled") << 1 << QString() << QStringList{} << QString();
        QTest::addRow("package") << 2 << QString() << QStringList{u"2027-01-02"_s, u"0"_s, u"2027-05-06"_s}
                                 << u"<B> Item 1 </B> - 02-01-2027 <BR> <B> Item 3 </B> - 06-05-2027"_s;
        QTest::addRow("package, nothing scheduled")
            << 2 << QString() << QStringList{u"0"_s, QString()} << QString();
    }
    void repetitionHints()
    {
        QFETCH(int, nodeType);
        QFETCH(QString, ownDate);
        QFETCH(QStringList, itemDates);
        QFETCH(QString, hint);
        Course::TDrzewo tree;
        TElement *node = tree.AddNode(nullptr);
        node->NodeType = nodeType;
        node->Title = u"4=1=Title"_s;
        node->RepeatDate = ownDate;
        for (const QString &date : itemDates) {
            TElement *item = tree.AddNode(node);
            item->NodeType = 3;
            // Position is read after AddNode has numbered the item from 1, so the first item's
            // title is "Item 1".
            item->Title = u"9=2=Item %1"_s.arg(item->Position);
            item->RepeatDate = date;
        }
        QCOMPARE(TfrmWyborCwiczenia::RepetitionHint(*node), hint);
    }

    // Today is 2027-03-10. The three "Due" exercises are dated today, "Not due" tomorrow, and "A
    // test" an earlier day, so a past date counts as due as well. The due nodes are found first,
    // then the mode is set and the list refilled.
    void repetitionsModeStepsThroughTheDueExercisesOfAGroup()
    {
        const QDate today(2027, 3, 10);
        host->SetToday(today);
        CourseBuilder build(host->Catalogue());
        build.Exercise(unit, 4, u"a.xml"_s, u"Due A"_s);
        build.Exercise(unit, 4, u"b.xml"_s, u"Not due"_s)->RepeatDate = u"2027-03-11"_s;
        build.Exercise(unit, 4, u"c.xml"_s, u"Due C"_s);
        build.Exercise(second, 4, u"d.xml"_s, u"Due D"_s);
        for (TElement *group : {unit, second}) {
            for (TElement *node : group->Children) {
                if (node->Title.startsWith(u"Due"))
                    node->RepeatDate = u"2027-03-10"_s;
            }
        }
        unit->Children.at(0)->RepeatDate = u"2027-03-01"_s; // "A test" is due too
        buildScreen();
        log.RegisterKinds({3, 4});

        host->FindDueRepetitions();
        selection->SetSelectionMode(TfrmWyborCwiczenia::RepetitionsMode);
        selection->RefillList(TfrmWyborCwiczenia::RepetitionsMode);
        TVelListBox *repetitions = selection->RepetitionList();
        QVERIFY(repetitions->isVisible());
        QVERIFY(!list()->isVisible());
        // The repetition list starts with group rows only. Expanding Unit one shows its due
        // exercises in catalogue order, without "Not due" and without the package.
        QCOMPARE(rowTitles(repetitions), (QStringList{u"Unit one"_s, u"Unit two"_s}));
        click(repetitions, 0, 300);
        QCOMPARE(rowTitles(repetitions),
                 (QStringList{u"Unit one"_s, u"A test"_s, u"Due A"_s, u"Due C"_s, u"Unit two"_s}));

        // Row 3 is Due C, the third of the group's three due exercises. The opened screen gets
        // buttons 1 to 3 with 3 disabled, so the due exercises are stepped through as a package
        // would be.
        click(repetitions, 3, 100);
        QCOMPARE(log.calls.last().kind, 4);
        QVERIFY(log.calls.last().path.endsWith(u"c.xml"_s));
        QVERIFY(log.lastScreen);
        for (int n = 1; n <= 3; ++n) {
            auto *button =
                log.lastScreen->findChild<TVelResButton *>(u"btn_nawigacja_"_s + QString::number(n));
            QVERIFY(button);
            QCOMPARE(button->isEnabled(), n != 3);
        }
        QVERIFY(!log.lastScreen->findChild<TVelResButton *>(u"btn_nawigacja_4"_s));
        // Results go to the copies; the catalogue shows them after the next statistics load.
        QVERIFY(!host->CatalogueList().contains(host->CurrentNode()));
    }

    // Back from a due exercise done well enough: the list no longer offers it, and the group
    // the learner had opened stays open.
    void repetitionsListDropsWhatWasJustDone()
    {
        TUser learner;
        learner.Id = 1;
        LearnerSettings settings = LearnerSettings::Defaults();
        settings.ScheduleRepetitions = 1;
        settings.RepetitionThreshold = 61;
        host->SetLearner(&learner, &settings);
        host->SetToday(QDate(2027, 3, 10));
        CourseBuilder build(host->Catalogue());
        // Both are dated the day before today, so both are due.
        for (const QString &title : {u"Due A"_s, u"Due B"_s})
            build.Exercise(unit, 4, title + u".xml"_s, title)->RepeatDate = u"2027-03-09"_s;
        buildScreen();
        log.RegisterKinds({4});
        host->FindDueRepetitions();
        selection->SetSelectionMode(TfrmWyborCwiczenia::RepetitionsMode);
        selection->RefillList(TfrmWyborCwiczenia::RepetitionsMode);
        TVelListBox *repetitions = selection->RepetitionList();
        click(repetitions, 0, 300);
        QCOMPARE(rowTitles(repetitions), (QStringList{u"Unit one"_s, u"Due A"_s, u"Due B"_s}));

        click(repetitions, 1, 100);
        QVERIFY(log.lastScreen);
        log.lastScreen->ShowResult(90); // above the threshold: no further repetition
        QTest::mouseClick(log.lastScreen->findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s),
                          Qt::LeftButton);
        QVERIFY(selection->isVisible());
        // After Back, the refilled list lacks Due A, and Unit one stays expanded.
        QCOMPARE(rowTitles(repetitions), (QStringList{u"Unit one"_s, u"Due B"_s}));
        QVERIFY(repetitions->isEnabled());
        // Due A is the group's third child, after A test and Dialogues. Its RepeatDate of "0" is
        // the value for which repetitionHints expects no hint.
        QCOMPARE(unit->Children.at(2)->RepeatDate, u"0"_s);
        host->SetLearner(nullptr, nullptr);
    }

    // Adds two exercises with records of 37 and 0, and a package with no items, so the strip of
    // the five-item package has a row to be compared against.
    void resultBarAndPackageStripArePaintedInPlace()
    {
        if (!loadProgramSkin())
            QSKIP("no skin bundle in the assembled program folder");
        CourseBuilder build(host->Catalogue());
        TElement *scored = build.Exercise(second, 4, u"s1.xml"_s, u"Scored"_s);
        TElement *zero = build.Exercise(second, 4, u"s2.xml"_s, u"Scored"_s);
        build.Package(second, 102, u"p0.xml"_s, u"Dialogues"_s, {}); // an empty package among the rows
        for (TElement *node : {scored, zero}) {
            node->HasResult = true;
            node->LastDate = u"01-02-2027"_s;
        }
        scored->Progress = 37;
        zero->Progress = 0;
        unit->Expanded = true;
        second->Expanded = true;
        buildScreen();
        // Rows: 0 Unit one, 1 A test, 2 Dialogues (5 items), 3 Unit two, 4 Gaps, 5 Scored 37,
        // 6 Scored 0, 7 Dialogues without items.
        const QImage shot = list()->grab().toImage();
        // True if rows A and B differ anywhere in column x, between the given offsets from each
        // row's top.
        const auto differs = [&shot](int rowA, int rowB, int x, int fromY, int toY) {
            for (int y = fromY; y < toY; ++y) {
                if (shot.pixel(x, rowA * 24 + y) != shot.pixel(x, rowB * 24 + y))
                    return true;
            }
            return false;
        };
        // Between y 9 and 15, the row scored 37 differs from the row scored 0 in columns 400 to
        // 417 and in none from 418 to 451, so the part that shows the score of 37 spans columns
        // 400 to 417.
        for (int x = 400; x < 452; ++x)
            QVERIFY2(differs(5, 6, x, 9, 15) == (x < 418), qPrintable(u"bar column %1"_s.arg(x)));

        // The first column from 600 on where the five-item package row differs from the empty
        // package row must lie within 24 pixels of 635, where hitZones places the first icon.
        int first = -1;
        // The loop stops at the first differing column.
        for (int x = 600; x < 780 && first < 0; ++x) {
            if (differs(2, 7, x, 2, 24))
                first = x;
        }
        QVERIFY2(first >= 635 && first < 635 + 24, qPrintable(QString::number(first)));
    }

    // A presentation's dated record without a score shows the day of the last visit in the
    // date column, and no bar or per cent.
    void visitDateOfAKindWithoutScore()
    {
        TElement *package = unit->Children.at(1);
        TElement *presentation = package->Children.at(0); // kind 11; the next item (12) has no record
        presentation->HasResult = true;
        presentation->Progress = -1;
        presentation->LastDate = u"01-02-2027"_s;
        unit->Expanded = true;
        package->Expanded = true;
        buildScreen();
        // Row 3 is the presentation, and its row title is its Title after the second '='.
        QCOMPARE(rowTitles(list()).at(3), presentation->Title.section(u'=', 2));
        const QImage shot = list()->grab().toImage();
        // Compares rows 3 and 4 over their full height in columns fromX to toX. Row 4, the next
        // item, has no record, so any difference comes from the presentation's record.
        const auto columnsDiffer = [&shot](int fromX, int toX) {
            for (int x = fromX; x < toX; ++x)
                for (int y = 0; y < 24; ++y)
                    if (shot.pixel(x, 3 * 24 + y) != shot.pixel(x, 4 * 24 + y))
                        return true;
            return false;
        };
        // The rows must match up to column 518 and differ somewhere from 519 to 599.
        QVERIFY2(!columnsDiffer(400, 519), "a bar or per cent drawn for a kind without a score");
        QVERIFY2(columnsDiffer(519, 600), "no date of the last visit");
    }

    // The screens made at start-up but first seen after the login: the host decodes a button
    // picture when a screen first asks for it, and the selection screen sizes its column
    // captions when it is first shown, so none of them is cut off.
    void picturesAndCaptionsWaitForTheirFirstUse()
    {
        if (!loadProgramSkin())
            QSKIP("no skin bundle in the assembled program folder");
        // The host holds a label named for the picture. IMG_OK's label stays empty until Picture
        // asks for it, and then holds the decoded 24 by 24 image. An unknown name gives a null
        // pixmap.
        auto *holder = host->findChild<QLabel *>(u"IMG_OK"_s);
        QVERIFY(holder);
        QVERIFY(holder->pixmap().isNull());
        QCOMPARE(host->Picture(u"IMG_OK"_s).size(), QSize(24, 24));
        QVERIFY(!holder->pixmap().isNull());
        QVERIFY(host->Picture(u"IMG_NoSuchPicture"_s).isNull());

        // The texts are replaced only while the screen is built and shown, and then put back, so
        // the labels must already have taken their captions and sizes by then.
        const QStringList texts = Utils::InterfaceTexts();
        Utils::InterfaceTexts() = {u"117=Spis treści"_s, u"114=Wykonano"_s, u"115=Ostatnio"_s,
                                   u"116=Ćwiczenia"_s};
        buildScreen();
        Utils::InterfaceTexts() = texts;
        for (const QString &name :
             {u"lblSpisTresci"_s, u"lblWykonano"_s, u"lblOstatnio"_s, u"lblCwiczenia"_s}) {
            const auto *label = selection->findChild<TAALabel *>(name);
            QVERIFY(label);
            // A caption of more than one character is not cut down, and the label's size must
            // equal its measured size.
            QVERIFY2(label->Caption().size() > 1, qPrintable(name));
            QCOMPARE(label->size(), label->MeasuredSize());
        }
    }
};

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
