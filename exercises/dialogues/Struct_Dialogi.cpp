/*
 * Reads dialogue exercises from their XML body into a Struct_Dialogi and checks such files for
 * problems. ReadDialogue opens the body and wraps it in TXMLDialogiBodyType. It takes the
 * instruction and hint from polecenia, the integers of tryb_znikania into Modes, and one TKwestia
 * per kwestia. On the first error it stops, returning a default dialogue and a message.
 * DialogueReadOptions turns an exercise kind into the variant, recording naming and required mode
 * count that ReadDialogue uses; InspectDialogue reuses that mapping to list all problems of a file
 * at once. LoadDialogueExercise reads a file through ReadDialogue, and DialogueBackgroundPath
 * picks the screen's bitmap.
 */
#include "exercises/dialogues/Struct_Dialogi.h"

#include "course/Struct_Paczka.h"
#include "exercises/dialogues/Struct_Zdania.h"
#include "exercises/shared/BodyXml.h"

#include "utils/Utils.h"

#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// An id that is missing or not a number never matches, so such elements are passed over rather
// than failing the read.
bool HasId(const QDomElement &element, int id)
{
    int value = 0;
    return Utils::ParseInteger(element.attribute(u"id"_s), &value) && value == id;
}

// The text of the first tlumaczenie of a kwestia in the language; none for 255.
QString Translation(const QDomElement &kwestia, int language)
{
    if (language == 255)
        return {};
    for (const QDomElement &e : Course::ChildElements(kwestia, u"tlumaczenie"_s)) {
        // Unlike the sentence reader, a tlumaczenie with a non-numeric id is skipped here, so it
        // never ends the reading.
        if (HasId(e, language))
            return e.text().trimmed();
    }
    return {};
}

} // namespace

TXMLDialogiBodyType::TXMLDialogiBodyType(const QDomElement &element) : m_element(element)
{
}

// Finds the first polecenia/typ whose id is variant, then the first polecenie in it whose id is
// language; either missing gives an empty string.
QString TXMLDialogiBodyType::Polecenie(int variant, int language) const
{
    for (const QDomElement &typ :
         Course::ChildElements(m_element.firstChildElement(u"polecenia"_s), u"typ"_s)) {
        if (!HasId(typ, variant))
            continue;
        for (const QDomElement &polecenie : Course::ChildElements(typ, u"polecenie"_s)) {
            if (HasId(polecenie, language))
                return polecenie.text().trimmed();
        }
        // Only the first typ with a matching id is searched: a later typ with the same id is never
        // reached, even when this one lacks the language.
        return {};
    }
    return {};
}

// The texts are kept untrimmed and unparsed; ReadDialogue and InspectDialogue each parse them in
// their own way.
QStringList TXMLDialogiBodyType::TrybyZnikania() const
{
    QStringList texts;
    for (const QDomElement &e : Course::ChildElements(m_element, u"tryb_znikania"_s))
        texts.append(e.text());
    return texts;
}

QList<QDomElement> TXMLDialogiBodyType::Kwestie() const
{
    return Course::ChildElements(m_element, u"kwestia"_s);
}

// Kinds 11, 14 and 18 change the options: 11 and 14 name recordings with .mp3, 14 and 18 pick
// variants 4 and 8 and need two tryb_znikania values. Any other kind keeps the defaults of
// TDialogueReadOptions with only the translation language set.
TDialogueReadOptions DialogueReadOptions(int kind, int translationLanguage)
{
    TDialogueReadOptions options;
    options.TranslationLanguage = translationLanguage;
    switch (kind) {
    case 11:
        options.RecordingAsMp3 = true;
        break;
    case 14:
        options.Variant = 4;
        options.RecordingAsMp3 = true;
        options.ModesRequired = 2;
        break;
    case 18:
        options.Variant = 8;
        options.ModesRequired = 2;
        break;
    default:
        break;
    }
    return options;
}

