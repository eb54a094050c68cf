// Sentence exercises (kinds 21, 22, 24, and sentence packages offering them): the body
// must give every screen that plays it an instruction and sentences it can offer, and
// every sentence its recording in Media\Zdania.

#include "exercises/dialogues/Struct_Zdania.h"
#include "exercises/dialogues/WordArranging.h"
#include "exercises/shared/ScreenFonts.h"
#include "tools/course-check/CourseCheck.h"
#include "utils/Utils.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace {

// The language every instruction is shown in.
constexpr int InstructionLanguage = 1;

void CheckSentences(const QString &exercisePath, const QList<int> &variants, QStringList &problems)
{
    QFile file(exercisePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString name = u"Dane\\"_s + QFileInfo(exercisePath).fileName();
    // Only existence is tested, and the recording is resolved under the media folder rather than
    // the program folder.
    const auto recordingExists = [](const QString &recording) {
        return QFileInfo::exists(Utils::MediaPath(u"\\Media\\Zdania\\"_s + recording));
    };
    const QByteArray bytes = file.readAll();
    // The fit check chooses the pixel size; the lambda returns the width measure and line height
    // of the sentence-area font at that size.
    const auto measure = [](int pixels) {
        const QFont font = ScreenFonts::SentenceArea(pixels);
        return Sentences::TSentenceMeasure{ScreenFonts::Measure(font), QFontMetrics(font).height()};
    };
    for (const QString &problem :
         InspectSentences(bytes, variants, InstructionLanguage, recordingExists) +
             Sentences::InspectSentenceFit(bytes, variants, Inspector::CourseLanguages(), measure))
        problems << name + u": "_s + problem;
}

// A sentence package offers its file to the screens its mask names.
void CheckSentencePackage(const QString &exercisePath, QStringList &problems)
{
    QDomDocument document;
    if (!Utils::ReadXmlFile(exercisePath, document))
        return;
    // Starts at zero before param2 of config is parsed into it. Each of the three variant flags
    // set in it adds that screen, in the loop's order: a mask holding the Arranging and
    // Translation flags gives the list Arranging, Translation.
    int mask = 0;
    Utils::ParseInteger(
        document.documentElement().firstChildElement(u"config"_s).firstChildElement(u"param2"_s).text(),
        &mask);
    QList<int> variants;
    for (int variant :
         {SentenceVariant::Arranging, SentenceVariant::Dictation, SentenceVariant::Translation}) {
        if (mask & variant)
            variants << variant;
    }
    // A mask with none of the three flags, zero included, is reported with its value, and the body
    // is not checked further.
    if (variants.isEmpty()) {
        problems << u"Dane\\%1: the sentence package offers no exercise (param2 %2)"_s
                        .arg(QFileInfo(exercisePath).fileName())
                        .arg(mask);
        return;
    }
    CheckSentences(exercisePath, variants, problems);
}

// Runs once during static initialisation, before main starts. Kinds 21, 22 and 24 each check their
// single screen, and kind 103 goes through the package's mask; the variable only exists to trigger
// the registration.
[[maybe_unused]] const bool registered = [] {
    Inspector::RegisterBodyCheck(21, [](const QString &path, QStringList &problems) {
        CheckSentences(path, {SentenceVariant::Arranging}, problems);
    });
    Inspector::RegisterBodyCheck(22, [](const QString &path, QStringList &problems) {
        CheckSentences(path, {SentenceVariant::Dictation}, problems);
    });
    Inspector::RegisterBodyCheck(24, [](const QString &path, QStringList &problems) {
        CheckSentences(path, {SentenceVariant::Translation}, problems);
    });
    Inspector::RegisterBodyCheck(103, CheckSentencePackage);
    return true;
}();

} // namespace
