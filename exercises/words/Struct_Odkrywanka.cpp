/*
 * Reads the uncovering exercise from its XML body. The accessor types pull trimmed text and sampel
 * attributes from the slowo, tlumaczenie and definicja children, and ReadWords turns each element
 * into a TDefinicja, with the instruction and hint taken from polecenie in two languages.
 * ReadOdkrywanka adds the word-count rule and empties the exercise on any failure, and
 * ReadOdkrywankaFile hands it the bytes of a file. InspectOdkrywanka reads the same bytes again
 * and lists what an author should know: the count, empty fields, missing definition recordings,
 * and the hidden picture's presence, format and height.
 */
#include "exercises/words/Struct_Odkrywanka.h"

#include "course/Struct_Paczka.h"
#include "exercises/shared/BodyXml.h"
#include "exercises/shared/PictureSize.h"
#include "utils/Utils.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString TXMLOdkrywankaElementType::Slowo() const
{
    // A missing slowo child gives an empty word, because a null element's text is empty.
    return m_element.firstChildElement(u"slowo"_s).text().trimmed();
}

QString TXMLOdkrywankaElementType::SlowoSampel() const
{
    // A missing sampel attribute reads as an empty name, which is then passed to WithExtension
    // unchanged in ReadWords.
    return m_element.firstChildElement(u"slowo"_s).attribute(u"sampel"_s).trimmed();
}

QString TXMLOdkrywankaElementType::Tlumaczenie() const
{
    return m_element.firstChildElement(u"tlumaczenie"_s).text().trimmed();
}

QString TXMLOdkrywankaElementType::Definicja() const
{
    return m_element.firstChildElement(u"definicja"_s).text().trimmed();
}

QString TXMLOdkrywankaElementType::DefinicjaSampel() const
{
    return m_element.firstChildElement(u"definicja"_s).attribute(u"sampel"_s).trimmed();
}

QString TXMLOdkrywankaBodyType::Polecenie(int id) const
{
    return Exercises::TextForLanguage(m_element, u"polecenie"_s, id);
}

QList<TXMLOdkrywankaElementType> TXMLOdkrywankaBodyType::Elementy() const
{
    QList<TXMLOdkrywankaElementType> elements;
    // Each element is wrapped as ChildElements returns it, so the words keep that order.
    for (const QDomElement &e : Course::ChildElements(m_element, u"element"_s))
        elements.append(TXMLOdkrywankaElementType(e));
    return elements;
}

namespace {

// The reading shared by the screen and the checker: the words as they are, however many.
bool ReadWords(const QByteArray &bytes, int instructionLanguage, int translationLanguage,
               Struct_Odkrywanka &exercise, QString &error)
{
    Exercises::TExerciseBody file;
    if (!Exercises::OpenExerciseBody(bytes, file, error))
        return false;
    // From here on, a file with no element at all still succeeds; the count rule belongs to
    // ReadOdkrywanka alone, so InspectOdkrywanka can still list the words of a refused file.
    const TXMLOdkrywankaBodyType body(file.Body);
    exercise.Instruction = body.Polecenie(instructionLanguage);
    // The hint is the same polecenie, read in the translation language instead.
    exercise.Hint = body.Polecenie(translationLanguage);
    // Definitions are appended to, never cleared, so each caller passes a freshly made exercise.
    for (const TXMLOdkrywankaElementType &element : body.Elementy()) {
        TDefinicja definition;
        definition.Word = element.Slowo();
        definition.Translation = element.Tlumaczenie();
        definition.WordRecording = Exercises::WithExtension(element.SlowoSampel(), u".mp3"_s);
        definition.Definition = element.Definicja();
        definition.DefinitionRecording = Exercises::WithExtension(element.DefinicjaSampel(), u".mp3"_s);
        exercise.Definitions.append(definition);
    }
    return true;
}

} // namespace

