/*
 * Modal voice-analyser dialog that sets a model recording beside the learner's take. Once the
 * dialog first shows, a 300 ms single-shot timer runs StartTimerTimer. It decodes and draws the
 * model in Analizator1, analyses it against the sentence (pitch and word spans), and analyses any
 * take that was handed in. AnalyseTake compares a take with the model and draws it warped onto the
 * model's time in Analizator2, with its pitch, its words and the likeness text. m_chartWords maps
 * each chart's shown word back to a sentence word for PlayWord. CleanUp runs once, from done or
 * the destructor, and stops timers, media and recording before deleting temporary files.
 */
#include "media/uFrmAnalizator.h"

#include "media/MediaServices.h"
#include "media/OggPlayer.h"
#include "media/WaveImage.h"
#include "media/uMedia.h"
#include "skin/BoldFont.h"
#include "skin/VelCheckBox.h"
#include "skin/VelDialogWindow.h"
#include "skin/VelResButton.h"
#include "utils/InstallLayout.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The interface text, or the form's own while the definitions have none.
QString Text(int number, const QString &formText)
{
    // An empty text from the definitions falls back to the form's own.
    const QString text = Utils::GetInterfaceText(number);
    return text.isEmpty() ? formText : text;
}

QImage SkinImage(const QString &name)
{
    return SkinPictureOrNull(CurrentSkin().Handle, name);
}

