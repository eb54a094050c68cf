#pragma once
// The figures of the progress screen, computed from the attempt history, the catalogue's
// statistics and "today": minutes listened and spoken per week, the average score of each
// family of kinds per week, the exercises done and untouched per group, and the repetitions
// due over the next days. GUI-free; the screen only draws what this returns.

#include "learner/AttemptHistory.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <array>

namespace Course {
class TDrzewo;
}

namespace Learner {

enum class KindFamily { Words, Sentences, Dialogues, Listening, None };
inline constexpr int FamilyCount = 4;
// The family of an exercise kind (package items included); None for groups and packages.
KindFamily FamilyOf(int kind);

inline constexpr int ProgressWeeks = 12; // weeks of the plots, this one last
inline constexpr int DueDays = 14;       // days of the repetitions plot, today first

// Monday of the first week drawn: the history is read from that day on.
QDate ProgressFrom(const QDate &today);

// One exercise of the catalogue as the progress screen counts it.
struct ExerciseState
{
    int Group = 0; // position of its group among the root's children, from 0
    QString FileName;
    int Kind = 0;
    bool HasResult = false;
    QString RepeatDate; // as the statistics hold it
};

struct ProgressGroup
{
    QString Title;
    int Done = 0;
    int Untouched = 0;
};

// The exercises and package items of the catalogue, and its groups' titles in order.
void CatalogueExercises(const Course::TDrzewo &catalogue, QList<ExerciseState> &exercises,
                        QList<ProgressGroup> &groups);

struct ProgressWeek
{
    QDate Monday;
    double MinutesListened = 0;
    double MinutesSpoken = 0;
    int Attempts = 0;
    // Mean score of the week's scored attempts per family; -1 when there were none.
    std::array<double, FamilyCount> AverageScore{-1, -1, -1, -1};
};

struct ProgressDay
{
    QDate Day;
    int Due = 0; // today's count includes every overdue repetition
};

struct ProgressFigures
{
    QList<ProgressWeek> Weeks; // ProgressWeeks, oldest first
    QList<ProgressGroup> Groups;
    QList<ProgressDay> Due; // DueDays, today first
    int TotalAttempts = 0;  // attempts within the weeks drawn
};

// The key of an exercise in the set of those attempted.
QString AttemptKey(const QString &fileName, int kind);

// totals: the history's sums per day and kind from ProgressFrom(today) on; attempted: the keys
// of every exercise ever attempted; groups gives the titles (counts are filled here). An
// exercise is done when the statistics have a result for it or the history an attempt at it.
ProgressFigures ComputeProgress(const QList<DayTotals> &totals, const QSet<QString> &attempted,
                                const QList<ExerciseState> &exercises, QList<ProgressGroup> groups,
                                const QDate &today);
// The same from single attempts (summed here as the history sums them).
ProgressFigures ComputeProgress(const QList<Attempt> &attempts, const QList<ExerciseState> &exercises,
                                QList<ProgressGroup> groups, const QDate &today);

} // namespace Learner
