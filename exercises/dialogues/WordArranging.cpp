/*
 * Implements the word-arranging exercise apart from its screen. A sentence is cut into words and
 * dealt into TSlowo slots that keep the model word and the placed word. Drags move placed words
 * through MoveWord, with DropTargetAt turning a point into an insertion index, and IsArrangedRight
 * checks the result. FlowWords is the single wrapping rule behind the arranging, answered and
 * translation layouts. InspectSentenceFit lays every sentence of a file out with a measuring
 * callback to find text the fixed areas cannot show.
 */
#include "exercises/dialogues/WordArranging.h"

#include "exercises/dialogues/SentenceText.h"
#include "exercises/dialogues/Struct_Zdania.h"

#include <QSet>

#include <algorithm>

namespace Sentences {

QStringList CutSentence(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

// Slot i keeps word i as its model and gets word order[i] to show, so this relies on order having
// one index per word, each within range.
QList<TSlowo> DealWords(const QStringList &words, const RandomPick &pick)
{
    const QList<int> order = Utils::DrawOrder(int(words.size()), pick);
    QList<TSlowo> places;
    for (int i = 0; i < words.size(); ++i) {
        TSlowo slot;
        slot.ModelWord = words[i];
        slot.PlacedWord = words[order[i]];
        places.append(slot);
    }
    return places;
}

// Only PlacedWord values shift; ModelWord, Rect and the flags stay with their slots, so Rects are
// stale until the next layout. With A B C D, source 3 and target 1 give A D B C, and source 0 and
// target 3 give B C A D.
void MoveWord(QList<TSlowo> &places, int source, int target)
{
    const int count = int(places.size());
    if (source < 0 || source >= count || target < 0 || target > count)
        return;
    if (target == source || target == source + 1)
        return;
    const QString moved = places[source].PlacedWord;
    if (target < source) {
        for (int i = source; i > target; --i)
            places[i].PlacedWord = places[i - 1].PlacedWord;
        places[target].PlacedWord = moved;
    } else {
        for (int i = source; i < target - 1; ++i)
            places[i].PlacedWord = places[i + 1].PlacedWord;
        places[target - 1].PlacedWord = moved;
    }
}

// Words are compared as text, so two equal words may sit in either slot; no slots at all counts as
// arranged.
bool IsArrangedRight(const QList<TSlowo> &places)
{
    return std::all_of(places.cbegin(), places.cend(),
                       [](const TSlowo &slot) { return slot.PlacedWord == slot.ModelWord; });
}

int SlotAt(const QList<TSlowo> &places, QPoint point)
{
    for (int i = 0; i < places.size(); ++i) {
        if (places[i].Rect.contains(point))
            return i;
    }
    return -1;
}

TDropTarget DropTargetAt(const QList<TSlowo> &places, QPoint point, int markerWidth, QSize area)
{
    TDropTarget target;
    // Index stays -1 when there are no words or the point is outside the area.
    if (places.isEmpty() || !QRect(QPoint(0, 0), area).contains(point))
        return target;
    // The row nearest the point, by its distance above or below the row's words.
    auto distance = [point](const QRect &rect) {
        return point.y() < rect.top() ? rect.top() - point.y() : std::max(0, point.y() - rect.bottom());
    };
    int row = 0;
    // A later slot wins only when it is on another row and strictly nearer, so on a tie the upper
    // row is kept.
    for (int i = 1; i < places.size(); ++i) {
        if (places[i].Rect.top() != places[row].Rect.top() &&
            distance(places[i].Rect) < distance(places[row].Rect))
            row = i;
    }
    const int top = places[row].Rect.top();
    // The row's slots are found as one run from its first slot, which holds because FlowWords
    // fills rows in order.
    int first = 0;
    while (places[first].Rect.top() != top)
        ++first;
    int last = first;
    while (last + 1 < places.size() && places[last + 1].Rect.top() == top)
        ++last;
    // The boundaries of the row: before its first word, midway in each gap, after its last
    // word; the nearest wins (the earlier on a tie).
    auto boundary = [&](int k) {
        if (k == first)
            return places[k].Rect.left();
        if (k == last + 1)
            return places[last].Rect.left() + places[last].Rect.width();
        // A gap's boundary is its midpoint: words at x 0 to 40 and 48 to 90 give boundaries 0, 44
        // and 90, so a point at x = 60 is nearest 44 and drops before the second word.
        return (places[k - 1].Rect.left() + places[k - 1].Rect.width() + places[k].Rect.left()) / 2;
    };
    int best = first;
    for (int k = first + 1; k <= last + 1; ++k) {
        if (std::abs(point.x() - boundary(k)) < std::abs(point.x() - boundary(best)))
            best = k;
    }
    target.Index = best;
    // Before a word the marker ends at that word's left edge; after the last word it starts at
    // that word's right edge.
    target.Marker = best <= last ? QPoint(places[best].Rect.left() - markerWidth, top)
                                 : QPoint(places[last].Rect.left() + places[last].Rect.width(), top);
    return target;
}

QList<QRect> FlowWords(const QStringList &words, const TFlowRules &rules, int rowHeight,
                       const TextWidth &width)
{
    QList<QRect> rects;
    int x = rules.Left;
    int y = rules.Top;
    for (const QString &word : words) {
        const int w = width(word);
        // A word that reaches Limit moves down even when it would start the row, so a word wider
        // than the area leaves an empty row above it.
        if (x + w >= rules.Limit) {
            x = rules.Left;
            y += rules.RowStep;
        }
        rects.append(QRect(x, y, w, rowHeight));
        x += w + rules.Gap;
    }
    return rects;
}

// FlowWords gives one rectangle per placed word, so each slot gets the rectangle at its own index.
void LayOutArranging(QList<TSlowo> &places, int areaWidth, int textHeight, const TextWidth &width)
{
    const QList<QRect> rects =
        FlowWords(PlacedWords(places), {0, 4, textHeight + 16, areaWidth - 16, 8}, textHeight, width);
    for (int i = 0; i < places.size(); ++i)
        places[i].Rect = rects[i];
}

QList<QRect> LayOutAnsweredRow(const QStringList &words, int markWidth, int top, int areaWidth,
                               int textHeight, const TextWidth &width)
{
    // Rows here are the text height apart and wrap at the area's full width.
    return FlowWords(words, {markWidth + 8, top, textHeight, areaWidth, 4}, textHeight, width);
}

QStringList ModelWords(const QList<TSlowo> &places)
{
    QStringList words;
    for (const TSlowo &slot : places)
        words.append(slot.ModelWord);
    return words;
}

QStringList PlacedWords(const QList<TSlowo> &places)
{
    QStringList words;
    for (const TSlowo &slot : places)
        words.append(slot.PlacedWord);
    return words;
}

TTranslationView LayOutTranslationView(const QString &sentence, const QString &translation, int areaWidth,
                                       int textHeight, const TextWidth &width)
{
    TTranslationView view;
    view.SentenceWords = LayoutWords(sentence);
    view.Sentence = FlowWords(view.SentenceWords, {0, 0, textHeight, areaWidth - 16, 4}, textHeight, width);
    view.TranslationWords = LayoutWords(translation);
    view.Translation = FlowWords(view.TranslationWords, {0, TranslationTop, textHeight, areaWidth - 16, 4},
                                 textHeight, width);
    return view;
}

namespace {

// Rows are counted by their distinct top coordinates.
int RowCount(const QList<QRect> &rects)
{
    QList<int> tops;
    for (const QRect &rect : rects) {
        if (!tops.contains(rect.top()))
            tops.append(rect.top());
    }
    return int(tops.size());
}

// The bottom is exclusive (Rect bottom + 1), and 0 when there are no rects, so it compares
// directly with an area height.
int Bottom(const QList<QRect> &rects)
{
    int bottom = 0;
    for (const QRect &rect : rects)
        bottom = std::max(bottom, rect.bottom() + 1);
    return bottom;
}

} // namespace

QStringList InspectSentenceFit(const QByteArray &bytes, const QList<int> &variants,
                               const QList<int> &translationLanguages,
                               const std::function<TSentenceMeasure(int pixels)> &measure)
{
    using namespace Qt::StringLiterals;
    QStringList problems;
    if (variants.contains(SentenceVariant::Arranging)) {
        const TSentenceMeasure m = measure(ArrangingPixels);
        const ZdaniaReadResult read = LoadSentenceExercise(bytes, SentenceVariant::Arranging, 1, 255);
        // The rows the area shows whole: the first at 4, the others text height + 16 apart.
        const int rowsShown =
            1 + std::max(0, (ArrangingArea.height() - 4 - m.TextHeight) / (m.TextHeight + 16));
        for (qsizetype i = 0; i < read.Exercise.Sentences.size(); ++i) {
            QList<TSlowo> places;
            // Words are laid out in sentence order; a load error is not reported here, and only
            // the sentences read are checked.
            for (const QString &word : CutSentence(read.Exercise.Sentences[i].Text)) {
                TSlowo place;
                place.ModelWord = word;
                place.PlacedWord = word;
                places.append(place);
            }
            LayOutArranging(places, ArrangingArea.width(), m.TextHeight, m.Width);
            QList<QRect> rects;
            for (const TSlowo &place : std::as_const(places))
                rects.append(place.Rect);
            // The message gives the rows used against rowsShown to show how far the sentence
            // overflows.
            if (Bottom(rects) > ArrangingArea.height())
                problems << u"sentence %1: arranged, its words take %2 rows; the area shows %3"_s.arg(i + 1)
                                .arg(RowCount(rects))
                                .arg(rowsShown);
        }
    }
    if (variants.contains(SentenceVariant::Translation)) {
        const TSentenceMeasure m = measure(TranslationPixels);
        // The sentence-overflow message does not name the language, so the set keeps it from being
        // repeated for each translation language; translation overflows still appear once per
        // language.
        QSet<QString> reported;
        for (int language : translationLanguages) {
            const ZdaniaReadResult read =
                LoadSentenceExercise(bytes, SentenceVariant::Translation, 1, language);
            for (qsizetype i = 0; i < read.Exercise.Sentences.size(); ++i) {
                const TZdanie &sentence = read.Exercise.Sentences[i];
                const TTranslationView view = LayOutTranslationView(
                    sentence.Text, sentence.Translation, TranslationArea.width(), m.TextHeight, m.Width);
                QString problem;
                // A sentence that runs into its translation is reported instead of a translation
                // overflow for the same sentence.
                if (Bottom(view.Sentence) > TranslationTop)
                    problem =
                        u"sentence %1: its %2 rows run into the translation below them"_s.arg(i + 1).arg(
                            RowCount(view.Sentence));
                else if (Bottom(view.Translation) > TranslationArea.height())
                    problem = u"sentence %1: the translation (tlumaczenie id=\"%2\") runs below the area"_s
                                  .arg(i + 1)
                                  .arg(language);
                if (!problem.isEmpty() && !reported.contains(problem)) {
                    reported.insert(problem);
                    problems << problem;
                }
            }
        }
    }
    return problems;
}

} // namespace Sentences
