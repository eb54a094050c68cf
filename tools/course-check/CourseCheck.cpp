/*
 * Inspects a course in a program folder the way the program reads it. InspectCourse points the
 * shared utilities at that folder and loads the definitions. It then loads the catalogue while the
 * system error handler collects the messages the scan raises. For each catalogue node it writes
 * one catalogue line, checks the node's child count and kind, and calls checkNode on the files the
 * node refers to, which ends with the body checks registered for that kind through
 * RegisterBodyCheck. The definitions, the dictionary and the picture variants are then checked
 * once for the whole program. Two function-local statics hold the shared state: the registered
 * checks, which must be in place before InspectCourse runs, and the course's language ids,
 * refilled by each inspection.
 */
#include "tools/course-check/CourseCheck.h"

#include "course/Catalogue.h"
#include "course/ExerciseKind.h"
#include "course/Struct_Definitions.h"
#include "course/Struct_Paczka.h"
#include "exercises/shared/PictureSize.h"
#include "reference/Slownik.h"
#include "utils/PictureVariants.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace Inspector {

namespace {

// Built on first use, so registrations made before any inspection find the table in place; it is
// keyed by exercise kind, and each list keeps registration order.
QHash<int, QList<BodyCheck>> &bodyChecks()
{
    static QHash<int, QList<BodyCheck>> checks;
    return checks;
}

// Refilled by each InspectCourse from the loaded definitions and read through CourseLanguages.
QList<int> &courseLanguages()
{
    static QList<int> languages;
    return languages;
}

// The folders searched, in this order, for a recording of a kind that does not play from Teksty.
const QStringList mediaFolders{QStringLiteral("Teksty"), QStringLiteral("Dialogi"), QStringLiteral("Zdania"),
                               QStringLiteral("3Obrazki"), QStringLiteral("Odkrywanki")};

bool recordingExists(const QString &folder, const QString &name)
{
    // The path is built with backslashes, as the course stores it, and MediaPath turns it into the
    // file to test.
    return QFileInfo::exists(Utils::MediaPath(QStringLiteral("\\Media\\") + folder + u'\\' + name));
}

// The envelope's recording as the screens of the kind play it, and whether it is there. The
// word exercises play it from Teksty with an exact ".wav" turned into ".mp3", and their play
// buttons look for a ".wmv" film as ".mpg"; other kinds' recordings may lie in any folder.
bool envelopeRecordingExists(int kind, const QString &name, QString *played)
{
    *played = name;
    // A kind without info falls through to the folder search below.
    const Course::TKindInfo *info = Course::KindInfo(kind);
    if (info && QStringView(info->MediaFolder) == u"Teksty") {
        // Only an exact lowercase ".wav" is turned, and played keeps the turned name for the
        // report: "a.wav" is reported and checked as "a.mp3".
        if (played->endsWith(u".wav"))
            *played = played->chopped(4) + u".mp3";
        QString checked = *played;
        // The ".wmv" to ".mpg" swap changes only the checked name, so "b.WMV" is reported as
        // itself but looked for as "b.mpg".
        if (checked.endsWith(u".wmv", Qt::CaseInsensitive))
            checked = checked.chopped(4) + u".mpg";
        return recordingExists(QStringLiteral("Teksty"), checked);
    }
    // Here played stays the envelope's name, and the first folder that holds it is enough.
    for (const QString &folder : mediaFolders) {
        if (recordingExists(folder, name))
            return true;
    }
    return false;
}

// Every line of the dictionary that the program could not read, by its number.
void checkDictionary(QStringList &problems)
{
    const QString plain = Utils::ProgramPath(QStringLiteral("\\Dane\\Slownik.txt"));
    // When a copy with "de" appended exists, it is read instead and each line is unscrambled
    // before parsing.
    const bool scrambled = QFileInfo::exists(plain + u"de");
    QFile file(scrambled ? plain + u"de" : plain);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString name =
        scrambled ? QStringLiteral("Dane\\Slownik.txtde") : QStringLiteral("Dane\\Slownik.txt");
    const QByteArray data = file.readAll();
    QString line;
    int number = 0;
    int reported = 0;
    const auto check = [&] {
        ++number;
        const QString text = scrambled ? Reference::UnscrambleLine(line) : line;
        Reference::TDane entry;
        // Blank lines still advance the line number but are not parsed. Because of the
        // short-circuit, reported grows only on a failed parse, and only the first 20 failures are
        // listed.
        if (!text.trimmed().isEmpty() && !Reference::ParseDictionaryLine(text, entry) && ++reported <= 20)
            problems << QStringLiteral("%1, line %2: the line does not parse: %3")
                            .arg(name)
                            .arg(number)
                            .arg(text.left(60));
        line.clear();
    };
    // The bytes are read as UTF-16 little-endian units, two at a time; an odd last byte is never
    // read.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t unit = char16_t(uchar(data[i]) | (uchar(data[i + 1]) << 8));
        // A byte order mark is dropped wherever it appears.
        if (unit == 0xFEFF)
            continue;
        if (unit == 0x000D) {
            check();
            // Together with the loop's own step, this passes over the unit after a carriage
            // return: for bytes 41 00 0D 00 0A 00, "A" is checked at 0D and 0A is never appended.
            i += 2; // the line feed
            continue;
        }
        line.append(QChar(unit));
    }
    // A last line without a carriage return is still checked.
    if (!line.isEmpty())
        check();
    // Failures past 20 are only counted: 25 failing lines give 20 listed lines and one line for 5
    // more.
    if (reported > 20)
        problems << QStringLiteral("%1: %2 more lines do not parse").arg(name).arg(reported - 20);
}

