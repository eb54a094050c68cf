/*
 * Reads XML files into a QDomDocument and writes them back in the encoding they were found in,
 * along with the file chores around them. DecodeXmlText works out a TextEncoding from the byte
 * order mark, the pattern of zero bytes and the declaration; ParseXmlBytes decodes and parses with
 * it. EncodeXmlText, reached through SerializeXml, turns text back into bytes of that encoding and
 * rewrites the declaration when it would name something else. EscapeXml and CanEncode use the same
 * TextEncoding to decide which characters must become character references. ReadsBack lets a
 * caller check serialised bytes before WriteAtomically replaces a file, and KeepDamagedFile and
 * RemoveInterruptedSaves deal with unreadable and half-written files.
 */
#include "learner/LearnerFiles.h"

#include "utils/AtomicFile.h"
#include "utils/Utils.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace Learner::Files {

bool WriteAtomically(const QString &path, const QByteArray &data, QString *error)
{
    // Success and the error text are whatever Utils::SaveFileAtomically reports.
    return Utils::SaveFileAtomically(path, data, error);
}

namespace {

// An encoding attribute of a declaration, with the blanks before it; its value is capture 2.
const QRegularExpression &encodingAttribute()
{
    // Capture 1 is the opening quote and \1 demands the same closing one, so the value holds
    // neither quote; for encoding='utf-8' capture 2 is "utf-8". Built once and shared by the
    // declaration readers and writers below.
    static const QRegularExpression pattern(QStringLiteral("\\s*encoding\\s*=\\s*([\"'])([^\"']*)\\1"));
    return pattern;
}

// The value of the declaration's encoding attribute; empty when there is none.
QByteArray declaredEncoding(const QByteArray &ascii)
{
    // Only a declaration at the very first byte counts, so callers must pass bytes after any byte
    // order mark.
    if (!ascii.startsWith("<?xml"))
        return {};
    // Callers pass at most 200 bytes, so a declaration longer than that has no "?>" here and reads
    // as having no encoding.
    const qsizetype end = ascii.indexOf("?>");
    if (end < 0)
        return {};
    // fromLatin1 maps each byte to one character, so non-ASCII bytes cannot upset the match. Only
    // the first attribute is taken, and blanks inside the quotes are trimmed: encoding=" UTF-8 "
    // gives "UTF-8".
    const QRegularExpressionMatch match = encodingAttribute().match(QString::fromLatin1(ascii.left(end)));
    return match.hasMatch() ? match.captured(2).trimmed().toLatin1() : QByteArray();
}

bool isUtf16Name(const QByteArray &lower)
{
    // Compares against lower-case names only, so callers lower the name first; "ucs-2" and
    // "unicode" also count as UTF-16.
    return lower == "utf-16" || lower == "utf-16le" || lower == "utf-16be" || lower == "ucs-2" ||
           lower == "unicode";
}

bool isUtf8Name(const QByteArray &lower)
{
    return lower == "utf-8" || lower == "utf8";
}

QByteArray declarationName(const TextEncoding &encoding)
{
    // Both UTF-16 byte orders are declared as plain "UTF-16", since utf16Bytes writes a mark that
    // gives the order; an 8-bit file keeps the name as it was read, case included.
    switch (encoding.Scheme) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return "UTF-16";
    case TextEncoding::EightBit:
        return encoding.Codec;
    }
    return "UTF-8";
}

// text with its declaration's encoding set to name (when it has a declaration).
QString withDeclaredEncoding(const QString &text, const QByteArray &name)
{
    // Text with no declaration at its start, or one without "?>", comes back unchanged.
    if (!text.startsWith(QLatin1String("<?xml")))
        return text;
    const qsizetype end = text.indexOf(QLatin1String("?>"));
    if (end < 0)
        return text;
    QString declaration = text.left(end);
    const QString replacement = QStringLiteral(" encoding=\"%1\"").arg(QString::fromLatin1(name));
    // One encoding attribute, where the first stood: any further ones go.
    const qsizetype first = declaration.indexOf(encodingAttribute());
    // Every match goes, each with its leading blanks, and the new attribute (which starts with a
    // space) goes where the first began: version="1.0" encoding="a" encoding="b" becomes
    // version="1.0" encoding="NAME".
    if (first >= 0) {
        declaration.remove(encodingAttribute());
        declaration.insert(first, replacement);
    } else {
        // No attribute yet: it goes just before "?>", so <?xml version="1.0"?> becomes <?xml
        // version="1.0" encoding="UTF-8" ?>.
        declaration += replacement + QLatin1Char(' ');
    }
    return declaration + text.mid(end);
}

