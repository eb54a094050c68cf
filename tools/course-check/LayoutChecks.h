#pragma once
// The course inspector lays the word-tile and uncovering exercises out as their screens do, in
// the screens' own fonts, and reports what would fall outside its area. Needs a running
// QGuiApplication with the program's fonts installed.

namespace Inspector {

// Registers the layout checks of matching pairs (7), table sorting (1), word ordering (50) and
// uncovering (52) with the inspector.
void RegisterLayoutChecks();

} // namespace Inspector
