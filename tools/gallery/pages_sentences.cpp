// Gallery pages of the sentence exercises and the voice analyser, from the sample course's
// own files and recordings: each screen open and answered, the translation card, a finished
// run with its score, and the analyser with both charts.
#include "Gallery.h"

#include "exercises/dialogues/uFrmZdania_Dyk.h"
#include "exercises/dialogues/uFrmZdania_Tlu.h"
#include "exercises/dialogues/uFrmZdania_Ukl.h"
#include "exercises/frame/ListenSpeed.h"
#include "learner/LearnerExtras.h"
#include "media/MediaServices.h"
#include "media/Resampler.h"
#include "media/VoiceAnalysis.h"
#include "media/WaveFile.h"
#include "media/WaveImage.h"
#include "media/uFrmAnalizator.h"
#include "media/uMedia.h"
#include "runtime/uFrmNawigacja.h"
#include "skin/MyHint.h"
#include "skin/VelCheckBox.h"
#include "skin/uFrmMsgBox.h"
#include "skin/uSkin.h"
#include "utils/Random.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Opens a file of Dane on a screen of kind Screen with a fixed shuffle, as the dispatch does.
template <typename Screen>
std::unique_ptr<Screen> OpenSentences(GalleryHost &host, const QString &file, quint32 seed)
{
    auto screen = std::make_unique<Screen>(*host);
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->SetRandomPick(Utils::MakeSeededPick(seed));
    screen->LoadFile(Utils::ProgramPath(u"\\Dane\\"_s + file));
    host->RegisterExerciseScreen(screen.get(), TfrmNawigacja::ExerciseButtons);
    screen->LayOutOnce();
    Gallery::Grab(screen.get());
    return screen;
}

void SendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void Key(QWidget *screen, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? u" "_s : QString());
    QApplication::sendEvent(screen, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(screen, &release);
}

// The speed control beside the listen button at 70 %, with its hint.
QImage ListenSpeedPage()
{
    GalleryHost host;
    TfrmMedia media;
    TfrmMedia *oldMedia = frmMedia;
    frmMedia = &media;
    const LearnerExtras oldExtras = host->Extras();
    LearnerExtras extras;
    extras.PlaybackSpeed = 70;
    host->SetExtras(extras);
    QImage shot;
    {
        auto screen = OpenSentences<TfrmZdania_Ukl>(host, u"codzien_3_dzien.xml"_s, 4);
        media.CloseMedia();
        auto *speed = screen->findChild<TListenSpeed *>(u"btnTempo"_s);
        shot = Gallery::Grab(screen.get());
        // A shot of the whole screen has no place for a hint grabbed apart.
        if (!Gallery::ScreenShots()) {
            TMyHint hint;
            hint.ShowHint(QPoint(0, 0), speed->toolTip());
            const QImage tip = Gallery::Grab(&hint);
            QPainter painter(&shot);
            painter.drawImage(
                QPoint(qMin(speed->x(), shot.width() - tip.width() - 4), speed->geometry().bottom() + 8),
                tip);
        }
    }
    frmMedia = oldMedia;
    host->SetExtras(oldExtras);
    return shot;
}

