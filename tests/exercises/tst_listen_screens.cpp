// The three listen-and-choose screens in their world, with the fake host and fake media
// services: the sample course's exercises opened through the dispatch, answered with the
// mouse and the keyboard as a learner would, left, and what the learner's statistics file
// holds afterwards; and the files the screens must refuse without losing anything.

#include "ExerciseFixture.h"

#include "exercises/words/OdkrywankaImage.h"
#include "exercises/words/uFrm3Obrazki.h"
#include "exercises/words/uFrmOdkrywanka.h"
#include "exercises/words/uFrmTFGr.h"
#include "media/uFrmAnalizator.h"
#include "media/uMedia.h"
#include "skin/AALabel.h"
#include "skin/Vel3ObrazkiFrame.h"
#include "skin/VelDymek.h"
#include "skin/VelZeszytStatystyki.h"
#include "tests/media/FakeMediaServices.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace ExerciseTests;

namespace {

// Returns an empty string when the variable is unset; SampleFile then finds nothing, CopySample
// returns an empty path, and the course tests skip instead of failing.
QString ProgramDir()
{
    return qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR");
}

// Reads a sample exercise from the program's Dane folder. Any open failure gives an empty array,
// which callers treat as "not assembled".
QByteArray SampleFile(const QString &name)
{
    QFile file(ProgramDir() + u"/Dane/"_s + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the smallest file the dispatch accepts: a config naming the exercise type, group 1, level
// 1 and empty multimedia, one instruction with id 1, then the given body inside the body element.
// Only the literal head goes through arg(kind) before the body is appended, so a percent sign in
// the body is never substituted. The result is UTF-8 to match the declared encoding.
QByteArray Envelope(int kind, const QString &body)
{
    return (u"<?xml version=\"1.0\" "
            u"encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>%1</typ_cw><grupa>1</grupa>"
            u"<poziom>1</poziom><multimedia></multimedia></config><body><polecenie id=\"1\">Listen.</polecenie>"_s
                .arg(kind) +
            body + u"</body></cwiczenie>"_s)
        .toUtf8();
}

// A null widget makes QVERIFY return from this helper only. The failure is recorded, but the
// calling test carries on. The default point (10, 10) lands inside any normally sized widget, with
// no modifiers.
void Click(QWidget *widget, QPoint at = QPoint(10, 10), Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, button, {}, at);
}

// Searches all descendants by object name and returns null when none matches, so callers that
// dereference it depend on the screen having built that child.
template <typename T> T *Child(QWidget *screen, const QString &name)
{
    return screen->findChild<T *>(name);
}

} // namespace

// Each test slot gets a fresh fixture, media log and media window from init, and cleanup drops
// them, so no score, file or played call leaks from one test into the next.
class ListenScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<TExerciseFixture> world;
    // The media window the screens play through. init also publishes it through the global
    // frmMedia.
    std::unique_ptr<TfrmMedia> media;
    // Shared with the player factory's lambda, so every fake player made during a test writes into
    // this one log.
    std::shared_ptr<FakeMediaLog> played;

    // The files opened by the media window, in order.
    QStringList Opened() const
    {
        // Keeps only the log entries that start with "open " and strips those five characters,
        // leaving the opened file names in call order.
        QStringList files;
        for (const QString &call : played->Calls) {
            if (call.startsWith(u"open "_s))
                files << call.mid(5);
        }
        return files;
    }

    // The sample course's file, its media and pictures, copied into the test's program folder.
    QString CopySample(const QString &file, int kind, const QStringList &folders)
    {
        // An unreadable sample returns an empty path before anything is copied. The media and
        // picture folders are copied before the exercise is written, so they are already in place
        // when the screen opens.
        const QByteArray bytes = SampleFile(file);
        if (bytes.isEmpty())
            return {};
        for (const QString &folder : folders)
            world->CopyFromProgram(folder);
        return world->WriteExercise(file, bytes, kind);
    }

private slots:
    // The skin is loaded once for the whole run, before any screen is built.
    void initTestCase() { TExerciseFixture::LoadSkin(); }

    void init()
    {
        // Order matters: the log and factory exist before the media window is constructed, so any
        // player it makes is a fake writing to this test's log.
        world = std::make_unique<TExerciseFixture>();
        played = std::make_shared<FakeMediaLog>();
        Media::SetMediaPlayerFactory(
            [log = played](QWidget *) { return std::make_unique<FakeMediaPlayer>(log); });
        media = std::make_unique<TfrmMedia>();
        frmMedia = media.get();
    }

