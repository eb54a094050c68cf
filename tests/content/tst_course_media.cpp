// The media pipeline: its two source formats, the sound files it joins, the painter's
// library, and the agreement between what CMake expects a source to give and what the
// generators write.

#include "tools/course-media/Backgrounds.h"
#include "tools/course-media/Motifs.h"
#include "tools/course-media/PcmWave.h"
#include "tools/course-media/SceneSource.h"
#include "tools/course-media/SpeechEngine.h"
#include "tools/course-media/SpeechSource.h"

#include <QDirIterator>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace CourseMedia;
using namespace Qt::StringLiterals;

namespace {

// Tests the course-media tools through their public calls. Speech sources are parsed and checked
// for speakers, voices, output names and error messages, each voice declaration is turned into a
// command line, and text is reduced to plain ASCII. Other tests parse and rebuild WAV data,
// normalise a sine's loudness, parse scene sources, and draw motifs, scenes and backgrounds at one
// and several scales. The list of outputs is checked twice: against what CourseMedia.cmake lists
// for the same source when run through cmake -P, and against the files the speech tool actually
// writes. Every path into the source tree is rooted at AUDIVOX_SOURCE_DIR, so that variable must
// be set.
QString SourceDir()
{
    return qEnvironmentVariable("AUDIVOX_SOURCE_DIR");
}

// What audivox_speech_outputs() in CourseMedia.cmake lists for a source.
QStringList CMakeOutputs(const QString &sourceFile, const QString &scratch)
{
    // The script includes the project's CMake rules and prints one output per line with message().
    // CMake writes plain message() output to standard error, so the list is read from stderr
    // below.
    const QString script = scratch + QStringLiteral("/list.cmake");
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("include(\"%1/tools/course-media/CourseMedia.cmake\")\n"
                           "audivox_speech_outputs(\"%2\" OUT files)\n"
                           "foreach(f IN LISTS files)\n  message(\"${f}\")\nendforeach()\n")
                .arg(SourceDir(), sourceFile)
                .toUtf8());
    f.close();
    QProcess cmake;
    cmake.start(QStringLiteral(AUDIVOX_CMAKE_COMMAND), {QStringLiteral("-P"), script});
    // If cmake cannot start or runs past 30 seconds, stderr is empty or partial. The returned list
    // then comes out short and the comparison in cmakeAgreesOnOutputs fails.
    cmake.waitForFinished(30000);
    QStringList files;
    for (const QString &line :
         QString::fromUtf8(cmake.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
        files << line.section(u'/', -1);
    return files;
}

// Builds the file list the C++ side expects by crossing every output name with every format,
// grouped by name in the order outputNames gives. With formats ogg and wav, for example, d.ogg and
// d.wav come before any d_01 file. QCOMPARE on lists checks order, so CMake must list the files in
// this same order.
QStringList CppOutputs(const SpeechSource &source, const QString &stem)
{
    QStringList files;
    for (const QString &name : source.outputNames(stem))
        for (const QString &format : source.formats)
            files << name + u'.' + format;
    return files;
}

// A WAV as espeak-ng writes it to a file it cannot seek back in: sizes left at 0x7ffffff0.
QByteArray EspeakStyleWav(int frames, int rate = 22050)
{
    PcmWave w;
    w.sampleRate = rate;
    // Each frame is two bytes, one channel of 16-bit samples. Every byte holds the same value, so
    // the data is not silent.
    w.samples = QByteArray(frames * 2, '\x10');
    QByteArray bytes = w.toWav();
    // In the plain 44-byte header, offset 4 holds the RIFF size and offset 40 the data size. Both
    // now claim far more bytes than exist.
    qToLittleEndian<quint32>(0x7ffffff0, bytes.data() + 4);
    qToLittleEndian<quint32>(0x7ffffff0, bytes.data() + 40);
    return bytes;
}

int OpaquePixels(const QImage &image)
{
    // Any pixel with alpha above zero counts, so anti-aliased edges count as drawn.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

} // namespace

// QtTest runs each slot that has a _data twin once per row the twin adds, and QFETCH reads that
// row's columns.
class TestCourseMedia : public QObject
{
    Q_OBJECT

private slots:
    void speechSource_data();
    void speechSource();
    void speechSourceErrors_data();
    void speechSourceErrors();
    void engineCalls_data();
    void engineCalls();
    void plainAscii_data();
    void plainAscii();
    void courseSpeaksWithNaturalVoices();
    void cmakeAgreesOnOutputs_data();
    void cmakeAgreesOnOutputs();
    void speechToolWritesEveryOutput();
    void wave();
    void normalise_data();
    void normalise();
    void sceneSource();
    void sceneSourceErrors_data();
    void sceneSourceErrors();
    void everyMotifDraws();
    void sceneRendering();
    void backgrounds();
    void picturesAtScale_data();
    void picturesAtScale();
};

void TestCourseMedia::speechSource_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("speakers"); // per spoken segment
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QStringList>("outputs"); // for the stem "d"

    // Comment and blank lines are skipped, and each remaining line becomes its own segment with no
    // speaker and the default voice. Without @split, the only output is the stem itself.
    QTest::addRow("plain text in the default voice")
        << u"# comment\n\nHello there.\nHow are you?\n"_s << QStringList{{}, {}}
        << QStringList{u"flite:rms"_s, u"flite:rms"_s} << QStringList{u"d"_s};
    // Settings stay with their declaration. A line whose prefix names no declared speaker, like C
    // here, gets an empty speaker and the default flite:rms voice.
    QTest::addRow("declared speakers, split")
        << u"@voice A en-gb+f3 speed=160\n@voice B festival:kal_diphone stretch=1.1 f0=95\n@split\n"
           "A: Hi.\nB: Hello: nice to meet you.\nC: not a speaker\n"_s
        << QStringList{u"A"_s, u"B"_s, {}}
        << QStringList{u"en-gb+f3"_s, u"festival:kal_diphone"_s, u"flite:rms"_s}
        << QStringList{u"d_01"_s, u"d_02"_s, u"d_03"_s};
    // With both @split and @whole, the joined recording d comes first, then one numbered part per
    // spoken line. The @silence line becomes a segment with empty text and gets no file of its
    // own.
    QTest::addRow("split and whole; silence is not a part")
        << u"@voice en-gb\n@split\n@whole\nOne.\n@silence 300\nTwo.\n"_s << QStringList{{}, {}}
        << QStringList{u"en-gb"_s, u"en-gb"_s} << QStringList{u"d"_s, u"d_01"_s, u"d_02"_s};
    // A hundred lines force three-digit numbering, so the parts run from d_001 to d_100.
    QStringList many, manyOut, manyVoice, manySpeaker;
    for (int i = 1; i <= 100; ++i) {
        many << QStringLiteral("Line %1.").arg(i);
        manyVoice << u"flite:rms"_s;
        manySpeaker << QString();
    }
    manyOut << u"d_001"_s << u"d_099"_s << u"d_100"_s;
    QTest::addRow("three digits past 99")
        << (u"@split\n"_s + many.join(u'\n')) << manySpeaker << manyVoice << manyOut;
}

void TestCourseMedia::speechSource()
{
    QFETCH(QString, text);
    QFETCH(QStringList, speakers);
    QFETCH(QStringList, voices);
    QFETCH(QStringList, outputs);
    SpeechSource source;
    QString error;
    QVERIFY2(ParseSpeechSource(text, source, error), qPrintable(error));
    // The silence directive adds one segment with no text, which the expected speaker list leaves
    // out. That segment is subtracted before the counts are compared.
    QCOMPARE(source.segments.size() - (text.contains(u"@silence") ? 1 : 0), speakers.size());
    int i = 0;
    for (const SpeechSegment &s : source.segments) {
        // Segments without text have no expected row, and skipping them keeps i in step with the
        // spoken lines.
        if (s.text.isEmpty())
            continue;
        QCOMPARE(s.speaker, speakers[i]);
        QCOMPARE(s.voice.name, voices[i]);
        // A recognised speaker prefix must be stripped from the spoken text.
        QVERIFY(!s.text.startsWith(s.speaker + u':') || s.speaker.isEmpty());
        ++i;
    }
    const QStringList names = source.outputNames(u"d"_s);
    // The hundred-line row is checked by sample: the first name, names[98] (the 99th) and the
    // last.
    if (outputs.size() == 3 && outputs[0] == u"d_001")
        QVERIFY(names.size() == 100 && names.first() == outputs[0] && names[98] == outputs[1] &&
                names.last() == outputs[2]);
    else
        QCOMPARE(names, outputs);
}

void TestCourseMedia::speechSourceErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addRow("unknown directive") << u"Hello.\n@speak fast\n"_s << u"line 2: unknown directive"_s;
    QTest::addRow("bad speed") << u"@voice A en-gb speed=10\nA: Hi.\n"_s << u"line 1: bad voice setting"_s;
    QTest::addRow("setting of another engine")
        << u"@voice A flite:slt speed=150\nA: Hi.\n"_s << u"line 1: flite:slt has no setting \"speed\""_s;
    QTest::addRow("pitch shift the diphone voice lacks")
        << u"@voice festival:ked_diphone semitones=2\nHi.\n"_s << u"line 1: festival:ked_diphone has no"_s;
    QTest::addRow("stretch out of range")
        << u"@voice flite:awb stretch=3\nHi.\n"_s << u"line 1: bad voice setting"_s;
    // speed takes whole words per minute only, so 150.5 is refused.
    QTest::addRow("fractional words per minute")
        << u"@voice en-gb speed=150.5\nHi.\n"_s << u"line 1: bad voice setting"_s;
    QTest::addRow("unknown engine") << u"@voice mbrola:en1\nHi.\n"_s << u"line 1: unknown voice"_s;
    QTest::addRow("unknown voice of a known engine")
        << u"@voice flite:kevin\nHi.\n"_s << u"line 1: unknown voice"_s;
    // A voice name carrying parentheses is refused as unknown rather than pasted into the
    // (voice_...) expression that engineCalls shows text2wave receiving.
    QTest::addRow("no Scheme through a voice name")
        << u"@voice festival:kal_diphone)(system\nHi.\n"_s << u"line 1: unknown voice"_s;
    QTest::addRow("too many words for @voice") << u"@voice A B en-gb\n"_s << u"line 1: \"@voice\" wants"_s;
    QTest::addRow("silent speaker") << u"@voice A en-gb\nA:\n"_s << u"line 2: speaker A says nothing"_s;
    QTest::addRow("unknown format") << u"@formats mp3 flac\nHi.\n"_s << u"line 1: unknown format"_s;
    QTest::addRow("bad pause") << u"@pause soon\nHi.\n"_s << u"line 1: a time"_s;
    // A source of comments and directives alone fails as a whole, and its message carries no line
    // number.
    QTest::addRow("nothing to say") << u"# only a comment\n@split\n"_s << u"nothing to say"_s;
}

