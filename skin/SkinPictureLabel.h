#pragma once
// A label that shows a skin picture (a pixmap SkinPixmap made): it lays out with the picture's
// own size and, on a stage shown enlarged, draws the picture's variant made for that size.

#include <QLabel>

class TSkinPictureLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
