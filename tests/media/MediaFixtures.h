#pragma once
// Recordings and films made for the media tests the way the course pipeline makes them:
// espeak-ng speech (mono, 22,050 Hz) as wav, ogg and mp3, and two-second films.

#include "media/WaveFile.h"

#include <QList>
#include <QString>

namespace MediaFixtures {

// Runs a tool; false (with its error output in the test log) when it fails.
bool Run(const QString &program, const QStringList &arguments);

// Speech of the text as "<base>.wav", "<base>.ogg" and "<base>.mp3" in folder.
bool MakeSpeech(const QString &folder, const QString &base, const QString &text);
// A tone of seconds at 44,100 Hz stereo (loud enough to be told from silence).
bool MakeTone(const QString &path, double seconds, int frequency = 440);
// Tones of secondsEach one after another, as "<path>" (wav 22,050 Hz mono) and its ".ogg".
bool MakeTones(const QString &wavPath, const QList<int> &frequencies, double secondsEach);

// Measures of 16-bit PCM (the first channel), for checks of what was played.
double Seconds(const Media::TWaveData &pcm);
// The median fundamental of the voiced 40 ms frames (normalised autocorrelation, 60 to 400 Hz);
// 0 when no frame is voiced.
double MedianPitch(const Media::TWaveData &pcm);
// The frequency of a pure tone between two moments, from its zero crossings.
double ToneFrequency(const Media::TWaveData &pcm, double fromSeconds, double toSeconds);

// A two-second test-picture film: ".mpg" (MPEG-2 programme stream) or ".wmv" (ASF).
bool MakeFilm(const QString &path);

} // namespace MediaFixtures