QByteArray utf16Bytes(const QString &text, bool bigEndian)
{
    QByteArray out;
    // One 16-bit unit for the mark plus one per QChar; a surrogate pair is already two QChars and
    // goes out as two units unchanged.
    out.resize((text.size() + 1) * 2);
    char *p = out.data();
    const auto put = [&](char16_t unit) {
        *p++ = char(bigEndian ? unit >> 8 : unit & 0xFF);
        *p++ = char(bigEndian ? unit & 0xFF : unit >> 8);
    };
    // The mark is written in the chosen order whatever ByteOrderMark says.
    put(0xFEFF);
    for (const QChar c : text)
        put(c.unicode());
    return out;
}

} // namespace

bool DecodeXmlText(const QByteArray &bytes, QString &text, TextEncoding &encoding, QString *error)
{
    // Reset first, so no field from the caller's earlier value survives.
    encoding = TextEncoding();
    qsizetype skip = 0;
    // An explicit mark sets the scheme, and skip keeps it out of both the declaration read and the
    // decoding.
    if (bytes.startsWith("\xFF\xFE")) {
        encoding.Scheme = TextEncoding::Utf16LE;
        encoding.ByteOrderMark = true;
        skip = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding.Scheme = TextEncoding::Utf16BE;
        encoding.ByteOrderMark = true;
        skip = 2;
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding.ByteOrderMark = true;
        skip = 3;
    } else if (bytes.size() >= 2 && bytes.at(0) != 0 && bytes.at(1) == 0) {
        encoding.Scheme = TextEncoding::Utf16LE;
    } else if (bytes.size() >= 2 && bytes.at(0) == 0 && bytes.at(1) != 0) {
        encoding.Scheme = TextEncoding::Utf16BE;
    }

    // The declaration, read in the scheme the bytes are in.
    QByteArray declared;
    if (encoding.Scheme == TextEncoding::Utf8) {
        declared = declaredEncoding(bytes.mid(skip, 200));
    } else {
        QByteArray ascii;
        const bool big = encoding.Scheme == TextEncoding::Utf16BE;
        // Each pair is joined into one unit and anything outside ASCII becomes '?', so the
        // ASCII-only declaration still matches; the loop stops after 200 characters or when fewer
        // than two bytes remain.
        for (qsizetype i = skip; i + 1 < bytes.size() && ascii.size() < 200; i += 2) {
            const char16_t unit = big ? char16_t(uchar(bytes[i]) << 8 | uchar(bytes[i + 1]))
                                      : char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8);
            ascii += unit < 0x80 ? char(unit) : '?';
        }
        declared = declaredEncoding(ascii);
    }
    const QByteArray lower = declared.toLower();

    if (encoding.Scheme == TextEncoding::Utf8) {
        // Only single-byte text without a mark whose declaration names neither UTF-8 nor UTF-16
        // becomes EightBit: encoding="windows-1250" gives Codec "windows-1250" as written. A name
        // QStringDecoder does not know fails the read.
        if (!declared.isEmpty() && !isUtf8Name(lower) && !isUtf16Name(lower) && !encoding.ByteOrderMark) {
            QStringDecoder probe(declared.constData());
            if (!probe.isValid()) {
                if (error)
                    *error = QStringLiteral("nieobsługiwane kodowanie znaków %1")
                                 .arg(QString::fromLatin1(declared));
                return false;
            }
            encoding.Scheme = TextEncoding::EightBit;
            encoding.Codec = declared;
        }
        // Single-byte text declared UTF-16 (as earlier saves wrote it) is read as UTF-8.
        encoding.DeclarationMatches =
            declared.isEmpty() || encoding.Scheme == TextEncoding::EightBit || isUtf8Name(lower);
    } else {
        // UTF-16 bytes match when there is no declaration or a UTF-16 name; a UTF-8 name here
        // clears the flag, so the next save rewrites it.
        encoding.DeclarationMatches = declared.isEmpty() || isUtf16Name(lower);
    }

    QStringDecoder decoder =
        encoding.Scheme == TextEncoding::EightBit
            ? QStringDecoder(encoding.Codec.constData())
            : QStringDecoder(encoding.Scheme == TextEncoding::Utf16LE   ? QStringConverter::Utf16LE
                             : encoding.Scheme == TextEncoding::Utf16BE ? QStringConverter::Utf16BE
                                                                        : QStringConverter::Utf8,
                             QStringConverter::Flag::Stateless);
    // text is set even when decoding then fails.
    text = decoder.decode(QByteArrayView(bytes).sliced(skip));
    // Bytes invalid in the scheme fail, and the message names it: a single-byte file with no
    // declaration holding a lone 0xB1 fails as UTF-8.
    if (decoder.hasError()) {
        if (error)
            *error = QStringLiteral("znaki niezgodne z kodowaniem %1")
                         .arg(QString::fromLatin1(declarationName(encoding)));
        return false;
    }
    return true;
}

