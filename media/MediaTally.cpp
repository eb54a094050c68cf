/*
 * Adds up played and recorded time from a millisecond clock, as two spans that the setters switch
 * on and off and the getters read live.
 */
#include "media/MediaTally.h"

#include <QElapsedTimer>

namespace Media {

TMediaTally::TMediaTally(std::function<qint64()> clock) : m_clock(std::move(clock))
{
    if (!m_clock) {
        // Without a clock, a QElapsedTimer started here and kept inside the lambda measures time
        // from construction.
        m_clock = [timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }()] { return timer.elapsed(); };
    }
}

void TMediaTally::Switch(Span &span, bool on)
{
    if (span.On == on)
        return;
    const qint64 now = m_clock();
    // Negative differences are dropped, so a clock that steps back never takes time away.
    if (span.On)
        span.TotalMs += qMax<qint64>(0, now - span.Since);
    span.On = on;
    span.Since = now;
}

double TMediaTally::Seconds(const Span &span) const
{
    qint64 ms = span.TotalMs;
    // A span that is still on counts up to now, so reads taken during playback keep growing.
    if (span.On)
        ms += qMax<qint64>(0, m_clock() - span.Since);
    return ms / 1000.0;
}

void TMediaTally::SetPlaying(bool on)
{
    Switch(m_played, on);
}

void TMediaTally::SetRecording(bool on)
{
    Switch(m_recorded, on);
}

double TMediaTally::PlayedSeconds() const
{
    return Seconds(m_played);
}

double TMediaTally::RecordedSeconds() const
{
    return Seconds(m_recorded);
}

} // namespace Media