TVelResButton *PictureButton(QWidget *parent, const QString &name, const QRect &place, const QString &picture,
                             int tag)
{
    // The parent widget owns the button.
    auto *button = new TVelResButton(parent);
    button->setObjectName(name);
    button->SetRozmiar(roz50);
    button->setGeometry(place);
    button->SetShowCaption(false);
    button->SetGlyph(SkinImage(picture));
    // The tag tells btnMediaClick which recording to play (1 for the model), and for btnRecord it
    // holds the recording state.
    button->SetTag(tag);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *Heading(QWidget *parent, const QString &name, const QPoint &place, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(u"Tahoma"_s);
    font.setPixelSize(13);
    font.setBold(true);
    label->setFont(BoldCapable(font));
    label->setStyleSheet(u"color: rgb(52,52,52); background: transparent;"_s);
    label->move(place);
    label->adjustSize();
    return label;
}

TWaveImage *Chart(QWidget *parent, const QString &name, const QRect &place)
{
    auto *chart = new TWaveImage(parent);
    chart->setObjectName(name);
    chart->setGeometry(place);
    // Set before any load. 600 columns on a 600-pixel-wide chart gives one column per pixel.
    chart->Szer_Wykresu = 600;
    chart->Szer_Belek = 0;
    chart->YScale = 50;
    chart->LoadingText = Text(96, u"Analizuję plik..."_s);
    QFont font(u"Tahoma"_s);
    font.setPixelSize(13);
    chart->setFont(font);
    return chart;
}

Media::TWaveData Mono16(const std::vector<float> &samples)
{
    Media::TWaveData wave;
    // Mono, 16-bit, at Voice::AnalysisRate.
    wave.Format = {1, Voice::AnalysisRate, 16};
    // Two bytes a sample, so 16000 samples take 32000 bytes.
    wave.Samples.resize(qsizetype(samples.size()) * 2);
    auto *out = reinterpret_cast<qint16 *>(wave.Samples.data());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = qint16(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    return wave;
}

bool ReadSignal(const QString &path, std::vector<float> &signal)
{
    Media::TWaveData wave;
    if (path.isEmpty() || !Media::DecodeSoundFile(path, wave))
        return false;
    // An empty path, a failed decode or an empty signal all give false.
    signal = Voice::AnalysisSignal(wave);
    return !signal.empty();
}

VoiceAnalyserHook &Hook()
{
    // Function-local static. It stays empty until SetVoiceAnalyserHook sets it.
    static VoiceAnalyserHook hook;
    return hook;
}

} // namespace

// Delegates with an empty sentence and no take path.
TfrmAnalizator::TfrmAnalizator(const QString &modelPath, int learnerId, QWidget *parent)
    : TfrmAnalizator(TVoiceAnalyserRequest{modelPath, learnerId, {}, {}}, parent)
{
}

TfrmAnalizator::TfrmAnalizator(const TVoiceAnalyserRequest &request, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), m_modelPath(request.ModelPath),
      m_recordingPath(LearnerRecordingPath(request.LearnerId)), m_sentence(request.Sentence),
      m_handedTake(request.TakePath)
{
    setObjectName(u"frmAnalizator"_s);
    setFixedSize(698, 371);
    setModal(true);

    VelDialogWindow1 = new TVelDialogWindow(this);
    VelDialogWindow1->setObjectName(u"VelDialogWindow1"_s);
    VelDialogWindow1->SetBelkaSize(bs40);
    VelDialogWindow1->SetDialogStyle(dsBlue);
    VelDialogWindow1->SetAllowMoveWindow(true);
    VelDialogWindow1->SetCaption(Text(95, u"Analizator głosu"_s));

    lblNag1 = Heading(this, u"lblNag1"_s, {16, 48}, Text(93, u"Nagranie oryginalne:"_s));
    Analizator1 = Chart(this, u"Analizator1"_s, {16, 72, 600, 128});
    btnMedia1 = PictureButton(this, u"btnMedia1"_s, {622, 72, 51, 50}, u"IMG_Glosnik"_s, 1);
    lblNag2 = Heading(this, u"lblNag2"_s, {16, 207}, Text(94, u"Nagranie użytkownika:"_s));
    lblPodobienstwo = Heading(this, u"lblPodobienstwo"_s, {230, 48}, QString());
    // Widened to a fixed 386-pixel box after adjustSize, so the right alignment has room to take
    // effect.
    lblPodobienstwo->setGeometry(230, 48, 386, 18);
    lblPodobienstwo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QFont boxFont(u"Tahoma"_s);
    boxFont.setPixelSize(13);
    // The pitch contours: shown from the start, the shape of the intonation being what the
    // learner compares.
    chWysokosc = new TVelCheckBox(this);
    chWysokosc->setObjectName(u"chWysokosc"_s);
    chWysokosc->setFont(boxFont);
    chWysokosc->SetFontColor(QColor(52, 52, 52));
    chWysokosc->SetSkinPictures(cbSquare);
    chWysokosc->SetCaption(Text(340, u"Pokaż wysokość głosu"_s));
    // Starts checked, to match the charts, which show pitch by default.
    chWysokosc->SetChecked(true);
    chWysokosc->move(230, 208);
    chSrednia = new TVelCheckBox(this);
    chSrednia->setObjectName(u"chSrednia"_s);
    chSrednia->setFont(boxFont);
    chSrednia->SetFontColor(QColor(52, 52, 52));
    chSrednia->SetSkinPictures(cbSquare);
    chSrednia->SetCaption(Text(97, u"Pokaż średnią"_s));
    chSrednia->SetChecked(false); // the charts start without the average curve
    chSrednia->move(409, 208);

    Analizator2 = Chart(this, u"Analizator2"_s, {16, 231, 600, 128});
    btnMedia2 = PictureButton(this, u"btnMedia2"_s, {622, 231, 51, 50}, u"IMG_Glosnik"_s, 2);
    btnRecord = PictureButton(this, u"btnRecord"_s, {622, 287, 51, 50}, u"IMG_Mikrofon1"_s, 0);

    Wsk = new QFrame(this);
    Wsk->setObjectName(u"Wsk"_s);
    // Playback marker, starting at the left edge of the model chart.
    Wsk->setGeometry(16, 72, 2, 128);
    // Dark, so it is never taken for the red average curve or the blue wave it crosses.
    Wsk->setStyleSheet(u"background: rgb(32,32,32); border: none;"_s);
    Wsk2 = new QFrame(this);
    Wsk2->setObjectName(u"Wsk2"_s);
    Wsk2->setGeometry(16, 231, 2, 128);
    Wsk2->setStyleSheet(u"background: rgb(32,32,32); border: none;"_s);
    // Second marker, shown only while playback has a comparison to mirror.
    Wsk2->hide();

    btnClose = new TVelResButton(this);
    btnClose->setObjectName(u"btnClose"_s);
    btnClose->SetRozmiar(rozUndefined);
    btnClose->setGeometry(655, 2, 34, 18);
    btnClose->SetShowCaption(false);
    btnClose->SetGlyph(SkinImage(u"IMG_Close_N"_s));
    btnClose->SetGlyphHot(SkinImage(u"IMG_Close_H"_s));
    btnClose->SetGlyphDown(SkinImage(u"IMG_Close_D"_s));
    btnClose->setCursor(Qt::PointingHandCursor);

    StartTimer = new QTimer(this);
    StartTimer->setObjectName(u"StartTimer"_s);
    // Started from the first showEvent, so the dialog can appear before the blocking analysis
    // begins.
    StartTimer->setSingleShot(true);
    StartTimer->setInterval(300);
    PositionTimer = new QTimer(this);
    PositionTimer->setObjectName(u"PositionTimer"_s);
    // Moves the marker ten times a second during playback.
    PositionTimer->setInterval(100);

    connect(btnMedia1, &QAbstractButton::clicked, this, [this] { btnMediaClick(btnMedia1); });
    connect(btnMedia2, &QAbstractButton::clicked, this, [this] { btnMediaClick(btnMedia2); });
    connect(btnRecord, &QAbstractButton::clicked, this, &TfrmAnalizator::btnRecordClick);
    connect(chSrednia, &QAbstractButton::clicked, this, &TfrmAnalizator::chSredniaClick);
    connect(chWysokosc, &QAbstractButton::clicked, this, [this] {
        Analizator1->SetShowPitch(chWysokosc->Checked());
        Analizator2->SetShowPitch(chWysokosc->Checked());
    });
    // A chart shows the words it found; each stands for a word of the sentence.
    connect(Analizator1, &TWaveImage::WordClicked, this,
            [this](int shown) { PlayWord(m_chartWords[0].value(shown, -1)); });
    connect(Analizator2, &TWaveImage::WordClicked, this,
            [this](int shown) { PlayWord(m_chartWords[1].value(shown, -1)); });
    const QString wordHint =
        Text(343, u"Kliknij słowo, aby usłyszeć je najpierw z nagrania oryginalnego, a potem ze swojego."_s);
    Analizator1->setToolTip(wordHint);
    Analizator2->setToolTip(wordHint);
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(StartTimer, &QTimer::timeout, this, &TfrmAnalizator::StartTimerTimer);
    connect(PositionTimer, &QTimer::timeout, this, &TfrmAnalizator::PositionTimerTimer);
    // Applied last, once every child widget exists.
    ApplySkin(this);
}

TfrmAnalizator::~TfrmAnalizator()
{
    // m_cleanedUp makes this a no-op when done already cleaned up.
    CleanUp();
}

QString TfrmAnalizator::LearnerRecordingPath(int learnerId)
{
    // One temporary recording per learner, under the users folder.
    return Utils::ResolvePath(Utils::UsersFolder(), u"%1_Media_temp/analiz_tmp.wav"_s.arg(learnerId));
}

void TfrmAnalizator::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show starts the analysis; later shows do not repeat it.
    if (!m_started) {
        m_started = true;
        StartTimer->start();
    }
}

