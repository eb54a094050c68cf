/*
 * Builds the frame every dialogue screen shares: a background picture label under the title bar,
 * the instruction, a paint area that draws an off-screen image, a scroll bar measured in 25-pixel
 * rows, and hidden speaker pictures. CreateDialogueFrame must run before LoadDialogue, because
 * ShowBackground cuts the area's and the scroll bar's backgrounds from the picture at their
 * current geometry. LoadDialogue fits the instruction first, which may move the area down, and
 * only then cuts the background. Drawing goes from AreaPicture to the subclass's PaintArea, and
 * the play-all button's Tag (1 while playing) is the state that PlayQueue, StopQueue and the
 * media-finished callback keep in step.
 */
#include "exercises/dialogues/DialogueScreen.h"

#include "exercises/dialogues/PresentationModel.h"
#include "exercises/frame/ExerciseHost.h"
#include "exercises/frame/ListenSpeed.h"
#include "exercises/frame/PaintArea.h"
#include "media/uMedia.h"
#include "skin/AALabel.h"
#include "skin/ALScrollBar.h"
#include "skin/SkinPictureLabel.h"
#include "skin/SkinPictures.h"
#include "skin/VelBelka.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using namespace DialogueLayout;

namespace {

// The dialogues' own colours: light blue instructions and white lines over dark pictures.
const QColor InstructionColour(49, 228, 251);
// Given in screen coordinates; its background is cut from the picture at this position shifted up
// by BackgroundTop.
const QRect ScrollBarRect(691, 165, 21, 550);
// The background label's top in the screen; subtracting it turns screen geometry into picture
// coordinates.
constexpr int BackgroundTop = 50;

// Under a dialogue without any background picture: the deep blue the pictures share, so the
// white lines stay legible.
QImage PlainBackground(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    // The gradient runs diagonally from the top-left corner to the bottom-right one and fills
    // every pixel, so a format without alpha is enough.
    QLinearGradient blue(0, 0, size.width(), size.height());
    blue.setColorAt(0, QColor(6, 54, 99));
    blue.setColorAt(1, QColor(4, 38, 72));
    p.fillRect(picture.rect(), blue);
    return picture;
}

} // namespace

TDialogueScreen::TDialogueScreen(int kind, IExerciseHost &host, QWidget *parent)
    : TExerciseScreen(kind, host, parent)
{
    // Set before CreateDialogueFrame, which hands it to the area; FlowMetrics and DrawWord measure
    // from this same font.
    m_areaFont = QFont(u"Verdana"_s);
    m_areaFont.setPointSize(11);
}

TDialogueScreen::~TDialogueScreen() = default;

QWidget *TDialogueScreen::Area() const
{
    return m_area;
}

void TDialogueScreen::CreateDialogueFrame(const QRect &instruction, const QRect &area)
{
    m_backgroundLabel = new Utils::TPictureLabel(this);
    m_backgroundLabel->setObjectName(u"IMG_Tlo"_s);
    m_backgroundLabel->setGeometry(0, BackgroundTop, 1024, 718);
    m_backgroundLabel->setScaledContents(true);
    // The filters on the label, the title bar and the scroll bar let presses there reach
    // OutsideAreaPressed through eventFilter.
    m_backgroundLabel->installEventFilter(this);
    CreateTitleBar()->installEventFilter(this);
    CreateInstruction(instruction);
    Instruction()->SetFontColor(InstructionColour);
    // Stays one row until FitInstruction decides the text is too long.
    Instruction()->SetWordWrap(false);

    // The area only forwards: painting copies AreaPicture, and pointer events go to the virtual
    // handlers.
    m_area =
        new TPaintArea(this, {.Paint = [this](QPainter &painter) { painter.drawImage(0, 0, AreaPicture()); },
                              .MouseDown = [this](QMouseEvent *event) { AreaMousePress(event); },
                              .MouseMove = [this](QMouseEvent *event) { AreaMouseMove(event); },
                              .MouseUp = [this](QMouseEvent *event) { AreaMouseRelease(event); },
                              .Wheel = [this](QWheelEvent *event) { AreaWheel(event); },
                              .Leave = [this] { AreaLeave(); }});
    // AreaPicture covers every pixel, so the area need not be cleared before painting.
    m_area->setAttribute(Qt::WA_OpaquePaintEvent);
    m_area->setGeometry(area);
    m_area->setFont(m_areaFont);

    m_scrollBar = CreateScrollBar(ScrollBarRect);
    m_scrollBar->SetSmallChange(1);
    // A page is 550 / 25 = 22 rows.
    m_scrollBar->SetLargeChange(AreaHeight / LineHeight);
    m_scrollBar->installEventFilter(this);
    connect(m_scrollBar, &QAbstractSlider::valueChanged, this, [this](int position) {
        // Positions are whole rows, so position 3 means a 75-pixel offset.
        m_scrollOffset = position * LineHeight;
        UpdateArea();
    });

    for (int speaker = 1; speaker <= 5; ++speaker)
        m_speakers[size_t(speaker - 1)] = CreatePicture(u"IMG_Osoba_%1"_s.arg(speaker));
    // Gives the area and the scroll bar a plain background before any file is loaded.
    ShowBackground({});
}

