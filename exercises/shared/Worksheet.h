#pragma once
// Worksheets: an exercise printed for working on paper, as a teacher hands it out. Lines for
// the learner's name, the date and the score at the top, the exercise with blanks numbered in
// reading order, and the answer key on a page of its own. Each kind says what its exercise
// and its key hold; the page is built here. GUI-free.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TZdanie;
struct TTrueFalseItem;
namespace Laczenie {
class TModel;
}
namespace Completion {
struct TSlowo;
}

namespace Worksheets {

struct TWorksheet
{
    QString Title;
    QString Instruction;
    QString Body;    // the exercise with its blanks, as HTML
    QStringList Key; // the answer key, one HTML item per blank, in the blanks' order
};

// Text as it may stand in the page: markup characters escaped.
QString Html(const QString &text);
// The numbered blank of a worksheet: "(3) ____________".
QString Blank(int number);

// The whole page: 8-bit HTML in Windows-1250 (which it declares), the header lines
// (interface texts 445-447; the score line out of the number of key items), the title, the
// instruction, the body, and the key (heading text 448) after a page break.
QByteArray Page(const TWorksheet &sheet);

// The kinds' worksheets.

// Dictation: a numbered line to write on for each sentence, with its recording's file name
// (text 452); the key holds the sentences.
TWorksheet Dictation(const QString &title, const QString &instruction, const QList<TZdanie> &sentences);

// True/false groups: each statement with a box under either column heading to tick; the key
// names the right heading.
TWorksheet TrueFalse(const QString &title, const QString &instruction, const QList<TTrueFalseItem> &items,
                     const QString &leftHeading, const QString &rightHeading);

// Matching pairs: the tiles' texts as a lettered word bank in the order the screen shows them,
// each row's prompt with a blank for a letter; the key gives the letter and the text.
TWorksheet MatchingPairs(const QString &title, const QString &instruction, const Laczenie::TModel &model);

// Dialogue completion: the dialogue, speaker by speaker, with numbered blanks, and the words
// to fill in as a word bank in the order the screen shows the tiles; the key holds the words.
TWorksheet DialogueCompletion(const QString &title, const QString &instruction,
                              const QList<Completion::TSlowo> &tokens, const QStringList &wordBank);

} // namespace Worksheets
