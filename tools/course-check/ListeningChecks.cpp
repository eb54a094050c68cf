/*
 * Checks the bodies of true/false, three-pictures and uncovering exercises. Each check reads the
 * file whole with ReadWholeFile and returns silently if that fails. It then runs the kind's
 * Inspect function on the bytes, giving it the media folder or picture path it needs, and hands
 * the findings to ReportFound. The true/false check also lays its table out with the screen's
 * fonts and the file sizes of the exercise's pictures.
 */
#include "tools/course-check/ListeningChecks.h"

#include "course/ExerciseKind.h"
#include "exercises/shared/BodyXml.h"
#include "exercises/shared/PictureSize.h"
#include "exercises/shared/ScreenFonts.h"
#include "exercises/words/Struct_3Obrazki.h"
#include "exercises/words/Struct_Odkrywanka.h"
#include "exercises/words/Struct_TF2.h"
#include "exercises/words/TrueFalseModel.h"
#include "tools/course-check/CourseCheck.h"
#include "utils/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace Inspector {

namespace {

void CheckTrueFalseBody(const QString &exercisePath, QStringList &problems)
{
    QByteArray bytes;
    QString error;
    if (!Exercises::ReadWholeFile(exercisePath, bytes, error))
        return; // the scan reports unreadable files
    // Content findings are collected even when the body cannot be parsed; the table fit is checked
    // only after ReadTF2 succeeds.
    QStringList found = InspectTF2(bytes);
    const TF2ReadResult read = ReadTF2(bytes, 1, 0);
    if (read.Ok()) {
        // Resolves the picture named for this exercise and placement under Gfx\Tf_gfx in the
        // program folder and returns its file size; the fit check receives one size for each of
        // the two placements.
        auto pictureSize = [&exercisePath](QChar placement) {
            return Exercises::PictureFileSize(
                Utils::ProgramPath(u"\\Gfx\\Tf_gfx\\"_s + TrueFalsePictureName(exercisePath, placement)));
        };
        // The screen's fonts; its boxes, rules and marks at the skin's usual sizes.
        TrueFalseModel::TableMetrics metrics;
        metrics.TextWidth = ScreenFonts::Measure(ScreenFonts::TrueFalseTable());
        metrics.BoldWidth = ScreenFonts::Measure(ScreenFonts::TrueFalseTable(true));
        metrics.TextHeight = QFontMetrics(ScreenFonts::TrueFalseTable()).height();
        metrics.MarkWidth = 23;
        metrics.Width = TrueFalseModel::AreaWidth;
        found << TrueFalseModel::InspectTableFit(read.Exercise, metrics, pictureSize(u'T'),
                                                 pictureSize(u'B'));
    }
    ReportFound(exercisePath, found, problems);
}

void CheckThreePicturesBody(const QString &exercisePath, QStringList &problems)
{
    QByteArray bytes;
    QString error;
    if (!Exercises::ReadWholeFile(exercisePath, bytes, error))
        return;
    // The three-pictures inspection is given the media folder, not the program folder, to resolve
    // what the body names.
    ReportFound(exercisePath, Inspect3Obrazki(bytes, Utils::MediaPath(u"\\Media\\3Obrazki"_s)), problems);
}

void CheckUncoveringBody(const QString &exercisePath, QStringList &problems)
{
    QByteArray bytes;
    QString error;
    if (!Exercises::ReadWholeFile(exercisePath, bytes, error))
        return;
    // The uncovering picture is resolved under the program folder, while the recordings are taken
    // from the media folder passed alongside it.
    const QString picture =
        Utils::ProgramPath(u"\\Gfx\\Odkrywanki_gfx\\"_s + UncoveringPictureName(exercisePath));
    ReportFound(exercisePath, InspectOdkrywanka(bytes, Utils::MediaPath(u"\\Media\\Odkrywanki"_s), picture),
                problems);
}

} // namespace

void RegisterListeningChecks()
{
    RegisterBodyCheck(Course::ExerciseKind::TrueFalseGroups, CheckTrueFalseBody);
    RegisterBodyCheck(Course::ExerciseKind::ThreePictures, CheckThreePicturesBody);
    RegisterBodyCheck(Course::ExerciseKind::Uncovering, CheckUncoveringBody);
}

} // namespace Inspector
