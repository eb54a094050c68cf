// The voice comparison on sound the test makes: synthetic vowels for the pitch, and sentences
// spoken by the course's speech tool in two voices for the warping, the likeness and the words.

#include "media/OggDecode.h"
#include "media/VoiceAnalysis.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace Voice;

namespace {

// A vowel-like tone: ten harmonics of f0 falling off as 1/k.
std::vector<float> Vowel(double f0, double seconds)
{
    // The sample count is seconds times AnalysisRate, truncated, so Vowel(200.0, 1.0) yields
    // exactly AnalysisRate samples and any fractional tail sample is dropped.
    std::vector<float> out(size_t(seconds * AnalysisRate));
    for (size_t i = 0; i < out.size(); ++i) {
        double s = 0.0;
        for (int k = 1; k <= 10; ++k)
            s += std::sin(2.0 * std::numbers::pi * f0 * k * double(i) / AnalysisRate) / k;
        // The harmonic weights 1 + 1/2 + … + 1/10 sum to about 2.93, so scaling by 0.3 bounds
        // every sample by about 0.88 and the tone never goes past full scale.
        out[i] = float(0.3 * s);
    }
    return out;
}

// Takes the values by copy because it erases and reorders them.
float MedianOf(std::vector<float> values)
{
    // Frames that are not finite or not above zero count as no pitch and are dropped, so only real
    // frequencies take part in the median.
    std::erase_if(values, [](float v) { return !std::isfinite(v) || v <= 0.f; });
    // With nothing left the median is 0, which the silence check below relies on.
    if (values.empty())
        return 0.f;
    // nth_element puts at index size/2 the value a full sort would put there; for an even count
    // that is the upper of the two middle values, e.g. index 2 of four.
    std::nth_element(values.begin(), values.begin() + qsizetype(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace

// Every recording goes into its own subfolder of one temporary directory that lives as long as the
// test object.
class TstVoiceAnalysis : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Speaks each line with the course's speech tool (one recording a line) and returns the
    // analysis signals in order.
    std::vector<std::vector<float>> Speak(const QString &name, const QString &voice, const QStringList &lines)
    {
        // The tool's input is a text script written beside the recordings and named after them.
        QFile source(dir.filePath(name + u".txt"_s));
        if (!source.open(QIODevice::WriteOnly))
            return {};
        // The script gives voice A the requested settings, asks for a split and hands each line to
        // speaker A, so line i becomes recording i.
        QString text = u"@voice A "_s + voice + u"\n@split\n"_s;
        for (const QString &line : lines)
            text += u"A: "_s + line + u'\n';
        source.write(text.toUtf8());
        source.close();
        const QString out = dir.filePath(name);
        QDir().mkpath(out);
        QProcess tool;
        tool.start(QStringLiteral(AUDIVOX_SPEECH_TOOL), {source.fileName(), out});
        // Waits at most two minutes; a timeout or a non-zero exit gives an empty result, which
        // each caller turns into a failed size or emptiness check.
        if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
            return {};
        std::vector<std::vector<float>> spoken;
        // Recordings are numbered from 1 with two zero-padded digits, so the third line of "model"
        // is read from model/model_03.ogg.
        for (int i = 1; i <= lines.size(); ++i) {
            Media::TWaveData wave;
            // One undecodable recording discards them all rather than returning a shorter list
            // whose indices would no longer match the lines.
            if (!Media::DecodeOggFile(out + u"/%1_%2.ogg"_s.arg(name).arg(i, 2, 10, QLatin1Char('0')), wave))
                return {};
            spoken.push_back(AnalysisSignal(wave));
        }
        return spoken;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Flat vowels give flat contours an octave (12 semitones) apart before each is set about
    // its own median, and the same flat line at 0 after.
    void pitchOfSyntheticVowels()
    {
        // One second at 200 Hz and one at 100 Hz: exactly an octave apart.
        const std::vector<float> high = TrackPitch(Vowel(200.0, 1.0));
        const std::vector<float> low = TrackPitch(Vowel(100.0, 1.0));
        const float highHz = MedianOf(high);
        const float lowHz = MedianOf(low);
        // The tolerances are 3 Hz and 2 Hz, about 1.5 and 2 per cent of each tone.
        QVERIFY2(std::abs(highHz - 200.f) < 3.f, qPrintable(QString::number(highHz)));
        QVERIFY2(std::abs(lowHz - 100.f) < 2.f, qPrintable(QString::number(lowHz)));
        // 12·log2(200/100) = 12, so the measured ratio must lie within 0.3 semitone of an octave.
        QVERIFY(std::abs(12.f * std::log2(highHz / lowHz) - 12.f) < 0.3f);
        for (const auto &track : {high, low}) {
            const std::vector<float> st = SemitonesAboutMedian(track);
            int voiced = 0;
            // Ten frames at each end are not checked; only the interior must sit on the median
            // line.
            for (size_t i = 10; i + 10 < st.size(); ++i)
                if (std::isfinite(st[i])) {
                    ++voiced;
                    QVERIFY(std::abs(st[i]) < 0.3f);
                }
            // Of the size − 20 interior frames, at most nine may be unvoiced.
            QVERIFY(voiced > int(st.size()) - 30);
        }
        // Silence is unvoiced, never a pitch.
        const std::vector<float> silence = TrackPitch(std::vector<float>(AnalysisRate / 2, 0.f));
        QCOMPARE(MedianOf(silence), 0.f);
    }

    void spokenWordsOfASentence_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("words");
        QTest::addRow("punctuation and case")
            << u"Excuse me, is there a bank?"_s
            << QStringList{u"excuse"_s, u"me"_s, u"is"_s, u"there"_s, u"a"_s, u"bank"_s};
        QTest::addRow("apostrophes kept inside")
            << u"It's 'fine', isn’t it."_s << QStringList{u"it's"_s, u"fine"_s, u"isn't"_s, u"it"_s};
        // Each number becomes one list item that may hold spaces: 7.45 reads as a time, "seven
        // forty five", and 2026 as "two thousand twenty six".
        QTest::addRow("numbers written out")
            << u"Bus 12 at 7.45 or 2026"_s << QStringList{u"bus"_s, u"twelve"_s,
                                                          u"at"_s,  u"seven forty five"_s,
                                                          u"or"_s,  u"two thousand twenty six"_s};
    }
    void spokenWordsOfASentence()
    {
        QFETCH(QString, sentence);
        QFETCH(QStringList, words);
        QCOMPARE(SpokenWords(sentence), words);
    }

    // The same sentence in another voice is more alike than another sentence in that voice,
    // and a recording against itself is as alike as can be.
    void likenessOrdersTakes()
    {
        // The two voices differ in variant, accent, speed and pitch, so only the words are shared
        // between the takes.
        const auto model =
            Speak(u"model"_s, u"en-us+m3 speed=140 pitch=45"_s, {u"Take the second street on the right."_s});
        const auto other =
            Speak(u"other"_s, u"en-gb+f3 speed=150 pitch=62"_s,
                  {u"Take the second street on the right."_s, u"My sister takes the bus to school."_s});
        // Speak returns an empty list on any failure, so these size checks stop the test before
        // anything is indexed.
        QCOMPARE(model.size(), size_t(1));
        QCOMPARE(other.size(), size_t(2));
        // An empty text gives an analysis of the sound alone, with no words to place.
        const TRecordingAnalysis m = AnalyseRecording(model[0], {});
        const int self = Compare(m, m).Likeness;
        const int sameSentence = Compare(m, AnalyseRecording(other[0], {})).Likeness;
        const int otherSentence = Compare(m, AnalyseRecording(other[1], {})).Likeness;
        qInfo("likeness: self %d, same sentence %d, other sentence %d", self, sameSentence, otherSentence);
        QCOMPARE(self, 100);
        // The same sentence must win by more than ten points, not merely by one.
        QVERIFY(sameSentence > otherSentence + 10);
    }

    // Words spoken one by one and joined by pauses are found where the pauses leave them.
    void wordSpansFollowThePauses()
    {
        const QStringList words{u"please"_s, u"open"_s, u"every"_s, u"window"_s};
        const auto spoken = Speak(u"pauses"_s, u"en-us+m3 speed=140 pitch=45"_s, words);
        QCOMPARE(spoken.size(), size_t(words.size()));
        std::vector<float> joined;
        std::vector<std::pair<double, double>> expected;
        for (const auto &piece : spoken) {
            // SpokenFrames finds, from the level in dB, the frames where the speech in a
            // single-word piece starts and ends.
            const TFrameRange speech = SpokenFrames(AnalyseRecording(piece, {}).LevelDb);
            // The piece's offset in the joined signal, taken before it is appended; with
            // AnalysisRate samples already joined, the offset is 1.0 s.
            const double at = double(joined.size()) / AnalysisRate;
            expected.emplace_back(at + speech.First * FrameSeconds, at + speech.End * FrameSeconds);
            joined.insert(joined.end(), piece.begin(), piece.end());
            // Half a second of silence after every piece makes the pauses the aligner has to find.
            joined.insert(joined.end(), size_t(0.5 * AnalysisRate), 0.f);
        }
        std::vector<TWordSpan> spans;
        QString error;
        // AlignWords gets the joined signal and the four words as one space-separated text, and
        // must give one span per word.
        QVERIFY2(AlignWords(joined, words.join(u' '), spans, &error), qPrintable(error));
        QCOMPARE(spans.size(), size_t(words.size()));
        for (size_t i = 0; i < spans.size(); ++i) {
            QVERIFY2(spans[i].Found, qPrintable(spans[i].Word));
            // Each span must start and end within 0.1 s of the speech found in its own piece.
            QVERIFY2(std::abs(spans[i].Start - expected[i].first) <= 0.1 &&
                         std::abs(spans[i].End - expected[i].second) <= 0.1,
                     qPrintable(u"%1: %2–%3 s, spoken %4–%5 s"_s.arg(spans[i].Word)
                                    .arg(spans[i].Start)
                                    .arg(spans[i].End)
                                    .arg(expected[i].first)
                                    .arg(expected[i].second)));
        }
    }

    // A take that leaves a word out gets that word marked, and only that one.
    void leftOutWordIsMarked()
    {
        const QString sentence = u"Take the second street on the right."_s;
        const auto model = Speak(u"full"_s, u"en-us+m3 speed=140 pitch=45"_s, {sentence});
        const auto take =
            Speak(u"short"_s, u"en-gb+f3 speed=150 pitch=62"_s, {u"Take the street on the right."_s});
        QVERIFY(!model.empty() && !take.empty());
        const TComparison c =
            Compare(AnalyseRecording(model[0], sentence), AnalyseRecording(take[0], sentence));
        // The marks follow the model sentence's seven words, not the take's six.
        QCOMPARE(c.Marks.size(), size_t(7));
        for (size_t i = 0; i < c.Marks.size(); ++i)
            QCOMPARE(c.Marks[i], i == 2 ? TWordMark::LeftOut : TWordMark::Fine);
    }

    // Takes a learner can make by accident: nothing, a click, a minute of speech.
    void oddTakesGiveAnAnswer()
    {
        const auto model = Speak(u"odd"_s, u"en-us+m3 speed=140 pitch=45"_s, {u"How are you?"_s});
        QVERIFY(!model.empty());
        const TRecordingAnalysis m = AnalyseRecording(model[0], u"How are you?"_s);

        const TComparison silent =
            Compare(m, AnalyseRecording(std::vector<float>(AnalysisRate * 2, 0.f), u"How are you?"_s));
        QVERIFY(silent.Silent);
        QCOMPARE(silent.Likeness, 0);
        // Even a silent take gives a take frame for every model cepstral frame.
        QCOMPARE(silent.TakeFrameAtModelFrame.size(), m.Cepstra.size());

        // A 0.2 s vowel at 150 Hz is the click; its comparison still carries one mark for each of
        // the three words of "How are you?".
        const TComparison click = Compare(m, AnalyseRecording(Vowel(150.0, 0.2), u"How are you?"_s));
        QCOMPARE(click.Marks.size(), size_t(3));

        std::vector<float> minute;
        // The model recording is repeated until the take lasts at least sixty seconds.
        while (minute.size() < size_t(60 * AnalysisRate))
            minute.insert(minute.end(), model[0].begin(), model[0].end());
        const TComparison longTake = Compare(m, AnalyseRecording(minute, u"How are you?"_s));
        QCOMPARE(longTake.TakeFrameAtModelFrame.size(), m.Cepstra.size());
        // The mapping from model frames to take frames never goes backwards, even for a take many
        // times the model's length.
        QVERIFY(std::is_sorted(longTake.TakeFrameAtModelFrame.begin(), longTake.TakeFrameAtModelFrame.end()));
    }
};

QTEST_GUILESS_MAIN(TstVoiceAnalysis)
#include "tst_voice_analysis.moc"
