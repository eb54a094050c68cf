/*
 * Loads and records a learner's exercise statistics in Users/<id>_stat.xml, and builds the tree of
 * repetitions that are due. Every read goes through OpenStatistics. It reuses one process-wide
 * parsed document while the file still holds the bytes that document came from. Every write goes
 * through WriteNodes, which changes records in that document and saves it in one atomic write.
 * Recording a result stamps the node and recomputes its ancestors' means, so both are saved
 * together. Repetition dates are held in the nodes as text, and FindDueRepetitions compares them
 * with today.
 */
#include "learner/Struct_Stat.h"

#include "course/Catalogue.h"
#include "course/ExerciseKind.h"
#include "learner/LearnerFiles.h"
#include "learner/StatisticsFile.h"
#include "learner/Struct_Config.h"
#include "utils/Progress.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace Learner {

namespace {

// The content of a new statistics file, passed as the only line to Files::Utf16Lines by
// CreateEmptyStatisticsFile.
const QString EmptyStatistics = QStringLiteral("<?xml version=\"1.0\"?><cwiczenia></cwiczenia>");

// Surrounding whitespace is accepted. On failure toInt leaves value at 0 and false is returned, so
// callers must test the result rather than the value.
bool ToInteger(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// The statistics file last read or written, kept so that recording a result needs no new
// read of the whole file. It is used only while the file on disk holds exactly the bytes
// it was made from; anything else on disk is read afresh.
struct KeptFile
{
    QString Path;
    QByteArray Bytes;
    // True only when Bytes is the exact file content that File was parsed from or saved as. A new
    // or recovered document stays false, so the next open reads the disk again.
    bool Valid = false;
    StatisticsFile File;
};

// A function-local static: one cache shared by every learner and path, replaced whenever another
// path is opened.
KeptFile &keptFile()
{
    static KeptFile kept;
    return kept;
}

// An empty copy means the damaged file could not be kept aside, so nothing will be written.
// Otherwise the text names the copy and how many records were carried over, with the plural form
// chosen by Files::PolishCount.
QString damagedMessage(const QString &path, const QString &why, const QString &copy, int recovered)
{
    if (copy.isEmpty())
        return QStringLiteral("Plik ze statystykami %1 jest uszkodzony (%2) i nie można go przenieść. "
                              "Wyniki nie będą zapisywane, plik pozostaje bez zmian.")
            .arg(QDir::toNativeSeparators(path), why);
    QString text = QStringLiteral("Plik ze statystykami %1 był uszkodzony (%2). Zachowano go jako %3. ")
                       .arg(QDir::toNativeSeparators(path), why, QDir::toNativeSeparators(copy));
    if (recovered > 0)
        text += QStringLiteral(
                    "Odzyskano z niego %1 sprzed uszkodzenia i zapisano je w nowym pliku ze statystykami.")
                    .arg(Files::PolishCount(recovered, QStringLiteral("wynik"), QStringLiteral("wyniki"),
                                            QStringLiteral("wyników")));
    else
        text +=
            QStringLiteral("Nie udało się odzyskać z niego żadnych wyników; utworzono nowy, pusty plik ze "
                           "statystykami.");
    return text;
}

// What opening the learner's file found.
struct Opening
{
    StatisticsFileState State = StatisticsFileState::Read;
    QString Message;
    QString DamagedCopy;
    int Recovered = 0;
    StatisticsFile *File = nullptr; // null: the file must not be written (it could not be kept aside)
};

// Reads the learner's file (or takes the kept one). A missing file gives an empty
// document; a damaged one is first kept aside under a dated name, and the records that
// ended before the damage are carried into the new document.
Opening OpenStatistics(const QString &path, const QDate &today)
{
    Opening result;
    KeptFile &kept = keptFile();
    QFile file(path);
    // A missing file gives an empty document that is not marked valid, so a later open re-reads
    // whatever is then on disk.
    if (!file.exists()) {
        result.State = StatisticsFileState::Missing;
        kept = KeptFile{path, {}, false, StatisticsFile()};
        result.File = &kept.File;
        return result;
    }
    QByteArray bytes;
    QString why;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        // A read error marks the file damaged even if some bytes came back.
        if (file.error() != QFileDevice::NoError)
            why = QStringLiteral("błąd odczytu");
    } else {
        why = QStringLiteral("nie można go otworzyć");
    }
    // Same path and byte-for-byte identical content: the kept document is reused without parsing.
    if (why.isEmpty() && kept.Valid && kept.Path == path && kept.Bytes == bytes) {
        result.File = &kept.File;
        return result;
    }
    StatisticsFile parsed;
    // Parse is skipped after a read error, so parsed stays empty and nothing is recovered in that
    // case.
    if (why.isEmpty() && parsed.Parse(bytes, &why)) {
        kept = KeptFile{path, bytes, true, std::move(parsed)};
        result.File = &kept.File;
        return result;
    }
    kept.Valid = false;
    result.State = StatisticsFileState::Damaged;
    // KeepDamagedFile gives an empty string when the file could not be kept aside. Then File stays
    // null, and the damaged file is never overwritten.
    result.DamagedCopy = Files::KeepDamagedFile(path, today);
    if (result.DamagedCopy.isEmpty()) {
        result.State = StatisticsFileState::Failed;
        result.Message = damagedMessage(path, why, {}, 0);
        return result;
    }
    // The new document holds the records parsed before the failure. Valid stays false because the
    // disk still holds the damaged bytes until a save.
    kept = KeptFile{path, {}, false, StatisticsFile::Fresh(parsed.Records())};
    result.Recovered = int(kept.File.Records().size());
    result.Message = damagedMessage(path, why, result.DamagedCopy, result.Recovered);
    result.File = &kept.File;
    return result;
}

// Saves the kept document; it stays valid only when the file now holds its bytes.
bool SaveStatistics(const QString &path, QString *error)
{
    KeptFile &kept = keptFile();
    const QByteArray bytes = kept.File.Bytes();
    // On failure Bytes is cleared, so the next open parses the disk instead of trusting the kept
    // document.
    kept.Valid = Files::WriteAtomically(path, bytes, error);
    kept.Path = path;
    kept.Bytes = kept.Valid ? bytes : QByteArray();
    return kept.Valid;
}

void WriteNode(StatisticsFile &file, const TElement &node)
{
    // The five child values in file order. Repetition date and factor share one value joined by
    // '=', so a finished repetition with factor 1 writes "0=1".
    const QString values[StatisticsRecord::ChildCount] = {
        node.LastDate, QString::number(node.Progress), node.Time,
        node.RepeatDate + QLatin1Char('=') + QString::number(node.RepeatFactor),
        QString::number(node.RepeatProgress)};
    file.Write(node.FileName, node.Kind, values);
}

void StampNode(TElement &node, const QDate &today)
{
    node.LastDate = LastDateText(today);
    // Kind 11 never keeps a score, whatever was set before.
    if (node.Kind == 11)
        node.Progress = -1;
    node.HasResult = true;
}

// The node's record and its ancestors' (means recomputed), in the order they are written.
QList<TElement *> StampWithAncestors(TElement &node, const QDate &today)
{
    StampNode(node, today);
    QList<TElement *> changed{&node};
    // Each ancestor's score is the integer mean of its scored children: children at 80, 55 and -1
    // give (80 + 55) / 2 = 67. The walk goes upward, so a parent's mean already includes the child
    // just changed.
    for (TElement *p = node.Parent; p; p = p->Parent) {
        qint64 sum = 0;
        int count = 0;
        // Items that never earn a score (a reading view, an item without a screen) would only
        // hold the mean down.
        for (const TElement *child : p->Children)
            if (child->Progress >= 0 && !Course::CarriesNoScore(child->Kind)) {
                sum += child->Progress;
                ++count;
            }
        // No child with a score: the ancestor has none either.
        p->Progress = count ? int(sum / count) : -1;
        StampNode(*p, today);
        changed << p;
    }
    return changed;
}

void CopyStatistics(const TElement &from, TElement &to)
{
    // Only the statistic fields are copied; identity and tree links stay as they are.
    to.LastDate = from.LastDate;
    to.Progress = from.Progress;
    to.Time = from.Time;
    to.HasResult = from.HasResult;
    to.RepeatFactor = from.RepeatFactor;
    to.RepeatProgress = from.RepeatProgress;
    to.RepeatDate = from.RepeatDate;
}

// Writes nodes into the learner's file in one atomic save.
bool WriteNodes(const QList<TElement *> &nodes, const QDate &today, const QString &usersFolder, int id,
                QString *error)
{
    const QString path = StatisticsPath(usersFolder, id);
    const Opening opening = OpenStatistics(path, today);
    // A damaged file is reported here. With no document (the copy could not be made), nothing is
    // written and the call fails.
    if (!opening.Message.isEmpty())
        Utils::ShowSystemError(opening.Message);
    if (!opening.File) {
        if (error)
            *error = QStringLiteral("Wynik nie został zapisany: plik ze statystykami %1 jest uszkodzony.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Write changes records in the kept document only; the single save below puts them all into
    // the file together.
    for (const TElement *node : nodes)
        WriteNode(*opening.File, *node);
    QString why;
    if (SaveStatistics(path, &why))
        return true;
    if (error)
        *error = QStringLiteral("Wynik nie został zapisany. ") + why;
    return false;
}

} // namespace

QString StatisticsPath(const QString &usersFolder, int id)
{
    // Folder U and id 7 give U/7_stat.xml.
    return usersFolder + QLatin1Char('/') + QString::number(id) + QStringLiteral("_stat.xml");
}

bool CreateEmptyStatisticsFile(const QString &usersFolder, int id, QString *error)
{
    return Files::WriteAtomically(StatisticsPath(usersFolder, id), Files::Utf16Lines({EmptyStatistics}),
                                  error);
}

QString LastDateText(const QDate &date)
{
    // LastDate text is day first, while repetition dates are year first (RepeatDateText).
    // ParseRepeatDate reads only the year-first form.
    return date.toString(u"dd-MM-yyyy");
}

QString RepeatDateText(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd");
}

QDate ParseRepeatDate(const QString &text)
{
    // Year first; other copies of the course may write month and day with one digit.
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    // Anything but three '-' parts, a year not four characters long, or non-numbers gives an
    // invalid date. An impossible month or day also gives one, because QDate rejects it. Callers
    // test isValid.
    if (parts.size() != 3)
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ToInteger(parts[0], year) || !ToInteger(parts[1], month) || !ToInteger(parts[2], day) ||
        parts[0].size() != 4)
        return {};
    return QDate(year, month, day);
}

bool IsScorelessKind(int kind)
{
    // Kinds that get a dated record without a score each time RecordExerciseResult runs for them;
    // this list is separate from Course::CarriesNoScore.
    return kind == 11 || kind == 41 || kind == 51 || kind == 61;
}

void SetStatisticsDefaults(TElement &node)
{
    node.LastDate.clear();
    // Scoreless kinds start at -1 so their parents' means skip them; the others start at 0.
    node.Progress = Course::CarriesNoScore(node.Kind) ? -1 : 0;
    node.Time.clear();
    node.HasResult = false;
    node.RepeatFactor = 1;
    node.RepeatProgress = -1;
    node.RepeatDate.clear();
}

void ScheduleRepetition(TElement &node, int score, int threshold, const QDate &today)
{
    // A first schedule, or a score of 15 or less, starts again at factor 1, three days away. A
    // score above threshold ends repetition with the date "0". Otherwise the factor doubles, up to
    // MaxRepeatFactor, and the gap is three times the factor: factor 2, score 60 and threshold 80
    // give factor 4 and a date 12 days from today.
    if (node.RepeatDate.isEmpty()) {
        node.RepeatFactor = 1;
        node.RepeatDate = RepeatDateText(today.addDays(3));
    } else if (score <= 15) {
        node.RepeatFactor = 1;
        node.RepeatDate = RepeatDateText(today.addDays(3));
    } else if (score > threshold) {
        node.RepeatDate = QStringLiteral("0");
    } else {
        node.RepeatFactor = int(qMin<qint64>(qint64(node.RepeatFactor) * 2, MaxRepeatFactor));
        node.RepeatDate = RepeatDateText(today.addDays(3 * qint64(node.RepeatFactor)));
    }
    node.RepeatProgress = score;
}

StatisticsLoadResult LoadStatistics(const QList<TElement *> &nodes, const QString &usersFolder, int id,
                                    const QDate &today, Utils::IProgress *progress)
{
    StatisticsLoadResult result;
    const QString path = StatisticsPath(usersFolder, id);
    // Every node is reset first. Nodes with no record, and all nodes when the file is missing or
    // nothing was recovered, then show defaults instead of the values of a learner loaded before.
    for (TElement *node : nodes)
        SetStatisticsDefaults(*node);

    const Opening opening = OpenStatistics(path, today);
    result.State = opening.State;
    result.DamagedCopy = opening.DamagedCopy;
    result.RecoveredRecords = opening.Recovered;
    if (opening.State != StatisticsFileState::Read) {
        // For a missing file the fresh empty document is saved to create it; for a damaged one the
        // recovered document is saved. If that write fails the state becomes Failed, and later
        // recording retries the save.
        result.Message = opening.State == StatisticsFileState::Missing
                             ? QStringLiteral("Brak pliku ze statystykami! ")
                             : opening.Message;
        QString writeError;
        if (opening.File && !SaveStatistics(path, &writeError)) {
            result.State = StatisticsFileState::Failed;
            result.Message += QStringLiteral(" Nie udało się jednak utworzyć nowego pliku. ") + writeError +
                              QStringLiteral(" Wyniki zostaną zapisane, gdy zapis znów będzie możliwy.");
        } else if (opening.State == StatisticsFileState::Missing) {
            result.Message += QStringLiteral("Plik został stworzony ponownie! ");
        }
        Utils::ShowSystemError(result.Message.trimmed() + QLatin1Char(' '));
        // With no document or nothing recovered there are no records to apply, so the reset values
        // stand.
        if (!opening.File || opening.Recovered == 0)
            return result;
    }

    // The range is the last node index, matched by StepProgress(i) below.
    if (progress)
        progress->ShowProgress(int(nodes.size()) - 1, Utils::GetInterfaceText(52));

    // The first record of each (file, kind) in document order, as a search from the top finds it.
    const QList<StatisticsRecord> &records = opening.File->Records();
    QHash<QString, QHash<int, int>> index;
    for (int r = 0; r < records.size(); ++r) {
        const StatisticsRecord &record = records[r];
        // A record whose kind is not a number cannot match a node and is left out of the index.
        if (!record.KindIsNumber)
            continue;
        QHash<int, int> &kinds = index[record.FileName];
        if (!kinds.contains(record.Kind))
            kinds.insert(record.Kind, r);
    }

    for (int i = 0; i < nodes.size(); ++i) {
        TElement &node = *nodes[i];
        const auto file = index.constFind(node.FileName);
        if (file != index.constEnd()) {
            const auto found = file->constFind(node.Kind);
            if (found != file->constEnd()) {
                const StatisticsRecord &record = records[*found];
                const QString &schedule = record.Values[StatisticsRecord::Datapowtorka];
                int postep = 0;
                int repeatProgress = 0;
                int factor = 0;
                // A record is applied only when progress, repeat progress and the factor part of
                // "date=factor" are all integers. Otherwise the node keeps its defaults and the
                // record is counted as skipped.
                if (ToInteger(record.Values[StatisticsRecord::Postep], postep) &&
                    ToInteger(record.Values[StatisticsRecord::Posteppowtorka], repeatProgress) &&
                    ToInteger(Utils::GetField(2, schedule, QLatin1Char('=')), factor)) {
                    // Numbers from the file are kept within what the program itself writes.
                    node.LastDate = record.Values[StatisticsRecord::Data];
                    node.Progress = Course::CarriesNoScore(node.Kind) ? -1 : qBound(-1, postep, 100);
                    node.Time = record.Values[StatisticsRecord::Czas];
                    node.HasResult = true;
                    node.RepeatProgress = qBound(-1, repeatProgress, 100);
                    node.RepeatDate = Utils::GetField(1, schedule, QLatin1Char('='));
                    node.RepeatFactor = qBound(1, factor, MaxRepeatFactor);
                } else {
                    ++result.SkippedRecords;
                }
            }
        }
        if (progress)
            progress->StepProgress(i);
    }
    if (progress)
        progress->Close();
    return result;
}

bool RecordExerciseResult(TElement &node, ResultPanelState &panel, const LearnerSettings &settings,
                          const QDate &today, const QString &usersFolder, int id, QString *error)
{
    // A copy in the repetitions tree records on its catalogue node, whose schedule and
    // ancestors are the ones that count; the copy then shows the same.
    TElement &target = node.Original ? *node.Original : node;
    QList<TElement *> changed;
    // Only a present, visible panel not yet recorded gives a score, clamped to 0..100. Time is
    // always written as zeros.
    if (panel.Present && panel.Visible && panel.Tag == 0) {
        panel.Tag = 1; // the same result is never recorded twice
        target.Progress = qBound(0, panel.Value, 100);
        target.Time = QStringLiteral("00:00:00");
        // Repetitions are scheduled only when the learner's setting is on.
        if (settings.ScheduleRepetitions)
            ScheduleRepetition(target, target.Progress, settings.RepetitionThreshold, today);
        changed = StampWithAncestors(target, today);
    }
    // Presentation-like kinds get a dated record without a score each time they are left.
    if (IsScorelessKind(target.Kind)) {
        target.Progress = -1;
        target.Time = QStringLiteral("00:00:00");
        // For a scoreless kind this replaces the list from the panel branch. The same node and
        // ancestors were stamped again, so no record drops out.
        changed = StampWithAncestors(target, today);
    }
    // Nothing changed: nothing is written, and this counts as success.
    if (changed.isEmpty())
        return true;
    const bool saved = WriteNodes(changed, today, usersFolder, id, error);
    // After writing, each copy up the repetitions tree takes its original's values, so copied
    // ancestors show the new means. This runs even when the save failed, because the originals
    // were already changed in memory.
    if (node.Original)
        for (TElement *copy = &node; copy; copy = copy->Parent)
            if (copy->Original)
                CopyStatistics(*copy->Original, *copy);
    return saved;
}

bool SaveNodeStatistics(TElement &node, const QDate &today, const QString &usersFolder, int id,
                        QString *error)
{
    // Only this node is stamped and written; ancestors' means are not recomputed.
    StampNode(node, today);
    return WriteNodes({&node}, today, usersFolder, id, error);
}

bool UpdateAncestors(TElement &node, const QDate &today, const QString &usersFolder, int id, QString *error)
{
    QList<TElement *> changed = StampWithAncestors(node, today);
    // The node and its ancestors are recomputed and stamped, but the node's own entry is dropped,
    // so only ancestor records are written.
    changed.removeFirst();
    return WriteNodes(changed, today, usersFolder, id, error);
}

void FindDueRepetitions(const TDrzewo &catalogue, TDrzewo &repetitions, QList<TElement *> &repetitionList,
                        const QDate &today)
{
    // Only the list is cleared here. Copies are added to whatever the repetitions tree already
    // holds, and existing ancestor copies are found by Id and NodeType.
    repetitionList.clear();
    TElement *const catalogueRoot = catalogue.Root();

    // Finds or creates the copy of each ancestor of node below the catalogue root.
    const auto copyParentFor = [&](const TElement *node) {
        QList<const TElement *> chain;
        // The chain runs from the topmost ancestor below the catalogue root down to the direct
        // parent.
        for (const TElement *p = node->Parent; p && p != catalogueRoot; p = p->Parent)
            chain.prepend(p);
        TElement *parent = repetitions.Root();
        for (const TElement *original : chain) {
            TElement *copy = nullptr;
            for (TElement *child : parent->Children)
                if (child->Id == original->Id && child->NodeType == original->NodeType) {
                    copy = child;
                    break;
                }
            if (!copy) {
                copy = Course::AddNode(repetitions, parent);
                Course::CopyNodeData(*original, *copy);
                copy->Expanded = false;
                // Original links the copy to its catalogue node, which RecordExerciseResult
                // records on.
                copy->Original = const_cast<TElement *>(original);
            }
            parent = copy;
        }
        return parent;
    };

    const std::function<void(const TElement *)> walk = [&](const TElement *node) {
        for (const TElement *child : node->Children) {
            // A date of "0" (repetition finished) or unreadable text gives an invalid date and
            // never makes a node due.
            const QDate due =
                child->RepeatDate == QLatin1String("0") ? QDate() : ParseRepeatDate(child->RepeatDate);
            if (due.isValid() && today >= due) {
                TElement *copy = Course::AddNode(repetitions, copyParentFor(child));
                Course::CopyNodeData(*child, *copy);
                copy->Expanded = false;
                copy->Original = const_cast<TElement *>(child);
            }
            // The walk continues below a due node, so due descendants are copied under its copy,
            // which copyParentFor finds by Id and NodeType.
            walk(child);
        }
    };
    walk(catalogueRoot);

    // Lists the repetitions tree in pre-order and rewrites each Title to "index=depth=" followed
    // by the third '='-separated field of the old title. The third node listed, at depth 1, starts
    // with "2=1=".
    const std::function<void(TElement *, int)> flatten = [&](TElement *node, int depth) {
        for (TElement *child : node->Children) {
            const int index = int(repetitionList.size());
            repetitionList.append(child);
            child->Title = QStringLiteral("%1=%2=").arg(index).arg(depth) +
                           Utils::GetField(3, child->Title, QLatin1Char('='));
            flatten(child, depth + 1);
        }
    };
    flatten(repetitions.Root(), 0);
}

} // namespace Learner
