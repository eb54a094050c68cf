/*
 * Reads sentence exercises, a list of zdanie elements each with a tresc, a sampel and tlumaczenie
 * translations, into a Struct_Zdania, and checks such files. TXMLZdaniaBodyType and TXMLZdanieType
 * wrap the DOM elements; their lookups by id throw TXMLZdaniaReadError on a non-numeric id, and
 * LoadSentenceExercise catches it and turns it into the result's Error. InspectSentences loads the
 * same bytes several times to report missing instructions, bad translation ids, badly spaced text
 * and missing recordings.
 */
#include "exercises/dialogues/Struct_Zdania.h"
#include "exercises/shared/BodyXml.h"

#include "utils/Utils.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The translation language that stands for "no translation".
constexpr int NoTranslation = 255;

// Unlike the dialogue reader, a non-numeric id is an error here: it throws, ending the whole read
// in LoadSentenceExercise.
int RequiredId(const QDomElement &element)
{
    int id = 0;
    if (!Utils::ParseInteger(element.attribute(u"id"_s), &id))
        throw TXMLZdaniaReadError{
            u"%1: the id \"%2\" is not a number"_s.arg(element.tagName(), element.attribute(u"id"_s))};
    return id;
}

// The first child element called name whose id is id, or a null element.
QDomElement FirstWithId(const QDomElement &parent, const QString &name, int id)
{
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name)) {
        // Every sibling before the match has its id parsed, so a bad id there throws even when a
        // later element would match; siblings after the match are never checked.
        if (RequiredId(e) == id)
            return e;
    }
    return {};
}

} // namespace

// Returned untrimmed, as written in the attribute.
QString TXMLZdanieType::Sampel() const
{
    return m_element.attribute(u"sampel"_s);
}

// The text is kept untrimmed so that InspectSentences can report blanks at either end.
QString TXMLZdanieType::Tresc() const
{
    return m_element.firstChildElement(u"tresc"_s).text();
}

QString TXMLZdanieType::Tlumaczenie(int language) const
{
    // With no translation the tlumaczenie elements are not scanned, so their ids cannot cause an
    // error.
    if (language == NoTranslation)
        return {};
    return FirstWithId(m_element, u"tlumaczenie"_s, language).text().trimmed();
}

// A missing typ gives an empty instruction without scanning any polecenie.
QString TXMLZdaniaBodyType::Polecenie(int variant, int language) const
{
    const QDomElement typ = FirstWithId(m_element.firstChildElement(u"polecenia"_s), u"typ"_s, variant);
    if (typ.isNull())
        return {};
    return FirstWithId(typ, u"polecenie"_s, language).text().trimmed();
}

QList<TXMLZdanieType> TXMLZdaniaBodyType::Zdania() const
{
    QList<TXMLZdanieType> sentences;
    for (QDomElement e = m_element.firstChildElement(u"zdanie"_s); !e.isNull();
         e = e.nextSiblingElement(u"zdanie"_s))
        sentences.append(TXMLZdanieType(e));
    return sentences;
}

// Kinds 21, 22 and 24 map to their sentence variants; any other kind gives 0.
int SentenceVariantOfKind(int kind)
{
    switch (kind) {
    case 21:
        return SentenceVariant::Arranging;
    case 22:
        return SentenceVariant::Dictation;
    case 24:
        return SentenceVariant::Translation;
    default:
        return 0;
    }
}

// Replaces the extension only when its dot comes after the last "\" or ":": "Nagr\zd1.wav" gives
// "Nagr\zd1.mp3", while "Nagr.v2\zd1" has no extension and gives "Nagr.v2\zd1.mp3". An empty
// sampel gives ".mp3".
QString SentenceRecordingName(const QString &sampel)
{
    const qsizetype folderEnd = std::max(sampel.lastIndexOf(u'\\'), sampel.lastIndexOf(u':'));
    const qsizetype dot = sampel.lastIndexOf(u'.');
    if (dot > folderEnd)
        return sampel.left(dot) + u".mp3"_s;
    return sampel + u".mp3"_s;
}