void TfrmAnalizator::StartTimerTimer()
{
    StartTimer->stop();
    // No return comes before the restore below, so the wait cursor is always removed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Media::TWaveData model;
    // Decoded once and used both for the chart (when not WAV) and for the analysis.
    const bool decoded = !m_modelPath.isEmpty() && Media::DecodeSoundFile(m_modelPath, model);
    // A WAV model is drawn as the file is written; others from their decoded sound, decoded once.
    if (QFileInfo(m_modelPath).suffix().compare(u"wav"_s, Qt::CaseInsensitive) == 0)
        Analizator1->LoadWav(m_modelPath);
    else if (decoded)
        Analizator1->LoadSound(model);
    // m_modelSignal is kept for AnalyseTake and PlayWord. An empty signal counts as unreadable,
    // even when the WAV chart could still be drawn.
    if (decoded && !(m_modelSignal = Voice::AnalysisSignal(model)).empty()) {
        m_model = Voice::AnalyseRecording(m_modelSignal, m_sentence);
        Analizator1->SetPitch(QList<float>(m_model.Semitones.begin(), m_model.Semitones.end()));
        ShowModelWords();
        lblPodobienstwo->setText(NotCompared());
    } else {
        // A model that cannot be read leaves its chart empty and says so.
        lblPodobienstwo->setText(Text(344, u"Nie można odczytać nagrania oryginalnego."_s));
    }
    // Analysed after the model, so the take can be laid onto it.
    if (!m_handedTake.isEmpty())
        AnalyseTake(m_handedTake);
    QApplication::restoreOverrideCursor();
}

