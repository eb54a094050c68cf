#pragma once
// The shared routines that need Qt Gui: captions, hints, text measuring and the random
// backgrounds of the exercise screens. Anti-aliased text drawing lives with the skin.

#include <QImage>
#include <QLabel>
#include <QSize>
#include <QString>

#include <functional>

class QFont;
class QPainter;
class QRandomGenerator;
class QWidget;

namespace Utils {

// "Lernivo 6.0 Audivox" as the window's caption; every screen calls it when created.
void SetProductCaption(QWidget *window);

// Re-evaluates the control's tooltip at once, as if the mouse had moved over it: the current
// tooltip text is shown at the pointer, or the tooltip hidden when the text is empty. Does
// nothing while the pointer is elsewhere.
void RefreshHint(QWidget *control);

// The extent of text in the canvas's (or font's) current font: advance width and line height.
QSize MeasureText(const QPainter &canvas, const QString &text);
QSize MeasureText(const QFont &font, const QString &text);
int MeasureTextWidth(const QPainter &canvas, const QString &text);
int MeasureTextHeight(const QPainter &canvas, const QString &text);

// The picture in the file at path, as QImage(path) decodes it. Plain 24-bit Windows bitmaps,
// the course's backgrounds, are decoded here directly into Format_RGB32, several times
// faster than the generic reader; anything else goes to Qt's image readers. Null when the
// file is missing or does not decode.
QImage LoadPictureFile(const QString &path);
// The picture in the file at path (a path already resolved, as LoadPictureFile takes it) in the
// variant that suits a device of the given pixel ratio (0: the highest of the application's
// screens), tagged with its scale as device pixel ratio so its deviceIndependentSize() is the
// picture's own size: layouts measure with that. A variant that does not decode or is not
// exactly its scale times the picture's size is passed over. Null when the picture itself is
// missing or does not decode. The variants' names: utils/PictureVariants.h.
QImage LoadScaledPicture(const QString &path, qreal ratio = 0);
// A blank canvas of the given logical size for a device of the given pixel ratio: its pixels
// are the size times the ratio (rounded) and its devicePixelRatio the ratio, so what is
// painted on it in logical units, text above all, lands on the device's own pixels.
QImage DeviceCanvas(const QSize &size, qreal ratio,
                    QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// The device pixel ratio pictures are made for when no device is at hand: the highest of the
// application's screens (1 without an application).
qreal ScreenPixelRatio();

// Starts decoding the file at path on a worker thread; the next LoadPictureFile of that path
// takes the result (waiting for it when needed).
void PrefetchPictureFile(const QString &path);

// Where a label draws its picture: the whole contents when it scales them, else the picture's
// logical size placed by the label's alignment.
QRect LabelPictureRect(const QLabel &label, const QPixmap &picture);

// A picture label that fits a picture made for another device pixel ratio (a 1x picture on
// an enlarged stage, a 2x variant at 1.4) to the device's pixels smoothly, where QLabel would
// repeat or drop pixels. Its picture keeps its logical size (deviceIndependentSize).
class TPictureLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A picture label whose picture is decoded (or drawn) when the label is first painted, so a
// screen made at start-up and shown much later keeps no picture until then.
class TDeferredPictureLabel : public TPictureLabel
{
public:
    // The picture in the file at path, in the variant for the screen (LoadScaledPicture).
    TDeferredPictureLabel(QWidget *parent, const QString &path);
    // The picture source gives; the label takes its size now.
    TDeferredPictureLabel(QWidget *parent, const QSize &size, std::function<QImage()> source);
    // Makes the picture now, unless that was done; false when there is none.
    bool LoadPicture();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QImage()> m_source;
    bool m_loaded = false;
};

// One of the "*.bmp" files of folder (any case; a stored "\" path is resolved like every
// course path), chosen uniformly, decoded into image. False, with image untouched, when the
// folder holds no picture that decodes. random: the source to draw from; null = seeded from
// the clock.
bool LoadRandomBackground(QImage &image, const QString &folder, QRandomGenerator *random = nullptr);
// The same into a picture label (its pixmap), scaled by the label as it is set up.
bool LoadRandomBackground(QLabel *label, const QString &folder, QRandomGenerator *random = nullptr);
// The candidates LoadRandomBackground draws from, sorted; variants ("a@2x.bmp") are none.
QStringList BackgroundCandidates(const QString &folder);

// Places a 1024 x 768 form in the middle of its screen; on a display of that size it sits at
// 0, 0. Positions inside the form are unaffected.
void CentreOnScreen(QWidget *form);

} // namespace Utils