// The larger screens' variants of the pictures ("a@2x.png" beside "a.png"): each must have its
// picture beside it and be exactly its scale times that picture's size, or the program passes
// it over and shows the picture itself enlarged.
void checkPictureVariants(QStringList &problems)
{
    const QDir program(Utils::ProgramFolder());
    QStringList variants;
    // Both trees are walked with all their subfolders, and a file counts as a variant only if its
    // name gives a scale above 1.
    for (const QString &top : {QStringLiteral("Gfx"), QStringLiteral("Media")}) {
        QDirIterator it(Utils::ProgramPath(top), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (Utils::PictureVariantScale(it.fileName()) > 1)
                variants << path;
        }
    }
    // Sorting fixes the order of the report, whatever order the directory walk returns.
    variants.sort();
    for (const QString &path : std::as_const(variants)) {
        const QFileInfo variant(path);
        const int scale = Utils::PictureVariantScale(variant.fileName());
        QString name = variant.fileName();
        name.remove(name.lastIndexOf(u'@'), QStringLiteral("@%1x").arg(scale).size());
        const QString own = Utils::ResolvePath(variant.absolutePath(), name);
        // The path is reported relative to the program folder, with backslashes.
        const QString shown = program.relativeFilePath(path).replace(u'/', u'\\');
        if (!QFileInfo(own).isFile()) {
            problems << QStringLiteral("%1: a picture drawn at %2x for %3, which is missing")
                            .arg(shown)
                            .arg(scale)
                            .arg(name);
            continue;
        }
        const QSize ownSize = Exercises::PictureFileSize(own);
        const QSize size = Exercises::PictureFileSize(path);
        // A variant that cannot be read is reported as such, while an unreadable own picture
        // leaves the size unchecked.
        if (size.isEmpty()) {
            problems << QStringLiteral("%1: not a PNG, JPEG or BMP picture").arg(shown);
        } else if (!ownSize.isEmpty() && size != ownSize * scale) {
            problems << QStringLiteral("%1: %2 x %3 pixels, not %4 times %5 (%6 x %7): the program shows %5 "
                                       "enlarged instead")
                            .arg(shown)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(scale)
                            .arg(name)
                            .arg(ownSize.width())
                            .arg(ownSize.height());
        }
    }
}

