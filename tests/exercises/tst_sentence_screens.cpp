// The three sentence screens with the fake host: opened through the dispatch as the table of
// contents opens them, worked through with the mouse and keys as a learner would, and the
// score the host stores when the learner leaves.

#include "ExerciseFixture.h"

#include "exercises/dialogues/WordArranging.h"
#include "exercises/dialogues/uFrmZdania_Dyk.h"
#include "exercises/dialogues/uFrmZdania_Tlu.h"
#include "exercises/dialogues/uFrmZdania_Ukl.h"
#include "exercises/frame/ListenSpeed.h"
#include "media/OggPlayer.h"
#include "media/SoundService.h"
#include "media/uFrmAnalizator.h"
#include "media/uMedia.h"
#include "skin/AALabel.h"
#include "skin/VelZeszytStatystyki.h"
#include "tests/media/MediaFixtures.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace ExerciseTests;

namespace {

struct Sentence
{
    QString Text;
    QString Translation;
};

// A sentence file with instructions for all three screens; recordings s1.mp3, s2.mp3 ...
QByteArray SentenceFile(int kind, const QList<Sentence> &sentences)
{
    QByteArray body =
        "<polecenia>"
        "<typ id=\"1\"><polecenie id=\"1\">Arrange.</polecenie><polecenie id=\"0\">Ułóż.</polecenie></typ>"
        "<typ id=\"2\"><polecenie id=\"1\">Write.</polecenie><polecenie id=\"0\">Zapisz.</polecenie></typ>"
        "<typ id=\"4\"><polecenie id=\"1\">Translate.</polecenie></typ></polecenia>";
    for (int i = 0; i < sentences.size(); ++i)
        body += "<zdanie id=\"" + QByteArray::number(i + 1) + "\" sampel=\"s" + QByteArray::number(i + 1) +
                ".wav\"><tresc>" + sentences[i].Text.toUtf8() + "</tresc><tlumaczenie id=\"0\">" +
                sentences[i].Translation.toUtf8() + "</tlumaczenie></zdanie>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>" +
           QByteArray::number(kind) + "</typ_cw></config><body>" + body + "</body></cwiczenie>";
}

// Counts the skin sounds played.
class CountingSound final : public Media::ISoundService
{
public:
    void PlayWave(const QByteArray &wavData) override { Played << wavData; }
    void PlayWaveFile(const QString &) override {}
    void Stop() override {}
    int Count(const QString &name) const { return int(Played.count(CurrentSkin().Handle->Sound(name))); }
    QList<QByteArray> Played;
};

template <typename T> T *Child(QWidget *screen, const QString &name)
{
    return screen->findChild<T *>(name);
}

void Press(QWidget *screen, int key, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? u" "_s : QString(),
                    autoRepeat);
    QApplication::sendEvent(screen, &press);
    if (!autoRepeat) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(screen, &release);
    }
}

bool HasColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// One row for each of the three sentence screens.
void AddSentenceKindRows()
{
    QTest::addColumn<int>("kind");
    QTest::addRow("arranging") << 21;
    QTest::addRow("dictation") << 22;
    QTest::addRow("translation") << 24;
}

} // namespace

class SentenceScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<TExerciseFixture> world;
    std::unique_ptr<TfrmMedia> media;
    CountingSound sound;

    template <typename Screen> Screen *Open(const QString &name, const QList<Sentence> &sentences)
    {
        QDir().mkpath(world->dir.path() + u"/Media/Zdania"_s);
        for (int i = 1; i <= sentences.size(); ++i) {
            QFile f(world->dir.path() + u"/Media/Zdania/s%1.mp3"_s.arg(i));
            if (f.open(QIODevice::WriteOnly))
                f.write("ID3");
        }
        const QString path =
            world->WriteExercise(name, SentenceFile(Screen::KindCode, sentences), Screen::KindCode);
        return qobject_cast<Screen *>(world->Open(Screen::KindCode, path));
    }

    // Leaves by the back button and reads what the host stored.
    QString LeaveAndReadScore(QWidget *screen, const QString &file, int kind)
    {
        QPointer<QWidget> guard = screen;
        QTest::keyClick(screen, Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return guard.isNull(); }))
            return u"still open"_s;
        const TExerciseFixture::Record record = world->ReadRecord(file, kind);
        return record.Found ? record.Postep : u"not stored"_s;
    }

