#pragma once
// Course pictures on a screen of more device pixels than the stage has. Beside a picture
// "name.ext" a course may keep "name@2x.ext" and "name@3x.ext": the same picture drawn with two
// and three device pixels to each of its own (the build paints them for the course's
// pictures). A course without them shows its pictures as before.

#include <QList>
#include <QString>

namespace Utils {

// The scales a picture's variants may have.
inline constexpr int PictureVariantScales[] = {2, 3};
// The file name of a picture's variant: "a.png" with 2 is "a@2x.png".
QString PictureVariantName(const QString &fileName, int scale);
// The scale of the variant a file name names ("a@3x.png": 3), 1 for a picture's own name.
int PictureVariantScale(const QString &fileName);
// The scale to show on a device of the given pixel ratio, of the available ones (1, the
// picture itself, always is): the smallest at least the ratio, else the largest.
int ChoosePictureScale(const QList<int> &available, qreal ratio);

} // namespace Utils