void TfrmAnalizator::ShowModelWords()
{
    QList<TWaveImage::TChartWord> words;
    m_chartWords[0].clear();
    // A model length of zero shows no words and avoids dividing by it. For example, at 2.0 s a
    // word at 0.5–0.8 s becomes From 0.25 and To 0.4.
    for (size_t i = 0; i < m_model.Words.size() && m_model.Seconds > 0.0; ++i) {
        const Voice::TWordSpan &span = m_model.Words[i];
        if (!span.Found)
            continue;
        words.append({span.Word, span.Start / m_model.Seconds, span.End / m_model.Seconds, false, false});
        // Words not found are skipped, so the chart's index k and the sentence index differ. This
        // list records the sentence index for each shown word.
        m_chartWords[0].append(int(i));
    }
    Analizator1->SetWords(words);
}

bool TfrmAnalizator::AnalyseTake(const QString &path)
{
    // On failure the learner file and the charts stay as they were; btnRecordClick then falls back
    // to LoadWav.
    if (!ReadSignal(path, m_takeSignal))
        return false;
    m_learnerFile = path;
    // With no model signal the take is drawn as it is, and no comparison is made.
    if (m_modelSignal.empty())
        return Analizator2->LoadRecording(path); // nothing to lay it onto
    m_take = Voice::AnalyseRecording(m_takeSignal, m_sentence);
    m_comparison = Voice::Compare(m_model, m_take);
    // One entry per model frame, giving the take frame said at that moment.
    const std::vector<int> &warp = m_comparison->TakeFrameAtModelFrame;

    // The take drawn on the model's time: each model frame shows the take's frame said there.
    std::vector<float> laid;
    laid.reserve(warp.size() * Voice::FrameHop);
    QList<float> pitch;
    pitch.reserve(qsizetype(warp.size()));
    for (const int frame : warp) {
        // With a hop of H samples, take frame f copies samples f·H to f·H+H−1. Samples past the
        // end of the take become silence.
        const size_t from = size_t(frame) * Voice::FrameHop;
        for (size_t k = 0; k < size_t(Voice::FrameHop); ++k)
            laid.push_back(from + k < m_takeSignal.size() ? m_takeSignal[from + k] : 0.f);
        // NaN beyond the take's pitch values breaks the contour there.
        pitch.append(size_t(frame) < m_take.Semitones.size() ? m_take.Semitones[size_t(frame)] : NAN);
    }
    // The laid take has as many frames as the model's warp, so both charts share one time axis.
    Analizator2->LoadSound(Mono16(laid));
    Analizator2->SetPitch(pitch);
    ShowTakeWords();
    const QString unknown = NotCompared();
    // Without the pitch library, the label says so instead of giving a likeness.
    if (!Voice::PitchAndFeaturesAvailable())
        lblPodobienstwo->setText(
            Text(347, u"Brak biblioteki aubio: wysokości głosu i podobieństwa nie można wyznaczyć."_s));
    else
        lblPodobienstwo->setText(
            m_comparison->Silent ? Text(342, u"Nie słychać nagrania. Nagraj jeszcze raz, bliżej mikrofonu."_s)
                                 : Text(341, u"Podobieństwo: %1 / 100"_s).arg(m_comparison->Likeness) +
                                       (unknown.isEmpty() ? QString() : u"  ·  "_s + unknown));
    return true;
}

void TfrmAnalizator::ShowTakeWords()
{
    if (!m_comparison)
        return;
    const std::vector<int> &warp = m_comparison->TakeFrameAtModelFrame;
    QList<TWaveImage::TChartWord> words;
    m_chartWords[1].clear();
    const double seconds = m_model.Seconds;
    for (size_t i = 0; i < m_model.Words.size() && seconds > 0.0; ++i) {
        // A word with no mark counts as Fine.
        const Voice::TWordMark mark =
            i < m_comparison->Marks.size() ? m_comparison->Marks[i] : Voice::TWordMark::Fine;
        const Voice::TWordSpan *said = i < m_take.Words.size() ? &m_take.Words[i] : nullptr;
        if (said && said->Found) {
            // Take seconds are mapped through the warp to model seconds. The start edge is asked
            // for explicitly.
            const double from = Voice::ModelTimeOfTakeTime(warp, said->Start, Voice::TSpanEdge::Start);
            const double to = Voice::ModelTimeOfTakeTime(warp, said->End);
            words.append({said->Word, from / seconds, to / seconds, mark == Voice::TWordMark::Longer, false});
            m_chartWords[1].append(int(i));
        } else if (m_model.Words[i].Found && mark == Voice::TWordMark::LeftOut) {
            // Left out: a gap where the model says the word.
            words.append({m_model.Words[i].Word, m_model.Words[i].Start / seconds,
                          m_model.Words[i].End / seconds, true, true});
            m_chartWords[1].append(int(i));
        }
    }
    Analizator2->SetWords(words);
}

