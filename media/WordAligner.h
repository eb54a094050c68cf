#pragma once
// Where the words of a known sentence lie in a recording (PocketSphinx behind our types). The
// sentence is the decoder's whole grammar, each word optional, so this finds the words that
// were said and never guesses at others: it aligns, it does not recognise.

#include <QString>
#include <QStringList>

#include <vector>

namespace Voice {

struct TWordSpan
{
    QString Word;       // as the sentence writes it
    double Start = 0.0; // seconds
    double End = 0.0;   // seconds
    bool Found = false; // heard in the recording
    bool Known = true;  // the decoder's dictionary can say it (else it is not looked for)
};

// The sentence's words as the decoder's dictionary spells them: lower case, punctuation
// taken off (apostrophes inside a word kept), numbers 0–9999 written out ("12" gives
// "twelve"; a word of several pieces keeps its pieces together in one entry, separated by
// blanks). One entry a written word, in order.
QStringList SpokenWords(const QString &sentence);

// Whether words can be looked for: the recogniser's library is opened on first use.
bool WordAlignerAvailable();

// Aligns the sentence to 16-bit-range float samples at 16 kHz. One span a written word, in
// order; false with a reason (in Polish) when the decoder's model is missing.
bool AlignWords(const std::vector<float> &samples, const QString &sentence, std::vector<TWordSpan> &spans,
                QString *error = nullptr);

} // namespace Voice
