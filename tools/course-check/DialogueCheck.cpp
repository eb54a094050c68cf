/*
 * Adds the dialogue body checks to the inspector. RegisterDialogueChecks registers one function
 * per dialogue kind, and each function passes its kind to Check. Check works out which dialogue
 * kinds the file is played as and reads the file once. It then joins the problems found by the
 * layout, task and instruction-fit inspections, each led by the file's Dane name.
 */
#include "tools/course-check/DialogueCheck.h"

#include "course/ExerciseKind.h"
#include "course/Struct_Paczka.h"
#include "exercises/dialogues/DialogueLayout.h"
#include "exercises/dialogues/DialogueTaskCheck.h"
#include "exercises/dialogues/Struct_Dialogi.h"
#include "exercises/shared/ScreenFonts.h"
#include "tools/course-check/CourseCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace Inspector {

namespace {

// The dialogue kinds a file is played as: its own kind, or for a dialogue package the items
// its mask (param2) offers.
QList<int> PlayedKinds(const QString &exercisePath, int kind)
{
    // A kind other than the package is played only as itself.
    if (kind != Course::ExerciseKind::DialoguePackage)
        return {kind};
    Course::TExerciseFile file;
    // A package whose file or param2 cannot be read yields no kinds, so nothing is checked here;
    // the scan reports the envelope.
    if (!Course::LoadExerciseFile(exercisePath, file))
        return {};
    int mask = 0;
    try {
        mask = file.Cwiczenie.Config().Param2();
    } catch (const Course::TXMLReadError &) {
        return {};
    }
    QList<int> kinds;
    for (const Course::TPackageItemKind &item : Course::PackageItemKinds(2)) {
        // An item counts only when its bit is set in the mask and its kind has a screen.
        if ((mask & item.Bit) && Course::HasScreen(item.Kind))
            kinds << item.Kind;
    }
    return kinds;
}

// The instruction over the lines: set from InstructionPixels down to the smallest size to stay
// on one row, then wrapped; the rows beyond InstructionRows are cut.
QStringList InspectInstructionFit(const QByteArray &bytes, const QList<int> &kinds)
{
    using namespace DialogueLayout;
    const auto measure = [](int pixels, const QString &text) {
        return QFontMetrics(ScreenFonts::Instruction(pixels)).horizontalAdvance(text);
    };
    QStringList problems;
    for (int kind : kinds) {
        // The instruction is read once per kind, since each kind has its own rectangle.
        const QString text = ReadDialogue(bytes, DialogueReadOptions(kind, 255)).Dialogue.Instruction;
        const int width = InstructionRect(kind).width();
        const int pixels = InstructionSize(text, width, measure);
        // Empty text, or text that fits one row at the chosen size, needs nothing more.
        if (text.isEmpty() || measure(pixels, text) <= width)
            continue;
        const QFontMetrics metrics(ScreenFonts::Instruction(pixels));
        // The tall rectangle leaves the height unbounded, so the wrapped height covers the whole
        // text.
        const int height = metrics
                               .boundingRect(QRect(0, 0, width, 10000),
                                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
                               .height();
        // The row count is the height divided by the line spacing, rounded up: 50 pixels at
        // spacing 20 gives (50 + 19) / 20 = 3. The max keeps a zero spacing from dividing by zero.
        const int rows = (height + metrics.lineSpacing() - 1) / std::max(1, metrics.lineSpacing());
        if (rows > InstructionRows)
            problems
                << u"kind %1: the instruction takes %2 rows of %3 pixels even at %4 pixels; the screen shows "
                   u"%5, the rest is cut"_s.arg(kind)
                       .arg(rows)
                       .arg(width)
                       .arg(pixels)
                       .arg(InstructionRows);
    }
    return problems;
}

void Check(const QString &exercisePath, int kind, QStringList &problems)
{
    const QList<int> kinds = PlayedKinds(exercisePath, kind);
    if (kinds.isEmpty())
        return; // a package that offers no dialogue screen, or whose envelope the scan reports
    QFile file(exercisePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString name = QStringLiteral("Dane\\") + QFileInfo(exercisePath).fileName();
    const QByteArray bytes = file.readAll();
    // All three inspections read the same bytes and kinds, and their problems are listed in this
    // order.
    for (const QString &problem : InspectDialogue(bytes, kinds, exercisePath) +
                                      InspectDialogueTasks(bytes, kinds) +
                                      InspectInstructionFit(bytes, kinds))
        problems << name + QStringLiteral(": ") + problem;
}

// The template bakes the kind into a plain function matching BodyCheck, which takes no kind.
template <int Kind> void CheckAs(const QString &exercisePath, QStringList &problems)
{
    Check(exercisePath, Kind, problems);
}

} // namespace

void RegisterDialogueChecks()
{
    using namespace Course::ExerciseKind;
    // Each dialogue kind, the package included, gets its own function, so checkNode runs the check
    // with that node's kind.
    RegisterBodyCheck(DialoguePresentation, CheckAs<DialoguePresentation>);
    RegisterBodyCheck(DialogueComprehension, CheckAs<DialogueComprehension>);
    RegisterBodyCheck(DialogueCompletion, CheckAs<DialogueCompletion>);
    RegisterBodyCheck(DialogueArranging, CheckAs<DialogueArranging>);
    RegisterBodyCheck(DialoguePackage, CheckAs<DialoguePackage>);
}

} // namespace Inspector
