// audivox-speech SOURCE OUT_DIR
// Speaks a speech source of the course with the voices it names (Flite, Festival or espeak-ng,
// see SpeechEngine.h) and writes its recordings into OUT_DIR, encoded by lame (mp3) and oggenc
// (ogg). Every file appears whole or not at all.

#include "PcmWave.h"
#include "SpeechEngine.h"
#include "SpeechSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace CourseMedia;

namespace {

// Silence in ms before and after each spoken part, and at the two ends of the whole recording.
constexpr int kLeadMs = 150;
constexpr int kTrailMs = 350;
// Every line at one loudness, whichever voice speaks it.
constexpr double kLineRmsDb = -20;
// A peak ceiling, so the RMS gain never drives a loud syllable into clipping.
constexpr double kLinePeakDb = -1;

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool ReadWav(const QString &path, PcmWave &wave, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("no file");
        return false;
    }
    return ParseWav(file.readAll(), wave, error);
}

// The child's stderr goes straight to ours. A process that crashes or exits non-zero counts as a
// failure.
bool Run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        err() << program << ": cannot be started (is it installed?)\n";
        return false;
    }
    process.waitForFinished(120000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        err() << program << " failed (" << args.join(u' ') << ")\n";
        return false;
    }
    return true;
}

// n numbers the work files, so each spoken line has its own text and WAV files. The order is:
// write the prepared text, run the engine, read its WAV, resample if needed, then normalise.
bool Speak(const SpeechSegment &segment, const QString &work, int n, PcmWave &wave)
{
    const QString textFile = work + QStringLiteral("/line%1.txt").arg(n);
    const QString wavFile = work + QStringLiteral("/line%1.wav").arg(n);
    QString bare;
    const SpeechEngine *engine = EngineOf(segment.voice.name, bare);
    QFile text(textFile);
    // An unknown voice prefix returns false here without a message of its own.
    if (!engine || !text.open(QIODevice::WriteOnly) ||
        text.write(engine->prepare(segment.text).toUtf8() + '\n') < 0)
        return false;
    text.close();
    const EngineCall call = engine->call(segment.voice, textFile, wavFile);
    if (!Run(call.program, call.args))
        return false;
    QString error;
    if (!ReadWav(wavFile, wave, error)) {
        err() << call.program << " gave no usable sound for \"" << segment.text << "\": " << error << "\n";
        return false;
    }
    // Voices of different engines speak at different rates; one recording needs one.
    if (wave.sampleRate != kSpeechRate || wave.channels != 1) {
        const QString resampled = work + QStringLiteral("/line%1r.wav").arg(n);
        const EngineCall sox = ResampleCall(wavFile, resampled);
        if (!Run(sox.program, sox.args) || !ReadWav(resampled, wave, error)) {
            err() << "sox cannot bring \"" << segment.text << "\" to " << kSpeechRate << " Hz: " << error
                  << "\n";
            return false;
        }
    }
    // Normalising comes after resampling, so the level is measured on the samples that are joined.
    wave.normalise(kLineRmsDb, kLinePeakDb);
    return true;
}

