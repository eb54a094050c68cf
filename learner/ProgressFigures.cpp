/*
 * Turns the catalogue tree and the attempt history into the progress screen's figures.
 * CatalogueExercises flattens the tree into ExerciseState records tagged with their group's index
 * and lists the groups. ComputeProgress puts per-day, per-kind totals into ProgressWeeks weeks
 * from ProgressFrom(today), averages scores per KindFamily, counts done and untouched exercises
 * per group and spreads repetition dates over DueDays days; its attempt overload first folds
 * single attempts into such totals.
 */
#include "learner/ProgressFigures.h"

#include "course/Catalogue.h"
#include "course/ExerciseKind.h"
#include "learner/Struct_Stat.h"
#include "utils/Utils.h"

#include <QMap>
#include <QSet>

namespace Learner {

KindFamily FamilyOf(int kind)
{
    // Kinds not listed give None: their attempts and minutes still count, but their scores enter
    // no average.
    switch (kind) {
    case 1:
    case 3:
    case 4:
    case 7:
    case 31:
    case 50:
    case 41:
    case 42:
    case 44:
    case 48:
        return KindFamily::Words;
    case 21:
    case 22:
    case 24:
        return KindFamily::Sentences;
    case 11:
    case 12:
    case 14:
    case 18:
    case 26:
        return KindFamily::Dialogues;
    case 8:
    case 52:
        return KindFamily::Listening;
    default:
        return KindFamily::None;
    }
}

QDate ProgressFrom(const QDate &today)
{
    // dayOfWeek runs from 1 (Monday) to 7, so 1 - dayOfWeek lands on this week's Monday; for a
    // Wednesday that is 2 days back, then 77 days further, giving 12 weeks with this one last.
    return today.addDays(1 - today.dayOfWeek()).addDays(-7 * (ProgressWeeks - 1));
}

namespace {

void collect(const Course::TElement *node, int group, QList<ExerciseState> &exercises)
{
    for (const Course::TElement *child : node->Children) {
        // Only childless nodes of a nonzero kind that are not packages are collected, but the
        // recursion goes under every child, so items inside packages are reached.
        if (child->Kind != 0 && !Course::IsPackageKind(child->Kind) && child->Children.isEmpty())
            exercises.append({group, child->FileName, child->Kind, child->HasResult, child->RepeatDate});
        collect(child, group, exercises);
    }
}

} // namespace

void CatalogueExercises(const Course::TDrzewo &catalogue, QList<ExerciseState> &exercises,
                        QList<ProgressGroup> &groups)
{
    exercises.clear();
    groups.clear();
    const Course::TElement *root = catalogue.Root();
    for (const Course::TElement *group : root->Children) {
        // Numbered titles read "index=depth=title".
        const QString title =
            group->Title.count(QLatin1Char('=')) >= 2 ? Utils::GetField(3, group->Title, u'=') : group->Title;
        const int index = int(groups.size());
        groups.append({title, 0, 0});
        // A group node can itself be an exercise; it is counted before its descendants.
        if (group->Kind != 0 && !Course::IsPackageKind(group->Kind))
            exercises.append({index, group->FileName, group->Kind, group->HasResult, group->RepeatDate});
        collect(group, index, exercises);
    }
}

QString AttemptKey(const QString &fileName, int kind)
{
    return fileName + QLatin1Char('|') + QString::number(kind);
}

ProgressFigures ComputeProgress(const QList<Attempt> &attempts, const QList<ExerciseState> &exercises,
                                QList<ProgressGroup> groups, const QDate &today)
{
    QMap<QPair<QDate, int>, DayTotals> sums;
    QSet<QString> attempted;
    for (const Attempt &a : attempts) {
        // Every attempt marks its exercise attempted, whatever its date, while totals outside the
        // weeks drawn are dropped later.
        attempted.insert(AttemptKey(a.FileName, a.Kind));
        // One DayTotals per date and kind; an attempt with a negative score counts as an attempt
        // but not as scored.
        DayTotals &t = sums[{a.At.date(), a.Kind}];
        t.Day = a.At.date();
        t.Kind = a.Kind;
        ++t.Attempts;
        if (a.Score >= 0) {
            ++t.Scored;
            t.ScoreSum += a.Score;
        }
        t.PlayedSeconds += a.PlayedSeconds;
        t.RecordedSeconds += a.RecordedSeconds;
    }
    return ComputeProgress(sums.values(), attempted, exercises, std::move(groups), today);
}

ProgressFigures ComputeProgress(const QList<DayTotals> &totals, const QSet<QString> &attempted,
                                const QList<ExerciseState> &exercises, QList<ProgressGroup> groups,
                                const QDate &today)
{
    ProgressFigures figures;
    const QDate from = ProgressFrom(today);
    std::array<std::array<double, FamilyCount>, ProgressWeeks> sums{};
    std::array<std::array<int, FamilyCount>, ProgressWeeks> counts{};
    for (int w = 0; w < ProgressWeeks; ++w)
        figures.Weeks.append(ProgressWeek{from.addDays(7 * w)});

    for (const DayTotals &t : totals) {
        const qint64 offset = from.daysTo(t.Day);
        // Days with no valid date, before the first Monday or after today are skipped; what is
        // left falls in weeks 0 to 11, e.g. from + 20 days gives week 2.
        if (!t.Day.isValid() || offset < 0 || t.Day > today)
            continue;
        const int w = int(offset / 7);
        ProgressWeek &week = figures.Weeks[w];
        week.MinutesListened += t.PlayedSeconds / 60.0;
        week.MinutesSpoken += t.RecordedSeconds / 60.0;
        week.Attempts += t.Attempts;
        figures.TotalAttempts += t.Attempts;
        const KindFamily family = FamilyOf(t.Kind);
        if (t.Scored > 0 && family != KindFamily::None) {
            sums[size_t(w)][size_t(family)] += double(t.ScoreSum);
            counts[size_t(w)][size_t(family)] += t.Scored;
        }
    }
    // A family with no scored attempt in a week keeps its -1.
    for (int w = 0; w < ProgressWeeks; ++w)
        for (int f = 0; f < FamilyCount; ++f)
            if (counts[size_t(w)][size_t(f)] > 0)
                figures.Weeks[w].AverageScore[size_t(f)] =
                    sums[size_t(w)][size_t(f)] / counts[size_t(w)][size_t(f)];

    for (int d = 0; d < DueDays; ++d)
        figures.Due.append({today.addDays(d), 0});
    for (const ExerciseState &e : exercises) {
        // An exercise whose group index is out of range counts in no group, but its repetition is
        // still counted.
        if (e.Group >= 0 && e.Group < groups.size()) {
            if (e.HasResult || attempted.contains(AttemptKey(e.FileName, e.Kind)))
                ++groups[e.Group].Done;
            else
                ++groups[e.Group].Untouched;
        }
        const QDate due = ParseRepeatDate(e.RepeatDate);
        if (!due.isValid())
            continue;
        const qint64 in = today.daysTo(due);
        if (in < DueDays)
            ++figures.Due[int(qMax<qint64>(0, in))].Due;
    }
    figures.Groups = std::move(groups);
    return figures;
}

} // namespace Learner