void checkDefinitions(const Course::TXMLDefinitionsType &definitions, QStringList &problems)
{
    QList<Course::TLanguage> languages;
    QList<int> hints;
    QList<int> groups;
    // A read error in any of the three lists ends this check with a single line, since the loops
    // below need all three.
    try {
        languages = definitions.Languages();
        hints = definitions.HintIds();
        groups = definitions.GroupIds();
    } catch (const Course::TXMLReadError &e) {
        problems << QStringLiteral("Config\\definitions.xml: %1").arg(QString::fromUtf8(e.what()));
        return;
    }
    if (languages.isEmpty())
        problems << QStringLiteral("Config\\definitions.xml: no languages");
    QSet<int> seen;
    // A repeated hint id is reported once per extra copy, and each copy is checked against every
    // language again.
    for (int hint : std::as_const(hints)) {
        if (seen.contains(hint))
            problems << QStringLiteral("interface text %1 is defined more than once").arg(hint);
        seen.insert(hint);
        for (const Course::TLanguage &language : std::as_const(languages)) {
            if (definitions.InterfaceTextEntry(hint, language.Id).isEmpty())
                problems << QStringLiteral("interface text %1 is missing in language %2 (%3)")
                                .arg(hint)
                                .arg(language.Id)
                                .arg(language.Name);
        }
    }
    // Groups are not checked for repeats, only for a name in each language.
    for (int group : std::as_const(groups)) {
        for (const Course::TLanguage &language : std::as_const(languages)) {
            if (definitions.GroupName(group, language.Id).isEmpty())
                problems << QStringLiteral("group %1 has no name in language %2 (%3)")
                                .arg(group)
                                .arg(language.Id)
                                .arg(language.Name);
        }
    }
}

// The files one node refers to: its exercise file (package items in Paczki), the recording
// its envelope names, and what its kind's body check finds.
void checkNode(const Course::TElement &node, QSet<QString> &checkedFiles, QStringList &problems)
{
    // Files are checked once by name, so a file under several nodes is loaded, and its body checks
    // run, only for the first node met, with that node's kind.
    if (node.FileName.isEmpty() || checkedFiles.contains(node.FileName))
        return;
    checkedFiles.insert(node.FileName);
    const QString path = Utils::ProgramPath(QStringLiteral("\\Dane\\") + node.FileName);
    // Each failure from here on ends the node's check, because the later steps need the loaded
    // envelope.
    if (!QFileInfo::exists(path)) {
        problems << QStringLiteral("Dane\\%1: the file is missing").arg(node.FileName);
        return;
    }
    Course::TExerciseFile file;
    QString error;
    if (!Course::LoadExerciseFile(path, file, &error)) {
        problems << QStringLiteral("Dane\\%1: %2").arg(node.FileName, error);
        return;
    }
    if (!file.Cwiczenie.IsExercise()) {
        problems << QStringLiteral("Dane\\%1: the root element is not cwiczenie").arg(node.FileName);
        return;
    }
    const QString recording = file.Cwiczenie.Config().Multimedia().trimmed();
    QString played;
    // An empty or blank recording name asks for no file.
    if (!recording.isEmpty() && !envelopeRecordingExists(node.Kind, recording, &played))
        problems
            << QStringLiteral("Dane\\%1: the recording %2 is missing under Media").arg(node.FileName, played);
    // Only package items that lie in the package folder are compared with the kind their package
    // gives them.
    if (node.NodeType == Course::NodeType::PackageItem && node.InPackageFolder) {
        try {
            const int kind = file.Cwiczenie.Config().Typ_cw();
            if (kind != node.Kind)
                problems << QStringLiteral("Dane\\%1: kind %2 in the file, %3 in its package")
                                .arg(node.FileName)
                                .arg(kind)
                                .arg(node.Kind);
        } catch (const Course::TXMLReadError &e) {
            problems << QStringLiteral("Dane\\%1: %2").arg(node.FileName, QString::fromUtf8(e.what()));
        }
    }
    // A kind with nothing registered gets an empty list, so no body check runs for it.
    for (const BodyCheck check : bodyChecks().value(node.Kind))
        check(path, problems);
}

} // namespace

// Appends, so registering the same function twice makes it run twice.
void RegisterBodyCheck(int kind, BodyCheck check)
{
    bodyChecks()[kind].append(check);
}

QList<int> CourseLanguages()
{
    // A copy of the ids set by the latest inspection that loaded its definitions.
    return courseLanguages();
}

