#pragma once
// How long the course's recordings have played and the learner's voice has been recorded
// in this run. The media window keeps the count; the exercise host reads it at the start and
// the end of an attempt through IMediaTally and keeps the difference with the attempt.

#include <QtGlobal>

#include <functional>

namespace Media {

class IMediaTally
{
public:
    virtual ~IMediaTally() = default;
    virtual double PlayedSeconds() const = 0;
    virtual double RecordedSeconds() const = 0;
};

class TMediaTally : public IMediaTally
{
public:
    // clock: a monotonic time in milliseconds (a steady clock of the process when empty).
    explicit TMediaTally(std::function<qint64()> clock = {});

    // Playback (not paused) and recording starting and ending; repeating a state is harmless.
    void SetPlaying(bool on);
    void SetRecording(bool on);

    double PlayedSeconds() const override;
    double RecordedSeconds() const override;

private:
    struct Span
    {
        bool On = false;
        qint64 Since = 0;
        qint64 TotalMs = 0;
    };
    void Switch(Span &span, bool on);
    double Seconds(const Span &span) const;

    std::function<qint64()> m_clock;
    Span m_played;
    Span m_recorded;
};

} // namespace Media
