/*
 * Reads the shared envelope of exercise files through thin views over Qt DOM elements that read on
 * demand. Free helpers fetch child text, integers and titles, and the view classes call them on
 * every getter. A malformed number therefore surfaces as TXMLReadError only when that getter runs.
 * LoadExerciseFile builds the whole document and LoadExerciseHead a trimmed one. Both point the
 * root view at the new document only after a successful read.
 */
#include "course/Struct_Paczka.h"

#include "course/ExerciseKind.h"
#include "utils/Utils.h"
#include "utils/XmlOutline.h"

namespace Course {

namespace {

// ChildInteger and IntegerAttribute, through toInteger, report every failure here, so their only
// error is TXMLReadError.
[[noreturn]] void fail(const QString &what)
{
    throw TXMLReadError(what.toStdString());
}

// what names the element or attribute in the message; e.g. param2 holding "abc" gives: param2:
// "abc" is not an integer.
int toInteger(const QString &text, const QString &what)
{
    int value = 0;
    if (!Utils::ParseInteger(text, &value))
        fail(QStringLiteral("%1: \"%2\" is not an integer").arg(what, text));
    return value;
}

} // namespace

QString ChildText(const QDomElement &parent, const QString &name)
{
    // A missing child comes back as a null element whose text is empty, which is how absent text
    // elements read as empty.
    return parent.firstChildElement(name).text();
}

int ChildInteger(const QDomElement &parent, const QString &name)
{
    const QDomElement child = parent.firstChildElement(name);
    // Unlike ChildText, absence is an error here, so a required number cannot silently read as
    // zero.
    if (child.isNull())
        fail(QStringLiteral("element %1 is missing").arg(name));
    return toInteger(child.text(), name);
}

int IntegerAttribute(const QDomElement &element, const QString &name)
{
    if (!element.hasAttribute(name))
        fail(QStringLiteral("attribute %1 of %2 is missing").arg(name, element.tagName()));
    return toInteger(element.attribute(name), name);
}

QList<QDomElement> ChildElements(const QDomElement &parent, const QString &name)
{
    QList<QDomElement> result;
    // Walks only direct children with the tag; elements of the same name nested deeper are not
    // collected.
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        result.append(e);
    return result;
}

QString TitleForLanguage(const QDomElement &parent, int language)
{
    const QString wanted = QString::number(language);
    const QString nazwa = QStringLiteral("nazwa");
    // An id that does not parse as an integer is passed over, not treated as an error. The search
    // stops at the first match.
    for (QDomElement e = parent.firstChildElement(nazwa); !e.isNull(); e = e.nextSiblingElement(nazwa)) {
        int id = 0;
        if (Utils::ParseInteger(e.attribute(QStringLiteral("id")), &id) && id == language)
            return e.text();
    }
    return {};
}

TXMLConfigType::TXMLConfigType(const QDomElement &element) : element(element)
{
}

QString TXMLConfigType::Id() const
{
    const QDomElement id = element.firstChildElement(QStringLiteral("id"));
    // Falls back to the upper-case tag only when no lower-case id child exists, so an empty id
    // element still wins.
    return id.isNull() ? ChildText(element, QStringLiteral("ID")) : id.text();
}

QString TXMLConfigType::Multimedia() const
{
    return ChildText(element, QStringLiteral("multimedia"));
}

int TXMLConfigType::Grupa() const
{
    return ChildInteger(element, QStringLiteral("grupa"));
}

int TXMLConfigType::Poziom() const
{
    return ChildInteger(element, QStringLiteral("poziom"));
}

int TXMLConfigType::Typ_cw() const
{
    return ChildInteger(element, QStringLiteral("typ_cw"));
}

QString TXMLConfigType::Param1() const
{
    return ChildText(element, QStringLiteral("param1"));
}

int TXMLConfigType::Param1AsInteger() const
{
    // Reads the same element as Param1, but requires an integer, while Param1 gives empty text for
    // an absent element.
    return ChildInteger(element, QStringLiteral("param1"));
}

QString TXMLConfigType::Param2Text() const
{
    return ChildText(element, QStringLiteral("param2"));
}

int TXMLConfigType::Param2() const
{
    return ChildInteger(element, QStringLiteral("param2"));
}

TXMLCwiczenieType::TXMLCwiczenieType(const QDomElement &root) : root(root)
{
}

bool TXMLCwiczenieType::IsExercise() const
{
    // A null root, as after a failed load, is not an exercise.
    return !root.isNull() && root.tagName() == u"cwiczenie";
}

TXMLConfigType TXMLCwiczenieType::Config() const
{
    // Without a config this is a view over a null element: its text getters then read empty and
    // its number getters throw.
    return TXMLConfigType(root.firstChildElement(QStringLiteral("config")));
}

QDomElement TXMLCwiczenieType::Body() const
{
    return root.firstChildElement(QStringLiteral("body"));
}

QString ExerciseTitle(const TXMLCwiczenieType &cwiczenie, int interfaceLanguage)
{
    // Reads the config's nazwa children, so a title missing in that language gives the empty text.
    return cwiczenie.Config().Nazwa(interfaceLanguage);
}

TXMLElement_paczkiType::TXMLElement_paczkiType(const QDomElement &element) : element(element)
{
}

int TXMLElement_paczkiType::Poziom() const
{
    return ChildInteger(element, QStringLiteral("poziom"));
}

int TXMLElement_paczkiType::Typ_cw() const
{
    return ChildInteger(element, QStringLiteral("typ_cw"));
}

QString TXMLElement_paczkiType::Plik() const
{
    return ChildText(element, QStringLiteral("plik"));
}

TXMLBodyType::TXMLBodyType(const QDomElement &body) : body(body)
{
}

QString TXMLBodyType::Znaczniki_nagrania() const
{
    return ChildText(body, QStringLiteral("znaczniki_nagrania"));
}

QList<TXMLElement_paczkiType> TXMLBodyType::Element_paczki() const
{
    QList<TXMLElement_paczkiType> items;
    // Each element_paczki child becomes one item, in document order; a body without them gives an
    // empty list.
    for (const QDomElement &e : ChildElements(body, QStringLiteral("element_paczki")))
        items.append(TXMLElement_paczkiType(e));
    return items;
}

bool LoadExerciseFile(const QString &path, TExerciseFile &file, QString *error)
{
    // Both members are reset first, so a failed read leaves an empty file rather than the previous
    // document.
    file.Document = QDomDocument();
    file.Cwiczenie = TXMLCwiczenieType();
    if (!Utils::ReadXmlFile(path, file.Document, error))
        return false;
    file.Cwiczenie = TXMLCwiczenieType(file.Document.documentElement());
    return true;
}

bool LoadExerciseHead(const QString &path, TExerciseFile &file, QString *error)
{
    file.Document = QDomDocument();
    file.Cwiczenie = TXMLCwiczenieType();
    // Under the root everything but the body is kept; the body only when the config read so
    // far names a package (or cannot be read yet, so that the full reading decides).
    const auto keep = [](const QDomElement &parent, QStringView name) {
        // Only a body directly under the root element is filtered. Any other element, or a body
        // nested deeper, is kept.
        if (name != u"body" || !parent.parentNode().isDocument())
            return true;
        const QDomElement config = parent.firstChildElement(QStringLiteral("config"));
        // The config has to come before the body in the file to decide anything. When it has not
        // been read yet, the body is kept.
        if (config.isNull())
            return true;
        try {
            // Typ_cw throws on a missing or non-integer typ_cw. In that case the body is kept,
            // leaving the verdict to a full reading.
            return TXMLConfigType(config).Typ_cw() == ExerciseKind::PackageFile;
        } catch (const TXMLReadError &) {
            return true;
        }
    };
    if (!Utils::ReadXmlOutline(path, file.Document, keep, error))
        return false;
    file.Cwiczenie = TXMLCwiczenieType(file.Document.documentElement());
    return true;
}

} // namespace Course