void TDialogueScreen::AreaWheel(QWheelEvent *event)
{
    if (!m_scrollBar || m_scrollBar->isHidden())
        return;
    // A 120-unit notch is three rows, and a positive delta lowers the position to show earlier
    // lines; 240 moves up 6 rows, while a delta under 120 gives 0 after the integer division.
    const int rows = event->angleDelta().y() / 120 * 3;
    m_scrollBar->SetPosition(std::clamp(m_scrollBar->Position() - rows, 0, m_scrollBar->Max()));
    event->accept();
}

QLabel *TDialogueScreen::CreatePicture(const QString &name)
{
    auto *label = new TSkinPictureLabel(this);
    label->setObjectName(name);
    label->setPixmap(SkinPixmap(SkinPictureOrNull(CurrentSkin().Handle, name)));
    label->hide();
    return label;
}

void TDialogueScreen::ShowBackground(const QString &path)
{
    m_backgroundPath = path;
    const QSize size = m_backgroundLabel->size();
    // A missing path and an unreadable file both fall back to the gradient.
    QImage picture = path.isEmpty() ? QImage() : Utils::LoadPictureFile(path);
    if (picture.isNull())
        picture = PlainBackground(size);
    else if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_backgroundPicture = picture.convertToFormat(QImage::Format_RGB32);
    m_backgroundLabel->setPixmap(QPixmap::fromImage(m_backgroundPicture));
    // Cut at the area's current geometry, so calling this after the area has moved keeps the text
    // over the part of the picture that is really behind it.
    m_areaBackground = m_backgroundPicture.copy(m_area->geometry().translated(0, -BackgroundTop));
    m_scrollBar->SetIMG_BKG(m_backgroundPicture.copy(m_scrollBar->geometry().translated(0, -BackgroundTop)));
    UpdateArea();
}

bool TDialogueScreen::LoadDialogue(const QString &path, const TDialogueReadOptions &options)
{
    DialogueReadResult read = LoadDialogueExercise(path, options);
    // A fault is reported, but the read result is still taken over, and the instruction,
    // background and scroll are reset the same way.
    if (!read.Ok())
        ReportLoadFault(path);
    m_dialogue = std::move(read.Dialogue);
    m_dialogue.FilePath = path;
    SetInstruction(m_dialogue.Instruction, m_dialogue.Hint);
    FitInstruction();
    // After the fitting: the lines' background is the part of the picture behind them.
    ShowBackground(DialogueBackgroundPath(path));
    m_scrollBar->SetPosition(0);
    m_scrollOffset = 0;
    UpdateArea();
    return read.Ok();
}

void TDialogueScreen::FitInstruction()
{
    // The instruction has one row between the package tabs above it and the lines below: a long
    // one is set smaller until it fits, and below the smallest size it wraps into rows
    // downwards, the lines (and their scroll bar) moving down to make room. Its top stays where
    // it is designed, clear of the tabs, at any length.
    TAALabel *label = Instruction();
    // The designed geometry is captured once, on the first call; later calls start from it, so
    // pushes from earlier instructions never add up.
    if (!m_instructionRect.isValid()) {
        m_instructionRect = label->geometry();
        m_areaRect = m_area->geometry();
        m_scrollBarRect = m_scrollBar->geometry();
    }
    QFont font = label->font();
    const QString text = label->Caption();
    font.setPixelSize(
        InstructionSize(text, m_instructionRect.width(), [&font](int pixels, const QString &caption) {
            QFont sized = font;
            sized.setPixelSize(pixels);
            return QFontMetrics(sized).horizontalAdvance(caption);
        }));
    const QFontMetrics metrics(font);
    // Since a larger size is only chosen when the text fits, this can be true only at
    // SmallestInstructionPixels.
    const bool wraps = metrics.horizontalAdvance(text) > m_instructionRect.width();
    label->SetFont(font);
    label->SetWordWrap(wraps);
    int height = m_instructionRect.height();
    if (wraps) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, m_instructionRect.width(), 100000), Qt::TextWordWrap, text);
        height = std::max(height, needed.height() + 2);
    }
    label->setGeometry(m_instructionRect.left(), m_instructionRect.top(), m_instructionRect.width(), height);
    const int push = height - m_instructionRect.height();
    // Only the tops move down: an instruction needing 52 pixels over a designed 25 pushes by 27,
    // and the area loses 27 pixels of height while its bottom stays put.
    m_area->setGeometry(m_areaRect.adjusted(0, push, 0, 0));
    m_scrollBar->setGeometry(m_scrollBarRect.adjusted(0, push, 0, 0));
}

DialogueLayout::TFlowMetrics TDialogueScreen::FlowMetrics() const
{
    const QFontMetrics metrics(m_areaFont);
    TFlowMetrics flow;
    // The metrics are captured by value, so the measure stays usable after this returns.
    flow.TextWidth = [metrics](const QString &word) { return metrics.horizontalAdvance(word); };
    flow.Blank = metrics.horizontalAdvance(u' ');
    // Falls back to the designed 650 before the area exists.
    flow.Width = m_area ? m_area->width() : AreaWidth;
    return flow;
}

