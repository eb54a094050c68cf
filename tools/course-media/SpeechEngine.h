#pragma once
// The speech engines the course's speech tool drives. Each engine lives in a unit of its own
// (EspeakEngine.cpp, FliteEngine.cpp, FestivalEngine.cpp) that knows the engine's voices, the
// settings it can honour and the command that speaks a text file into a WAV file; running the
// command is the tool's business, so the rules here are tested without the engines installed.

#include <QString>
#include <QStringList>

namespace CourseMedia {

struct Voice;

// A program to run and its arguments.
struct EngineCall
{
    QString program;
    QStringList args;
};

class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;
    // The prefix of the engine's voice names ("flite" in "flite:rms").
    virtual QString name() const = 0;
    virtual bool knowsVoice(const QString &voice) const = 0;
    // The voice settings ("speed", "pitch", "stretch", "f0", "semitones") the engine honours
    // for a voice.
    virtual QStringList settings(const QString &voice) const = 0;
    // Speaks textFile (UTF-8, one line) into wavFile.
    virtual EngineCall call(const Voice &voice, const QString &textFile, const QString &wavFile) const = 0;
    // The text as the engine should read it (Flite and Festival read plain ASCII best).
    virtual QString prepare(const QString &text) const;
};

const SpeechEngine &EspeakEngine();
const SpeechEngine &FliteEngine();
const SpeechEngine &FestivalEngine();

// The engine of a voice name: "flite:rms", "festival:kal_diphone", "espeak:en-gb+f3"; a name
// with no prefix is an espeak-ng voice, as the course's first sources wrote it. Sets bare to
// the name without its prefix; nullptr for an unknown prefix.
const SpeechEngine *EngineOf(const QString &voiceName, QString &bare);

// Typographic quotes, dashes and accented letters as plain ASCII ("café" -> "cafe").
QString PlainAscii(const QString &text);

// The common sample rate of every recording, and the call that brings a WAV file to it.
constexpr int kSpeechRate = 22050;
EngineCall ResampleCall(const QString &from, const QString &to);

} // namespace CourseMedia
