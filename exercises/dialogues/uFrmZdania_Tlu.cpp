/*
 * Runs a listen-and-judge sentence exercise. Each sentence is played. The first press of the check
 * button reveals the sentence and its translation in Obszar and offers two judgement buttons, and
 * the learner's own verdict is counted as the answer. The check button's tag carries the phase: 0
 * while listening, 1 once revealed. CheckAction flips it, and JudgeClick acts only in phase 1 and
 * then returns through btnSprClick.
 */
#include "exercises/dialogues/uFrmZdania_Tlu.h"

#include "exercises/dialogues/SentenceText.h"
#include "exercises/dialogues/WordArranging.h"
#include "exercises/frame/PaintArea.h"
#include "media/uMedia.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QKeyEvent>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace Sentences;

TfrmZdania_Tlu::TfrmZdania_Tlu(IExerciseHost &host, QWidget *parent) : TfrmZdania(KindCode, host, parent)
{
    CreateSentenceFrame(TranslationArea, TranslationPixels, QRect(362, 332, 274, 50));
    // The tag is what JudgeClick counts, 1 as a right answer and 0 as a wrong one; 49 and 50 are
    // the interface text numbers of the captions.
    btn_Umiem = JudgeButton(u"btn_Umiem"_s, QRect(282, 388, 221, 50), 1, 49, u"IMG_Umiem"_s);
    btn_NieUmiem = JudgeButton(u"btn_NieUmiem"_s, QRect(508, 388, 221, 50), 0, 50, u"IMG_NieUmiem"_s);
    FinishCreation();
    Reset();
    StartFirstUseNotice();
}

TfrmZdania_Tlu::~TfrmZdania_Tlu() = default;

TVelResButton *TfrmZdania_Tlu::JudgeButton(const QString &name, const QRect &rect, int tag, int text,
                                           const QString &glyph)
{
    TVelResButton *button = CreateButton(name, rect);
    button->SetGrafikaIndex(1);
    QFont trebuchet(u"Trebuchet MS"_s);
    trebuchet.setPixelSize(19);
    button->setFont(trebuchet);
    button->SetFontColor(QColor(52, 52, 52));
    button->SetGlyph(SkinPictureOrNull(CurrentSkin().Handle, glyph));
    button->SetCaption(Utils::GetInterfaceText(text));
    button->SetTag(tag);
    button->hide();
    connect(button, &QAbstractButton::clicked, this, [this, button] { JudgeClick(button); });
    return button;
}

void TfrmZdania_Tlu::Reset()
{
    TfrmZdania::Reset();
    btn_Umiem->hide();
    btn_NieUmiem->hide();
}

void TfrmZdania_Tlu::PrepareSentence()
{
    PlayCurrentSentence();
}

void TfrmZdania_Tlu::CheckAction()
{
    // Tag 0 means the sentence has only been heard: this press reveals it, shows the judgement
    // buttons and the text area, and hides the check button until a verdict is given.
    const bool listening = btnSpr->Tag() == 0;
    btn_Umiem->setVisible(listening);
    btn_NieUmiem->setVisible(listening);
    Obszar->setVisible(listening);
    btnSpr->setVisible(!listening);
    if (listening) {
        btnSpr->SetTag(1);
        StopMedia();
        Obszar->update();
        return;
    }
    btnSpr->SetTag(0);
    PickNext();
}

void TfrmZdania_Tlu::JudgeClick(TVelResButton *button)
{
    // A click counts only while a sentence is revealed and the run goes on, so a verdict cannot be
    // given before the text is seen.
    if (m_run.IsOver() || !m_run.CurrentSentence() || btnSpr->Tag() != 1)
        return;
    CountAnswer(button->Tag() == 1);
    if (!m_run.IsOver())
        btnSprClick(); // the revealed state: hide the judgement, offer the next sentence
}

void TfrmZdania_Tlu::HideAnswerButtons()
{
    btn_Umiem->hide();
    btn_NieUmiem->hide();
}

void TfrmZdania_Tlu::ObszarPaint(QPainter &painter)
{
    const TZdanie *sentence = CurrentSentence();
    if (!sentence)
        return;
    const QFontMetrics metrics(Obszar->font());
    const int h = metrics.height();
    const TextWidth width = [&metrics](const QString &word) { return metrics.horizontalAdvance(word); };
    painter.setPen(Qt::black);
    const TTranslationView view =
        LayOutTranslationView(sentence->Text, sentence->Translation, Obszar->width(), h, width);
    // One loop draws the sentence words and then the translation words; each rectangle gives a
    // word's left edge and top, and the ascent turns that top into a baseline.
    for (const auto &[words, rects] :
         {std::pair{view.SentenceWords, view.Sentence}, std::pair{view.TranslationWords, view.Translation}}) {
        for (int i = 0; i < words.size(); ++i)
            painter.drawText(rects[i].left(), rects[i].top() + metrics.ascent(), words[i]);
    }
}

void TfrmZdania_Tlu::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool fresh = !event->isAutoRepeat();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Only a fresh press in the listening phase reveals; in the revealed phase Enter is
        // swallowed, so it cannot skip the judgement.
        if (fresh && !m_busy && btnSpr->Tag() == 0)
            btnSprClick();
        event->accept();
        return;
    }
    if (key == Qt::Key_1 || key == Qt::Key_2) {
        // The judgement keys count only while the check button is hidden, which is the revealed
        // phase set up by CheckAction; key 1 means the button with tag 1.
        if (fresh && !m_busy && btnSpr->isHidden())
            JudgeClick(key == Qt::Key_1 ? btn_Umiem : btn_NieUmiem);
        event->accept();
        return;
    }
    TfrmZdania::keyPressEvent(event);
}