void TestCourseMedia::speechSourceErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    SpeechSource source;
    QString error;
    QVERIFY(!ParseSpeechSource(text, source, error));
    // Only the start of the message is compared, so the line number and lead words are fixed while
    // any detail after them may vary.
    QVERIFY2(error.startsWith(message), qPrintable(error));
}

void TestCourseMedia::engineCalls_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args"); // T and W stand for the text and the WAV file

    // espeak-ng gets -s and -p in both rows, and without settings the values 150 and 50 appear, as
    // the prefix row shows. The -w option names the WAV before -f names the text.
    QTest::addRow("espeak-ng by its bare name")
        << u"en-gb+f3 speed=160 pitch=60"_s << u"espeak-ng"_s
        << QStringList{u"-v"_s, u"en-gb+f3"_s, u"-s"_s, u"160"_s, u"-p"_s,
                       u"60"_s, u"-w"_s,       u"W"_s,  u"-f"_s,  u"T"_s};
    QTest::addRow("espeak-ng by prefix")
        << u"espeak:de"_s << u"espeak-ng"_s << QStringList{u"-v"_s, u"de"_s, u"-s"_s, u"150"_s, u"-p"_s,
                                                           u"50"_s, u"-w"_s, u"W"_s,  u"-f"_s,  u"T"_s};
    QTest::addRow("flite as it comes")
        << u"flite:awb"_s << u"flite"_s
        << QStringList{u"-voice"_s, u"awb"_s, u"-f"_s, u"T"_s, u"-o"_s, u"W"_s};
    // Flite settings become --setf pairs after the fixed voice and file arguments. With no
    // settings, as in the awb row, no --setf appears.
    QTest::addRow("flite slower and lower") << u"flite:rms stretch=1.15 f0=90"_s << u"flite"_s
                                            << QStringList{u"-voice"_s, u"rms"_s,
                                                           u"-f"_s,     u"T"_s,
                                                           u"-o"_s,     u"W"_s,
                                                           u"--setf"_s, u"duration_stretch=1.15"_s,
                                                           u"--setf"_s, u"int_f0_target_mean=90"_s};
    // The HTS engine takes a speed rate, the inverse of a stretch.
    QTest::addRow("festival HTS")
        << u"festival:cmu_us_slt_arctic_hts stretch=1.25 semitones=-1.5"_s << u"text2wave"_s
        << QStringList{u"-eval"_s,
                       u"(voice_cmu_us_slt_arctic_hts)"_s,
                       u"-eval"_s,
                       u"(set! hts_engine_params (append hts_engine_params (list (list \"-r\" 0.8000) "
                       "(list \"-fm\" -1.50))))"_s,
                       u"T"_s,
                       u"-o"_s,
                       u"W"_s};
    // The diphone voice takes stretch directly as Duration_Stretch, printed with four decimals as
    // 1.1000, and f0 as target_f0_mean. The HTS row differs: there, stretch 1.25 becomes -r 0.8000
    // and semitones -1.5 becomes -fm -1.50.
    QTest::addRow("festival diphone")
        << u"festival:ked_diphone stretch=1.1 f0=100"_s << u"text2wave"_s
        << QStringList{u"-eval"_s, u"(voice_ked_diphone)"_s,
                       u"-eval"_s, u"(Parameter.set 'Duration_Stretch 1.1000)"_s,
                       u"-eval"_s, u"(set! int_lr_params (cons '(target_f0_mean 100) int_lr_params))"_s,
                       u"T"_s,     u"-o"_s,
                       u"W"_s};
}