TInspection InspectCourse(const QString &programFolder, int language)
{
    TInspection inspection;
    // The program folder and the media root both point at the scanned folder, so each path helper
    // below resolves inside it.
    Utils::SetProgramFolder(programFolder);
    Utils::SetMediaRoot(programFolder);

    Course::TXMLDefinitionsType definitions;
    QString error;
    // Without the definitions nothing else can be checked, so the inspection stops as Unreadable,
    // giving the load error, or the fixed note when the file is absent.
    if (!definitions.Load(Course::DefinitionsPath(), &error)) {
        // The program's own words, and why.
        const QString why =
            QFileInfo::exists(Course::DefinitionsPath()) ? error : QStringLiteral("brak pliku");
        inspection.Problems << QStringLiteral(
                                   "Config\\definitions.xml: Błąd podczas odczytu pliku definicji. "
                                   "Wykonywanie aplikacji zostało przerwane! (%1)")
                                   .arg(why);
        inspection.Status = Unreadable;
        return inspection;
    }

    // Cleared first, so a second inspection does not add its ids to those of the last one.
    courseLanguages().clear();
    try {
        for (const Course::TLanguage &language : definitions.Languages())
            courseLanguages() << language.Id;
    } catch (const Course::TXMLReadError &) {
        // reported with the definitions below
    }

    QStringList scanMessages;
    // Messages the catalogue scan would show go into scanMessages instead, in the order they are
    // raised.
    Utils::SetSystemErrorHandler(
        [&scanMessages](const QString &, const QString &text) { scanMessages << text; });
    Course::TCatalogue catalogue;
    const Course::TCatalogueLoadResult result = Course::LoadCatalogue(catalogue, {language, nullptr});
    // The handler holds a reference to a local list, so it must be removed before this function
    // returns.
    Utils::SetSystemErrorHandler({});
    inspection.Problems << scanMessages;
    // A scan that asks to stop keeps its messages but ends as Unreadable, without any node checks.
    if (result.TerminateRequested) {
        inspection.Status = Unreadable;
        return inspection;
    }

    // Shared by all nodes, so each exercise file is checked once.
    QSet<QString> checkedFiles;
    for (const Course::TElement *node : std::as_const(catalogue.CatalogueList)) {
        // Every node gets a catalogue line, even one whose file then fails.
        inspection.Catalogue << node->Title + u'\t' + QString::number(node->Kind) + u'\t' + node->FileName +
                                    u'\t' + node->MediaMarks;
        if (node->ChildCount() > Course::MaxChildren)
            inspection.Problems << QStringLiteral("%1: %2 children, more than %3")
                                       .arg(Utils::GetField(3, node->Title, u'='))
                                       .arg(node->ChildCount())
                                       .arg(Course::MaxChildren);
        // Root and group nodes skip the kind checks, and the else keeps an unknown kind from also
        // being reported as lacking a screen.
        if (node->NodeType != Course::NodeType::RootOrGroup && !Course::IsKnownKind(node->Kind))
            inspection.Problems
                << QStringLiteral("Dane\\%1: unknown kind %2").arg(node->FileName).arg(node->Kind);
        else if (node->NodeType == Course::NodeType::PackageItem && !Course::HasScreen(node->Kind))
            inspection.Problems << QStringLiteral(
                                       "Dane\\%1: the package item \"%2\" is kind %3, which has no "
                                       "screen: its tab opens only a notice")
                                       .arg(node->FileName, Utils::GetField(3, node->Title, u'='))
                                       .arg(node->Kind);
        checkNode(*node, checkedFiles, inspection.Problems);
    }
    // The whole-program checks run after the nodes, whatever the nodes reported.
    checkDefinitions(definitions, inspection.Problems);
    checkDictionary(inspection.Problems);
    checkPictureVariants(inspection.Problems);

    // Any line, including a scan message, makes the status ProblemsFound.
    inspection.Status = inspection.Problems.isEmpty() ? Sound : ProblemsFound;
    return inspection;
}

QString ShownPath(const QString &exercisePath)
{
    // A path outside the program folder comes back with ".." parts.
    const QString relative = QDir(Utils::ProgramFolder()).relativeFilePath(exercisePath);
    return QString(relative).replace(u'/', u'\\');
}

void ReportFound(const QString &exercisePath, const QStringList &found, QStringList &problems)
{
    for (const QString &problem : found)
        problems << ShownPath(exercisePath) + QStringLiteral(": ") + problem;
}

} // namespace Inspector