DialogueReadResult ReadDialogue(const QByteArray &bytes, const TDialogueReadOptions &options)
{
    DialogueReadResult result;
    // Each failure discards whatever was already read, so a caller sees either a whole dialogue or
    // an error, never a part of one.
    auto fail = [&result](const QString &why) {
        result.Dialogue = Struct_Dialogi();
        result.Error = why;
        return result;
    };

    Exercises::TExerciseBody file;
    QString error;
    if (!Exercises::OpenExerciseBody(bytes, file, error, Exercises::EnvelopeNeeds::Body))
        return fail(error);
    const TXMLDialogiBodyType body(file.Body);
    Struct_Dialogi &dialogue = result.Dialogue;
    dialogue.Instruction = body.Polecenie(options.Variant, options.InstructionLanguage);
    // Language 255 means no translation, so no hint is looked up at all.
    dialogue.Hint = options.TranslationLanguage == 255
                        ? QString()
                        : body.Polecenie(options.Variant, options.TranslationLanguage);

    const QStringList modes = body.TrybyZnikania();
    // Parsing stops at the first non-number, so Modes holds only the leading numeric values: "3",
    // "x", "5" gives Modes = [3].
    for (const QString &text : modes) {
        int value = 0;
        if (!Utils::ParseInteger(text, &value))
            break;
        dialogue.Modes.append(value);
    }
    // Because Modes is a prefix, the first position past Modes.size() is the first bad value. With
    // "3", "x" and two required, position 1 fails with "tryb_znikania 2 is not a number: x"; with
    // only "3", it fails as missing.
    for (int position = 0; position < options.ModesRequired; ++position) {
        if (position >= modes.size())
            return fail(u"tryb_znikania %1 is missing"_s.arg(position + 1));
        if (position >= dialogue.Modes.size())
            return fail(
                u"tryb_znikania %1 is not a number: %2"_s.arg(position + 1).arg(modes[position].trimmed()));
    }

    const QList<QDomElement> kwestie = body.Kwestie();
    if (kwestie.isEmpty())
        return fail(u"the dialogue has no kwestia"_s);
    for (const QDomElement &element : kwestie) {
        TKwestia line;
        // Index is the line's position among the kwestie of the file, counted from 0.
        line.Index = int(dialogue.Lines.size());
        if (!Utils::ParseInteger(element.attribute(u"osoba"_s), &line.Speaker))
            line.Speaker = 0;
        int visible = 1;
        // Visible is only assigned when the attribute parses, so a missing or non-numeric visible
        // leaves the TKwestia default; any nonzero number counts as visible.
        if (Utils::ParseInteger(element.attribute(u"visible"_s), &visible))
            line.Visible = visible != 0;
        const QString sampel = element.attribute(u"sampel"_s).trimmed();
        line.Recording = options.RecordingAsMp3 ? SentenceRecordingName(sampel) : sampel;
        const QString tresc = element.firstChildElement(u"tresc"_s).text().trimmed();
        // A TreatText callback gets the raw tresc together with the modes read above; without one,
        // the gap marks are only stripped.
        line.Text = options.TreatText ? options.TreatText(tresc, dialogue.Modes) : StripGapMarks(tresc);
        line.Translation = Translation(element, options.TranslationLanguage);
        dialogue.Lines.append(line);
    }
    return result;
}

DialogueReadResult LoadDialogueExercise(const QString &path, const TDialogueReadOptions &options)
{
    DialogueReadResult result = Exercises::ReadExerciseFile<DialogueReadResult>(
        path, [&](const QByteArray &bytes) { return ReadDialogue(bytes, options); });
    // FilePath is set after the read, so it is filled even when the result carries an error.
    result.Dialogue.FilePath = path;
    return result;
}

// Takes the file name up to its first dot, so "C:\Kurs\lekcja3.dial.xml" looks for
// Gfx\Background_dial\lekcja3.bmp, then bg_dialog.bmp, and returns an empty string when neither
// file exists.
QString DialogueBackgroundPath(const QString &exercisePath)
{
    QString name = exercisePath;
    name.replace(u'\\', u'/');
    name = name.mid(name.lastIndexOf(u'/') + 1);
    // When the name has no dot, indexOf gives -1 and left(-1) keeps the whole name.
    name = name.left(name.indexOf(u'.'));
    const QString own = Utils::ProgramPath(u"\\Gfx\\Background_dial\\"_s + name + u".bmp"_s);
    if (!name.isEmpty() && QFileInfo(own).isFile())
        return own;
    const QString fallback = Utils::ProgramPath(u"\\Gfx\\Background_dial\\bg_dialog.bmp"_s);
    return QFileInfo(fallback).isFile() ? fallback : QString();
}

QString StripGapMarks(const QString &text)
{
    QString result = text;
    result.remove(u'<');
    result.remove(u'>');
    return result;
}

// Speakers 1 to 5 map to A to E; any other number gives an empty string, matching the 1 to 5 range
// that InspectDialogue demands of osoba.
QString SpeakerLetter(int speaker)
{
    if (speaker < 1 || speaker > 5)
        return {};
    return QString(QChar(u'A' + speaker - 1));
}

