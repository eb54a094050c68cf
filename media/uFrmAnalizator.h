#pragma once
// TfrmAnalizator: the voice analyser. The learner hears a model recording, records the same
// words and compares the two as waveform charts drawn one above the other. Nothing is
// measured or scored. The learner's recording lives only while the dialog is open.

#include "media/VoiceAnalysis.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QTimer;
class TVelCheckBox;
class TVelDialogWindow;
class TVelResButton;
class TWaveImage;

// What the analyser compares: the model recording, the learner (whose temporary folder holds
// the take), the sentence said (for the words; may be empty) and a take made before (a kept
// dialogue recording; empty when the learner records in the dialog).
struct TVoiceAnalyserRequest
{
    QString ModelPath;
    int LearnerId = 0;
    QString Sentence;
    QString TakePath;
};

class TfrmAnalizator : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAnalizator)

public:
    // learnerId names the learner's temporary recordings folder.
    TfrmAnalizator(const QString &modelPath, int learnerId, QWidget *parent = nullptr);
    explicit TfrmAnalizator(const TVoiceAnalyserRequest &request, QWidget *parent = nullptr);
    ~TfrmAnalizator() override;

    // Users\<id>_Media_temp\analiz_tmp.wav in the program folder.
    static QString LearnerRecordingPath(int learnerId);

    QString ModelPath() const { return m_modelPath; }
    QString RecordingPath() const { return m_recordingPath; }
    // The file btnMedia2 plays: empty until the learner has recorded.
    QString LearnerFile() const { return m_learnerFile; }

    // Reads the model into the first chart (the 300 ms start timer calls it), with its pitch
    // and words, and a take handed in into the second.
    void StartTimerTimer();
    // Compares the take at path with the model: the take's chart laid onto the model's time,
    // its pitch and words, the likeness. False when the take cannot be read.
    bool AnalyseTake(const QString &path);
    // The comparison shown, when there is one.
    const std::optional<Voice::TComparison> &Comparison() const { return m_comparison; }
    const Voice::TRecordingAnalysis &ModelAnalysis() const { return m_model; }
    const Voice::TRecordingAnalysis &TakeAnalysis() const { return m_take; }
    // Plays word index of the sentence from the model and then from the take.
    void PlayWord(int index);
    // For each word a chart shows, the sentence's word it stands for (0: model, 1: take).
    const QList<int> &ChartWordIndexes(int chart) const { return m_chartWords[chart == 0 ? 0 : 1]; }
    // Moves the playback marker (the 100 ms position timer calls it).
    void PositionTimerTimer();

    TVelDialogWindow *VelDialogWindow1 = nullptr;
    QLabel *lblNag1 = nullptr;
    TWaveImage *Analizator1 = nullptr;
    TVelResButton *btnMedia1 = nullptr;
    QLabel *lblNag2 = nullptr;
    QLabel *lblPodobienstwo = nullptr;
    TVelCheckBox *chWysokosc = nullptr;
    TVelCheckBox *chSrednia = nullptr;
    TWaveImage *Analizator2 = nullptr;
    TVelResButton *btnMedia2 = nullptr;
    TVelResButton *btnRecord = nullptr;
    QFrame *Wsk = nullptr;
    QFrame *Wsk2 = nullptr; // the same moment on the other chart, once the take is laid onto the model
    TVelResButton *btnClose = nullptr;
    QTimer *StartTimer = nullptr;
    QTimer *PositionTimer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void btnMediaClick(TVelResButton *button);
    void btnRecordClick();
    void chSredniaClick();
    void CleanUp();
    void ShowModelWords();
    void ShowTakeWords();
    QString WordClipPath(int which) const;
    QString NotCompared() const;

    QString m_modelPath;
    QString m_recordingPath;
    QString m_learnerFile;
    QString m_sentence;
    QString m_handedTake;
    std::vector<float> m_modelSignal;
    std::vector<float> m_takeSignal;
    Voice::TRecordingAnalysis m_model;
    Voice::TRecordingAnalysis m_take;
    std::optional<Voice::TComparison> m_comparison;
    QList<int> m_chartWords[2];
    TWaveImage *m_playingChart = nullptr;
    bool m_started = false;
    bool m_cleanedUp = false;
};

// Opens the analyser modally for a model recording and frees it when it closes. Tests (and
// screens under test) see the call through the hook instead.
void OpenVoiceAnalyser(const TVoiceAnalyserRequest &request, QWidget *parent = nullptr);
void OpenVoiceAnalyser(const QString &modelPath, int learnerId, QWidget *parent = nullptr);
using VoiceAnalyserHook = std::function<void(const TVoiceAnalyserRequest &request)>;
void SetVoiceAnalyserHook(VoiceAnalyserHook hook);