// A wav target is written straight through QSaveFile. Any other format goes to work/out.wav first,
// is encoded next to it, and is then renamed over the target.
bool Encode(const PcmWave &wave, const QString &format, const QString &work, const QString &target)
{
    const QString wavFile = work + QStringLiteral("/out.wav");
    {
        QSaveFile file(format == u"wav" ? target : wavFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(wave.toWav()) < 0 || !file.commit()) {
            err() << "cannot write " << file.fileName() << "\n";
            return false;
        }
    }
    if (format == u"wav")
        return true;
    const QString encoded = work + u"/out." + format;
    // Every format other than mp3 goes to oggenc; lame writes mono at 64 kbit/s, and oggenc uses
    // quality 3.
    const bool ok =
        format == u"mp3"
            ? Run(QStringLiteral("lame"),
                  {QStringLiteral("--quiet"), QStringLiteral("-m"), QStringLiteral("m"), QStringLiteral("-b"),
                   QStringLiteral("64"), wavFile, encoded})
            : Run(QStringLiteral("oggenc"), {QStringLiteral("-Q"), QStringLiteral("-q"), QStringLiteral("3"),
                                             QStringLiteral("-o"), encoded, wavFile});
    if (!ok)
        return false;
    // The old target is removed first because QFile::rename does not replace an existing file.
    QFile::remove(target);
    if (!QFile::rename(encoded, target)) {
        err() << "cannot write " << target << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err() << "usage: audivox-speech SOURCE.txt OUT_DIR\n";
        return 2;
    }
    const QString sourcePath = args[1];
    const QString outDir = args[2];
    QFile sourceFile(sourcePath);
    if (!sourceFile.open(QIODevice::ReadOnly)) {
        err() << sourcePath << ": cannot be read\n";
        return 1;
    }
    SpeechSource source;
    QString error;
    if (!ParseSpeechSource(QString::fromUtf8(sourceFile.readAll()), source, error)) {
        err() << sourcePath << ": " << error << "\n";
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        err() << outDir << ": cannot be created\n";
        return 1;
    }
    // The work folder lies in the output folder so that finished files are renamed, not copied.
    QTemporaryDir work(outDir + QStringLiteral("/.speech-XXXXXX"));
    if (!work.isValid()) {
        err() << outDir << ": no room for temporary files\n";
        return 1;
    }

    // spoken collects each spoken line padded on its own, and whole collects the full sequence
    // with pauses.
    QList<PcmWave> spoken;
    PcmWave whole;
    bool first = true;
    int n = 0;
    for (const SpeechSegment &segment : source.segments) {
        PcmWave wave;
        // A segment with no text is pure silence at the PcmWave defaults (22050 Hz mono), which
        // match kSpeechRate.
        if (segment.text.isEmpty()) {
            wave.appendSilence(segment.silenceMs);
        } else if (!Speak(segment, work.path(), n++, wave)) {
            return 1;
        }
        // The first segment sets the whole's format. The lead silence is added only when that
        // first segment is spoken.
        if (first) {
            whole.sampleRate = wave.sampleRate;
            whole.channels = wave.channels;
            if (!segment.text.isEmpty())
                whole.appendSilence(kLeadMs);
        } else if (!segment.text.isEmpty()) {
            // The pause goes before each later spoken line; silence segments join with no extra
            // pause.
            whole.appendSilence(source.pauseMs);
        }
        first = false;
        // This fails if a spoken line's format differs from the format the first segment set.
        if (!whole.append(wave)) {
            err() << sourcePath << ": the voices give different sample rates\n";
            return 1;
        }
        if (!segment.text.isEmpty()) {
            PcmWave part;
            part.sampleRate = wave.sampleRate;
            part.channels = wave.channels;
            part.appendSilence(kLeadMs);
            // This cannot fail, because part was given wave's own format.
            part.append(wave);
            part.appendSilence(kTrailMs);
            spoken << part;
        }
    }
    // The closing silence is added only when something was spoken.
    if (source.spokenCount() > 0)
        whole.appendSilence(kTrailMs);

    const QString stem = QFileInfo(sourcePath).completeBaseName();
    const QStringList names = source.outputNames(stem);
    for (int i = 0; i < names.size(); ++i) {
        // When outputNames puts the whole recording first, names[0] is the whole and names[i] maps
        // to spoken[i - 1]: with a whole, names[2] is spoken[1]. Otherwise names[i] is spoken[i].
        const bool isWhole = (!source.split || source.whole) && i == 0;
        const PcmWave &wave =
            isWhole ? whole : spoken[isWhole ? 0 : i - ((!source.split || source.whole) ? 1 : 0)];
        // Each name is written in every format. The first failure ends the program with 1, and
        // files already written stay.
        for (const QString &format : source.formats)
            if (!Encode(wave, format, work.path(), outDir + u'/' + names[i] + u'.' + format))
                return 1;
    }
    return 0;
}