void TestCourseMedia::engineCalls()
{
    QFETCH(QString, declaration);
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    SpeechSource source;
    QString error;
    // Each declaration becomes the source's default voice, followed by one spoken line so the
    // source has something to say.
    QVERIFY2(ParseSpeechSource(u"@voice "_s + declaration + u"\nHi.\n"_s, source, error), qPrintable(error));
    QString bare;
    // EngineOf finds the engine from the voice name, whether bare like en-gb+f3 or prefixed like
    // flite:awb. It also fills an out string, which this test leaves unused.
    const SpeechEngine *engine = EngineOf(source.defaultVoice.name, bare);
    QVERIFY(engine);
    const EngineCall call = engine->call(source.defaultVoice, u"T"_s, u"W"_s);
    QCOMPARE(call.program, program);
    QCOMPARE(call.args, args);
}

void TestCourseMedia::plainAscii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addRow("accents") << u"A café, a naïve señor."_s << u"A cafe, a naive senor."_s;
    QTest::addRow("typography") << u"\u201cIt\u2019s ten\u2026\u201d"_s << u"\"It's ten...\""_s;
    QTest::addRow("money") << u"It costs \u00a35.50, or \u20ac 7."_s
                           << u"It costs 5.50 pounds, or 7 euros."_s;
    QTest::addRow("no sound of its own") << u"Hi \u263a!"_s << u"Hi !"_s;
}