namespace {

// Whether the declaration of text (as it is about to be written) names the encoding its bytes
// will be in. A document's own serialiser may rewrite the declaration: of two encoding
// attributes it keeps the last, where the reading went by the first.
bool declarationFits(const QString &text, const TextEncoding &encoding)
{
    const qsizetype end = text.startsWith(QLatin1String("<?xml")) ? text.indexOf(QLatin1String("?>")) : -1;
    // More than one encoding attribute never fits, so withDeclaredEncoding leaves exactly one.
    if (end >= 0 && text.left(end).count(encodingAttribute()) > 1)
        return false;
    // The first attribute within the first 200 characters; toLatin1 turns other characters into
    // '?'.
    const QByteArray lower = declaredEncoding(text.left(200).toLatin1()).toLower();
    switch (encoding.Scheme) {
    case TextEncoding::Utf8:
        return lower.isEmpty() || isUtf8Name(lower);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return lower.isEmpty() || isUtf16Name(lower);
    case TextEncoding::EightBit:
        // Compared without case, so "Windows-1250" fits Codec "windows-1250"; an absent attribute
        // does not fit, so one is added.
        return lower == encoding.Codec.toLower();
    }
    return false;
}

} // namespace

QByteArray EncodeXmlText(const QString &text, const TextEncoding &encoding)
{
    // The text is kept only when the read found a fitting declaration and it still fits; otherwise
    // it is rewritten to name the scheme.
    const QString declared = encoding.DeclarationMatches && declarationFits(text, encoding)
                                 ? text
                                 : withDeclaredEncoding(text, declarationName(encoding));
    switch (encoding.Scheme) {
    case TextEncoding::Utf16LE:
        return utf16Bytes(declared, false);
    case TextEncoding::Utf16BE:
        return utf16Bytes(declared, true);
    case TextEncoding::EightBit: {
        QStringEncoder encoder(encoding.Codec.constData());
        const QByteArray bytes = encoder.encode(declared);
        QStringDecoder decoder(encoding.Codec.constData());
        // Encoding and decoding back must give the same text; any character the code page lacks
        // sends the whole text out as UTF-8 with a UTF-8 declaration and no mark.
        if (!encoder.hasError() && QString(decoder.decode(bytes)) == declared)
            return bytes;
        return withDeclaredEncoding(declared, "UTF-8").toUtf8();
    }
    case TextEncoding::Utf8:
        break;
    }
    // A UTF-8 mark is written only when the read found one.
    return encoding.ByteOrderMark ? QByteArray("\xEF\xBB\xBF") + declared.toUtf8() : declared.toUtf8();
}

bool CanEncode(QChar c, const TextEncoding &encoding)
{
    // Every scheme but EightBit, and ASCII in any scheme, is always writable as itself.
    if (encoding.Scheme != TextEncoding::EightBit || c.unicode() < 0x80)
        return true;
    QStringEncoder encoder(encoding.Codec.constData());
    const QByteArray bytes = encoder.encode(QString(c));
    QStringDecoder decoder(encoding.Codec.constData());
    // A character counts as writable only if it survives a round trip through the code page.
    return !encoder.hasError() && QString(decoder.decode(bytes)) == QString(c);
}

QString EscapeXml(const QString &text, bool attribute, const TextEncoding &encoding)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Markup characters are always escaped and the double quote only in attributes; the
        // apostrophe stays, since values are double-quoted.
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            continue;
        case u'<':
            out += QLatin1String("&lt;");
            continue;
        case u'>':
            out += QLatin1String("&gt;");
            continue;
        case u'"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            continue;
        default:
            break;
        }
        char32_t code = c.unicode();
        // A supplementary character in an 8-bit file becomes one reference to its code point,
        // U+1F600 giving "&#128512;"; other schemes copy the pair. A lone surrogate falls through
        // to the single-character path.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (encoding.Scheme == TextEncoding::EightBit) {
                out += QStringLiteral("&#%1;").arg(uint(code));
            } else {
                out += c;
                out += text.at(i + 1);
            }
            ++i;
            continue;
        }
        // Tab, LF and CR stay literal in content but become references in attributes, where a
        // parser would turn literal ones into spaces.
        const bool control = code < 0x20 && (attribute || (code != 0x09 && code != 0x0A && code != 0x0D));
        // A character the code page lacks becomes a decimal reference, e.g. U+0105 as "&#261;".
        if (control || !CanEncode(c, encoding))
            out += QStringLiteral("&#%1;").arg(uint(code));
        else
            out += c;
    }
    return out;
}