// Returns one message per problem; when the body cannot be opened, that error is the only message.
QStringList InspectDialogue(const QByteArray &bytes, const QList<int> &kinds, const QString &exercisePath)
{
    Exercises::TExerciseBody file;
    QString error;
    if (!Exercises::OpenExerciseBody(bytes, file, error, Exercises::EnvelopeNeeds::Body))
        return {error};
    const TXMLDialogiBodyType body(file.Body);

    QStringList problems;
    const bool needsModes = kinds.contains(14) || kinds.contains(18);
    const QStringList modes = body.TrybyZnikania();
    // Every non-numeric value is reported, including those after the first, which ReadDialogue
    // never reaches.
    for (qsizetype i = 0; i < modes.size(); ++i) {
        if (!Utils::ParseInteger(modes[i], nullptr))
            problems << u"tryb_znikania %1 is not a number: %2"_s.arg(i + 1).arg(modes[i].trimmed());
    }
    if (needsModes && modes.size() < 2)
        problems << u"comprehension and completion need two tryb_znikania values, the file has %1"_s.arg(
            modes.size());

    // Each screen shows the instruction of its own variant (typ) in language 1.
    for (int kind : kinds) {
        // The variant comes from the same mapping the reader uses, so the check follows any change
        // to DialogueReadOptions.
        const int variant = DialogueReadOptions(kind, 255).Variant;
        if (body.Polecenie(variant, 1).isEmpty())
            problems << u"kind %1 shows the instruction of polecenia/typ id=\"%2\", polecenie id=\"1\", and "
                        u"there is "
                        u"none"_s.arg(kind)
                            .arg(variant);
    }

    const QList<QDomElement> kwestie = body.Kwestie();
    if (kwestie.isEmpty())
        problems << u"the dialogue has no kwestia"_s;
    QSet<QString> reported;
    for (qsizetype i = 0; i < kwestie.size(); ++i) {
        const QDomElement &element = kwestie[i];
        const QString where = u"kwestia %1"_s.arg(i + 1);
        int speaker = 0;
        if (!Utils::ParseInteger(element.attribute(u"osoba"_s), &speaker) || speaker < 1 || speaker > 5)
            problems << where + u": osoba must be 1 to 5, not \"%1\""_s.arg(element.attribute(u"osoba"_s));
        if (element.firstChildElement(u"tresc"_s).isNull())
            problems << where + u": tresc is missing"_s;
        const QString tresc = element.firstChildElement(u"tresc"_s).text();
        bool open = false;
        bool unclosed = false;
        bool unopened = false;
        // Marks may not nest: in "a <b <c> d" the second "<" comes while one is open, and in "a>
        // b" the ">" closes nothing. A "<" still open at the end also counts as unclosed.
        for (QChar c : tresc) {
            if (c == u'<') {
                unclosed = unclosed || open;
                open = true;
            } else if (c == u'>') {
                unopened = unopened || !open;
                open = false;
            }
        }
        if (unclosed || open)
            problems << where + u": a \"<\" is not closed by \">\": "_s + tresc.trimmed();
        if (unopened)
            problems << where + u": a \">\" closes no \"<\": "_s + tresc.trimmed();

        const QString sampel = element.attribute(u"sampel"_s).trimmed();
        if (sampel.isEmpty()) {
            problems << where + u": sampel is empty"_s;
            // With no sampel there is no recording name to check, so the recording checks are
            // skipped for this line.
            continue;
        }
        QStringList played;
        // Kinds 11 and 14 play the .mp3 name, as DialogueReadOptions sets, and other kinds the
        // name as written; duplicates are removed so each file is checked once per line.
        for (int kind : kinds)
            played << ((kind == 11 || kind == 14) ? SentenceRecordingName(sampel) : sampel);
        played.removeDuplicates();
        for (const QString &name : std::as_const(played)) {
            // A missing recording shared by several lines is reported only at the first of them.
            if (reported.contains(name))
                continue;
            if (!QFileInfo::exists(Utils::MediaPath(u"\\Media\\Dialogi\\"_s + name))) {
                problems << where + u": the recording Media\\Dialogi\\%1 is missing"_s.arg(name);
                reported.insert(name);
            }
        }
    }
    if (DialogueBackgroundPath(exercisePath).isEmpty())
        problems
            << u"no background: neither Gfx\\Background_dial\\%1.bmp nor Gfx\\Background_dial\\bg_dialog.bmp"_s
                   .arg(QFileInfo(exercisePath).fileName().section(u'.', 0, 0));
    return problems;
}