void TestCourseMedia::plainAscii()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    // Accents lose their marks, and curly quotes and the ellipsis become ASCII. Currency signs
    // become words after the amount, and a symbol with no spoken form is dropped, leaving its
    // space.
    QCOMPARE(PlainAscii(text), plain);
}

void TestCourseMedia::courseSpeaksWithNaturalVoices()
{
    // Every line of the course is spoken by Flite or Festival: espeak-ng's formant voices are
    // too hard for a learner to follow.
    QDirIterator it(SourceDir() + u"/content/speech"_s, {u"*.txt"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    // Counting sources makes an empty or missing folder fail the test instead of passing with
    // nothing checked, as happens when AUDIVOX_SOURCE_DIR is unset.
    int sources = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        SpeechSource source;
        QString error;
        QVERIFY2(ParseSpeechSource(QString::fromUtf8(f.readAll()), source, error), qPrintable(path + error));
        for (const SpeechSegment &s : source.segments) {
            QString bare;
            // Silence segments have no text and so no voice to check. EspeakEngine() is compared
            // by address, so it must return the same object that EngineOf returns.
            QVERIFY2(s.text.isEmpty() || EngineOf(s.voice.name, bare) != &EspeakEngine(),
                     qPrintable(path + u": "_s + s.text));
        }
        ++sources;
    }
    QVERIFY(sources > 0);
}

void TestCourseMedia::cmakeAgreesOnOutputs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("whole only") << u"Hello; how are you?\n"_s;
    // The line text holds a semicolon, which separates items in a CMake list, and square brackets.
    // The outputs must still match those the C++ parser derives.
    QTest::addRow("split with ; and [brackets]")
        << u"@voice A en-gb\n@split\nA: Yes; of course [really].\n\n# note\nA: Fine.\n@silence 200\nThird line.\n"_s;
    QTest::addRow("split, whole, wav only") << u"@formats wav\n@split\n@whole\nOne.\nTwo.\n"_s;
    // A source holding only a silence still parses, unlike the comment-only source refused among
    // the errors.
    QTest::addRow("silence only") << u"@formats wav\n@silence 700\n"_s;
}