XmlState ReadXml(const QString &path, const QString &rootName, QDomDocument &doc, QString *error,
                 TextEncoding *encoding)
{
    QFile file(path);
    // Missing only when no file exists; one that exists but will not open counts as Damaged.
    if (!file.exists())
        return XmlState::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("nie można go otworzyć");
        return XmlState::Damaged;
    }
    return ParseXmlBytes(file.readAll(), rootName, doc, error, encoding);
}

XmlState ParseXmlBytes(const QByteArray &bytes, const QString &rootName, QDomDocument &doc, QString *error,
                       TextEncoding *encoding)
{
    QString text;
    TextEncoding found;
    if (!DecodeXmlText(bytes, text, found, error))
        return XmlState::Damaged;
    // The caller's encoding is set only after decoding succeeds, but it is set even when the parse
    // or the root check then fails.
    if (encoding)
        *encoding = found;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(text, &message, &line, &column)) {
        if (error)
            *error = Utils::XmlErrorText(message, line, column);
        return XmlState::Damaged;
    }
    // The root's tag name must equal rootName exactly, case included.
    if (doc.documentElement().tagName() != rootName) {
        if (error)
            *error = QStringLiteral("główny element <%1> zamiast <%2>")
                         .arg(doc.documentElement().tagName(), rootName);
        return XmlState::Damaged;
    }
    return XmlState::Read;
}

QString KeepDamagedFile(const QString &path, const QDate &today)
{
    const QString base = path + QStringLiteral(".damaged-") + today.toString(u"yyyy-MM-dd");
    QString target = base;
    // The plain dated name is tried first, then "-2", "-3" and so on until a name is free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    // Empty when the rename fails; QFile::rename does not replace an existing target.
    return QFile::rename(path, target) ? target : QString();
}

QByteArray Utf16Lines(const QStringList &lines)
{
    QByteArray out("\xFF\xFE", 2);
    for (const QString &line : lines) {
        for (const QChar c : QString(line + QStringLiteral("\r\n"))) {
            // Low byte then high byte of each unit, after the little-endian mark; every line, the
            // last included, ends in CR LF.
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
    }
    return out;
}

QByteArray SerializeXml(const QDomDocument &doc, const TextEncoding &encoding)
{
    // toString(1) indents each level by one space.
    return EncodeXmlText(doc.toString(1), encoding);
}

bool ReadsBack(const QByteArray &bytes, const QString &rootName)
{
    QDomDocument doc;
    // Runs the whole decode and parse path, so it catches bytes that do not decode as well as XML
    // that does not parse or has the wrong root.
    return ParseXmlBytes(bytes, rootName, doc, nullptr, nullptr) == XmlState::Read;
}

int RemoveInterruptedSaves(const QString &usersFolder)
{
    static const QRegularExpression learnerFile(
        QStringLiteral("^(usr\\.txt|[0-9]+_(stat|config|extras)\\.xml)$"));
    int removed = 0;
    // Hidden files are listed too.
    const QFileInfoList files = QDir(usersFolder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        QString finalName;
        // Counted only when the name is one an interrupted save leaves, its final name is usr.txt
        // or "<digits>_stat.xml", "_config.xml" or "_extras.xml", and the removal succeeds;
        // leftovers of any other file stay.
        if (Utils::IsInterruptedSaveName(file.fileName(), &finalName) &&
            learnerFile.match(finalName).hasMatch() && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

QString PolishCount(int n, const QString &one, const QString &few, const QString &many)
{
    const int tens = n % 100;
    const int units = n % 10;
    // Only n == 1 takes one; units 2 to 4 take few unless tens is 12 to 14. Traced: 3 and 22 give
    // few; 12, 5, 0 and 21 give many; -3 gives many, since % keeps the sign.
    const QString &form = n == 1 ? one : (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) ? few : many;
    return QString::number(n) + QLatin1Char(' ') + form;
}

} // namespace Learner::Files
