#pragma once
// The answer box pictures of the word screens ("Stan_0", "Stan_1"): an empty box and a box
// with a tick, 23 pixels square.

#include <QPixmap>

constexpr int AnswerBoxSize = 23;

// Drawn for a device of the given pixel ratio; 23 of the stage's units square at every ratio.
QPixmap AnswerBoxPicture(bool ticked, qreal ratio = 1);
