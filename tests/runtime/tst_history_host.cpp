// The attempt history as the host keeps it: every attempt made from the table of contents
// (a scored kind, a kind without a score, a package item) with its seconds on the screen and
// the seconds of recordings played and of voice recorded; a damaged history at login.

#include "RuntimeFixture.h"

#include "learner/AttemptHistory.h"
#include "learner/Struct_Config.h"
#include "learner/TUser.h"
#include "media/MediaTally.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"
#include "utils/SystemMessage.h"

using namespace Qt::StringLiterals;
using Course::TElement;
using Learner::Attempt;

namespace {

struct FakeTally : Media::IMediaTally
{
    double Played = 0;
    double Recorded = 0;
    double PlayedSeconds() const override { return Played; }
    double RecordedSeconds() const override { return Recorded; }
};

} // namespace

class TestHistoryHost : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolderFixture> folder;
    std::unique_ptr<TfrmNawigacja> host;
    std::unique_ptr<TfrmWyborCwiczenia> selection;
    TUser learner;
    LearnerSettings settings = LearnerSettings::Defaults();
    QDateTime now{QDate(2026, 12, 16), QTime(10, 0)};
    FakeTally tally;
    QStringList errors;
    QPointer<TExerciseScreen> screen;
    TElement *unit = nullptr;

    void click(int row, int x)
    {
        QTest::mouseClick(selection->ExerciseList()->viewport(), Qt::LeftButton, {},
                          QPoint(x, row * 24 + 12));
    }
    void later(int seconds, double played = 0, double recorded = 0)
    {
        now = now.addSecs(seconds);
        tally.Played += played;
        tally.Recorded += recorded;
    }
    void back()
    {
        QVERIFY(screen);
        QTest::mouseClick(screen->findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s), Qt::LeftButton);
        QTRY_VERIFY(screen.isNull() || !screen->isVisible());
    }

private slots:
    void initTestCase() { InstallSkinFonts(); }

    void init()
    {
        folder = std::make_unique<ProgramFolderFixture>();
        host = std::make_unique<TfrmNawigacja>(nullptr, false);
        frmNawigacja = host.get();
        learner.Id = 1;
        host->SetLearner(&learner, &settings);
        host->SetClock([this] { return now; });
        host->SetToday(now.date());
        host->SetMediaTally(&tally);
        CourseBuilder build(host->Catalogue());
        unit = build.Group(1, u"Unit one"_s);
        build.Exercise(unit, 3, u"test.xml"_s, u"A test"_s);
        build.Package(unit, 102, u"dial.xml"_s, u"Dialogues"_s, {11, 14});
        unit->Expanded = true;
        host->RenumberCatalogue();
        errors.clear();
        Utils::SetSystemErrorHandler([this](const QString &, const QString &text) { errors << text; });
        for (int kind : {3, 11, 14}) {
            RegisterExerciseOpener(kind, [this, kind](const QString &, const QString &) {
                auto *opened = new TFakeScreen(kind);
                host->RegisterExerciseScreen(opened, TfrmNawigacja::ExerciseButtons);
                opened->show();
                screen = opened;
            });
        }
    }
    void cleanup()
    {
        Utils::SetSystemErrorHandler({});
        CloseExerciseScreens();
        selection.reset();
        host.reset();
        folder.reset();
    }

    void attemptsFromTheTableOfContents()
    {
        host->LoadStatistics(); // login: statistics and a new history
        QVERIFY(errors.isEmpty());
        QVERIFY(host->History().IsOpen());
        selection = std::make_unique<TfrmWyborCwiczenia>(host.get());
        frmWyborCwiczenia = selection.get();
        selection->show();
        const QDateTime start = now;

        // A scored kind that records at once; leaving afterwards adds nothing.
        click(1, 100);
        QVERIFY(screen);
        later(95, 40.4, 12.2);
        screen->ShowResult(80);
        later(10, 3);
        back();
        // Its second run on the same screen counts from the first score.
        click(1, 100);
        later(20);
        screen->ShowResult(100);
        later(7, 2);
        screen->StartNewRun();
        later(8);
        screen->ShowResult(50);
        back();

        // A package title opens its first item, a presentation without score: kept when left.
        click(2, 120);
        later(30, 20);
        back();
        // A scored package item.
        click(2, 780 - 29 * 2 + 29 * 1 + 3); // the second icon of a strip of two
        QCOMPARE(host->CurrentNode()->Kind, 14);
        later(61, 0, 5);
        screen->ShowResult(60);
        back();

        const auto at = [&](int seconds) { return start.addSecs(seconds); };
        const QList<Attempt> expected = {
            {at(95), u"test.xml"_s, 3, 80, 95, 40, 12}, {at(125), u"test.xml"_s, 3, 100, 20, 0, 0},
            {at(140), u"test.xml"_s, 3, 50, 15, 2, 0},  {at(170), u"dial.xml"_s, 11, -1, 30, 20, 0},
            {at(231), u"dial.xml"_s, 14, 60, 61, 0, 5},
        };
        QCOMPARE(host->History().Since(now.date()), expected);
        QVERIFY(errors.isEmpty());
    }

    void damagedHistoryIsSetAsideAtLogin()
    {
        const QString path = Learner::HistoryPath(folder->UsersFolder(), 1);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, '\x5a'));
        }
        const QByteArray statistics = folder->Statistics();
        host->LoadStatistics();
        QCOMPARE(errors.size(), 1);
        const QString copy = host->History().DamagedCopy();
        QVERIFY(!copy.isEmpty());
        QVERIFY(errors.first().contains(QDir::toNativeSeparators(copy)) || errors.first().contains(copy));
        QCOMPARE(QFileInfo(copy).size(), 4096);
        QVERIFY(host->History().IsOpen());
        QCOMPARE(host->History().Count(), 0);
        QCOMPARE(folder->Statistics(), statistics);

        // The learner works on: the result goes to the statistics and the new history.
        host->SetCurrent(unit->Children.at(0));
        TFakeScreen opened(3);
        host->RegisterExerciseScreen(&opened, TfrmNawigacja::ExerciseButtons);
        opened.ShowResult(70);
        QCOMPARE(unit->Children.at(0)->Progress, 70);
        QCOMPARE(host->History().Count(), 1);
    }
};

QTEST_MAIN(TestHistoryHost)
#include "tst_history_host.moc"
