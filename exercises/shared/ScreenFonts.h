#pragma once
// The fonts the exercise screens lay their texts out in, in one place: the screens draw with
// them and the course checker measures with them, so both see the same widths and rows. Qt Gui
// only; measuring needs a running QGuiApplication.

#include "exercises/shared/ExerciseRules.h"

#include <QFont>

namespace ScreenFonts {

QFont MatchingTile();                    // the matching-pairs tiles: Tahoma 10 pt bold
QFont MatchingPrompt();                  // the matching-pairs prompts: Tahoma 11 pt
QFont TableWord();                       // the table-sorting tiles and headings: Tahoma 12 pixels
QFont OrderingTile();                    // the word-ordering blocks: Verdana 13 pixels bold
QFont TrueFalseTable(bool bold = false); // the true/false table: Verdana 9 pt
QFont SentenceArea(int pixels);          // the sentence screens' words: Verdana bold
QFont UncoveringWord();                  // an uncovered strip's word: Trebuchet MS 10 pt bold
QFont UncoveringDefinition();            // its definition: Trebuchet MS 10 pt
QFont Instruction(int pixels);           // every screen's instruction: Georgia

// The width of a text in font, on the screen.
Exercises::TextMeasure Measure(const QFont &font);

} // namespace ScreenFonts