void TestCourseMedia::cmakeAgreesOnOutputs()
{
    // The build declares these files as the outputs of a source: if the lists differ, the
    // build either misses a recording or runs the speech tool at every build.
    QFETCH(QString, text);
    QTemporaryDir dir;
    // The stem src.name keeps its inner dot, so both sides must drop only the final .txt.
    const QString path = dir.filePath(u"src.name.txt"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    SpeechSource source;
    QString error;
    QVERIFY2(ParseSpeechSource(text, source, error), qPrintable(error));
    QCOMPARE(CMakeOutputs(path, dir.path()), CppOutputs(source, u"src.name"_s));
}

void TestCourseMedia::speechToolWritesEveryOutput()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pair.txt"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Three engines of three sample rates in one recording.
    f.write(
        "@voice A festival:cmu_us_slt_arctic_hts\n@voice B flite:awb stretch=1.1\n@voice C en-us+m3\n@split\n"
        "@whole\n@formats mp3 ogg wav\nA: Good morning, caf\xc3\xa9.\nB: Hello.\nC: Hi.\n");
    f.close();
    QProcess tool;
    // The tool gets the source file and an output folder to write its recordings into.
    tool.start(QStringLiteral(AUDIVOX_SPEECH_TOOL), {path, dir.filePath(u"out"_s)});
    QVERIFY(tool.waitForFinished(60000));
    // If the tool fails, its standard error becomes the test's message.
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    // There are four names: the whole pair and one part per spoken line. Each needs an Ogg file
    // opening with OggS, and an MP3 that starts either with an ID3 tag or with an MPEG frame sync,
    // eleven set bits across the first two bytes.
    for (const QString &name : {u"pair"_s, u"pair_01"_s, u"pair_02"_s, u"pair_03"_s}) {
        QFile ogg(dir.filePath(u"out/"_s + name + u".ogg"_s)),
            mp3(dir.filePath(u"out/"_s + name + u".mp3"_s));
        QVERIFY(ogg.open(QIODevice::ReadOnly) && ogg.read(4) == "OggS");
        QVERIFY(mp3.open(QIODevice::ReadOnly));
        const QByteArray head = mp3.read(3);
        QVERIFY(head == "ID3" || (uchar(head[0]) == 0xff && (uchar(head[1]) & 0xe0) == 0xe0));
    }
    // The whole recording holds both lines and the pause between them.
    auto frames = [&](const QString &name) {
        QFile wav(dir.filePath(u"out/"_s + name + u".wav"_s));
        wav.open(QIODevice::ReadOnly);
        PcmWave w;
        QString error;
        // Frames are the byte count divided by two for 16-bit samples, then by the channel count.
        // A WAV that fails to parse gives -1, which makes the checks below fail.
        return ParseWav(wav.readAll(), w, error) ? w.samples.size() / 2 / w.channels : -1;
    };
    QVERIFY(frames(u"pair_01"_s) > 0 && frames(u"pair_02"_s) > 0 && frames(u"pair_03"_s) > 0);
    // The whole is compared in frames against the sum of the three parts, and may fall short of
    // that sum by at most 2 * 22050 frames.
    QVERIFY(frames(u"pair"_s) >
            frames(u"pair_01"_s) + frames(u"pair_02"_s) + frames(u"pair_03"_s) - 2 * 22050);
    // No work files are left behind in the output folder.
    QCOMPARE(
        QDir(dir.filePath(u"out"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
        12);
}

void TestCourseMedia::wave()
{
    PcmWave wave;
    QString error;
    // The header claims far more data than the 2000 bytes present, yet parsing succeeds and keeps
    // exactly the real samples.
    QVERIFY2(ParseWav(EspeakStyleWav(1000), wave, error), qPrintable(error));
    QCOMPARE(wave.samples.size(), 2000);
    QCOMPARE(wave.sampleRate, 22050);

    wave.appendSilence(100);
    // At 22050 Hz, 100 ms is 22050 * 100 / 1000 = 2205 frames of two bytes each, so 4410 bytes are
    // added.
    QCOMPARE(wave.samples.size(), 2000 + 2205 * 2);
    PcmWave other;
    other.sampleRate = 16000;
    // Joining waves of different sample rates is refused and returns false.
    QVERIFY(!wave.append(other));

    PcmWave back;
    // A round trip through toWav and ParseWav must return identical sample bytes, appended silence
    // included.
    QVERIFY(ParseWav(wave.toWav(), back, error));
    QCOMPARE(back.samples, wave.samples);

    QByteArray eightBit = EspeakStyleWav(10);
    // Offset 34 holds bits per sample in the plain header, and 8-bit data must be refused.
    qToLittleEndian<quint16>(8, eightBit.data() + 34);
    QVERIFY(!ParseWav(eightBit, back, error));
    // A RIFF file whose form type is not WAVE is refused.
    QVERIFY(!ParseWav(QByteArrayLiteral("RIFF\0\0\0\0AVI "), back, error));
}

void TestCourseMedia::normalise_data()
{
    QTest::addColumn<int>("amplitude");
    QTest::addColumn<bool>("click"); // a full-scale one-sample click before the sine
    QTest::addColumn<double>("rmsDb");
    QTest::addColumn<double>("peakDb");
    // A sine's RMS lies 3 dB below its peak.
    QTest::addRow("a quiet voice is raised") << 1000 << false << -20.0 << -17.0;
    QTest::addRow("a loud voice is lowered") << 30000 << false << -20.0 << -17.0;
    // With a full-scale click, the -1 dB peak ceiling caps the gain. The 3000 sine has RMS 3000/√2
    // ≈ 2121, about -23.8 dB, and bringing the click from 0 dB down to -1 dB lowers that to about
    // -24.8 dB, within 0.5 of -24.7.
    QTest::addRow("a peak stops the gain") << 3000 << true << -24.7 << -1.0;
    // Silence has no level to raise, so it must stay all zeros, which the db helper maps to -200.
    QTest::addRow("silence stays silent") << 0 << false << -200.0 << -200.0;
}

void TestCourseMedia::normalise()
{
    QFETCH(int, amplitude);
    QFETCH(bool, click);
    QFETCH(double, rmsDb);
    QFETCH(double, peakDb);
    PcmWave wave;
    // There are n samples of one channel, two bytes each, and the first becomes the click when the
    // row asks for one.
    const int n = 22050;
    wave.samples.resize(n * 2);
    for (int i = 0; i < n; ++i) {
        const double v =
            i == 0 && click ? -32768.0 : amplitude * std::sin(2 * M_PI * 220 * i / wave.sampleRate);
        qToLittleEndian<qint16>(qint16(v), wave.samples.data() + 2 * i);
    }
    // Asks for an RMS of -20 dB with the peak held at or below -1 dB, both relative to full scale,
    // 32768.
    wave.normalise(-20, -1);
    double sum = 0, peak = 0;
    for (int i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(wave.samples.constData() + 2 * i);
        sum += v * v;
        peak = qMax(peak, qAbs(v));
    }
    // Decibels are taken relative to 32768. Zero maps to -200 instead of minus infinity, so
    // silence can be compared with a tolerance.
    const auto db = [](double x) { return x > 0 ? 20 * std::log10(x / 32768) : -200.0; };
    QVERIFY2(qAbs(db(std::sqrt(sum / n)) - rmsDb) < 0.5, qPrintable(QString::number(db(std::sqrt(sum / n)))));
    // Beyond the 0.5 dB tolerance, the peak must also stay below -0.99 dB, so even a slight
    // overshoot of the ceiling fails.
    QVERIFY2(qAbs(db(peak) - peakDb) < 0.5 && db(peak) < -0.99, qPrintable(QString::number(db(peak))));
}

void TestCourseMedia::sceneSource()
{
    SceneSource scene;
    QString error;
    // The words on a motif line are joined with single spaces, so the double space collapses, and
    // background none makes the picture transparent. Colours are accepted as #rrggbb hex or as
    // three decimal numbers.
    QVERIFY2(ParseSceneSource(u"# cup\nmotif cup  book\nsize 300 200\nbackground none\ncolour #102030\n"
                              "accent 1 2 3\ncaption A cup of tea\nstripes 7\n"_s,
                              scene, error, MotifNames()),
             qPrintable(error));
    QCOMPARE(scene.motif, u"cup book"_s);
    QCOMPARE(scene.width, 300);
    QCOMPARE(scene.height, 200);
    QVERIFY(scene.transparent);
    QCOMPARE(scene.colour, (Rgb{16, 32, 48}));
    QCOMPARE(scene.accent, (Rgb{1, 2, 3}));
    QCOMPARE(scene.caption, u"A cup of tea"_s);
    QCOMPARE(scene.stripes, 7);
}

void TestCourseMedia::sceneSourceErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addRow("no motif") << u"size 100 100\n"_s << u"no motif named"_s;
    QTest::addRow("misspelt motif") << u"motif cup\nmotif aple\n"_s << u"line 2: unknown motif \"aple\""_s;
    QTest::addRow("tiny size") << u"motif cup\nsize 8 100\n"_s << u"line 2: \"size\""_s;
    QTest::addRow("colour out of range") << u"motif cup\ncolour 0 0 300\n"_s << u"line 2: a colour"_s;
    // Three-digit hex colours are refused; only the six-digit form from sceneSource is accepted.
    QTest::addRow("short hex colour") << u"motif cup\naccent #fff\n"_s << u"line 2: a colour"_s;
    QTest::addRow("unknown key") << u"motif cup\nfont Arial\n"_s << u"line 2: unknown key"_s;
}

void TestCourseMedia::sceneSourceErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    SceneSource scene;
    QString error;
    QVERIFY(!ParseSceneSource(text, scene, error, MotifNames()));
    QVERIFY2(error.startsWith(message), qPrintable(error));
}