QPixmap TDialogueScreen::SpeakerPicture(int speaker) const
{
    // Any speaker outside 1..5 gives a null pixmap.
    if (speaker < 1 || speaker > 5)
        return {};
    return m_speakers[size_t(speaker - 1)]->pixmap();
}

void TDialogueScreen::DrawWord(QPainter &painter, int x, int y, const QString &word) const
{
    // The text's cell starts at the row's top, 2 pixels lower so it sits level with the
    // pictures of the row.
    const QFontMetrics metrics(m_areaFont);
    // drawText takes a baseline, so adding the ascent puts the word's top at y + 2.
    painter.drawText(x, y + 2 + metrics.ascent(), word);
}

TVelResButton *TDialogueScreen::CreatePlayAllButton(const QRect &rect, int idleText, int playingText)
{
    m_playAllIdleText = idleText;
    m_playAllPlayingText = playingText;
    m_playAll = CreateButton(u"btnMedia"_s, rect);
    connect(m_playAll, &QAbstractButton::clicked, this, [this] {
        // One button both starts and stops, going by the Tag state read through PlayingQueue.
        if (PlayingQueue())
            StopQueue();
        else
            PlayQueue(Presentation::PlayAllQueue(Lines(), RecordingPath));
    });
    SetPlayAllFace(false);
    new TListenSpeed(m_playAll);
    return m_playAll;
}

void TDialogueScreen::SetPlayAllFace(bool playing)
{
    if (!m_playAll)
        return;
    // Tag is what PlayingQueue reads, so it changes together with the caption and the hint.
    m_playAll->SetTag(playing ? 1 : 0);
    const QString caption = Utils::GetInterfaceText(playing ? m_playAllPlayingText : m_playAllIdleText);
    m_playAll->SetCaption(caption);
    m_playAll->SetHint(caption);
}

bool TDialogueScreen::PlayingQueue() const
{
    return m_playAll && m_playAll->Tag() == 1;
}

void TDialogueScreen::PlayQueue(const QStringList &paths)
{
    PlayLineQueue(paths, {}, false);
}

void TDialogueScreen::PlayLineQueue(const QStringList &paths, const QString &silence, bool lines)
{
    // An empty list leaves both the queue and the button untouched.
    if (paths.isEmpty())
        return;
    ClearMediaQueue();
    for (const QString &path : paths) {
        // With lines false, or for the silence path, the file is queued as plain media.
        if (lines && path != silence)
            EnqueueLine(path);
        else
            EnqueueMedia(path);
    }
    SetPlayAllFace(true);
    // The end of the queue, or CloseMedia, puts the button back.
    OnMediaFinished(this, [this] { SetPlayAllFace(false); });
    PlayMediaQueue(false);
}

void TDialogueScreen::StopQueue()
{
    CloseMedia();
    SetPlayAllFace(false);
}

QString TDialogueScreen::RecordingPath(const QString &recording)
{
    return Utils::MediaPath(u"\\Media\\Dialogi\\"_s + recording);
}

void TDialogueScreen::SetContentHeight(int height)
{
    const int maximum = ScrollMaximum(height, m_area->height());
    // Touches the bar only when the range changed or its visibility disagrees with it, that is,
    // hidden while rows are hidden below or shown while everything fits.
    if (m_scrollBar->Max() != maximum || m_scrollBar->isHidden() == (maximum > 0)) {
        m_scrollBar->SetMax(std::max(maximum, 0));
        m_scrollBar->setVisible(maximum > 0);
    }
}

void TDialogueScreen::ScrollTo(int position)
{
    m_scrollBar->SetPosition(position);
}

void TDialogueScreen::UpdateArea()
{
    if (m_area)
        m_area->update();
}

QImage TDialogueScreen::AreaPicture()
{
    // Made at the screen's pixel ratio, so the dialogue's text and pictures are drawn with the
    // device's own pixels on an enlarged stage.
    const qreal ratio = m_area->devicePixelRatioF();
    // The canvas is rebuilt only when the area's logical size or the device ratio changes;
    // otherwise it is reused and painted over in full.
    if (m_offscreen.deviceIndependentSize().toSize() != m_area->size() ||
        m_offscreen.devicePixelRatio() != ratio)
        m_offscreen = Utils::DeviceCanvas(m_area->size(), ratio, QImage::Format_RGB32);
    QPainter painter(&m_offscreen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background is stretched to the logical area size first, so PaintArea always draws over a
    // fresh copy.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_area->size())), m_areaBackground);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_areaFont);
    painter.setPen(Qt::white);
    // Subclasses draw with the white pen and the area font already set.
    PaintArea(painter);
    return m_offscreen;
}

bool TDialogueScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses are reported, and every event still goes on to the base filter.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_scrollBar || watched == m_backgroundLabel || watched == Belka()))
        OutsideAreaPressed();
    return TExerciseScreen::eventFilter(watched, event);
}
