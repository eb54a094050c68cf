/*
 * Holds what the speech engines share: the default prepare, which passes text through unchanged;
 * EngineOf, which picks one of the three engine singletons by the prefix of a voice name;
 * PlainAscii, which rewrites text for engines that read ASCII; and ResampleCall, which builds the
 * sox command that brings a recording to kSpeechRate mono.
 */
#include "SpeechEngine.h"

#include <QHash>
#include <QRegularExpression>

namespace CourseMedia {

QString SpeechEngine::prepare(const QString &text) const
{
    return text;
}

const SpeechEngine *EngineOf(const QString &voiceName, QString &bare)
{
    // The name is split at its first colon, so "espeak:en-gb+f3" gives the prefix "espeak" and the
    // bare name "en-gb+f3".
    const int colon = voiceName.indexOf(u':');
    bare = colon < 0 ? voiceName : voiceName.mid(colon + 1);
    if (colon < 0)
        return &EspeakEngine();
    const QString prefix = voiceName.left(colon);
    // The prefix must equal an engine's name() exactly. bare is set even when no engine matches.
    for (const SpeechEngine *engine : {&EspeakEngine(), &FliteEngine(), &FestivalEngine()})
        if (engine->name() == prefix)
            return engine;
    return nullptr;
}

QString PlainAscii(const QString &text)
{
    static const QHash<char16_t, QString> kMap{
        {u'\u2018', QStringLiteral("'")},        {u'\u2019', QStringLiteral("'")},
        {u'\u201c', QStringLiteral("\"")},       {u'\u201d', QStringLiteral("\"")},
        {u'\u2013', QStringLiteral(" - ")},      {u'\u2014', QStringLiteral(" - ")},
        {u'\u2026', QStringLiteral("...")},      {u'\u00a0', QStringLiteral(" ")},
        {u'\u00a3', QStringLiteral(" pounds ")}, {u'\u20ac', QStringLiteral(" euros ")}};
    // "£5" is read "five pounds": the unit goes after the amount.
    static const QRegularExpression kMoney(QStringLiteral("\u00a3\\s?(\\d+(?:\\.\\d+)?)"));
    // Amounts may have one optional space and a decimal part: "£ 3.50" becomes "3.50 pounds".
    static const QRegularExpression kEuros(QStringLiteral("\u20ac\\s?(\\d+(?:\\.\\d+)?)"));
    QString spoken = text;
    // Money is rewritten before the character loop, so the map's pound and euro entries only see a
    // sign that has no amount after it.
    spoken.replace(kMoney, QStringLiteral("\\1 pounds")).replace(kEuros, QStringLiteral("\\1 euros"));
    QString out;
    out.reserve(spoken.size());
    for (const QChar c : spoken) {
        // ASCII passes through unchanged.
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        if (const auto it = kMap.constFind(c.unicode()); it != kMap.cend()) {
            out += *it;
            continue;
        }
        // An accented letter keeps its base letter; anything else has no sound of its own.
        const QString base = QString(c).normalized(QString::NormalizationForm_KD);
        for (const QChar b : base)
            if (b.unicode() < 0x80)
                out += b;
    }
    return out;
}

// sox writes a mono 16-bit file at kSpeechRate, whatever rate and channel count the input had.
EngineCall ResampleCall(const QString &from, const QString &to)
{
    // -G lowers the gain where the filter would clip a peak.
    return {QStringLiteral("sox"),
            {QStringLiteral("-G"), from, QStringLiteral("-r"), QString::number(kSpeechRate),
             QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), to}};
}

} // namespace CourseMedia