void TestCourseMedia::everyMotifDraws()
{
    // Each motif must draw a real figure inside its box, not a speck and not outside it.
    for (const QString &name : MotifNames()) {
        // A 120 by 120 canvas leaves a 10-pixel border around the 100 by 100 box, so anything
        // drawn outside the box can be counted.
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own block, so painting ends before the pixels are read.
            QPainter p(&image);
            QVERIFY(DrawMotif(p, name, QRectF(10, 10, 100, 100), QColor(6, 54, 99), QColor(2, 174, 228)));
        }
        const int inside = OpaquePixels(image.copy(10, 10, 100, 100));
        // More than 1500 of the box's 10000 pixels must be drawn, and fewer than 120 may fall
        // outside it.
        QVERIFY2(inside > 1500, qPrintable(name));
        QVERIFY2(OpaquePixels(image) - inside < 120, qPrintable(name));
    }
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // An unknown motif name draws nothing and returns false.
    QVERIFY(!DrawMotif(p, u"unicorn"_s, QRectF(0, 0, 10, 10), Qt::black, Qt::black));
}

void TestCourseMedia::sceneRendering()
{
    SceneSource scene;
    scene.motif = u"apple"_s;
    scene.width = 200;
    scene.height = 150;
    scene.transparent = true;
    QImage image = RenderScene(scene);
    QCOMPARE(image.size(), QSize(200, 150));
    // A transparent scene leaves the corner fully clear while the apple covers more than 2000
    // pixels.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QVERIFY(OpaquePixels(image) > 2000);

    // Uncovering pictures keep the left part of every strip quiet for the texts written on it.
    scene.transparent = false;
    scene.width = 900;
    scene.height = 490;
    scene.stripes = 7;
    scene.motif = u"doctor pill thermometer"_s;
    image = RenderScene(scene);
    // Every 7th row from y=2 is sampled every 10 pixels from x=10 to 300, and each sample must
    // equal the row's leftmost pixel, so nothing is drawn in that band. The point at x=700,
    // mid-height, must differ, showing the motifs land further right.
    for (int y = 2; y < 490; y += 7)
        for (int x = 10; x < 310; x += 10)
            QCOMPARE(image.pixel(x, y), image.pixel(0, y));
    QVERIFY(image.pixel(700, 245) != image.pixel(0, 245));
}