OdkrywankaReadResult ReadOdkrywanka(const QByteArray &bytes, int instructionLanguage, int translationLanguage)
{
    OdkrywankaReadResult result;
    if (!ReadWords(bytes, instructionLanguage, translationLanguage, result.Exercise, result.Error)) {
        // A failed parse must not hand back a half-filled exercise, so the words read so far are
        // dropped.
        result.Exercise = Struct_Odkrywanka();
        return result;
    }
    // For example, 12 words with MaxUncoveringWords below 12 give "12 words do not fit on the
    // screen, N at most", where N is that limit.
    const qsizetype count = result.Exercise.Definitions.size();
    if (count == 0)
        result.Error = u"there is no word (element) to uncover"_s;
    else if (count > MaxUncoveringWords)
        result.Error = u"%1 words do not fit on the screen, %2 at most"_s.arg(count).arg(MaxUncoveringWords);
    // Whichever check failed, the caller gets the error text together with an empty exercise, just
    // as after a parse failure.
    if (!result.Ok())
        result.Exercise = Struct_Odkrywanka();
    return result;
}

OdkrywankaReadResult ReadOdkrywankaFile(const QString &path, int instructionLanguage, int translationLanguage)
{
    // ReadExerciseFile obtains the bytes; they are then read exactly as ReadOdkrywanka reads them.
    return Exercises::ReadExerciseFile<OdkrywankaReadResult>(path, [&](const QByteArray &bytes) {
        return ReadOdkrywanka(bytes, instructionLanguage, translationLanguage);
    });
}

QString UncoveringPictureName(const QString &exerciseFile)
{
    // The path is copied before replace, because replace changes the string in place. Backslashes
    // become slashes so QFileInfo can find the file name on any platform: "Kurs\\L1\\a.xml" gives
    // "a.xml", and WithExtension then gives it ".jpg".
    const QString name = QFileInfo(QString(exerciseFile).replace(u'\\', u'/')).fileName();
    return Exercises::WithExtension(name, u".jpg"_s);
}

QStringList InspectOdkrywanka(const QByteArray &bytes, const QString &mediaFolder, const QString &picturePath)
{
    Struct_Odkrywanka exercise;
    QString error;
    // The languages are fixed at 1 and 0 because only the words are inspected, not the instruction
    // or hint.
    if (!ReadWords(bytes, 1, 0, exercise, error))
        return {error};

    QStringList problems;
    const qsizetype count = exercise.Definitions.size();
    // The program's own verdict decides the first problem. A refused file is reported once, with
    // its error; only a file that is accepted is then held to the 7 or 8 words the screen is laid
    // out for.
    const OdkrywankaReadResult asRead = ReadOdkrywanka(bytes, 1, 0);
    if (!asRead.Ok())
        problems << u"the program refuses this file (a load error, and no word to uncover): "_s +
                        asRead.Error;
    else if (count != 7 && count != 8)
        problems << u"%1 words: the screen is laid out for 7 or 8"_s.arg(count);
    for (int i = 0; i < count; ++i) {
        const TDefinicja &d = exercise.Definitions[i];
        const QString where = u"word %1"_s.arg(i + 1);
        if (d.Word.isEmpty())
            problems << where + u": the word (slowo) is empty"_s;
        if (d.Definition.isEmpty())
            problems << where + u": the definition (definicja) is empty"_s;
        // Only the definition's recording is looked up. An empty name and a name that resolves to
        // no file under mediaFolder give the same message.
        if (d.DefinitionRecording.isEmpty() ||
            !QFileInfo(Utils::ResolvePath(mediaFolder, d.DefinitionRecording)).isFile())
            problems << where +
                            u": the definition's recording \"%1\" is missing under Media\\Odkrywanki"_s.arg(
                                d.DefinitionRecording);
    }
    // The picture is named in messages as the program would show it, under Gfx\Odkrywanki_gfx,
    // whatever folder picturePath lies in.
    const QString shownPicture = u"Gfx\\Odkrywanki_gfx\\"_s + QFileInfo(picturePath).fileName();
    if (!QFileInfo(picturePath).isFile()) {
        problems
            << u"the hidden picture %1 is missing: the program refuses the exercise (\"Brak pliku z grafiką!\")"_s
                   .arg(shownPicture);
    } else {
        const QSize size = Exercises::PictureFileSize(picturePath);
        // An empty size means PictureFileSize could not read dimensions, which is reported as "not
        // a JPEG".
        if (size.isEmpty())
            problems << u"the hidden picture %1 is not a JPEG picture"_s.arg(shownPicture);
        else if (size.height() < 70 * count)
            problems << u"the hidden picture %1 is %2 pixels high; %3 words need %4"_s.arg(shownPicture)
                            .arg(size.height())
                            .arg(count)
                            .arg(70 * count);
    }
    return problems;
}