QString TfrmAnalizator::NotCompared() const
{
    // Words the recogniser's dictionary cannot say (names, mostly) are left out of the
    // comparison, and the learner is told which.
    QStringList unknown;
    for (const Voice::TWordSpan &span : m_model.Words)
        if (!span.Known)
            unknown << span.Word;
    // Empty when every word is known, so callers can test isEmpty.
    return unknown.isEmpty() ? QString() : Text(346, u"bez porównania: %1"_s).arg(unknown.join(u", "_s));
}

QString TfrmAnalizator::WordClipPath(int which) const
{
    // Clip 1 is the model and clip 2 the take, both beside the temporary recording. CleanUp
    // deletes them.
    return QFileInfo(m_recordingPath).path() + u"/analiz_slowo_%1.wav"_s.arg(which);
}

void TfrmAnalizator::PlayWord(int word)
{
    // The index must fit at least one of the two word lists.
    if (word < 0 || (size_t(word) >= m_model.Words.size() && size_t(word) >= m_take.Words.size()))
        return;
    QDir().mkpath(QFileInfo(m_recordingPath).path());
    // Clears the queue, so quick repeated clicks do not pile up clips.
    ClearMediaQueue();
    const auto clip = [this](const std::vector<float> &signal, const Voice::TWordSpan &span, int which) {
        if (!span.Found || signal.empty())
            return;
        // 50 ms of padding on each side. At 16000 samples a second, a span of 0.02–0.45 s gives
        // samples 0 (the start is clamped) to 8000.
        const size_t from = size_t(std::max(0.0, span.Start - 0.05) * Voice::AnalysisRate);
        const size_t to = std::min(signal.size(), size_t((span.End + 0.05) * Voice::AnalysisRate));
        if (to <= from)
            return;
        const Media::TWaveData wave =
            Mono16(std::vector<float>(signal.begin() + qsizetype(from), signal.begin() + qsizetype(to)));
        QFile file(WordClipPath(which));
        // A clip is queued only when its header and samples were written.
        if (file.open(QIODevice::WriteOnly) &&
            file.write(Media::WaveHeader(wave.Format, quint32(wave.Samples.size())) + wave.Samples) > 0) {
            file.close();
            EnqueueMedia(file.fileName());
        }
    };
    if (size_t(word) < m_model.Words.size())
        clip(m_modelSignal, m_model.Words[size_t(word)], 1);
    if (size_t(word) < m_take.Words.size())
        clip(m_takeSignal, m_take.Words[size_t(word)], 2);
    // Plays the model's clip first, then the take's, in the order they were queued.
    PlayMediaQueue(false);
}

void TfrmAnalizator::btnMediaClick(TVelResButton *button)
{
    const bool model = button->Tag() == 1;
    const QString path = model ? m_modelPath : m_learnerFile;
    TWaveImage *chart = model ? Analizator1 : Analizator2;
    // The marker moves to the chart's row even when there is nothing to play.
    Wsk->move(Wsk->x(), chart->y());
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    PlayMedia(path, false);
    // PositionTimerTimer reads this to know which chart's time to follow.
    m_playingChart = chart;
    Wsk->move(chart->x(), chart->y());
    // With the take laid onto the model, one moment stands on both charts.
    Wsk2->setVisible(m_comparison.has_value());
    // The second marker sits on the other chart's row.
    Wsk2->move(chart->x(), (chart == Analizator1 ? Analizator2 : Analizator1)->y());
    PositionTimer->start();
}