    // The fixture and its screens go first, while the media window still exists. The global is
    // cleared before the window is destroyed so it never dangles. The factory is emptied so
    // nothing later reaches this test's log.
    void cleanup()
    {
        world.reset();
        frmMedia = nullptr;
        media.reset();
        Media::SetMediaPlayerFactory({});
    }

    // --- True/false groups ------------------------------------------------------------------

    void trueFalseFromTheCourseToTheStatistics()
    {
        // Type 31 is the true/false screen; the sample needs its picture folder and its recording
        // folder.
        const QString path = CopySample(u"zdrowie_3_tydzien.xml"_s, 31, {u"Gfx/Tf_gfx"_s, u"Media/Teksty"_s});
        if (path.isEmpty())
            QSKIP("the program folder is not assembled");
        // qobject_cast yields null if the dispatch built a different screen, which the next check
        // catches.
        auto *screen = qobject_cast<TfrmTFGr *>(world->Open(31, path));
        QVERIFY(screen);
        QVERIFY2(world->Errors.isEmpty(), qPrintable(world->Errors.join(u'\n')));
        // The area whose boxes take the ticks; every box click goes to it at a BoxRect centre.
        QWidget *obszar = Child<QWidget>(screen, u"Obszar"_s);

        // The host's draws always take the first: the statements stand in file order, under
        // the picture above the table.
        const QList<bool> truths{true, false, false, true, true, false, true};
        // Seven statements, whose truth values must match the file order because the host's draws
        // keep the first.
        QCOMPARE(screen->Items().size(), truths.size());
        for (int r = 0; r < truths.size(); ++r)
            QCOMPARE(screen->Items()[r].Truth, truths[r]);
        // The first row's box starts lower than y 110, which puts the table under the picture.
        QVERIFY(screen->BoxRect(0, true).top() > 110);
        QCOMPARE(screen->LeftHeading(), u"True"_s);

        // Here the recording opens in the visible media window, unlike the three-picture screen,
        // where it plays hidden.
        Click(Child<QWidget>(screen, u"btnMedia"_s));
        QCOMPARE(Opened().last(), u"zdrowy_tydzien.mp3"_s);
        QVERIFY(media->isVisible());

        // Five right, one wrong (row 3), one left unanswered (the last): 5 of 7 is 71.
        const QList<int> ticks{1, 0, 1, 1, 1, 0, -1};
        // Row 0 is ticked on the right first and on the left in the loop below. The later tick
        // replaces the earlier one, as the LeftTicked check shows.
        Click(obszar, screen->BoxRect(0, false).center()); // right, then left: left stays
        // A tick of 1 means the left (true) box, 0 the right one, and -1 skips the row. Against
        // the truths, only row index 2 (false, ticked true) is wrong, so 5 of 7 gives 71.4, shown
        // as 71.
        for (int r = 0; r < ticks.size(); ++r) {
            if (ticks[r] >= 0)
                Click(obszar, screen->BoxRect(r, ticks[r] == 1).center());
        }
        QCOMPARE(screen->Items()[0].Answer, TTrueFalseItem::LeftTicked);
        QCOMPARE(screen->Items()[6].IsAnswered(), false);
        // The cursor is reset to an arrow first, so the comparison proves that moving over an
        // unanswered box turns it into a pointing hand.
        obszar->setCursor(Qt::ArrowCursor);
        QTest::mouseMove(obszar, screen->BoxRect(6, false).center());
        QCOMPARE(obszar->cursor().shape(), Qt::PointingHandCursor);

        Click(Child<QWidget>(screen, u"btnSpr"_s));
        QVERIFY(screen->HasShownResult());
        QCOMPARE(screen->ShownResult(), 71);
        // This screen records the score as soon as it is checked, not when the learner leaves.
        QCOMPARE(world->Host.ScoresRecorded, 1); // at once
        QCOMPARE(world->ReadRecord(u"zdrowie_3_tydzien.xml"_s, 31).Postep, u"71"_s);
        // The correction button appears only because the score is below 100; the full-score run
        // below keeps it hidden.
        QVERIFY(!Child<QWidget>(screen, u"btnPopraw"_s)->isHidden());

        // Scored: the boxes no longer react, a word still looks itself up.
        Click(obszar, screen->BoxRect(6, true).center());
        QCOMPARE(screen->Items()[6].IsAnswered(), false);
        // grab renders the area, so the word positions come from a drawn area; the third word's
        // centre must map back to that same word.
        obszar->grab();
        const TSlowko word = screen->WordPositions().Items().at(2);
        QCOMPARE(screen->WordPositions().WordAt(word.Rect.center()), word.Word);

        // Showing the right answers clears the shown result, so the next btnSpr press starts a new
        // run rather than scoring again.
        Click(Child<QWidget>(screen, u"btnPopraw"_s));
        QVERIFY(screen->ShowsRightAnswers());
        QVERIFY(!screen->HasShownResult());

        // Again: a new run, its score recorded as well.
        Click(Child<QWidget>(screen, u"btnSpr"_s));
        QVERIFY(!screen->HasShownResult());
        QCOMPARE(screen->ResultTag(), 0);
        // Ticks each row's true or false box according to its truth, so every row is right and the
        // score is 100.
        for (int r = 0; r < screen->Items().size(); ++r)
            Click(obszar, screen->BoxRect(r, screen->Items()[r].Truth).center());
        Click(Child<QWidget>(screen, u"btnSpr"_s));
        QCOMPARE(screen->ShownResult(), 100);
        QCOMPARE(world->Host.ScoresRecorded, 2);
        QCOMPARE(world->ReadRecord(u"zdrowie_3_tydzien.xml"_s, 31).Postep, u"100"_s);
        QVERIFY(Child<QWidget>(screen, u"btnPopraw"_s)->isHidden());

        // Leaving adds no record: the two checks already recorded both runs.
        QTest::keyClick(screen, Qt::Key_Escape);
        QCOMPARE(world->Host.ScoresRecorded, 2);
    }