void TestCourseMedia::backgrounds()
{
    // The build paints exactly the backgrounds the painter knows (CourseMedia.cmake keeps the
    // list): one missing there is never made, one unknown here fails the build.
    QFile rules(SourceDir() + u"/tools/course-media/CourseMedia.cmake"_s);
    QVERIFY(rules.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(rules.readAll());
    // The capture takes everything between set(AUDIVOX_BACKGROUNDS and the next closing
    // parenthesis. Splitting it on any whitespace lets the list span several lines.
    const QRegularExpressionMatch m =
        QRegularExpression(u"set\\(AUDIVOX_BACKGROUNDS([^)]*)\\)"_s).match(text);
    QVERIFY(m.hasMatch());
    QStringList listed = m.captured(1).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    QStringList known = BackgroundNames();
    // Both lists are sorted, so only their members count, not the order each side keeps them in.
    listed.sort();
    known.sort();
    QCOMPARE(listed, known);

    for (const QString &name : known) {
        const QImage image = PaintBackground(name);
        // Names starting with menu_ are 100 by 100 tiles, and every other background is painted at
        // 1024 by 718.
        const QSize expected = name.startsWith(u"menu_") ? QSize(100, 100) : QSize(1024, 718);
        QVERIFY2(image.size() == expected, qPrintable(name));
    }
    // An unknown name yields a null image.
    QVERIFY(PaintBackground(u"nothing.bmp"_s).isNull());
}

void TestCourseMedia::picturesAtScale_data()
{
    QTest::addColumn<QString>("background"); // empty: a scene
    QTest::addColumn<int>("scale");
    QTest::addRow("scene at 2x") << QString() << 2;
    QTest::addRow("scene at 3x") << QString() << 3;
    // value(0) gives an empty string if there are no backgrounds, which turns this row into a
    // scene row.
    QTest::addRow("background at 2x") << BackgroundNames().value(0) << 2;
}

void TestCourseMedia::picturesAtScale()
{
    QFETCH(QString, background);
    QFETCH(int, scale);
    SceneSource scene;
    scene.motif = u"apple"_s;
    scene.caption = u"apple"_s;
    scene.width = 200;
    scene.height = 150;
    // The same scene or background is drawn once at scale 1 and once at the row's scale.
    const QImage plain = background.isEmpty() ? RenderScene(scene) : PaintBackground(background);
    const QImage large =
        background.isEmpty() ? RenderScene(scene, scale) : PaintBackground(background, scale);
    // The larger image has scale times the pixels in each direction and carries the scale as its
    // device pixel ratio, so it still lays out at the plain size.
    QCOMPARE(large.size(), plain.size() * scale);
    QCOMPARE(large.devicePixelRatio(), qreal(scale));
    // The same picture, only finer: brought back to the plain size it differs from the plain one
    // only along the edges of its shapes and letters.
    const QImage back = large.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
    // Both images are converted to ARGB32 so that pixel() reads comparable values.
    const QImage base = plain.convertToFormat(QImage::Format_ARGB32);
    qint64 difference = 0;
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x) {
            const QRgb a = base.pixel(x, y), b = back.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) +
                          qAbs(qAlpha(a) - qAlpha(b));
        }
    }
    // The mean absolute difference, summed over four channels of 0 to 255 each, must stay under 12
    // per pixel. For a 200 by 150 picture, the total must therefore stay below 360000.
    const double perPixel = double(difference) / (base.width() * base.height());
    QVERIFY2(perPixel < 12, qPrintable(QString::number(perPixel)));
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(TestCourseMedia)
#include "tst_course_media.moc"