void TfrmAnalizator::PositionTimerTimer()
{
    // Stops when the player or the chart is gone.
    if (!frmMedia || !m_playingChart) {
        PositionTimer->stop();
        return;
    }
    // The recording's own moment, also while it is heard slowed.
    const qint64 position = frmMedia->PositionMs();
    const qint64 length = frmMedia->LengthMs();
    // Nothing known yet about the file: wait, never divide by it.
    if (length <= 0) {
        if (!frmMedia->IsPlaying())
            PositionTimer->stop();
        return;
    }
    // With a 600-pixel chart and a 2-pixel marker, the marker travels 598 pixels.
    const int travel = m_playingChart->width() - Wsk->width();
    // Position 1500 of 3000 ms gives 0.5, which is 299 pixels.
    double part = double(std::min(position, length)) / double(length);
    // The take chart's axis is model time, so the take position is mapped through the warp and
    // divided by the model's length.
    if (m_comparison && m_playingChart == Analizator2 && m_model.Seconds > 0.0) {
        // The take's own time, shown where the model says the same.
        part = Voice::ModelTimeOfTakeTime(m_comparison->TakeFrameAtModelFrame, double(position) / 1000.0) /
               m_model.Seconds;
        part = std::clamp(part, 0.0, 1.0);
    }
    // Ties round to even, so 0.25 × 598 = 149.5 gives 150.
    const int left = Utils::RoundHalfEven(part * travel);
    Wsk->move(left + m_playingChart->x(), m_playingChart->y());
    Wsk2->move(left + m_playingChart->x(), Wsk2->y());
    // Stops at the end or once playback has ended.
    if (position >= length || !frmMedia->IsPlaying())
        PositionTimer->stop();
}

void TfrmAnalizator::btnRecordClick()
{
    // Tag 0 means idle and 1 means recording.
    if (btnRecord->Tag() == 0) {
        QDir().mkpath(QFileInfo(m_recordingPath).path());
        // Without a microphone nothing records: the button keeps its idle picture.
        if (!StartRecording(m_recordingPath))
            return;
        btnRecord->SetTag(1);
        btnRecord->SetGlyph(SkinImage(u"IMG_Mikrofon2"_s));
        return;
    }
    btnRecord->SetTag(0);
    StopRecording(true);
    btnRecord->SetGlyph(SkinImage(u"IMG_Mikrofon1"_s));
    // A recording that could not be saved leaves the learner's chart as it was.
    if (!QFileInfo::exists(m_recordingPath))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // AnalyseTake already sets m_learnerFile. The WAV fallback draws an uncompared take and sets
    // it here instead.
    if (AnalyseTake(m_recordingPath) || Analizator2->LoadWav(m_recordingPath))
        m_learnerFile = m_recordingPath;
    QApplication::restoreOverrideCursor();
}

void TfrmAnalizator::chSredniaClick()
{
    Analizator1->SetKrzywa(chSrednia->Checked());
    Analizator2->SetKrzywa(chSrednia->Checked());
}

void TfrmAnalizator::keyPressEvent(QKeyEvent *event)
{
    // Escape goes through reject and then done, so CleanUp runs.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAnalizator::done(int result)
{
    // Media and recording stop before the base class closes the dialog.
    CleanUp();
    QDialog::done(result);
}

void TfrmAnalizator::CleanUp()
{
    if (m_cleanedUp)
        return;
    m_cleanedUp = true;
    StartTimer->stop();
    PositionTimer->stop();
    CloseMedia();
    // A recording still running is stopped with false, not true as when the learner stops it.
    if (btnRecord->Tag() == 1) {
        btnRecord->SetTag(0);
        StopRecording(false);
    }
    // The temporary recording and both word clips are deleted.
    QFile::remove(m_recordingPath);
    QFile::remove(WordClipPath(1));
    QFile::remove(WordClipPath(2));
}

void OpenVoiceAnalyser(const TVoiceAnalyserRequest &request, QWidget *parent)
{
    // When a hook is set, it receives the request and no dialog opens.
    if (Hook()) {
        Hook()(request);
        return;
    }
    // A modal dialog on the stack; its destructor runs CleanUp once exec returns.
    TfrmAnalizator dialog(request, parent);
    dialog.exec();
}

void OpenVoiceAnalyser(const QString &modelPath, int learnerId, QWidget *parent)
{
    OpenVoiceAnalyser(TVoiceAnalyserRequest{modelPath, learnerId, {}, {}}, parent);
}

void SetVoiceAnalyserHook(VoiceAnalyserHook hook)
{
    // Setting an empty hook brings the dialog back.
    Hook() = std::move(hook);
}
