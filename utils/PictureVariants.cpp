/*
 * Builds and reads the "@Nx" suffix that marks a larger copy of a picture, and picks which copy
 * suits a display ratio.
 */
#include "utils/PictureVariants.h"

namespace Utils {

QString PictureVariantName(const QString &fileName, int scale)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype cut = dot < 0 ? fileName.size() : dot;
    return fileName.left(cut) + u'@' + QString::number(scale) + u'x' + fileName.mid(cut);
}

int PictureVariantScale(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QStringView stem = QStringView(fileName).left(dot < 0 ? fileName.size() : dot);
    for (int scale : PictureVariantScales) {
        if (stem.endsWith(QString(u'@' + QString::number(scale) + u'x'), Qt::CaseInsensitive))
            return scale;
    }
    // A name carrying no listed suffix is the scale-1 picture.
    return 1;
}

int ChoosePictureScale(const QList<int> &available, qreal ratio)
{
    // Ratios such as 1.40625 come out of floating arithmetic: a hair above a scale is that scale.
    constexpr qreal Slack = 0.001;
    if (ratio <= 1.0 + Slack)
        return 1;
    int enough = 0;
    int largest = 1;
    for (int scale : available) {
        largest = qMax(largest, scale);
        if (scale + Slack >= ratio && (enough == 0 || scale < enough))
            enough = scale;
    }
    // Picks the smallest scale that covers the ratio, else the largest available. With {2, 3}, a
    // ratio of 1.40625 gives 2, and 3.5 gives 3.
    return enough ? enough : largest;
}

} // namespace Utils
