/*
 * Checks whether the text of matching-pairs, table-sorting, word-ordering and uncovering exercises
 * fits the areas their screens give it. Each check reads the exercise file whole and parses it
 * with the kind's reader. It then measures the words in the screen's own font through ScreenFonts
 * and passes what the kind's InspectFit, or the local row count, finds to ReportFound with the
 * exercise path. The matching, table and ordering checks return without a finding when parsing
 * fails, while the uncovering check walks whatever definitions the read result holds.
 */
#include "tools/course-check/LayoutChecks.h"

#include "course/ExerciseKind.h"
#include "exercises/shared/ScreenFonts.h"
#include "exercises/words/LaczenieModel.h"
#include "exercises/words/Struct_Laczenie.h"
#include "exercises/words/Struct_Odkrywanka.h"
#include "exercises/words/Struct_Tabelka.h"
#include "exercises/words/Struct_TabelkaCS.h"
#include "exercises/words/TabelkaCSModel.h"
#include "exercises/words/TabelkaModel.h"
#include "exercises/words/UncoveringModel.h"
#include "tools/course-check/CourseCheck.h"
#include "utils/Utils.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Inspector {

namespace {

// An unreadable file yields an empty array and raises no error here, so what gets reported for it
// is left to the reader that receives the bytes.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CheckMatchingFit(const QString &exercisePath, QStringList &problems)
{
    const LaczenieReadResult read = ReadLaczenie(ReadAll(exercisePath), 1, 0);
    if (!read.Ok())
        return; // the body check reports it
    // The prompt font gives the rows both their width measure and their one-line height; the tiles
    // are measured on their own in the tile font passed next.
    const QFont prompt = ScreenFonts::MatchingPrompt();
    Laczenie::TRowsMetrics metrics;
    metrics.Measure = ScreenFonts::Measure(prompt);
    metrics.TextHeight = QFontMetrics(prompt).height();
    ReportFound(
        exercisePath,
        Laczenie::InspectFit(read.Exercise.Pairs, ScreenFonts::Measure(ScreenFonts::MatchingTile()), metrics),
        problems);
}

void CheckTableFit(const QString &exercisePath, QStringList &problems)
{
    const TabelkaReadResult read = ReadTabelka(ReadAll(exercisePath), 1, 0);
    if (read.Ok())
        ReportFound(exercisePath,
                    Tabelka::InspectFit(read.Exercise, ScreenFonts::Measure(ScreenFonts::TableWord())),
                    problems);
}

void CheckOrderingFit(const QString &exercisePath, QStringList &problems)
{
    const TabelkaCSReadResult read = ReadTabelkaCS(ReadAll(exercisePath), 1, 0);
    if (read.Ok())
        ReportFound(
            exercisePath,
            TabelkaCS::InspectFit(read.Exercise.Words, ScreenFonts::Measure(ScreenFonts::OrderingTile())),
            problems);
}

// The rows a text takes in box when wrapped as the strip wraps it, and the rows the box shows.
struct TRows
{
    // Rows the wrapped text needs, rounded up to whole lines.
    int Needed = 0;
    // Rows the box can hold, never fewer than one.
    int Shown = 0;
};
TRows WrappedRows(const QFont &font, const QRect &box, const QString &text)
{
    const QFontMetrics metrics(font);
    // The 10000-pixel height keeps the measured rectangle from being limited by the box. Only the
    // box's width then decides the wrapping, and the height covers every wrapped line.
    const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 10000),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // Clamped to 1 so a font that reports zero line spacing cannot cause a division by zero below.
    const int line = std::max(1, metrics.lineSpacing());
    // Example: with 20-pixel line spacing, a 45-pixel wrapped height needs (45 + 19) / 20 = 3
    // rows, while a 50-pixel box shows 50 / 20 = 2, so the text counts as cut.
    return {(needed.height() + line - 1) / line, std::max(1, box.height() / line)};
}

void CheckUncoveringFit(const QString &exercisePath, QStringList &problems)
{
    const OdkrywankaReadResult read = ReadOdkrywanka(ReadAll(exercisePath), 1, 0);
    QStringList found;
    // Words are numbered from 1 in the messages. Both the definition and the word itself are
    // measured, so one entry can produce two findings.
    for (qsizetype i = 0; i < read.Exercise.Definitions.size(); ++i) {
        const TDefinicja &word = read.Exercise.Definitions[i];
        const TRows definition = WrappedRows(ScreenFonts::UncoveringDefinition(),
                                             UncoveringModel::StripDefinitionBox, word.Definition);
        if (definition.Needed > definition.Shown)
            found << u"word %1 (%2): the definition takes %3 lines; the strip shows %4, the rest is cut"_s
                         .arg(i + 1)
                         .arg(word.Word)
                         .arg(definition.Needed)
                         .arg(definition.Shown);
        const TRows name =
            WrappedRows(ScreenFonts::UncoveringWord(), UncoveringModel::StripWordBox, word.Word);
        if (name.Needed > name.Shown)
            found << u"word %1 (%2): the word takes %3 lines; the strip shows %4, the rest is cut"_s
                         .arg(i + 1)
                         .arg(word.Word)
                         .arg(name.Needed)
                         .arg(name.Shown);
    }
    ReportFound(exercisePath, found, problems);
}

} // namespace

// Binds each exercise kind to the matching check above; nothing is measured until the inspector
// calls a check with a file path.
void RegisterLayoutChecks()
{
    RegisterBodyCheck(Course::ExerciseKind::MatchingPairs, CheckMatchingFit);
    RegisterBodyCheck(Course::ExerciseKind::TableSorting, CheckTableFit);
    RegisterBodyCheck(Course::ExerciseKind::WordOrdering, CheckOrderingFit);
    RegisterBodyCheck(Course::ExerciseKind::Uncovering, CheckUncoveringFit);
}

} // namespace Inspector