    // One file has a single heading, the other a statement with an empty text; both must be
    // refused at load.
    void trueFalseRefusesWhatCannotBeJudged_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addRow("one heading") << Envelope(
            31, u"<kolumna>True</kolumna><zdanie odp=\"1\"><tresc>It is.</tresc></zdanie>"_s);
        QTest::addRow("no statement") << Envelope(
            31, u"<kolumna>True</kolumna><kolumna>False</kolumna><zdanie odp=\"1\"><tresc/></zdanie>"_s);
    }

    void trueFalseRefusesWhatCannotBeJudged()
    {
        QFETCH(QByteArray, file);
        auto *screen = qobject_cast<TfrmTFGr *>(world->Open(31, world->WriteExercise(u"x.xml"_s, file, 31)));
        QVERIFY(screen);
        // The refusal is reported once, naming the file, and the screen still opens, empty.
        QCOMPARE(world->Errors, (QStringList{u"Błąd podczas wczytywania pliku ćwiczenia! (x.xml)"_s}));
        QVERIFY(screen->isVisible());
        QVERIFY(screen->Items().isEmpty());
        // With no items, checking shows no result, and leaving records nothing, so no statistics
        // entry for x.xml is created.
        Click(Child<QWidget>(screen, u"btnSpr"_s));
        QVERIFY(!screen->HasShownResult());
        QTest::keyClick(screen, Qt::Key_Escape);
        QCOMPARE(world->Host.ScoresRecorded, 0);
        QVERIFY(!world->ReadRecord(u"x.xml"_s, 31).Found);
    }

    // --- Three pictures -----------------------------------------------------------------------

    void threePicturesWithTheKeyboard()
    {
        // Type 8 is the three-picture screen; only its media folder is copied.
        const QString path = CopySample(u"podroze_5_obrazki.xml"_s, 8, {u"Media/3Obrazki"_s});
        if (path.isEmpty())
            QSKIP("the program folder is not assembled");
        // A seeded pick replaces the host's draws before the screen opens, so the run it builds is
        // reproducible.
        world->Host.Pick = Utils::MakeSeededPick(3);
        auto *screen = qobject_cast<Tfrm3Obrazki *>(world->Open(8, path));
        QVERIFY(screen);
        QVERIFY2(world->Errors.isEmpty(), qPrintable(world->Errors.join(u'\n')));
        auto *notebook = Child<TVelZeszytStatystyki>(screen, u"Statystyki"_s);
        auto *next = Child<QWidget>(screen, u"btnSpr"_s);
        // The analyser button is hidden, yet clicking it and pressing F5 each send one request.
        QVERIFY(Child<QWidget>(screen, u"btnAnalizator"_s)->isHidden());
        // Hidden, the analyser's button still has its action: the turn's recording as the model.
        QStringList analysed;
        // The hook captures the local list by reference and is cleared right after, so later
        // requests cannot write into it. Each entry is the model file name and the sentence.
        SetVoiceAnalyserHook([&analysed](const TVoiceAnalyserRequest &request) {
            analysed << QFileInfo(request.ModelPath).fileName() + u' ' + request.Sentence;
        });
        Child<QAbstractButton>(screen, u"btnAnalizator"_s)->click();
        QTest::keyClick(screen, Qt::Key_F5);
        SetVoiceAnalyserHook(nullptr);
        const QString expected =
            screen->Run().Current()->Recording + u' ' + screen->Run().Current()->Sentence;
        // Both requests use the current turn's recording as the model, giving two identical
        // entries.
        QCOMPARE(analysed, (QStringList{expected, expected}));

        const int turns = screen->Run().TurnCount();
        QCOMPARE(turns, 6);
        QSet<int> seen;
        for (int t = 0; t < turns; ++t) {
            // The turn is copied, because Current points at whichever turn is active and moves on
            // as the run advances.
            const TGrupaObrazkow turn = *screen->Run().Current();
            const int current = screen->Run().CurrentTurn();
            QVERIFY(!seen.contains(current));
            seen.insert(current);
            // The turn's recording plays as it starts, in the background; Ctrl+W plays it again.
            QCOMPARE(Opened().last(), turn.Recording);
            // Each turn's recording plays with the media window hidden.
            QVERIFY(!media->isVisible());
            // Ending playback must not advance the turn; only Return after a pick does.
            played->End(); // the recording ends as the backend would end it: nothing changes
            QCOMPARE(screen->Run().CurrentTurn(), current);
            const qsizetype opens = Opened().size();
            // Ctrl+W reopens the same recording: exactly one more open, same file.
            QTest::keyClick(screen, Qt::Key_W, Qt::ControlModifier);
            QCOMPARE(Opened().size(), opens + 1);
            QCOMPARE(Opened().last(), turn.Recording);

            const int right = screen->Run().RightFrame();
            QVERIFY(!Child<QLabel>(screen, u"B%1"_s.arg(right))->pixmap().isNull());
            // Return before any pick neither advances the turn nor shows btnSpr.
            QTest::keyClick(screen, Qt::Key_Return); // nothing to go on to yet
            QCOMPARE(screen->Run().CurrentTurn(), current);
            QVERIFY(next->isHidden());

            // The third turn is picked wrongly: the picked frame turns red, the right one green.
            const bool wrong = t == 2;
            // right % 3 + 1 always names another frame within 1 to 3: right 1 gives 2, 2 gives 3,
            // 3 gives 1.
            const int pick = wrong ? right % 3 + 1 : right;
            // Key_0 plus the frame number yields the digit keys 1 to 3.
            QTest::keyClick(screen, Qt::Key(Qt::Key_0 + pick));
            QCOMPARE(screen->Frame(pick)->StanRamki(), wrong ? fsZle : fsDobrze);
            QCOMPARE(screen->Frame(right)->StanRamki(), fsDobrze);
            // Both captions carry three trailing spaces after the sentence and the translation.
            QCOMPARE(Child<TAALabel>(screen, u"ZD1"_s)->Caption(), turn.Sentence + u"   "_s);
            QCOMPARE(Child<TAALabel>(screen, u"ZD2"_s)->Caption(), turn.Translation + u"   "_s);
            QVERIFY(!turn.Translation.isEmpty());
            // good counts the right picks so far: turns 0 and 1 give 1 and 2, the wrong turn 2
            // keeps 2, and turn t after it gives t. Bad stays 1 from turn 2 on.
            const int good = t < 2 ? t + 1 : t;
            QCOMPARE(notebook->Poprawnie(), unsigned(good));
            QCOMPARE(notebook->Blednie(), unsigned(t >= 2 ? 1 : 0));
            // The running score is taken over all six turns, not the turns played; after the first
            // turn it is Percent(1, 6).
            QCOMPARE(notebook->XFactor(), unsigned(Utils::Percent(good, turns))); // the running score

            // Judged: the keys 1 to 3 take no second pick.
            QTest::keyClick(screen, Qt::Key_1);
            QCOMPARE(screen->Run().Good() + screen->Run().Bad(), t + 1);
            // Until the last turn, Return moves on, hides btnSpr and the sentence caption, and
            // resets all three frames to no state.
            if (t + 1 < turns) {
                QVERIFY(!next->isHidden());
                QVERIFY(!screen->HasShownResult());
                QTest::keyClick(screen, Qt::Key_Return);
                QVERIFY(next->isHidden());
                QVERIFY(Child<QWidget>(screen, u"ZD1"_s)->isHidden());
                for (int n = 1; n <= 3; ++n)
                    QCOMPARE(screen->Frame(n)->StanRamki(), fsNone);
            }
        }
        QCOMPARE(seen.size(), turns); // every turn once
        // Five of six: 83 shows; the host records it when the learner leaves.
        QVERIFY(next->isHidden());
        QVERIFY(screen->HasShownResult());
        // Five of six is 83.3, shown as 83. Unlike true/false, the host records nothing until
        // Escape.
        QCOMPARE(screen->ShownResult(), 83);
        QCOMPARE(world->Host.ScoresRecorded, 0);
        QTest::keyClick(screen, Qt::Key_Escape);
        QCOMPARE(world->Host.ScoresRecorded, 1);
        QCOMPARE(world->ReadRecord(u"podroze_5_obrazki.xml"_s, 8).Postep, u"83"_s);
    }

    // The group names pictures that are never written, so all three labels stay empty, yet the
    // turn still plays and can be judged.
    void threePicturesWithTheMouse()
    {
        // One turn whose pictures are missing: the frames stay empty and the turn goes on.
        const QString path = world->WriteExercise(
            u"o.xml"_s,
            Envelope(
                8, u"<grupa sampel=\"s.mp3\" bmp1=\"a.png\" bmp2=\"b.png\" bmp3=\"c.png\"><zdanie>A.</zdanie>"
                   u"</grupa>"_s),
            8);
        auto *screen = qobject_cast<Tfrm3Obrazki *>(world->Open(8, path));
        QVERIFY(screen);
        for (int n = 1; n <= 3; ++n)
            QVERIFY(Child<QLabel>(screen, u"B%1"_s.arg(n))->pixmap().isNull());
        const int right = screen->Run().RightFrame();
        const int wrong = right % 3 + 1;
        // A right-button click on a wrong frame is ignored: Bad stays 0.
        Click(screen->Frame(wrong), QPoint(120, 150), Qt::RightButton); // only the left button picks
        QCOMPARE(screen->Run().Bad(), 0);
        Click(screen->Frame(wrong), QPoint(120, 150));
        QCOMPARE(screen->Frame(wrong)->StanRamki(), fsZle);
        QCOMPARE(screen->Frame(right)->StanRamki(), fsDobrze);
        // One turn: the score shows at once.
        QVERIFY(screen->HasShownResult());
        QCOMPARE(screen->ShownResult(), 0);
    }

    void threePicturesWithoutTurns()
    {
        // An empty body has no turn, which the loader refuses.
        const QString path = world->WriteExercise(u"o.xml"_s, Envelope(8, QString()), 8);
        auto *screen = qobject_cast<Tfrm3Obrazki *>(world->Open(8, path));
        QVERIFY(screen);
        QCOMPARE(world->Errors, (QStringList{u"Błąd podczas wczytywania pliku ćwiczenia! (o.xml)"_s}));
        // With nothing loaded, no recording opens, frame 1 and btnMedia stay hidden, digit keys
        // and Ctrl+W do nothing, and leaving writes no record.
        QVERIFY(Opened().isEmpty()); // nothing plays
        QVERIFY(screen->Frame(1)->isHidden());
        QVERIFY(Child<QWidget>(screen, u"btnMedia"_s)->isHidden());
        QTest::keyClick(screen, Qt::Key_1);
        QTest::keyClick(screen, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(Opened().isEmpty());
        QVERIFY(!screen->HasShownResult());
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(!world->ReadRecord(u"o.xml"_s, 8).Found);
    }

    // --- Uncovering -------------------------------------------------------------------------

    void uncoveringFromTheCourseToTheStatistics()
    {
        // Type 52 is the uncovering screen. Its picture and recording folders are copied, and a
        // seeded pick fixes the run.
        const QString path =
            CopySample(u"zdrowie_2_apteka.xml"_s, 52, {u"Gfx/Odkrywanki_gfx"_s, u"Media/Odkrywanki"_s});
        if (path.isEmpty())
            QSKIP("the program folder is not assembled");
        world->Host.Pick = Utils::MakeSeededPick(5);
        auto *screen = qobject_cast<TfrmOdkrywanka *>(world->Open(52, path));
        QVERIFY(screen);
        QVERIFY2(world->Errors.isEmpty(), qPrintable(world->Errors.join(u'\n')));
        // Seven words choose layout 0, which puts btnMedia at y 112.
        QCOMPARE(screen->Layout().Index, 0);
        QCOMPARE(Child<QWidget>(screen, u"btnMedia"_s)->y(), 112);
        const QList<TDefinicja> &words = screen->Run().Definitions();
        QCOMPARE(words.size(), 7);
        for (int i = 0; i < 7; ++i) {
            TOdkrywankaImage *button = screen->WordButton(i);
            QVERIFY(button);
            QCOMPARE(button->objectName(), u"def_%1"_s.arg(i));
            // The object name follows the definition's index, while the position follows its
            // Place: Place 2 gives (31, 334).
            QCOMPARE(button->pos(), QPoint(31, 194 + 70 * button->Place()));
        }

        // Two wrong clicks on the way: 7 of 9 is 78.
        int wrongLeft = 2;
        while (!screen->Run().IsFinished()) {
            const int current = screen->Run().Current();
            // Each current word's definition recording opens with the media window hidden.
            QCOMPARE(Opened().last(), words[current].DefinitionRecording);
            QVERIFY(!media->isVisible());
            int click = current;
            if (wrongLeft > 0 && screen->Run().Good() >= 2) {
                for (int w = 0; w < 7; ++w) {
                    if (w != current && !screen->Run().Definitions()[w].Found)
                        click = w;
                }
                --wrongLeft;
            }
            const qsizetype opens = Opened().size();
            Click(screen->WordButton(click));
            // Only the right word uncovers; a wrong click keeps the same current word for the next
            // loop.
            QCOMPARE(screen->WordButton(click)->IsUncovered(), click == current);
            if (click == current) {
                TOdkrywankaImage *strip = screen->WordButton(click);
                // An uncovered strip becomes 900 by 70 and moves 31 right and 19 up from its
                // button place: Place 0 goes from (31, 194) to (62, 175).
                QCOMPARE(strip->geometry(), QRect(62, 175 + 70 * strip->Place(), 900, 70));
            }
            // Any click, right or wrong, opens one more recording while words remain. The last
            // right click opens none.
            if (!screen->Run().IsFinished())
                QCOMPARE(Opened().size(), opens + 1); // the next definition at once
            else
                QCOMPARE(Opened().size(), opens); // nothing plays after the last word
        }
        QVERIFY(Child<QWidget>(screen, u"btnMedia"_s)->isHidden());
        QVERIFY(!Child<QWidget>(screen, u"btnSpr"_s)->isHidden());
        QVERIFY(screen->HasShownResult());
        QCOMPARE(screen->ShownResult(), 78);
        // Like true/false, finishing records the score at once.
        QCOMPARE(world->Host.ScoresRecorded, 1); // at once
        QCOMPARE(world->ReadRecord(u"zdrowie_2_apteka.xml"_s, 52).Postep, u"78"_s);

        // An uncovered word: the right button on the word shows its translation, the left
        // button on the definition plays it again.
        TOdkrywankaImage *strip = screen->WordButton(3);
        auto *bubble = Child<TVelDymek>(screen, u"IMG_Dymek"_s);
        Click(strip, QPoint(50, 30), Qt::RightButton);
        QVERIFY(!bubble->isHidden());
        QCOMPARE(bubble->Text(), words[3].Translation);
        Click(strip, QPoint(200, 30));
        QVERIFY(bubble->isHidden());
        QCOMPARE(Opened().last(), words[3].DefinitionRecording);

        // Again: a new run, whose score is recorded too.
        Click(Child<QWidget>(screen, u"btnSpr"_s));
        QVERIFY(!screen->HasShownResult());
        QCOMPARE(screen->ResultTag(), 0);
        QVERIFY(!Child<QWidget>(screen, u"btnMedia"_s)->isHidden());
        // The previous run's buttons are only scheduled for deletion; flushing deferred deletes
        // leaves exactly the new run's seven children to count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(screen->findChildren<TOdkrywankaImage *>().size(), 7);
        // Clicking the current word every time gives 100, recorded as a second entry; Escape adds
        // none.
        while (!screen->Run().IsFinished())
            Click(screen->WordButton(screen->Run().Current()));
        QCOMPARE(screen->ShownResult(), 100);
        QCOMPARE(world->Host.ScoresRecorded, 2);
        QCOMPARE(world->ReadRecord(u"zdrowie_2_apteka.xml"_s, 52).Postep, u"100"_s);
        QTest::keyClick(screen, Qt::Key_Escape);
        QCOMPARE(world->Host.ScoresRecorded, 2);
    }

    void uncoveringEightWords()
    {
        const QString path =
            CopySample(u"podroze_4_miasto.xml"_s, 52, {u"Gfx/Odkrywanki_gfx"_s, u"Media/Odkrywanki"_s});
        if (path.isEmpty())
            QSKIP("the program folder is not assembled");
        auto *screen = qobject_cast<TfrmOdkrywanka *>(world->Open(52, path));
        QVERIFY(screen);
        // Eight words choose layout 1 with its own background. btnMedia moves up to 80 and btnSpr
        // sits at 710.
        QCOMPARE(screen->Layout().Index, 1);
        QCOMPARE(screen->Layout().Background, u"bg_odkrywanka_8.bmp"_s);
        QCOMPARE(Child<QWidget>(screen, u"btnMedia"_s)->y(), 80);
        QCOMPARE(Child<QWidget>(screen, u"btnSpr"_s)->y(), 710);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(screen->WordButton(i)->y(), 159 + 70 * screen->WordButton(i)->Place());
        const int current = screen->Run().Current();
        Click(screen->WordButton(current));
        QCOMPARE(screen->WordButton(current)->y(), 140 + 70 * screen->WordButton(current)->Place());
    }

    void uncoveringRefuses_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("message");
        // Seven words without the hidden picture give a graphics error. Zero or nine words give a
        // load error, so only the seven- and eight-word counts tried above are accepted.
        QTest::addRow("hidden picture missing") << 7 << false << u"Brak pliku z grafiką! (u.xml)"_s;
        QTest::addRow("no word") << 0 << true << u"Błąd podczas wczytywania pliku ćwiczenia! (u.xml)"_s;
        QTest::addRow("nine words") << 9 << true << u"Błąd podczas wczytywania pliku ćwiczenia! (u.xml)"_s;
    }

    void uncoveringRefuses()
    {
        QFETCH(int, words);
        QFETCH(bool, picture);
        QFETCH(QString, message);
        // Builds the requested number of elements, w1 onward, each with a translation and a
        // recorded definition.
        QString body;
        for (int i = 1; i <= words; ++i)
            body += u"<element><slowo>w%1</slowo><tlumaczenie>s</tlumaczenie><definicja "
                    u"sampel=\"d.mp3\">D.</definicja>"
                    u"</element>"_s.arg(i);
        // The hidden picture is written under the exercise's base name, u.jpg for u.xml, 900 by
        // 700, into the uncovering picture folder.
        if (picture) {
            QDir().mkpath(world->dir.path() + u"/Gfx/Odkrywanki_gfx"_s);
            QImage jpeg(900, 700, QImage::Format_RGB32);
            jpeg.fill(Qt::darkCyan);
            QVERIFY(jpeg.save(world->dir.path() + u"/Gfx/Odkrywanki_gfx/u.jpg"_s));
        }
        auto *screen = qobject_cast<TfrmOdkrywanka *>(
            world->Open(52, world->WriteExercise(u"u.xml"_s, Envelope(52, body), 52)));
        QVERIFY(screen);
        // Exactly one message is reported. No word buttons are built, nothing plays, btnMedia
        // stays hidden and no result shows.
        QCOMPARE(world->Errors, QStringList{message});
        QVERIFY(screen->findChildren<TOdkrywankaImage *>().isEmpty());
        QVERIFY(Opened().isEmpty());
        QVERIFY(Child<QWidget>(screen, u"btnMedia"_s)->isHidden());
        QVERIFY(!screen->HasShownResult());
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ListenScreens)
#include "tst_listen_screens.moc"
