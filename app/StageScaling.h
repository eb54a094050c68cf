#pragma once
// The stage shown at the size of the screen. Qt's own high-DPI scaling does the work: one
// factor for the whole program, set before the first window exists, so every form keeps its
// 1024 x 768 coordinates while Qt draws text at the device's resolution, hands the forms
// their mouse positions in those coordinates and asks pictures for their high-resolution
// variants. The backdrop fills the rest of the screen with black.

#include "utils/InstallLayout.h"

namespace Stage {

// Chooses and sets the factor for the primary screen; call after the application object
// exists and before any window is made. A factor the learner's desktop asked Qt for
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) is left alone. Returns the factor set (1 for
// none).
double ApplyScaling(Utils::TStageScaling scaling);

// Sets Qt's factor itself, as ApplyScaling does for the screen (tests); no window may exist.
void SetFactor(double factor);

// The factor Qt draws the program's windows at (the stage factor times the desktop's own).
double CurrentDevicePixelRatio();

} // namespace Stage
