#pragma once
// Skin pictures on a screen of more device pixels than the stage has. The skin painter draws
// every picture three times: at the size the controls lay out with ("name"), and with two and
// three device pixels to each of those ("name@2x", "name@3x"). The controls keep laying out
// with the first; drawing goes through DrawPicture, which puts the larger variant that suits
// the device in its place, smoothly fitted to the device's pixels.

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;
class TSkinLibrary;

// Draws picture into target (the painter's logical units) from its part source (the picture's
// own units; all of it when null). A picture that is no skin picture, or a device of ratio 1,
// is drawn exactly as drawImage draws it.
void DrawPicture(QPainter &painter, const QRectF &target, const QImage &picture, const QRectF &source = {});
void DrawPicture(QPainter &painter, const QPointF &at, const QImage &picture);

// The same for a skin picture kept as a pixmap (made by SkinPixmap); any other pixmap is drawn
// as drawPixmap draws it, smoothly fitted where the device's ratio is not its own.
void DrawPicture(QPainter &painter, const QRectF &target, const QPixmap &picture, const QRectF &source = {});
void DrawPicture(QPainter &painter, const QPointF &at, const QPixmap &picture);

// The pixmap DrawPicture draws for a device of the given pixel ratio: the skin picture's variant
// as a pixmap tagged with its scale, or picture itself.
QPixmap PixmapForRatio(const QPixmap &picture, qreal ratio);

// A skin picture as a pixmap that DrawPicture still knows for a skin picture (QPixmap::fromImage
// forgets it); any other picture is simply converted.
QPixmap SkinPixmap(const QImage &picture);

// The picture DrawPicture draws for a device of the given pixel ratio: the variant drawn at 2x
// up to a ratio of 2 and at 3x above it, tagged with that device pixel ratio; picture itself
// when there is none.
QImage PictureForRatio(const QImage &picture, qreal ratio);

// The skin library's note of which of its pictures an image is (made as it decodes one).
void RememberSkinPicture(const QImage &picture, const TSkinLibrary *library, const QString &name);
