/*
 * Paints the label's pixmap through DrawPicture when the device pixel ratio is above 1, so skin
 * pictures get their larger variants; otherwise QLabel paints it as usual.
 */
#include "skin/SkinPictureLabel.h"

#include "skin/SkinPictures.h"
#include "utils/UtilsGui.h"

#include <QPainter>

void TSkinPictureLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull() || devicePixelRatioF() <= 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // LabelPictureRect gives where QLabel would place the picture, in logical units.
    DrawPicture(painter, QRectF(Utils::LabelPictureRect(*this, picture)), picture);
}
