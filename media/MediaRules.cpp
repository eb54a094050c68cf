/*
 * Pure functions behind the media window: classifying files, reading speaker marks, mapping
 * between time and the progress knob, choosing a screen's play-button look, and keeping listening
 * options in range. None of them keeps state; each uses only its arguments and the constants in
 * MediaRules.h.
 */
#include "media/MediaRules.h"

#include "media/TimeStretch.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Media {

TMediaKind MediaKindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lowered first, so ".MPG" is video; a name with no suffix counts as Sound.
    if (suffix == u"mpg" || suffix == u"wmv")
        return TMediaKind::Video;
    if (suffix == u"ogg")
        return TMediaKind::Ogg;
    return TMediaKind::Sound;
}

QList<int> ParseSpeakerMarks(const QString &marks)
{
    QList<int> seconds;
    if (marks.isEmpty())
        return seconds;
    const QStringList fields = marks.split(QLatin1Char('#'));
    for (const QString &field : fields) {
        // Reading stops at the first empty field: "12##47" gives {12}, a trailing '#' ends it the
        // same way, and anything after five marks is ignored.
        if (field.isEmpty() || seconds.size() == MaxSpeakerMarks)
            break;
        seconds.append(field.trimmed().toInt());
    }
    return seconds;
}

int SpeakerMarkLeft(int m, int n)
{
    // Marks stand 35 pixels apart, the last one (m = n) at 315; with three marks, the first is at
    // 245.
    return 35 * (m - n) + 315;
}

int KnobLeftFor(qint64 position, qint64 length, int barLeft)
{
    if (length <= 0)
        return barLeft;
    const qint64 clamped = qBound<qint64>(0, position, length);
    // The knob travels BarWidth - KnobWidth = 221 pixels: position 30 of length 60 gives
    // lround(110.5) = 111, plus barLeft.
    return int(std::lround(double(clamped) / double(length) * (BarWidth - KnobWidth))) + barLeft;
}

qint64 SeekTargetFor(qint64 lengthMs, int offsetOnBar)
{
    // This is the inverse of KnobLeftFor: offset 221 on a 60000 ms file gives 60000, and offsets
    // outside the bar are clamped into 0 to the length.
    const qint64 ms = std::llround(double(lengthMs) * offsetOnBar / double(BarWidth - KnobWidth));
    return qBound<qint64>(0, ms, qMax<qint64>(0, lengthMs));
}

QString MediaButtonCheckPath(const QString &name)
{
    QString path = u"\\Media" + QStringLiteral("\\Teksty") + u'\\' + name;
    if (path.endsWith(u".wmv", Qt::CaseInsensitive))
        path = path.left(path.size() - 4) + u".mpg";
    return path;
}

TMediaButtonSetup DecideMediaButton(const QString &name, bool exists)
{
    TMediaButtonSetup setup;
    if (name.isEmpty() || !exists)
        return setup;
    setup.Visible = true;
    setup.ChangeLook = true;
    const QString ending = name.right(3).toLower();
    // Only the last three characters are compared, lowered, so "clip.MP3" counts as sound.
    if (ending == u"wav" || ending == u"mp3") {
        setup.Tag = 2;
        setup.Glyph = QStringLiteral("IMG_Glosnik");
        setup.CaptionText = 42;
    } else {
        // Any other ending still gets the video glyph and caption; an unknown one leaves Tag at
        // -1.
        if (ending == u"mpg" || ending == u"wmv")
            setup.Tag = 1;
        else if (ending == u"swf")
            setup.Tag = 3;
        setup.Glyph = QStringLiteral("IMG_Video");
        setup.CaptionText = 4;
    }
    return setup;
}

TListeningOptions SanitizedOptions(const TListeningOptions &options)
{
    TListeningOptions sane;
    sane.Speed = NearestPlaybackSpeed(options.Speed);
    sane.LineRepeats = std::clamp(options.LineRepeats, 1, 5);
    sane.RepeatPause = std::clamp(options.RepeatPause, 0, 2);
    sane.Shadowing = std::clamp(options.Shadowing, 0, 2);
    return sane;
}

qint64 RepeatPauseMs(int repeatPause, qint64 playedMs)
{
    // Setting 2 with a line heard for 3000 ms gives a 6000 ms pause; a negative playedMs gives 0.
    return std::clamp(repeatPause, 0, 2) * std::max<qint64>(0, playedMs);
}

int NextMark(const QList<int> &markSeconds, qint64 positionMs)
{
    for (int m = 0; m < markSeconds.size(); ++m) {
        // The comparison is strict: a mark exactly at the position is skipped, so repeated presses
        // move on. The first mark ahead in list order wins.
        if (qint64(markSeconds[m]) * 1000 > positionMs)
            return m + 1;
    }
    return 0;
}

int PreviousMark(const QList<int> &markSeconds, qint64 positionMs)
{
    constexpr qint64 GraceMs = 1000;
    for (int m = int(markSeconds.size()) - 1; m >= 0; --m) {
        // A mark counts as passed only 1000 ms after it: with marks {10, 20} at 20.5 s, mark 2 is
        // not passed yet and mark 1 is returned.
        if (qint64(markSeconds[m]) * 1000 + GraceMs <= positionMs)
            return m + 1;
    }
    // Before every mark plus its grace, the first mark is still returned when there is one.
    return markSeconds.isEmpty() ? 0 : 1;
}

} // namespace Media
