/*
 * A dialogue shown for reading: each line with a speaker icon, a button that plays the whole
 * dialogue, and no scoring or clicks on the text. LayOut builds a TReadingLayout from the lines,
 * the flow metrics, the area's height, the scroll offset and the icon's size. PaintArea rebuilds
 * it at each paint so it follows scrolling. Apart from F1, which reaches TDialogueScreen, every
 * key is accepted and dropped.
 */
#include "exercises/dialogues/uFrmDialogi_Ukl.h"

#include "exercises/frame/ExerciseHost.h"
#include "learner/Struct_Config.h"
#include "skin/SkinPictures.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace DialogueLayout;

TfrmDialogi_Ukl::TfrmDialogi_Ukl(IExerciseHost &host, QWidget *parent)
    : TDialogueScreen(KindCode, host, parent)
{
    CreateDialogueFrame(InstructionRect(KindCode), QRect(35, 165, AreaWidth, AreaHeight));
    CreatePlayAllButton(QRect(808, 196, 200, 50), 44, 83);
    // One picture serves as every line's speaker icon, and its size goes into the layout.
    IMG_Osoba_X = CreatePicture(u"IMG_Osoba_X"_s);
    FinishCreation();
    StartFirstUseNotice();
}

TfrmDialogi_Ukl::~TfrmDialogi_Ukl() = default;

bool TfrmDialogi_Ukl::LoadFile(const QString &path)
{
    return LoadDialogue(path, DialogueReadOptions(KindCode, Host().Settings().TranslationLanguage));
}

void TfrmDialogi_Ukl::LayOutOnce()
{
    m_layout = LayOut();
    SetContentHeight(m_layout.ContentHeight);
}

TReadingLayout TfrmDialogi_Ukl::LayOut() const
{
    return LayOutReading(Lines(), FlowMetrics(), Area()->height(), ScrollOffset(),
                         IMG_Osoba_X->pixmap().size());
}

void TfrmDialogi_Ukl::PaintArea(QPainter &painter)
{
    // Rebuilt at each paint, so lines and icons follow the current scroll offset.
    m_layout = LayOut();
    const QPixmap speaker = IMG_Osoba_X->pixmap();
    const int height = Area()->height();
    for (const TReadingLine &line : std::as_const(m_layout.Lines)) {
        if (line.IconVisible)
            DrawPicture(painter, line.Speaker.topLeft(), speaker);
        for (const TPlacedWord &word : line.Words) {
            // Rows outside the visible band are skipped; the rest are shifted by the scroll
            // offset.
            if (RowVisible(word.Y, ScrollOffset(), height))
                DrawWord(painter, word.X, word.Y - ScrollOffset(), word.Text);
        }
    }
    SetContentHeight(m_layout.ContentHeight);
}

void TfrmDialogi_Ukl::keyPressEvent(QKeyEvent *event)
{
    // Only F1 reaches the base class; every other key is accepted here and so goes no further.
    if (event->key() == Qt::Key_F1) {
        TDialogueScreen::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TfrmDialogi_Ukl::closeEvent(QCloseEvent *event)
{
    TDialogueScreen::closeEvent(event);
    EditLines().clear();
}
