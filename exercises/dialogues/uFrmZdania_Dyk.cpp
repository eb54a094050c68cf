/*
 * A dictation exercise: each sentence's recording plays, the learner types what they hear into
 * Edit, and Enter or the check button compares the typing with the model. After the check, the
 * paint area shows the model and, for a wrong answer, the typed words marked against it. The same
 * button then moves to the next sentence. Enter arrives through keyPressEvent or, while typing,
 * through the event filter on Edit. m_enterLatch and the release time make a held Enter act only
 * once. The focus proxy keeps the keyboard on Edit while it is shown.
 */
#include "exercises/dialogues/uFrmZdania_Dyk.h"

#include "exercises/dialogues/SentenceText.h"
#include "exercises/dialogues/WordArranging.h"
#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/PaintArea.h"
#include "exercises/shared/Worksheet.h"
#include "learner/Struct_Config.h"
#include "media/uMedia.h"
#include "reference/uFrmPomoc.h"
#include "skin/AALabel.h"
#include "skin/SkinPictures.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace Sentences;

namespace {

// The typed answer without the characters up to code 32 at either end.
QString TrimmedAnswer(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // For example, " dom\t" gives "dom": the space and the tab are both at or below code 32.
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// The model's pieces the answer lacks, grey inside their red frame.
const QColor MissingColour(96, 96, 96);

bool IsEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TfrmZdania_Dyk::TfrmZdania_Dyk(IExerciseHost &host, QWidget *parent) : TfrmZdania(KindCode, host, parent)
{
    // The check button sits below the edit field.
    CreateSentenceFrame(DictationArea, DictationPixels, QRect(362, 302, 274, 50));
    CreateTranslationCard();

    Edit = new QLineEdit(this);
    Edit->setObjectName(u"Edit"_s);
    Edit->setGeometry(296, 234, 417, 29);
    QFont tahoma(u"Tahoma"_s);
    tahoma.setPixelSize(17);
    Edit->setFont(tahoma);
    Edit->hide();
    // The filter lets this screen see Edit's keys first, so Enter, Ctrl+W, F1 and F4 are handled
    // before the edit field types them.
    Edit->installEventFilter(this);
    CreateWorksheetButton(QRect(808, 315, 200, 50), [this] {
        const QString title = PrintedTitle(m_filePath);
        const QString instruction = Instruction() ? Instruction()->Caption() : QString();
        // The worksheet lists every sentence of the run, under the file's title and the
        // instruction's caption.
        PrintPage(Worksheets::Page(Worksheets::Dictation(title, instruction, Run().Sentences())), title);
    });

    FinishCreation();
    // Reset here puts the new screen into the state before any file is read.
    Reset();
    StartFirstUseNotice();
}

TfrmZdania_Dyk::~TfrmZdania_Dyk() = default;

void TfrmZdania_Dyk::Reset()
{
    TfrmZdania::Reset();
    // No focus proxy until a sentence is offered for typing.
    setFocusProxy(nullptr);
    Edit->hide();
    Edit->clear();
    m_enterLatch = false;
    m_swallow = false;
    m_answer.clear();
}

void TfrmZdania_Dyk::PrepareSentence()
{
    const TZdanie *sentence = CurrentSentence();
    if (!sentence)
        return;
    Edit->clear();
    ShowEdit();
    Obszar->hide();
    PrepareTranslationCard(sentence->Translation);
    // The sentence's recording plays as soon as it is offered.
    PlayCurrentSentence();
}

void TfrmZdania_Dyk::showEvent(QShowEvent *event)
{
    TfrmZdania::showEvent(event);
    // The frame gives the screen the focus; while typing it belongs to the edit field.
    if (!Edit->isHidden())
        Edit->setFocus();
}

void TfrmZdania_Dyk::CheckAction()
{
    // Tag 0: the typed answer is checked and the result shown. Tag 1: the next sentence is
    // offered.
    if (btnSpr->Tag() == 0) {
        btnSpr->SetTag(1);
        StopMedia();
        btnSpr->SetCaption(Utils::GetInterfaceText(8));
        // The trimmed answer is stored because ObszarPaint marks it again at every paint.
        m_answer = TrimmedAnswer(Edit->text());
        HideEdit();
        const LearnerSettings &settings = Host().Settings();
        // Punctuation and letter case count only when the learner's settings ask for them.
        m_lastRight = CompareTypedSentence(CurrentSentence()->Text, m_answer, settings.UsePunctuation != 0,
                                           settings.MatchCase != 0);
        CountAnswer(m_lastRight);
        // Shown only after m_answer and m_lastRight are set, as ObszarPaint reads both.
        Obszar->show();
        Obszar->update();
        btnTlumaczenie->show();
        return;
    }
    // This branch is reached only while the run goes on: after the last answer btnSprClick returns
    // at IsOver.
    btnSpr->SetTag(0);
    PickNext();
    btnSpr->SetCaption(Utils::GetInterfaceText(41));
    Edit->clear();
    ShowEdit();
    Obszar->hide();
}

void TfrmZdania_Dyk::ShowEdit()
{
    Edit->show();
    // While the edit field is shown it keeps the keyboard: a click on the screen or its buttons
    // (the listen button above all) hands the focus on to it instead of taking it away.
    setFocusProxy(Edit);
    // The focus is taken only when the screen is visible; otherwise showEvent gives it to the edit
    // field.
    if (isVisible())
        Edit->setFocus();
}

void TfrmZdania_Dyk::HideEdit()
{
    setFocusProxy(nullptr);
    Edit->hide();
    // The focus returns to the screen so Enter and Space reach its keyPressEvent while the edit
    // field is hidden.
    setFocus();
}

void TfrmZdania_Dyk::ObszarPaint(QPainter &painter)
{
    const TZdanie *sentence = CurrentSentence();
    // Painted only after the check, when the tag is 1.
    if (!sentence || btnSpr->Tag() != 1)
        return;
    const QFontMetrics metrics(Obszar->font());
    const int h = metrics.height();
    const TextWidth width = [&metrics](const QString &word) { return metrics.horizontalAdvance(word); };
    const auto drawText = [&](const QList<TMarkedWord> &words, int x0, int y0) {
        QStringList texts;
        for (const TMarkedWord &word : words)
            texts.append(word.Text);
        // One rectangle per text, in order, so rects[i] is where words[i] goes, within the area's
        // width less 16.
        const QList<QRect> rects = FlowWords(texts, {x0, y0, h, Obszar->width() - 16, 4}, h, width);
        for (int i = 0; i < words.size(); ++i) {
            const QRect &rect = rects[i];
            // Text is drawn from its baseline: the rectangle's top plus the font's ascent.
            const int baseline = rect.top() + metrics.ascent();
            switch (words[i].Mark) {
            case WordMark::Right:
                painter.setPen(Qt::black);
                break;
            case WordMark::Wrong:
                painter.setPen(SkinColors::Red);
                break;
            case WordMark::Extra:
                // A word (or blank) too many is struck through.
                painter.setPen(QPen(SkinColors::Red, 2));
                painter.drawLine(rect.left(), rect.center().y() + 1, rect.right(), rect.center().y() + 1);
                break;
            case WordMark::Missing:
                // What the answer lacks: the model's piece, framed, where it belongs.
                painter.setPen(QPen(SkinColors::Red, 1));
                // The frame reaches 2 pixels left and 1 right of the piece so it does not touch
                // the letters.
                painter.drawRect(rect.adjusted(-2, 0, 1, 0));
                painter.setPen(MissingColour);
                break;
            }
            painter.drawText(rect.left(), baseline, texts[i]);
        }
    };
    // The model comes with IMG_OK, the picture at y 0 and the text at y 4. A wrong answer comes 50
    // pixels lower, with IMG_Zle at 50 and the text at 54.
    DrawPicture(painter, QPointF(0, 0), Host().Picture(u"IMG_OK"_s));
    QList<TMarkedWord> model;
    for (const QString &word : LayoutWords(sentence->Text))
        model.append({word, WordMark::Right});
    drawText(model, 30, 4);
    // An empty answer is counted wrong, but only the model is shown.
    if (!m_lastRight && !m_answer.isEmpty()) {
        const LearnerSettings &settings = Host().Settings();
        DrawPicture(painter, QPointF(0, 50), Host().Picture(u"IMG_Zle"_s));
        drawText(MarkTypedSentence(sentence->Text, m_answer, settings.UsePunctuation != 0,
                                   settings.MatchCase != 0),
                 30, 54);
    }
}

bool TfrmZdania_Dyk::RepeatedEnter(const QKeyEvent *event) const
{
    // A held key repeats as a release and a press with the same time; when the platform does
    // not flag the pair as a repeat, the shared time still tells it from a new press.
    return event->isAutoRepeat() || (event->timestamp() != 0 && event->timestamp() == m_enterReleasedAt);
}

void TfrmZdania_Dyk::EnterReleased(const QKeyEvent *event)
{
    // Repeated releases of a held key leave the latch set.
    if (event->isAutoRepeat())
        return;
    m_enterLatch = false;
    m_enterReleasedAt = event->timestamp();
}

void TfrmZdania_Dyk::EnterPressed(const QKeyEvent *event)
{
    if (RepeatedEnter(event)) {
        // The latch stays on, so a repeat can never check.
        m_enterLatch = true; // the key is still down
        return;
    }
    // A press while a check runs, or before Enter was released, does nothing.
    if (m_busy || m_enterLatch)
        return;
    m_enterLatch = true;
    // Playback stops before the check, as the check button does with StopMedia.
    CloseMedia();
    btnSprClick();
}

void TfrmZdania_Dyk::keyPressEvent(QKeyEvent *event)
{
    if (IsEnter(event)) {
        EnterPressed(event);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        // Space shows the translation card, but only when its button is enabled, after an answer.
        if (!event->isAutoRepeat())
            ActAsClick(btnTlumaczenie);
        event->accept();
        return;
    }
    TfrmZdania::keyPressEvent(event);
}

void TfrmZdania_Dyk::keyReleaseEvent(QKeyEvent *event)
{
    if (IsEnter(event))
        EnterReleased(event);
    // The release is passed on to the base class as well.
    TfrmZdania::keyReleaseEvent(event);
}

bool TfrmZdania_Dyk::EditKeyPress(QKeyEvent *event)
{
    // m_swallow is true after a key press only when that key was Ctrl+W.
    m_swallow = false;
    if (IsEnter(event)) {
        EnterPressed(event);
        return true; // Enter types nothing
    }
    if (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier)) {
        m_swallow = true;
        if (!event->isAutoRepeat())
            ActAsClick(btnMedia);
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        // F1 and F4 are handled here while the edit field has the focus; returning true keeps them
        // from the edit field.
        OpenHelp(HelpPage(), HelpInLearnerMode(), this);
        return true;
    }
    if (event->key() == Qt::Key_F4) {
        NewBackground();
        return true;
    }
    return false;
}

bool TfrmZdania_Dyk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit) {
        // A key that EditKeyPress handled stops here and never reaches the edit field.
        if (event->type() == QEvent::KeyPress && EditKeyPress(static_cast<QKeyEvent *>(event)))
            return true;
        // Enter releases in the edit field clear the latch, and the event still goes on to the
        // edit field.
        if (event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (IsEnter(key))
                EnterReleased(key);
        }
    }
    return TfrmZdania::eventFilter(watched, event);
}
