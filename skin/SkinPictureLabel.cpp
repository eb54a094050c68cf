#include "skin/SkinPictureLabel.h"

#include "skin/SkinPictures.h"

#include <QPainter>
#include <QStyle>

void TSkinPictureLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull() || devicePixelRatioF() <= 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect target =
        hasScaledContents()
            ? contentsRect()
            : QStyle::alignedRect(layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
                                  picture.deviceIndependentSize().toSize(), contentsRect());
    QPainter painter(this);
    DrawPicture(painter, QRectF(target), picture);
}
