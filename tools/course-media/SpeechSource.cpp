/*
 * Parses the text of a speech source, line by line, into a SpeechSource. Lines starting with "@"
 * are directives that set voices, pauses, output options and formats, blank and "#" lines are
 * skipped, and every other line becomes a spoken segment. Each segment takes the default or
 * speaker voice in force when its line is read, so a "@voice" line only affects the lines after
 * it. ParseVoice checks a voice and its settings against its engine, found through EngineOf.
 * outputNames derives the recording names from the count of spoken segments.
 */
#include "SpeechSource.h"

#include "SpeechEngine.h"

#include <QRegularExpression>

namespace CourseMedia {

namespace {

const QStringList kFormats{QStringLiteral("mp3"), QStringLiteral("ogg"), QStringLiteral("wav")};

// A tag is 1 to 12 ASCII letters, digits or underscores; with two plain words, a first word that
// fails this makes the whole "@voice" line fail.
bool IsSpeakerTag(const QString &token)
{
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z0-9_]{1,12}$"));
    return tag.match(token).hasMatch();
}

// "@voice [SPEAKER] VOICE [SETTING=VALUE ...]"; which settings a voice takes is its engine's
// choice.
bool ParseVoice(const QStringList &args, QString &speaker, Voice &voice, QString &error)
{
    // Any argument holding "=" is a setting and the rest are plain words, so settings may stand
    // before or between the names.
    QStringList plain, settings;
    for (const QString &arg : args)
        (arg.contains(u'=') ? settings : plain) << arg;
    if (plain.size() == 1) {
        voice.name = plain[0];
    } else if (plain.size() == 2 && IsSpeakerTag(plain[0])) {
        speaker = plain[0];
        voice.name = plain[1];
    } else {
        error = QStringLiteral("\"@voice\" wants [SPEAKER] VOICE [SETTING=VALUE ...]");
        return false;
    }
    QString bare;
    // EngineOf sets bare to the name the engine knows; a null engine and a voice the engine does
    // not know both give the same error.
    const SpeechEngine *engine = EngineOf(voice.name, bare);
    if (!engine || !engine->knowsVoice(bare)) {
        error = QStringLiteral("unknown voice \"%1\" (see content/README.md)").arg(voice.name);
        return false;
    }
    const QStringList allowed = engine->settings(bare);
    for (const QString &arg : settings) {
        const int eq = arg.indexOf(u'=');
        const QString key = arg.left(eq);
        bool ok = false;
        const double value = arg.mid(eq + 1).toDouble(&ok);
        // whole holds only for numbers without a fraction: "speed=150" is accepted and
        // "speed=150.5" is not, while "stretch=1.5" is accepted because stretch and semitones only
        // need ok.
        const bool whole = ok && value == double(int(value));
        if (!allowed.contains(key)) {
            error = QStringLiteral("%1 has no setting \"%2\" (it takes %3)")
                        .arg(voice.name, key, allowed.join(QStringLiteral(", ")));
            return false;
        }
        // A key the engine allows but whose value is out of range or not whole, or an allowed key
        // other than these five, falls to the final error.
        if (key == u"speed" && whole && value >= 80 && value <= 450)
            voice.speed = int(value);
        else if (key == u"pitch" && whole && value >= 0 && value <= 99)
            voice.pitch = int(value);
        else if (key == u"stretch" && ok && value >= 0.5 && value <= 2.0)
            voice.stretch = value;
        else if (key == u"f0" && whole && value >= 50 && value <= 400)
            voice.f0 = int(value);
        else if (key == u"semitones" && ok && value >= -12 && value <= 12)
            voice.semitones = value;
        else {
            error = QStringLiteral("bad voice setting \"%1\" (speed=80..450, pitch=0..99, stretch=0.5..2, "
                                   "f0=50..400, semitones=-12..12)")
                        .arg(arg);
            return false;
        }
    }
    return true;
}

bool ParseMs(const QStringList &args, int &ms, QString &error)
{
    bool ok = false;
    // Any count of arguments but one leaves ok false, so "@pause" and "@pause 1 2" both fail.
    ms = args.size() == 1 ? args[0].toInt(&ok) : 0;
    if (!ok || ms < 0 || ms > 60000) {
        error = QStringLiteral("a time in milliseconds (0 to 60000) is expected");
        return false;
    }
    return true;
}

} // namespace