ZdaniaReadResult LoadSentenceExercise(const QByteArray &bytes, int variant, int instructionLanguage,
                                      int translationLanguage)
{
    ZdaniaReadResult result;
    Exercises::TExerciseBody file;
    // OpenExerciseBody writes its message straight into result.Error.
    if (!Exercises::OpenExerciseBody(bytes, file, result.Error, Exercises::EnvelopeNeeds::Root))
        return result;
    const TXMLZdaniaBodyType body(file.Body);
    Struct_Zdania &exercise = result.Exercise;
    try {
        exercise.Instruction = body.Polecenie(variant, instructionLanguage);
        if (translationLanguage != NoTranslation)
            exercise.Hint = body.Polecenie(variant, translationLanguage);
        for (const TXMLZdanieType &zdanie : body.Zdania()) {
            TZdanie sentence;
            sentence.Text = zdanie.Tresc();
            sentence.Recording = SentenceRecordingName(zdanie.Sampel());
            sentence.Translation = zdanie.Tlumaczenie(translationLanguage);
            exercise.Sentences.append(sentence);
        }
    } catch (const TXMLZdaniaReadError &e) {
        result.Error = e.Message;
        return result;
    }
    // Nothing to offer: the run could never draw a first sentence.
    if (exercise.Sentences.isEmpty())
        result.Error = u"the exercise holds no sentence"_s;
    return result;
}

ZdaniaReadResult LoadSentenceExerciseFile(const QString &path, int variant, int instructionLanguage,
                                          int translationLanguage)
{
    return Exercises::ReadExerciseFile<ZdaniaReadResult>(path, [&](const QByteArray &bytes) {
        return LoadSentenceExercise(bytes, variant, instructionLanguage, translationLanguage);
    });
}

QStringList InspectSentences(const QByteArray &bytes, const QList<int> &variants, int instructionLanguage,
                             RecordingCheck recordingExists)
{
    QStringList problems;
    // Loaded without translation so that bad tlumaczenie ids cannot cut the list short; those are
    // reported separately below. With no variants, variant 0 is used.
    const ZdaniaReadResult read = LoadSentenceExercise(bytes, variants.value(0, 0), instructionLanguage, 255);
    if (!read.Ok())
        problems << read.Error;
    if (read.Exercise.Sentences.isEmpty())
        return problems;

    // Each variant is loaded again only for its instruction; a load that fails adds nothing here,
    // as its error was already reported above.
    for (int variant : variants) {
        const ZdaniaReadResult shown = LoadSentenceExercise(bytes, variant, instructionLanguage, 255);
        if (shown.Ok() && shown.Exercise.Instruction.isEmpty())
            problems << u"no instruction of variant %1 in language %2"_s.arg(variant).arg(
                instructionLanguage);
    }
    // The program looks translations up by language as it reads: a tlumaczenie whose id is no
    // number ends the reading for any learner with a translation language, who gets a load
    // error and only the sentences before it.
    Exercises::TExerciseBody file;
    QString error;
    if (Exercises::OpenExerciseBody(bytes, file, error, Exercises::EnvelopeNeeds::Root)) {
        // index counts the sentences before the current zdanie, which is how many a reader with a
        // translation language would still get.
        int index = 0;
        for (QDomElement zdanie = file.Body.firstChildElement(u"zdanie"_s); !zdanie.isNull();
             zdanie = zdanie.nextSiblingElement(u"zdanie"_s), ++index) {
            for (QDomElement t = zdanie.firstChildElement(u"tlumaczenie"_s); !t.isNull();
                 t = t.nextSiblingElement(u"tlumaczenie"_s)) {
                if (!Utils::ParseInteger(t.attribute(u"id"_s), nullptr))
                    problems
                        << u"sentence %1, line %2: the tlumaczenie id \"%3\" is not a number; with a "
                           u"translation language the program reports a load error and offers only the %4 "
                           u"sentence(s) before it"_s.arg(index + 1)
                               .arg(t.lineNumber())
                               .arg(t.attribute(u"id"_s))
                               .arg(index);
            }
        }
    }

    const QList<TZdanie> &sentences = read.Exercise.Sentences;
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        const QString where = u"sentence %1"_s.arg(i + 1);
        const QString &text = sentences[i].Text;
        // Only the first spacing problem of a sentence is reported; an empty text has nothing more
        // to check.
        if (text.isEmpty())
            problems << where + u": the tresc is empty"_s;
        else if (text.startsWith(u' ') || text.endsWith(u' '))
            problems << where + u": blanks at the start or end of \""_s + text + u'"';
        else if (text.contains(u"  "_s))
            problems << where + u": two blanks in a row in \""_s + text + u'"';
        // Any character below code 32 counts, which covers tabs and line breaks.
        if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 32; }))
            problems << where + u": a tab or line break in \""_s + text + u'"';
        // With no recordingExists callback the recording check is skipped.
        if (recordingExists && !recordingExists(sentences[i].Recording))
            problems << where + u": the recording "_s + sentences[i].Recording + u" is missing"_s;
    }
    return problems;
}
