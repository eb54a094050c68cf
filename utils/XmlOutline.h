#pragma once
// A document's outline: read and checked whole, as ParseXml reads it, but with only the
// elements a reader asks for built into the DOM. The catalogue reads every exercise file at
// start-up and needs only its head, not the body that can be most of the file.

#include <QDomElement>
#include <QString>
#include <QStringView>

#include <functional>

class QByteArray;
class QDomDocument;

namespace Utils {

// keep sees the kept parent and the child's name; the whole subtree of an element it
// refuses is left out of the document (and still checked).
using XmlKeepElement = std::function<bool(const QDomElement &parent, QStringView name)>;

// Accepts or refuses bytes as ParseXml does (encodings, nesting limit, well-formedness),
// with the same kind of message in error.
bool ParseXmlOutline(const QByteArray &bytes, QDomDocument &document, const XmlKeepElement &keep,
                     QString *error = nullptr);
bool ReadXmlOutline(const QString &path, QDomDocument &document, const XmlKeepElement &keep,
                    QString *error = nullptr);

} // namespace Utils