private slots:
    void initTestCase() { TExerciseFixture::LoadSkin(); }
    void init()
    {
        world = std::make_unique<TExerciseFixture>();
        media = std::make_unique<TfrmMedia>();
        frmMedia = media.get();
        sound.Played.clear();
        Media::SetSoundService(&sound);
    }
    void cleanup()
    {
        Media::SetSoundService(nullptr);
        SetVoiceAnalyserHook(nullptr);
        world.reset();
        frmMedia = nullptr;
        media.reset();
    }

    void arrangingByDraggingToTheStoredScore();
    void arrangingWithoutTranslations();
    void dictationTypedToTheStoredScore();
    void dictationOnePressOneCheck();
    void dictationEditKeepsTheKeyboard();
    void arrangingDropsAtWordBoundaries_data();
    void arrangingDropsAtWordBoundaries();
    void translationJudgedToTheStoredScore();
    void fileWithoutSentencesStartsNoRun_data();
    void fileWithoutSentencesStartsNoRun();
    void hiddenAnalyserButtonActsAsAClick();
    void listenShortcutAtTheChosenSpeed_data();
    void listenShortcutAtTheChosenSpeed();
    void leavingARunPartWayAsksFirst_data();
    void leavingARunPartWayAsksFirst();
};

void SentenceScreens::arrangingByDraggingToTheStoredScore()
{
    // Every draw takes the last of what is left: sentences come last first, words reversed.
    world->Host.Pick = [](int count) { return count - 1; };
    auto *screen = Open<TfrmZdania_Ukl>(u"ukl.xml"_s, {{u"the cat saw the dog"_s, u"kot zobaczył psa"_s},
                                                       {u"Open the door, please."_s, u"Otwórz drzwi."_s}});
    QVERIFY(screen);
    QVERIFY(world->Errors.isEmpty());
    QCOMPARE(screen->objectName(), u"frmZdania_Ukl"_s);
    QCOMPARE(Child<TAALabel>(screen, u"Polecenie"_s)->Caption(), u"Arrange."_s);
    QVERIFY(Child<QWidget>(screen, u"Obszar"_s)->isVisible());
    QVERIFY(media->CurrentFile().endsWith(u"s2.mp3"_s));
    QVERIFY(!media->isVisible());
    QCOMPARE(Sentences::PlacedWords(screen->Slots()).join(u' '), u"please. door, the Open"_s);

    // Drag "Open" onto the first word, then "the" and "door," before "please.".
    QWidget *obszar = Child<QWidget>(screen, u"Obszar"_s);
    auto drag = [&](int from, int onto) {
        const QPoint start = screen->WordRect(from).center() - obszar->pos();
        const QPoint end = screen->WordRect(onto).center() - obszar->pos();
        QTest::mousePress(obszar, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), obszar->mapToGlobal(QPointF(end)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(obszar, &move);
        QVERIFY(Child<QLabel>(screen, u"c1"_s)->isVisible());
        QTest::mouseRelease(obszar, Qt::LeftButton, {}, end);
        QVERIFY(!Child<QLabel>(screen, u"c1"_s)->isVisible());
    };
    drag(3, 0);
    QCOMPARE(Sentences::PlacedWords(screen->Slots()).join(u' '), u"Open please. door, the"_s);
    drag(3, 1);
    drag(3, 2);
    QCOMPARE(Sentences::PlacedWords(screen->Slots()).join(u' '), u"Open the door, please."_s);
    // The right button and a press beside every word move nothing.
    QTest::mouseClick(obszar, Qt::RightButton, {}, screen->WordRect(0).center() - obszar->pos());
    QTest::mouseClick(obszar, Qt::LeftButton, {}, QPoint(440, 85));

    Press(screen, Qt::Key_Return);
    QVERIFY(screen->LastAnswerRight());
    QCOMPARE(screen->CheckTag(), 1);
    auto *notebook = Child<TVelZeszytStatystyki>(screen, u"Statystyki"_s);
    QCOMPARE(notebook->Poprawnie(), 1u);
    QCOMPARE(notebook->XFactor(), 50u);
    QVERIFY(Child<QWidget>(screen, u"btnTlumaczenie"_s)->isVisible());
    Press(screen, Qt::Key_Space);
    QVERIFY(Child<QWidget>(screen, u"IMG_Kartka"_s)->isVisible());
    QCOMPARE(Child<TAALabel>(screen, u"lblTlumaczenie"_s)->Caption(), u"Otwórz drzwi."_s);

    // Next: the cat saw the dog, dealt reversed; checked as dealt it is wrong.
    Press(screen, Qt::Key_Return);
    QCOMPARE(screen->CheckTag(), 0);
    QVERIFY(!Child<QWidget>(screen, u"IMG_Kartka"_s)->isVisible());
    QCOMPARE(Sentences::PlacedWords(screen->Slots()).join(u' '), u"dog the saw cat the"_s);
    QVERIFY(!screen->HasShownResult());
    Press(screen, Qt::Key_Return);
    QVERIFY(!screen->LastAnswerRight());
    QCOMPARE(notebook->Blednie(), 1u);

    // The run is over: the score is shown, its sound played once, the button gone and Enter idle.
    QVERIFY(screen->HasShownResult());
    QCOMPARE(screen->ShownResult(), 50);
    QCOMPARE(sound.Count(u"WAV_WYNIK"_s), 1);
    QVERIFY(!Child<QWidget>(screen, u"btnSpr"_s)->isVisible());
    Press(screen, Qt::Key_Return);
    QCOMPARE(screen->Run().Right() + screen->Run().Wrong(), 2);
    QCOMPARE(world->Host.ScoresRecorded, 0); // the host records when the learner leaves
    QCOMPARE(LeaveAndReadScore(screen, u"ukl.xml"_s, 21), u"50"_s);
    QCOMPARE(world->Host.ScoresRecorded, 1);
}

void SentenceScreens::arrangingWithoutTranslations()
{
    world->Host.Settings_.TranslationLanguage = 255;
    auto *screen = Open<TfrmZdania_Ukl>(u"ukl.xml"_s, {{u"Hello!"_s, u"Cześć!"_s}, {u"Bye."_s, u"Pa."_s}});
    QVERIFY(screen);
    QCOMPARE(Sentences::PlacedWords(screen->Slots()), QStringList{u"Hello!"_s}); // one word, in order
    QTest::mouseClick(Child<QWidget>(screen, u"btnSpr"_s), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(screen->LastAnswerRight());
    QVERIFY(!Child<QWidget>(screen, u"btnTlumaczenie"_s)->isVisible());
    // Space still acts on the hidden button: the card shows, empty.
    Press(screen, Qt::Key_Space);
    QVERIFY(Child<QWidget>(screen, u"IMG_Kartka"_s)->isVisible());
    QCOMPARE(Child<TAALabel>(screen, u"lblTlumaczenie"_s)->Caption(), QString());

    // The sentence exercises' first-use notice, 700 ms after the screen was made.
    auto *notice = Child<QTimer>(screen, u"CheckMsgInfo"_s);
    QVERIFY(notice && notice->isSingleShot());
    QCOMPARE(notice->interval(), 700);
    QTRY_COMPARE(world->Host.Notices, QList<int>{7});
}

void SentenceScreens::dictationTypedToTheStoredScore()
{
    world->Host.Settings_.UsePunctuation = 0;
    world->Host.Settings_.MatchCase = 0;
    auto *screen = Open<TfrmZdania_Dyk>(u"dyk.xml"_s, {{u"I am here."_s, u"Jestem tutaj."_s},
                                                       {u"She is late."_s, u"Ona się spóźnia."_s},
                                                       {u"We have a meeting."_s, u"Mamy zebranie."_s}});
    QVERIFY(screen);
    QLineEdit *edit = screen->EditField();
    QVERIFY(edit->isVisible());
    QVERIFY(!Child<QWidget>(screen, u"Obszar"_s)->isVisible());
    QTRY_VERIFY(edit->hasFocus());

    // In file order (the fake host's draws take the first left).
    QTest::keyClicks(edit, u"  i'm  HERE "_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(screen->LastAnswerRight());
    QCOMPARE(screen->LastAnswer(), u"i'm  HERE"_s);
    QVERIFY(!edit->isVisible());
    QVERIFY(Child<QWidget>(screen, u"Obszar"_s)->isVisible());
    QVERIFY(Child<QWidget>(screen, u"btnTlumaczenie"_s)->isVisible());
    QVERIFY(!HasColour(Child<QWidget>(screen, u"Obszar"_s)->grab().toImage(), SkinColors::Red));

    QTest::keyClick(screen, Qt::Key_Return);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), QString());
    QTest::keyClicks(edit, u"She's late"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(screen->LastAnswerRight());

    // Ctrl+W in the edit field plays the sentence again and types nothing.
    QTest::keyClick(screen, Qt::Key_Return);
    QVERIFY(media->CurrentFile().endsWith(u"s3.mp3"_s));
    QTest::keyClicks(edit, u"We have meting"_s);
    QTest::keyClick(edit, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(edit->text(), u"We have meting"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!screen->LastAnswerRight());
    // The learner's wrong word is drawn in the wrong-answer colour.
    QVERIFY(HasColour(Child<QWidget>(screen, u"Obszar"_s)->grab().toImage(), SkinColors::Red));

    QVERIFY(screen->HasShownResult());
    QCOMPARE(screen->ShownResult(), 67);
    QCOMPARE(sound.Count(u"WAV_WYNIK"_s), 1);
    QTest::keyClick(screen, Qt::Key_Return); // the run is over: nothing
    QCOMPARE(screen->Run().Wrong(), 1);
    QCOMPARE(LeaveAndReadScore(screen, u"dyk.xml"_s, 22), u"67"_s);
}

void SentenceScreens::dictationOnePressOneCheck()
{
    auto *screen = Open<TfrmZdania_Dyk>(u"dyk.xml"_s, {{u"One."_s, {}}, {u"Two."_s, {}}, {u"Three."_s, {}}});
    QVERIFY(screen);
    QLineEdit *edit = screen->EditField();
    QTest::keyClicks(edit, u"One."_s);

    // Enter pressed in the edit field and held: the check runs, the repeats on the form and
    // a second press before the release do nothing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QCOMPARE(screen->CheckTag(), 1);
    QVERIFY(screen->EnterLatched());
    Press(screen, Qt::Key_Return, true);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(screen, &again);
    QCOMPARE(screen->CheckTag(), 1);
    QCOMPARE(screen->Run().Right(), 1);
    // A repeat the platform did not flag: a release and a press with the same time.
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    repeatUp.setTimestamp(500);
    QApplication::sendEvent(screen, &repeatUp);
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    repeatDown.setTimestamp(500);
    QApplication::sendEvent(screen, &repeatDown);
    QCOMPARE(screen->CheckTag(), 1);
    QVERIFY(screen->EnterLatched());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    release.setTimestamp(900);
    QApplication::sendEvent(screen, &release);
    QVERIFY(!screen->EnterLatched());
    Press(screen, Qt::Key_Return);
    QCOMPARE(screen->CheckTag(), 0);
    QCOMPARE(screen->CurrentSentence()->Text, u"Two."_s);

    // An empty answer is wrong.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!screen->LastAnswerRight());
    QCOMPARE(screen->Run().Wrong(), 1);
}

void SentenceScreens::dictationEditKeepsTheKeyboard()
{
    auto *screen = Open<TfrmZdania_Dyk>(u"dyk.xml"_s, {{u"One two."_s, {}}, {u"Three."_s, {}}});
    QVERIFY(screen);
    QLineEdit *edit = screen->EditField();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, u"One"_s);
    // Hearing the sentence again, or a click anywhere on the screen, leaves the typing where it was:
    // the next keys still type, Space included, and uncover nothing.
    QTest::mouseClick(Child<QWidget>(screen, u"btnMedia"_s), Qt::LeftButton);
    QTest::mouseClick(Child<QWidget>(screen, u"btnMedia2"_s), Qt::LeftButton);
    QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(900, 600));
    QVERIFY(edit->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClicks(QApplication::focusWidget(), u"two."_s);
    QCOMPARE(edit->text(), u"One two."_s);
    QVERIFY(!Child<QWidget>(screen, u"IMG_Kartka"_s)->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(screen->LastAnswerRight());
    // Answered: the screen has the keys (Space uncovers the translation); the next sentence
    // gives them back to the edit field.
    QVERIFY(!edit->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(Child<QWidget>(screen, u"IMG_Kartka"_s)->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(edit->hasFocus());
}

void SentenceScreens::arrangingDropsAtWordBoundaries_data()
{
    // The words are dealt in order, "a bb ccc"; the first word is dragged and let go beside the
    // words: offset is from the right edge of the word given by "beside".
    QTest::addColumn<int>("beside");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("result");

    QTest::addRow("in the gap after the second word") << 1 << 3 << u"bb a ccc"_s;
    QTest::addRow("just after the last word") << 2 << 4 << u"bb ccc a"_s;
    QTest::addRow("far right of the last word") << 2 << 120 << u"bb ccc a"_s;
}

void SentenceScreens::arrangingDropsAtWordBoundaries()
{
    QFETCH(int, beside);
    QFETCH(int, offset);
    world->Host.Pick = [](int) { return 0; };
    auto *screen = Open<TfrmZdania_Ukl>(u"ukl.xml"_s, {{u"a bb ccc"_s, {}}});
    QVERIFY(screen);
    QWidget *obszar = Child<QWidget>(screen, u"Obszar"_s);
    obszar->repaint();
    QCOMPARE(Sentences::PlacedWords(screen->Slots()).join(u' '), u"a bb ccc"_s);
    const QRect target = screen->WordRect(beside).translated(-obszar->pos());
    const QPoint start = screen->WordRect(0).center() - obszar->pos();
    const QPoint end(target.left() + target.width() + offset, target.center().y());
    QTest::mousePress(obszar, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), obszar->mapToGlobal(QPointF(end)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(obszar, &move);
    QVERIFY(Child<QLabel>(screen, u"c1"_s)->isVisible());
    QTest::mouseRelease(obszar, Qt::LeftButton, {}, end);
    QTEST(Sentences::PlacedWords(screen->Slots()).join(u' '), "result");
}

void SentenceScreens::translationJudgedToTheStoredScore()
{
    const QList<Sentence> five{
        {u"A."_s, u"a"_s}, {u"B."_s, u"b"_s}, {u"C."_s, u"c"_s}, {u"D."_s, u"d"_s}, {u"E."_s, u"e"_s}};
    auto *screen = Open<TfrmZdania_Tlu>(u"tlu.xml"_s, five);
    QVERIFY(screen);
    QWidget *obszar = Child<QWidget>(screen, u"Obszar"_s);
    QWidget *know = Child<QWidget>(screen, u"btn_Umiem"_s);
    QVERIFY(!obszar->isVisible() && !know->isVisible());

    // The digits do nothing while listening.
    Press(screen, Qt::Key_1);
    QCOMPARE(screen->Run().Right(), 0);

    auto *notebook = Child<TVelZeszytStatystyki>(screen, u"Statystyki"_s);
    const QList<int> keys{Qt::Key_1, Qt::Key_1, Qt::Key_2, Qt::Key_1, Qt::Key_2};
    const QList<unsigned> figures{20, 40, 40, 60, 60};
    for (int i = 0; i < keys.size(); ++i) {
        Press(screen, Qt::Key_Return);
        QVERIFY(obszar->isVisible() && know->isVisible());
        QVERIFY(!Child<QWidget>(screen, u"btnSpr"_s)->isVisible());
        // Enter does nothing once revealed.
        Press(screen, Qt::Key_Return);
        QCOMPARE(screen->CheckTag(), 1);
        Press(screen, keys[i]);
        QCOMPARE(notebook->XFactor(), figures[i]);
    }
    QVERIFY(screen->HasShownResult());
    QCOMPARE(screen->ShownResult(), 60);
    QCOMPARE(sound.Count(u"WAV_WYNIK"_s), 1);
    QVERIFY(!know->isVisible() && !Child<QWidget>(screen, u"btn_NieUmiem"_s)->isVisible());
    QVERIFY(!Child<QWidget>(screen, u"btnSpr"_s)->isVisible());
    QVERIFY(obszar->isVisible()); // the last revealed sentence stays
    Press(screen, Qt::Key_2);
    QCOMPARE(screen->Run().Wrong(), 2);
    QCOMPARE(LeaveAndReadScore(screen, u"tlu.xml"_s, 24), u"60"_s);
}

void SentenceScreens::fileWithoutSentencesStartsNoRun_data()
{
    AddSentenceKindRows();
}

void SentenceScreens::fileWithoutSentencesStartsNoRun()
{
    QFETCH(int, kind);
    const QString path = world->WriteExercise(u"pusty.xml"_s, SentenceFile(kind, {}), kind);
    QPointer<TExerciseScreen> screen = world->Open(kind, path);
    QVERIFY(screen);
    QCOMPARE(world->Errors, QStringList{u"Błąd podczas wczytywania pliku ćwiczenia! (pusty.xml)"_s});
    QVERIFY(screen->isVisible());
    QVERIFY(!Child<QWidget>(screen, u"btnSpr"_s)->isVisible());
    for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_1})
        Press(screen, key);
    QTest::keyClick(screen, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!screen->HasShownResult());
    QCOMPARE(LeaveAndReadScore(screen, u"pusty.xml"_s, kind), u"not stored"_s);
}

void SentenceScreens::hiddenAnalyserButtonActsAsAClick()
{
    world->Host.User.Id = 5;
    auto *screen = Open<TfrmZdania_Dyk>(u"dyk.xml"_s, {{u"One."_s, {}}});
    QVERIFY(screen);
    auto *analyser = Child<QAbstractButton>(screen, u"btnAnalizator"_s);
    QVERIFY(analyser && !analyser->isVisible());
    QStringList opened;
    SetVoiceAnalyserHook([&opened](const TVoiceAnalyserRequest &request) {
        opened << QDir::fromNativeSeparators(request.ModelPath).section(u'/', -3) + u' ' +
                      QString::number(request.LearnerId) + u' ' + request.Sentence;
    });
    TfrmZdania::ActAsClick(analyser);
    QCOMPARE(opened, QStringList{u"Media/Zdania/s1.mp3 5 One."_s});
    analyser->setEnabled(false);
    TfrmZdania::ActAsClick(analyser);
    QCOMPARE(opened.size(), 1);
    // F5 opens the analyser whatever the setting.
    QTest::keyClick(screen, Qt::Key_F5);
    QCOMPARE(opened.size(), 2);
    SetVoiceAnalyserHook(nullptr);
    screen->close();

    // A learner who asked for the analyser sees its button.
    world->Host.Extras_.ShowAnalyser = 1;
    auto *shown = Open<TfrmZdania_Ukl>(u"ukl.xml"_s, {{u"One two."_s, {}}});
    QVERIFY(shown);
    QVERIFY(Child<QWidget>(shown, u"btnAnalizator"_s)->isVisible());
    world->Host.Extras_.ShowAnalyser = 0;
}

// Ctrl+W plays the sentence at the speed the learner chose with the control beside the listen
// button: a click steps the speed and keeps it with the learner, and the recording (with its
// Ogg twin beside it) plays slowed through the ring, repeated as a line.
void SentenceScreens::listenShortcutAtTheChosenSpeed_data()
{
    AddSentenceKindRows();
}

void SentenceScreens::listenShortcutAtTheChosenSpeed()
{
    QFETCH(int, kind);
    const QString zdania = world->dir.path() + u"/Media/Zdania"_s;
    QVERIFY(QDir().mkpath(zdania));
    QVERIFY(MediaFixtures::MakeTone(zdania + u"/s1.wav"_s, 0.5));
    QVERIFY(
        MediaFixtures::Run(u"oggenc"_s, {u"-Q"_s, zdania + u"/s1.wav"_s, u"-o"_s, zdania + u"/s1.ogg"_s}));
    QVERIFY(QFile::copy(zdania + u"/s1.wav"_s, zdania + u"/s1.mp3"_s));
    world->Host.Extras_.LineRepeats = 2;
    const QString path =
        world->WriteExercise(u"z.xml"_s, SentenceFile(kind, {{u"One two."_s, u"Raz dwa."_s}}), kind);
    TExerciseScreen *screen = world->Open(kind, path);
    QVERIFY(screen);
    auto *speed = Child<TListenSpeed>(screen, u"btnTempo"_s);
    QVERIFY(speed);
    QCOMPARE(speed->isVisible(), Child<QWidget>(screen, u"btnMedia"_s)->isVisible());
    QTest::mouseClick(speed, Qt::LeftButton);
    QCOMPARE(world->Host.Extras_.PlaybackSpeed, 85);
    QTest::mouseClick(speed, Qt::LeftButton);
    QCOMPARE(speed->Speed(), 70);
    // Each pick is kept with the learner at once.
    QCOMPARE(world->Host.Extras_.PlaybackSpeed, 70);
    QCOMPARE(world->Host.ExtrasSaved, 2);

    media->StopMedia();
    QTest::keyClick(screen, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(media->CurrentFile().endsWith(u"s1.mp3"_s));
    QVERIFY(media->PlaysThroughRing());
    QCOMPARE(media->Ogg()->Speed, 70);
    // The sentence is a line: played twice, as the learner chose.
    QCOMPARE(media->Passes(), 2);
}

void SentenceScreens::leavingARunPartWayAsksFirst_data()
{
    AddSentenceKindRows();
}

// Answers given and the run not over: Back (Escape) asks, with "No" as the default, and
// "No" keeps the screen and its answers. Before the first answer nothing is asked.
void SentenceScreens::leavingARunPartWayAsksFirst()
{
    QFETCH(int, kind);
    QList<int> asked;
    int answer = 0;
    SetSkinnedMessageHook([&](const QString &, const QString &, int messageKind) {
        asked << messageKind;
        return answer;
    });
    const QList<Sentence> two{{u"One."_s, u"jeden"_s}, {u"Two."_s, u"dwa"_s}};
    const QString file = u"run.xml"_s;
    QPointer<TfrmZdania> screen = kind == 21   ? static_cast<TfrmZdania *>(Open<TfrmZdania_Ukl>(file, two))
                                  : kind == 22 ? static_cast<TfrmZdania *>(Open<TfrmZdania_Dyk>(file, two))
                                               : static_cast<TfrmZdania *>(Open<TfrmZdania_Tlu>(file, two));
    QVERIFY(screen);
    QVERIFY(screen->ConfirmLeaving());
    QVERIFY(asked.isEmpty());

    if (kind == 24) {
        Press(screen, Qt::Key_Return);
        Press(screen, Qt::Key_1);
    } else {
        screen->btnSprClick();
    }
    QCOMPARE(screen->Run().Right() + screen->Run().Wrong(), 1);
    QTest::keyClick(screen, Qt::Key_Escape);
    QCOMPARE(asked, QList<int>{smQuestionDefaultNo});
    QVERIFY(screen && screen->isVisible());
    QCOMPARE(screen->Run().Right() + screen->Run().Wrong(), 1);

    answer = 1;
    QTest::keyClick(screen, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return screen.isNull(); }));
    QCOMPARE(asked.size(), 2);
}

QTEST_MAIN(SentenceScreens)
#include "tst_sentence_screens.moc"
