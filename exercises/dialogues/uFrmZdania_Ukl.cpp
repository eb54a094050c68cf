/*
 * Runs a word-order exercise: each sentence is cut into words dealt in a random order, the learner
 * drags words in Obszar to new places, and checking compares the order with the model. The words,
 * their rectangles and their hover and drag flags live in Slowa. The mouse handlers keep m_source
 * and m_target, move the word on release and show the drop point with the marker c1. The check
 * button's tag is the phase, 0 while arranging and 1 once answered, and painting and the mouse
 * both follow it.
 */
#include "exercises/dialogues/uFrmZdania_Ukl.h"

#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/PaintArea.h"
#include "learner/Struct_Config.h"
#include "media/uMedia.h"
#include "skin/AALabel.h"
#include "skin/SkinPictureLabel.h"
#include "skin/SkinPictures.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace Sentences;

TfrmZdania_Ukl::TfrmZdania_Ukl(IExerciseHost &host, QWidget *parent) : TfrmZdania(KindCode, host, parent)
{
    CreateSentenceFrame(ArrangingArea, ArrangingPixels, QRect(362, 302, 274, 50));

    CreateTranslationCard();

    c1 = new TSkinPictureLabel(this);
    c1->setObjectName(u"c1"_s);
    c1->setPixmap(SkinPixmap(SkinPictureOrNull(CurrentSkin().Handle, u"IMG_c1"_s)));
    c1->resize(8, 22);
    // The marker lies over the area during a drag; letting mouse events pass through keeps them
    // going to Obszar.
    c1->setAttribute(Qt::WA_TransparentForMouseEvents);
    c1->hide();
    Poziom = SkinPictureOrNull(CurrentSkin().Handle, u"IMG_Poziom"_s);

    FinishCreation();
    Reset();
    StartFirstUseNotice();
}

TfrmZdania_Ukl::~TfrmZdania_Ukl() = default;

void TfrmZdania_Ukl::Reset()
{
    TfrmZdania::Reset();
    Slowa.clear();
    m_dragging = false;
    m_source = -1;
    m_target = -1;
    c1->hide();
}

QRect TfrmZdania_Ukl::WordRect(int i) const
{
    if (i < 0 || i >= Slowa.size())
        return {};
    // Word rectangles are in Obszar's coordinates; moving them by its position gives screen
    // coordinates, and an index out of range gives an empty rectangle.
    return Slowa[i].Rect.translated(Obszar->pos());
}

int TfrmZdania_Ukl::TextHeight() const
{
    return QFontMetrics(Obszar->font()).height();
}

void TfrmZdania_Ukl::LayOutWords()
{
    const QFontMetrics metrics(Obszar->font());
    LayOutArranging(Slowa, Obszar->width(), metrics.height(),
                    [&metrics](const QString &word) { return metrics.horizontalAdvance(word); });
}

void TfrmZdania_Ukl::PrepareSentence()
{
    const TZdanie *sentence = CurrentSentence();
    if (!sentence)
        return;
    // A fresh deal for each sentence, with any leftover drag state cleared.
    Slowa = DealWords(CutSentence(sentence->Text), Random());
    m_dragging = false;
    m_source = -1;
    m_target = -1;
    LayOutWords();
    Obszar->show();
    Obszar->update();
    PrepareTranslationCard(sentence->Translation);
    PlayCurrentSentence();
}

void TfrmZdania_Ukl::CheckAction()
{
    if (btnSpr->Tag() == 0) {
        btnSpr->SetTag(1);
        StopMedia();
        // The translation button shows only when the learner has a translation language; 255 means
        // translations are off.
        btnTlumaczenie->setVisible(Host().Settings().TranslationLanguage != 255);
        btnSpr->SetCaption(Utils::GetInterfaceText(8));
        m_dragging = false;
        c1->hide();
        // The result is kept so the answered view knows whether to draw the learner's row as well.
        m_lastRight = IsArrangedRight(Slowa);
        CountAnswer(m_lastRight);
        Obszar->update();
        return;
    }
    btnSpr->SetTag(0);
    PickNext();
    btnSpr->SetCaption(Utils::GetInterfaceText(41));
}

