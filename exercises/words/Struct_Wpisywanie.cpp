/*
 * Reads the typing exercise, which is a text with gaps, from its XML body. The body accessors give
 * polecenie, minislownik and tresc. ReadWpisywanie refuses a body without tresc and otherwise
 * fills in the media, instruction, hint, phrase list and text. InspectWpisywanie reads again with
 * fixed languages and walks the tagged text word by word, tracking whether it is inside a picture
 * block. It reports unclosed "<", gaps with an empty or untypeable answer, malformed tab tags,
 * missing pictures, and a text with no gap.
 */
#include "exercises/words/Struct_Wpisywanie.h"

#include "exercises/shared/BodyXml.h"
#include "exercises/shared/TaggedText.h"
#include "exercises/words/GapTypingModel.h"
#include "utils/Utils.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString TXMLWpisywanieBodyType::Polecenie(int id) const
{
    return Exercises::TextForLanguage(m_element, u"polecenie"_s, id);
}

QString TXMLWpisywanieBodyType::Minislownik() const
{
    return m_element.firstChildElement(u"minislownik"_s).text().trimmed();
}

bool TXMLWpisywanieBodyType::HasTresc() const
{
    // An empty tresc element counts as present; only a missing one makes ReadWpisywanie fail.
    return !m_element.firstChildElement(u"tresc"_s).isNull();
}

QString TXMLWpisywanieBodyType::Tresc() const
{
    // Unlike minislownik, the text is not trimmed, so its leading and trailing whitespace reaches
    // the gap parser.
    return m_element.firstChildElement(u"tresc"_s).text();
}

WpisywanieReadResult ReadWpisywanie(const QByteArray &bytes, int instructionLanguage, int translationLanguage)
{
    WpisywanieReadResult result;
    Exercises::TExerciseBody file;
    // On a failed open, the error is whatever OpenExerciseBody wrote, and the exercise stays
    // default.
    if (!Exercises::OpenExerciseBody(bytes, file, result.Error))
        return result;
    // fail turns an error text into the failing result, so each check below can return in one
    // line.
    const auto fail = &Exercises::ReadFault<WpisywanieReadResult>;
    const TXMLWpisywanieBodyType wpisywanie(file.Body);
    if (!wpisywanie.HasTresc())
        return fail(u"tresc is missing"_s);

    Struct_Wpisywanie &exercise = result.Exercise;
    exercise.MediaFile = Exercises::ConfigMedia(file.Config);
    exercise.Instruction = wpisywanie.Polecenie(instructionLanguage);
    exercise.Hint = wpisywanie.Polecenie(translationLanguage);
    exercise.PhraseList = wpisywanie.Minislownik();
    exercise.Text = wpisywanie.Tresc();
    return result;
}

WpisywanieReadResult ReadWpisywanieFile(const QString &path, int instructionLanguage, int translationLanguage)
{
    return Exercises::ReadExerciseFile<WpisywanieReadResult>(path, [&](const QByteArray &bytes) {
        return ReadWpisywanie(bytes, instructionLanguage, translationLanguage);
    });
}

namespace {

void InspectUnclosed(const QString &text, const QString &where, QStringList &problems)
{
    // Only the last "<" is looked at. In "a <b> c <d", it is "<d", which has no ">" after it, so
    // up to 30 characters from there are reported with their whitespace simplified. An earlier "<"
    // that is closed only by a later tag's ">" is caught instead by the answer check in the loop
    // below.
    const qsizetype lastOpen = text.lastIndexOf(u'<');
    if (lastOpen >= 0 && text.indexOf(u'>', lastOpen) < 0)
        problems << where + u": a \"<\" is never closed: "_s + text.mid(lastOpen, 30).simplified();
}

} // namespace

QStringList InspectWpisywanie(const QByteArray &bytes, const QString &pictureFolder)
{
    // Fixed languages 1 and 0: only the text and phrase list are inspected.
    const WpisywanieReadResult read = ReadWpisywanie(bytes, 1, 0);
    if (!read.Ok())
        return {read.Error};

    QStringList problems;
    InspectUnclosed(read.Exercise.Text, u"tresc"_s, problems);
    InspectUnclosed(read.Exercise.PhraseList, u"minislownik"_s, problems);

    int gaps = 0;
    bool inPictures = false;
    for (const TWyrazTekstu &word : TaggedText::ReadGapText(read.Exercise.Text)) {
        if (word.IsGap) {
            ++gaps;
            // Each gap gets the first problem that applies: a stray "<" in its answers, then an
            // empty first answer, and only then one line per untypeable answer.
            if (word.Answers.contains(u'<'))
                problems << u"tresc: a \"<\" is not closed before the next tag: "_s + word.Text;
            else if (GapTyping::FirstAnswer(word.Answers).isEmpty())
                problems << u"tresc: the gap "_s + word.Text + u" has an empty first answer"_s;
            else
                for (const QString &answer : GapTyping::UntypeableAnswers(word.Answers))
                    problems << u"tresc: the gap %1: the answer \"%2\" can never be typed (%3)"_s.arg(
                        word.Text, answer,
                        answer.trimmed().isEmpty() || answer.contains(u"  "_s) || answer != answer.trimmed()
                            ? u"a typed answer has no blank at either end nor two in a row"_s
                            : u"the alternatives after an empty one are never compared"_s);
        }
        // Every word passes through the switch, gaps included, so a tag's kind is checked wherever
        // it stands.
        switch (word.TagKind) {
        case TaggedText::PictureLeft:
        case TaggedText::PictureRight:
            // A left or right picture tag opens a picture block. Until PictureEnd, plain words are
            // taken to be picture file names.
            inPictures = true;
            break;
        case TaggedText::PictureEnd:
            inPictures = false;
            break;
        case TaggedText::Tab: {
            const QString upper = TaggedText::TagUpper(word.Text);
            // A bare <AK> is always accepted. Any other tab tag must read <AK=n> with n from 0 to
            // TextAreaWidth - 1.
            if (upper == u"<AK>"_s)
                break;
            const std::optional<int> target = TaggedText::TabTarget(word.Text);
            if (!upper.startsWith(u"<AK="_s) || !target)
                problems << u"tresc: "_s + word.Text + u" is neither <AK> nor <AK=n>"_s;
            else if (*target < 0 || *target >= GapTyping::TextAreaWidth)
                problems << u"tresc: "_s + word.Text +
                                u" lies outside the text (0 to %1)"_s.arg(GapTyping::TextAreaWidth - 1);
            break;
        }
        case TaggedText::Word:
            // Gaps inside a picture block are not looked up as pictures.
            if (inPictures && !word.IsGap &&
                !QFileInfo(Utils::ResolvePath(pictureFolder, word.Text)).isFile())
                problems << u"tresc: the picture "_s + word.Text + u" is missing"_s;
            break;
        default:
            break;
        }
    }
    // A text needs at least one gap to have anything to fill in.
    if (gaps == 0)
        problems << u"tresc: no gaps to fill"_s;
    return problems;
}
