#pragma once
// TWaveImage: the voice analyser's chart of a recording. It reads a WAV file (or a decoded
// recording), reduces it to one pair of levels per column and draws the envelope once into
// its picture; paints only copy that picture.

#include "media/WaveChart.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class TWaveImage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TWaveImage)

public:
    explicit TWaveImage(QWidget *parent = nullptr);
    ~TWaveImage() override;

    // Chart width in columns (at most 1000), the left margin before column 0 and the
    // vertical scale in per cent of the 0..255 levels. Set before loading.
    int Szer_Wykresu = 600;
    int Szer_Belek = 0;
    int YScale = 50;
    // Shown while a file is being read.
    QString LoadingText = QStringLiteral("Analizuję plik...");

    bool Krzywa() const { return m_krzywa; }
    // Also draws the average curve; redraws at once.
    void SetKrzywa(bool on);

    // Reads a PCM WAV file as written. A missing file or one the chart cannot draw (see
    // Media::ReadWaveForChart) leaves the chart as it was; false then.
    bool LoadWav(const QString &path);
    // Any recording of the course: WAV as written, others decoded (Media::DecodeSoundFile).
    bool LoadRecording(const QString &path);
    // Decoded sound (the learner's take laid onto the model's time).
    bool LoadSound(const Media::TWaveData &sound);
    // Empties the chart, its pitch contour and its words.
    void Clear();

    // The pitch contour: semitones about the speaker's own median (NaN where unvoiced), the
    // points spread evenly over the chart's width, drawn ±12 semitones about the middle line
    // while ShowPitch is on.
    void SetPitch(const QList<float> &semitones);
    const QList<float> &Pitch() const { return m_pitch; }
    bool ShowPitch() const { return m_showPitch; }
    void SetShowPitch(bool on);

    // A word of the sentence under the waveform: its span as parts (0..1) of the chart's
    // width; Marked draws it red (left out, or said far longer than the model), Missing draws
    // it as a dashed gap where the model says it.
    struct TChartWord
    {
        QString Text;
        double From = 0.0;
        double To = 0.0;
        bool Marked = false;
        bool Missing = false;
    };
    void SetWords(const QList<TChartWord> &words);
    const QList<TChartWord> &Words() const { return m_words; }
    // The word drawn at point, or −1.
    int WordAt(const QPoint &point) const;
    // The band the words are written in.
    QRect WordBand() const;

    bool IsLoaded() const { return m_loaded; }
    const Media::TWaveChartData &Chart() const { return m_chart; }
    // What the control shows.
    const QImage &Picture() const { return m_picture; }

signals:
    void WordClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowLoading();
    void Load(const Media::TWaveHeader &header, const QByteArray &samples);
    void Redraw();

    QRect WordRect(const TChartWord &word) const;

    bool m_krzywa = false;
    bool m_showPitch = true;
    QList<float> m_pitch;
    QList<TChartWord> m_words;
    bool m_loaded = false;
    Media::TWaveChartData m_chart;
    QImage m_picture;
};