// Arranging: a word on its way to a new place, the marker showing where it would land.
QImage ArrangingPage()
{
    GalleryHost host;
    auto screen = OpenSentences<TfrmZdania_Ukl>(host, u"codzien_3_dzien.xml"_s, 4);
    QWidget *obszar = screen->findChild<QWidget *>(u"Obszar"_s);
    const QPoint from = screen->WordRect(2).center() - obszar->pos();
    const QPoint to =
        screen->WordRect(0).center() - obszar->pos() - QPoint(screen->WordRect(0).width() / 3, 0);
    SendMouse(obszar, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(obszar, QEvent::MouseMove, to, Qt::LeftButton);
    return Gallery::Grab(screen.get());
}

// Arranging answered wrongly, with the translation card shown.
QImage ArrangingAnsweredPage()
{
    GalleryHost host;
    auto screen = OpenSentences<TfrmZdania_Ukl>(host, u"codzien_3_dzien.xml"_s, 4);
    Key(screen.get(), Qt::Key_Return);
    Key(screen.get(), Qt::Key_Space);
    return Gallery::Grab(screen.get());
}

// Dictation while typing, and answered with a word left out, a word too many and a misspelt one.
QImage DictationPage(bool answered)
{
    GalleryHost host;
    auto screen = OpenSentences<TfrmZdania_Dyk>(host, u"zdrowie_3_samopoczucie.xml"_s, 2);
    QLineEdit *edit = screen->EditField();
    QString typed = screen->CurrentSentence()->Text;
    typed.chop(1);
    if (answered) {
        QStringList words = typed.split(u' ');
        if (words.size() >= 4) {
            words.last() += u"e"_s;
            words.insert(words.size() / 2, u"veri"_s);
            words.removeAt(1);
        }
        typed = words.join(u' ');
    }
    edit->setText(answered ? typed : typed.left(typed.size() * 2 / 3));
    if (answered) {
        Key(edit, Qt::Key_Return);
        Key(screen.get(), Qt::Key_Space);
    }
    return Gallery::Grab(screen.get());
}

// Back pressed after some sentences: the question that keeps the answers, over the screen.
QImage LeaveQuestionPage()
{
    QImage shot = DictationPage(true);
    TfrmMsgBox box;
    box.setAttribute(Qt::WA_DontShowOnScreen);
    const auto prepare = [&box] {
        box.Prepare(Utils::GetInterfaceText(TfrmZdania::LeaveRunQuestionText), Utils::GetInterfaceText(33),
                    smQuestionDefaultNo);
    };
    prepare();
    // Active, as a shown box is, so the default button shows its focus.
    Gallery::Grab(&box);
    box.activateWindow();
    Gallery::ProcessEvents();
    prepare();
    const QImage question = Gallery::Grab(&box);
    QPainter painter(&shot);
    painter.drawImage((shot.width() - question.width()) / 2, (shot.height() - question.height()) / 2,
                      question);
    return shot;
}

// Translation revealed, waiting for the learner's judgement; or the whole run judged.
QImage TranslationPage(bool finished)
{
    GalleryHost host;
    auto screen = OpenSentences<TfrmZdania_Tlu>(host, u"praca_4_rozmowy.xml"_s, 5);
    int judged = 0;
    while (finished && !screen->Run().IsOver()) {
        Key(screen.get(), Qt::Key_Return);
        Key(screen.get(), ++judged % 3 ? Qt::Key_1 : Qt::Key_2);
    }
    if (!finished)
        Key(screen.get(), Qt::Key_Return);
    return Gallery::Grab(screen.get());
}

// The analyser comparing a course sentence with "the learner's" take, made from the model: a
// close take (slower and lower, as a man repeating a woman's line might say it) or a poor one
// (a word left out, the last word drawn out). Pitch, warping and words on; the marker part-way.
QImage AnalyserPage(bool close)
{
    const QString model = Utils::MediaPath(u"\\Media\\Zdania\\dzien_01.mp3"_s);
    const QString sentence = u"I usually get up at half past six."_s;
    Media::TWaveData sound;
    if (!Media::DecodeSoundFile(model, sound))
        return {};
    const std::vector<float> said = Voice::AnalysisSignal(sound);
    std::vector<float> take(size_t(0.3 * Voice::AnalysisRate), 0.f);
    if (close) {
        const std::vector<float> slower =
            Voice::Resample(said, Voice::AnalysisRate, Voice::AnalysisRate * 106 / 100);
        take.insert(take.end(), slower.begin(), slower.end());
    } else {
        std::vector<Voice::TWordSpan> words;
        Voice::AlignWords(said, sentence, words);
        const auto at = [](double seconds) { return size_t(seconds * Voice::AnalysisRate); };
        const bool spans = words.size() > 2 && words[1].Found && words.back().Found;
        const size_t gapFrom = spans ? at(words[1].Start) : 0;
        const size_t gapTo = spans ? at(words[1].End) : 0;
        const size_t lastFrom = spans ? at(words.back().Start) : said.size();
        const size_t lastTo = spans ? std::min(said.size(), at(words.back().End)) : said.size();
        take.insert(take.end(), said.begin(), said.begin() + qsizetype(gapFrom));
        take.insert(take.end(), said.begin() + qsizetype(gapTo), said.begin() + qsizetype(lastFrom));
        // The last word drawn out: each 10 ms of it said twice and a half.
        for (size_t hop = lastFrom; hop < lastTo; hop += Voice::FrameHop)
            for (int n = 0; n < 3; ++n)
                take.insert(take.end(), said.begin() + qsizetype(hop),
                            said.begin() + qsizetype(std::min(lastTo, hop + (n % 2 ? Voice::FrameHop / 2
                                                                                   : Voice::FrameHop))));
        take.insert(take.end(), said.begin() + qsizetype(lastTo), said.end());
    }
    TfrmAnalizator dialog(TVoiceAnalyserRequest{model, 1, sentence, {}});
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    QDir().mkpath(QFileInfo(dialog.RecordingPath()).path());
    {
        QByteArray pcm(qsizetype(take.size()) * 2, Qt::Uninitialized);
        for (size_t i = 0; i < take.size(); ++i)
            qToLittleEndian<qint16>(qint16(std::clamp(take[i], -1.f, 1.f) * 26000.f), pcm.data() + 2 * i);
        const Media::TPcmFormat format{1, Voice::AnalysisRate, 16};
        QSaveFile file(dialog.RecordingPath());
        file.open(QIODevice::WriteOnly);
        file.write(Media::WaveHeader(format, quint32(pcm.size())) + pcm);
        file.commit();
    }
    Gallery::Grab(&dialog);
    dialog.StartTimerTimer();
    dialog.AnalyseTake(dialog.RecordingPath());
    dialog.Wsk->move(dialog.Analizator1->x() + 230, dialog.Analizator1->y());
    dialog.Wsk2->move(dialog.Analizator2->x() + 230, dialog.Analizator2->y());
    dialog.Wsk2->show();
    const QImage shot = Gallery::Grab(&dialog);
    QFile::remove(dialog.RecordingPath());
    return shot;
}

} // namespace

void RegisterGalleryPages_sentences(Gallery &gallery)
{
    gallery.AddPage(u"sentence_arranging"_s, [] { return ArrangingPage(); });
    gallery.AddPage(u"sentence_arranging_answered"_s, [] { return ArrangingAnsweredPage(); });
    gallery.AddPage(u"dictation"_s, [] { return DictationPage(false); });
    gallery.AddPage(u"dictation_answered"_s, [] { return DictationPage(true); });
    gallery.AddPage(u"sentence_leave_question"_s, LeaveQuestionPage);
    gallery.AddPage(u"sentence_translation"_s, [] { return TranslationPage(false); });
    gallery.AddPage(u"sentence_translation_score"_s, [] { return TranslationPage(true); });
    gallery.AddPage(u"voice_analyser"_s, [] { return AnalyserPage(true); });
    gallery.AddPage(u"voice_analyser_poor"_s, [] { return AnalyserPage(false); });
    gallery.AddPage(u"listen_speed"_s, [] { return ListenSpeedPage(); });
}