void TfrmZdania_Ukl::ObszarPaint(QPainter &painter)
{
    const QFontMetrics metrics(Obszar->font());
    const int h = metrics.height();
    const int ascent = metrics.ascent();
    const TextWidth width = [&metrics](const QString &word) { return metrics.horizontalAdvance(word); };

    if (btnSpr->Tag() == 0) {
        // Layout is redone at every paint, so the rectangles follow the order after a move and
        // match what the mouse tests use.
        LayOutWords();
        for (const TSlowo &slot : std::as_const(Slowa)) {
            if (slot.Hovered && !m_dragging && !Poziom.isNull())
                DrawPicture(painter,
                            QRectF(slot.Rect.left() - 5, slot.Rect.top() + slot.Rect.height(),
                                   std::max(slot.Rect.width() + 8, 20), 2),
                            Poziom);
            painter.setPen(slot.Dragged ? QColor(192, 192, 192) : QColor(Qt::black));
            painter.drawText(slot.Rect.left(), slot.Rect.top() + ascent, slot.PlacedWord);
        }
        return;
    }

    // The answered view: the model beside the good mark, the learner's order beside the bad one.
    const QPixmap ok = Host().Picture(u"IMG_OK"_s);
    const QPixmap wrong = Host().Picture(u"IMG_Zle"_s);
    const auto drawRow = [&](const QStringList &words, int top) {
        const QList<QRect> rects = LayOutAnsweredRow(words, ok.width(), top, Obszar->width(), h, width);
        for (int i = 0; i < words.size(); ++i)
            painter.drawText(rects[i].left(), rects[i].top() + 2 + ascent, words[i]);
    };
    painter.setPen(Qt::black);
    DrawPicture(painter, QPointF(0, 4), ok);
    // The model row goes at top 4 beside the good mark, and a wrong answer adds the learner's
    // order at top 50 beside the bad mark; rows start after the mark's width.
    drawRow(ModelWords(Slowa), 4);
    if (!m_lastRight) {
        DrawPicture(painter, QPointF(0, 50), wrong);
        drawRow(PlacedWords(Slowa), 50);
    }
}

void TfrmZdania_Ukl::ObszarMouseDown(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        return;
    const int slot = SlotAt(Slowa, event->position().toPoint());
    if (slot < 0)
        return;
    m_dragging = true;
    Slowa[slot].Dragged = true;
    m_source = slot;
    m_target = -1;
    Obszar->update();
}

void TfrmZdania_Ukl::ObszarMouseMove(QMouseEvent *event)
{
    // Once answered, the words stay where they are.
    if (btnSpr->Tag() == 1)
        return;
    const QPoint point = event->position().toPoint();
    if (m_dragging) {
        // During a drag the target under the pointer is recomputed at each move; the marker goes
        // to its point in screen coordinates and is raised above the area, or is hidden when there
        // is no target.
        const TDropTarget target = DropTargetAt(Slowa, point, c1->width(), Obszar->size());
        m_target = target.Index;
        if (target.Index >= 0) {
            c1->move(Obszar->pos() + target.Marker);
            c1->show();
            c1->raise();
        } else {
            c1->hide();
        }
        return;
    }
    // Without a drag, only the word under the pointer is flagged hovered, which the paint uses for
    // its underline.
    const int over = SlotAt(Slowa, point);
    Obszar->setCursor(over >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    for (int i = 0; i < Slowa.size(); ++i)
        Slowa[i].Hovered = i == over;
    Obszar->update();
}

void TfrmZdania_Ukl::ObszarMouseUp(QMouseEvent *event)
{
    // The word goes where the button is let go.
    if (m_dragging)
        m_target = DropTargetAt(Slowa, event->position().toPoint(), c1->width(), Obszar->size()).Index;
    // Any release ends the drag; the target is taken at the release point, since the last move may
    // not have been there.
    m_dragging = false;
    c1->hide();
    // The source is range-checked because a release can come without a press on a word, and a word
    // moves only before the answer.
    if (m_source >= 0 && m_source < Slowa.size()) {
        Slowa[m_source].Dragged = false;
        if (m_target >= 0 && btnSpr->Tag() == 0)
            MoveWord(Slowa, m_source, m_target);
    }
    m_source = -1;
    m_target = -1;
    Obszar->update();
}

void TfrmZdania_Ukl::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Besides a fresh press, Enter needs the check button shown and m_busy clear; it is accepted
    // either way, so it never reaches the base handler.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // One press, one action: a held key repeats nothing.
        if (!event->isAutoRepeat() && !m_busy && !btnSpr->isHidden())
            btnSprClick();
        event->accept();
        return;
    }
    if (key == Qt::Key_Space) {
        // In the answered phase Space works as a click on the translation button.
        if (!event->isAutoRepeat() && btnSpr->Tag() == 1)
            ActAsClick(btnTlumaczenie);
        event->accept();
        return;
    }
    TfrmZdania::keyPressEvent(event);
}