// Only segments with text count; "@silence" segments do not.
int SpeechSource::spokenCount() const
{
    int n = 0;
    for (const SpeechSegment &s : segments)
        n += s.text.isEmpty() ? 0 : 1;
    return n;
}

QStringList SpeechSource::outputNames(const QString &stem) const
{
    QStringList names;
    // Without "@split" only the stem is given; with it, the stem comes first only if "@whole" is
    // also set.
    if (!split || whole)
        names << stem;
    if (split) {
        const int n = spokenCount();
        // For 12 spoken lines the names run from stem_01 to stem_12; for 100 they run from
        // stem_001 to stem_100.
        const int width = n > 99 ? 3 : 2;
        for (int i = 1; i <= n; ++i)
            names << stem + u'_' + QString::number(i).rightJustified(width, u'0');
    }
    return names;
}

bool ParseSpeechSource(const QString &text, SpeechSource &source, QString &error)
{
    // Resetting keeps voices and segments of an earlier parse out of this one.
    source = SpeechSource();
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Adds the 1-based line number; ParseVoice and ParseMs pass their own message in as why.
        const auto fail = [&](const QString &why) {
            error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return false;
        };
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'@')) {
            QStringList args =
                line.mid(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            const QString directive = args.isEmpty() ? QString() : args.takeFirst();
            if (directive == u"voice") {
                QString speaker;
                Voice voice;
                if (!ParseVoice(args, speaker, voice, error))
                    return fail(error);
                if (speaker.isEmpty())
                    source.defaultVoice = voice;
                else
                    source.speakers.insert(speaker, voice);
            } else if (directive == u"pause") {
                if (!ParseMs(args, source.pauseMs, error))
                    return fail(error);
            } else if (directive == u"silence") {
                SpeechSegment pause;
                if (!ParseMs(args, pause.silenceMs, error))
                    return fail(error);
                source.segments << pause;
            } else if (directive == u"split" && args.isEmpty()) {
                source.split = true;
            } else if (directive == u"whole" && args.isEmpty()) {
                source.whole = true;
            } else if (directive == u"formats" && !args.isEmpty()) {
                for (const QString &f : args)
                    if (!kFormats.contains(f))
                        return fail(QStringLiteral("unknown format \"%1\" (mp3, ogg, wav)").arg(f));
                // A later "@formats" line replaces the earlier list, including the defaults.
                source.formats = args;
            } else {
                return fail(QStringLiteral("unknown directive \"@%1\"").arg(directive));
            }
            continue;
        }
        SpeechSegment segment;
        segment.voice = source.defaultVoice;
        segment.text = line;
        // A line that starts with ":" or whose tag names no declared speaker is spoken whole,
        // colon included, by the default voice.
        const int colon = line.indexOf(u':');
        if (colon > 0) {
            const QString tag = line.left(colon);
            if (source.speakers.contains(tag)) {
                segment.speaker = tag;
                segment.voice = source.speakers.value(tag);
                segment.text = line.mid(colon + 1).trimmed();
                if (segment.text.isEmpty())
                    return fail(QStringLiteral("speaker %1 says nothing").arg(tag));
            }
        }
        source.segments << segment;
    }
    // A source holding only directives, or only "@silence 0", fails here.
    bool anything = false;
    for (const SpeechSegment &s : source.segments)
        anything = anything || !s.text.isEmpty() || s.silenceMs > 0;
    if (!anything) {
        error = QStringLiteral("nothing to say");
        return false;
    }
    return true;
}

} // namespace CourseMedia
