/*
 * Provides the shared non-GUI helpers: a program folder and a media root kept in function-local
 * statics, and path resolution that falls back to a case-insensitive match for each piece of a
 * relative path. It also covers lookup in "key=value" lines, windows-1250 conversion and HTML
 * escaping, and learner files written as UTF-16LE with a byte order mark and CR LF line ends. XML
 * is decoded by its byte order mark or declaration, refused when nested deeper than MaxXmlDepth,
 * and parsed into a QDomDocument either whole or as an outline of chosen elements. Parser errors
 * are reported in Polish with line and column, and the file ends with small rounding and
 * percentage helpers.
 */
#include "utils/Utils.h"

#include "utils/AtomicFile.h"
#include "utils/XmlDepth.h"
#include "utils/XmlOutline.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Utils {

namespace {

// A function-local static is built on first call, so it is ready whatever order the program's
// statics start in; it stays empty until SetProgramFolder runs.
QString &programFolderSlot()
{
    static QString folder;
    return folder;
}

QString &mediaRootSlot()
{
    static QString folder;
    return folder;
}

// Turns native separators into '/' and drops trailing slashes but keeps a lone "/" (size > 1), so
// the root stays the root. For example, "/data//" becomes "/data".
QString withoutTrailingSeparator(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// The code page name passed to every windows-1250 encoder and decoder in this file.
const char *const cp1250Name = "windows-1250";

// The one piece of name in folder: the exact name when it exists, else the first entry
// that matches ignoring case (sorted, so the choice is the same every time).
QString resolvePiece(const QString &folder, const QString &piece)
{
    // Adds a slash only when folder lacks one, which happens for the root "/" that
    // withoutTrailingSeparator keeps.
    const QString exact = folder.endsWith(u'/') ? QString(folder + piece) : QString(folder + u'/' + piece);
    if (QFileInfo::exists(exact))
        return exact;
    QDir dir(folder);
    // A missing folder has nothing to scan, so the caller gets the name as given and its exists
    // check then fails.
    if (!dir.exists())
        return exact;
    QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : std::as_const(entries)) {
        if (entry.compare(piece, Qt::CaseInsensitive) == 0)
            return exact.left(exact.size() - piece.size()) + entry;
    }
    return exact;
}

} // namespace

QString ProgramFolder()
{
    return programFolderSlot();
}

QString MediaRoot()
{
    return mediaRootSlot();
}

void SetProgramFolder(const QString &folder)
{
    programFolderSlot() = withoutTrailingSeparator(folder);
}

void SetMediaRoot(const QString &folder)
{
    mediaRootSlot() = withoutTrailingSeparator(folder);
}

// Splits relative on both '/' and '\' and skips empty pieces, so "a//b" reads as "a/b", and a
// leading slash still lands under root. For example, root "/m/" and "Pics\Cat.bmp" with
// "/m/pics/cat.bmp" on disk go "/m" → "/m/pics" (no exact "Pics", "pics" matches) →
// "/m/pics/cat.bmp".
QString ResolvePath(const QString &root, const QString &relative)
{
    QString path = withoutTrailingSeparator(root);
    QString rest = relative;
    rest.replace(u'\\', u'/');
    const QStringList pieces = rest.split(u'/', Qt::SkipEmptyParts);
    bool found = true;
    for (const QString &piece : pieces) {
        if (piece == u"."_s)
            continue;
        // Once a piece is missing the rest cannot exist either; keep the names as given.
        if (found) {
            path = resolvePiece(path, piece);
            // After the first missing piece no more folders are scanned; the later pieces are
            // appended unchanged.
            found = QFileInfo::exists(path);
        } else {
            path += u'/' + piece;
        }
    }
    return path;
}

QString ProgramPath(const QString &relative)
{
    return ResolvePath(ProgramFolder(), relative);
}

QString MediaPath(const QString &relative)
{
    return ResolvePath(MediaRoot(), relative);
}

// Returned by reference so callers fill and change the list in place; the one-argument
// GetInterfaceText reads it.
QStringList &InterfaceTexts()
{
    static QStringList texts;
    return texts;
}

QString GetInterfaceText(int number)
{
    return GetInterfaceText(InterfaceTexts(), number);
}

// Each entry is "number=text". The first entry whose part before the first '=' equals the decimal
// number wins, and everything after that '=' is returned, even if it holds further '='. "12=Save"
// gives "Save" for 12, and "012=…" does not match 12. No match gives an empty string.
QString GetInterfaceText(const QStringList &texts, int number)
{
    const QString wanted = QString::number(number);
    for (const QString &entry : texts) {
        if (GetField(1, entry, u'=') == wanted)
            return entry.mid(entry.indexOf(u'=') + 1);
    }
    return {};
}

QString ProductCaption()
{
    return QStringLiteral("Lernivo 6.0 Audivox");
}

QString ApplicationTitle()
{
    return QStringLiteral("Audivox");
}

// Fields are numbered from 1, so n ≤ 0 never matches. "a=b=c" with n = 2 gives "b" and with n = 3
// gives "c". A trailing delimiter adds no empty field: "a=b=" has two fields. A missing field and
// an empty one both return an empty string.
QString GetField(int n, const QString &text, QChar delimiter)
{
    if (text.isEmpty())
        return {};
    int fieldNumber = 0;
    qsizetype start = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i <= length; ++i) {
        // The text is read as if it ended with the delimiter.
        if (i == length || text.at(i) == delimiter) {
            ++fieldNumber;
            if (fieldNumber == n)
                return text.mid(start, i - start);
            start = i + 1;
            // Without this break the pass at i == length would count one more, empty, field after
            // a closing delimiter.
            if (i == length - 1 && text.at(i) == delimiter)
                break; // the closing delimiter was already there
        }
    }
    return {};
}

QByteArray ToCp1250(const QString &text)
{
    QStringEncoder encoder(cp1250Name);
    return encoder.encode(text);
}

QString FromCp1250(const QByteArray &bytes)
{
    QStringDecoder decoder(cp1250Name);
    return decoder.decode(bytes);
}

// Each Polish letter in the table becomes a numeric character reference, ASCII is copied byte for
// byte, and any other character becomes its single windows-1250 byte, or '?' when it has none.
QByteArray ToHtmlText(const QString &text)
{
    static const struct
    {
        char16_t letter;
        const char *replacement;
    } table[] = {
        {u'ę', "&#281;"}, {u'ł', "&#322;"}, {u'ś', "&#347;"}, {u'ą', "&#261;"},
        {u'ż', "&#380;"}, {u'ź', "&#378;"}, {u'ć', "&#263;"}, {u'ń', "&#324;"},
        {u'Ę', "&#280;"}, {u'Ł', "&#321;"}, {u'Ś', "&#346;"}, {u'Ą', "&#260;"},
        {u'Ż', "&#379;"}, {u'Ź', "&#377;"}, {u'Ć', "&#262;"}, {u'Ń', "&#323;"},
    };
    QByteArray result;
    result.reserve(text.size());
    // Stateless, so each character's encode call stands alone and one failure cannot affect the
    // next.
    QStringEncoder encoder(cp1250Name, QStringEncoder::Flag::Stateless);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        bool replaced = false;
        for (const auto &row : table) {
            if (c.unicode() == row.letter) {
                result += row.replacement;
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        if (c.unicode() < 0x80) {
            result += char(c.unicode());
            continue;
        }
        // A surrogate pair is one character the code page cannot hold.
        QString piece(c);
        // A high surrogate takes its low partner with it, so a character outside the BMP becomes
        // one '?' rather than two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            piece += text.at(++i);
        const QByteArray encoded = encoder.encode(piece);
        // The round trip rejects a byte that decodes to something other than the input, so a
        // substitute the encoder may emit is not taken as the character.
        if (encoder.hasError() || encoded.size() != 1 || FromCp1250(encoded) != piece) {
            // Clears the error state so hasError on the next character reports only that
            // character.
            encoder.resetState();
            result += '?';
        } else {
            result += encoded;
        }
    }
    return result;
}

// Trims characters below code 33 (space and control characters) from both ends, then drops every
// listed punctuation mark anywhere; inner spaces stay. "  Hello, (world)! " gives "Hello world".
// Trimming runs first, so "x ." gives "x " with its space kept.
QString StripPunctuation(const QString &text)
{
    static const QString punctuation = QStringLiteral("!()+{}:\"<>?[];,._");
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() < 33)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() < 33)
        --end;
    QString result;
    result.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        if (!punctuation.contains(text.at(i)))
            result += text.at(i);
    }
    return result;
}

namespace {

// Builds a whole file in memory: the FF FE mark, then each line as UTF-16LE code units followed by
// CR LF as 16-bit units, the last line included. WriteUnicodeLine uses the same layout, so
// ReadUnicodeLine reads either back.
QByteArray unicodeFile(const QStringList &lines)
{
    QByteArray data("\xFF\xFE", 2);
    for (const QString &line : lines) {
        for (QChar c : line) {
            data += char(c.unicode() & 0xFF);
            data += char(c.unicode() >> 8);
        }
        data += QByteArray("\x0D\x00\x0A\x00", 4);
    }
    return data;
}

// Turns a failed write into an exception that carries the reason text, which is how the Create…
// functions below report failure.
void writeOrThrow(const QString &path, const QByteArray &data)
{
    QString error;
    if (!WriteFileAtomically(path, data, &error))
        throw std::runtime_error(error.toStdString());
}

QString joined(const QString &folder, const QString &name)
{
    return withoutTrailingSeparator(folder) + u'/' + name;
}

} // namespace

// Makes "<id>_Media_arch" and "<id>_Media_temp" inside folder; id 7 gives "7_Media_arch". A folder
// that already exists counts as failure. mkdir makes one level only, so folder must exist. If the
// second folder fails, the first one stays.
void CreateLearnerFolders(const QString &folder, int id)
{
    for (const char *suffix : {"Media_arch", "Media_temp"}) {
        const QString path = joined(folder, QString::number(id) + u'_' + QLatin1String(suffix));
        QDir dir;
        if (QFileInfo::exists(path) || !dir.mkdir(path))
            throw std::runtime_error(QStringLiteral("Nie można utworzyć folderu %1")
                                         .arg(QDir::toNativeSeparators(path))
                                         .toStdString());
    }
}

// Writes "<id>_stat.xml" holding only an empty root element, in the UTF-16LE layout of
// unicodeFile.
void CreateEmptyStatistics(const QString &folder, int id)
{
    writeOrThrow(joined(folder, QString::number(id) + u"_stat.xml"_s),
                 unicodeFile({QStringLiteral("<?xml version=\"1.0\"?><cwiczenia></cwiczenia>")}));
}

void CreateDefaultSettings(const QString &folder, int id)
{
    // InterfaceLanguage, TranslationLanguage, ArchiveRecordings, ScheduleRepetitions,
    // RepetitionThreshold, Reserved6, the three notices, UsePunctuation, MatchCase.
    static const int defaults[11] = {0, 0, 0, 1, 61, 3, 1, 1, 1, 0, 1};
    QStringList lines{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<config>")};
    // The value ids run from 1 to 11, so i = 4 writes <value id="5">61</value>.
    for (int i = 0; i < 11; ++i)
        lines << QStringLiteral("<value id=\"%1\">%2</value>").arg(i + 1).arg(defaults[i]);
    lines << QStringLiteral("</config>");
    writeOrThrow(joined(folder, QString::number(id) + u"_config.xml"_s), unicodeFile(lines));
}

// A device already open is not truncated: the mark is written at its current position. A closed
// one is opened write-only and emptied. Returns true only when both bytes were written.
bool RewriteUnicodeFile(QIODevice &file)
{
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write("\xFF\xFE", 2) == 2;
}

// Writes one line plus CR LF and no byte order mark, so RewriteUnicodeFile must start the file
// first. Returns false on a short write.
bool WriteUnicodeLine(QIODevice &file, const QString &text)
{
    QByteArray data;
    data.reserve(text.size() * 2 + 4);
    for (QChar c : text) {
        data += char(c.unicode() & 0xFF);
        data += char(c.unicode() >> 8);
    }
    data += QByteArray("\x0D\x00\x0A\x00", 4);
    return file.write(data) == data.size();
}

// Reads little-endian 16-bit units up to CR and consumes the next unit as the LF without checking
// it. FEFF units are dropped wherever they occur, which removes the mark at the file's start. At
// end of file it returns what it has read, so end of file and an empty line both give an empty
// string, and a final odd byte is lost.
QString ReadUnicodeLine(QIODevice &file)
{
    QString line;
    char pair[2];
    while (file.read(pair, 2) == 2) {
        const char16_t unit = char16_t(uchar(pair[0]) | (uchar(pair[1]) << 8));
        if (unit == 0x000D) {
            file.read(pair, 2); // the 000A that follows
            break;
        }
        if (unit != 0xFEFF)
            line += QChar(unit);
    }
    return line;
}

namespace {

// The encoding a document declares: the byte order mark first, then the declaration.
// Empty means UTF-8.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    // Only a declaration at the very first byte is looked at. Given <?xml version="1.0"
    // encoding='windows-1250'?>, it skips blanks and '=' after "encoding", takes the quote kind,
    // and returns windows-1250 trimmed.
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray declaration = bytes.left(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    while (i < declaration.size() && (declaration.at(i) == ' ' || declaration.at(i) == '='))
        ++i;
    if (i >= declaration.size() || (declaration.at(i) != '"' && declaration.at(i) != '\''))
        return {};
    const char quote = declaration.at(i);
    const qsizetype close = declaration.indexOf(quote, i + 1);
    if (close < 0)
        return {};
    return declaration.mid(i + 1, close - i - 1).trimmed();
}

} // namespace

namespace {

// The document's text, decoded as its byte order mark or declaration says.
bool DecodeXml(const QByteArray &bytes, QString &text, QString *error)
{
    // Skip drops the byte order mark so it does not become part of the text.
    auto decodeWith = [&](QStringConverter::Encoding encoding, qsizetype skip) {
        QStringDecoder decoder(encoding);
        text = decoder.decode(bytes.mid(skip));
    };
    if (bytes.startsWith("\xFF\xFE"))
        decodeWith(QStringConverter::Utf16LE, 2);
    else if (bytes.startsWith("\xFE\xFF"))
        decodeWith(QStringConverter::Utf16BE, 2);
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        decodeWith(QStringConverter::Utf8, 3);
    else if (bytes.startsWith(QByteArray("<\0?\0", 4)))
        decodeWith(QStringConverter::Utf16LE, 0);
    else if (bytes.startsWith(QByteArray("\0<\0?", 4)))
        decodeWith(QStringConverter::Utf16BE, 0);
    else {
        const QByteArray encoding = declaredEncoding(bytes);
        const QByteArray lower = encoding.toLower();
        // With no declared encoding, or a UTF-8 one, the bytes are read as UTF-8.
        if (encoding.isEmpty() || lower == "utf-8" || lower == "utf8") {
            decodeWith(QStringConverter::Utf8, 0);
        } else {
            // Any other name is handed to QStringDecoder; a name it does not know fails with that
            // name in the message. The whole byte string is decoded, declaration included.
            QStringDecoder decoder(encoding.constData());
            if (!decoder.isValid()) {
                if (error)
                    *error = QStringLiteral("nieobsługiwane kodowanie %1").arg(QString::fromLatin1(encoding));
                return false;
            }
            text = decoder.decode(bytes);
        }
    }
    return true;
}

// The file's bytes; false with the system's reason when it cannot be read whole.
bool ReadWholeFile(const QString &path, QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Covers both failures: a file that cannot be opened, and a read error after opening; either
    // way errorString gives the reason.
    if (file.isOpen() && file.error() == QFileDevice::NoError)
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

QString DepthMessage()
{
    return QStringLiteral("zbyt głębokie zagnieżdżenie elementów (ponad %1 poziomów)").arg(MaxXmlDepth);
}

} // namespace

// Decodes, then runs the cheap depth scan so an over-deep document is refused before any DOM is
// built, then parses. Each failure writes its reason to error only when error is not null.
bool ParseXml(const QByteArray &bytes, QDomDocument &document, QString *error)
{
    QString text;
    if (!DecodeXml(bytes, text, error))
        return false;
    if (!XmlDepthWithin(text, MaxXmlDepth)) {
        if (error)
            *error = DepthMessage();
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(text, &message, &line, &column)) {
        if (error)
            *error = XmlErrorText(message, line, column);
        return false;
    }
    return true;
}

// Parses like ParseXml, but builds only the elements keep accepts. keep gets the parent element
// and the child's qualified name. The root is always built, since current is still null then, and
// an empty keep builds everything. A refused element drops its whole subtree, text included.
bool ParseXmlOutline(const QByteArray &bytes, QDomDocument &document, const XmlKeepElement &keep,
                     QString *error)
{
    // Cleared first, so a document passed in never mixes with the new one, and every failure
    // returns it empty.
    document = QDomDocument();
    QString text;
    if (!DecodeXml(bytes, text, error))
        return false;
    // The whole text is read, so a document is accepted or refused exactly as ParseXml would;
    // only the elements kept become nodes, as QDomDocument would make them.
    QXmlStreamReader reader(text);
    // As QDomDocument::setContent without namespace processing: "a:b" is just a name.
    reader.setNamespaceProcessing(false);
    QDomElement current; // null at the document's own level
    int depth = 0;
    int skippedFrom = 0; // depth of the skipped element being read through; 0 while building
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Depth counts inside skipped subtrees as well, so the limit covers the whole
            // document, as in ParseXml.
            if (++depth > MaxXmlDepth) {
                if (error)
                    *error = DepthMessage();
                document = QDomDocument();
                return false;
            }
            // Inside a skipped subtree nothing is built; only depth is tracked.
            if (skippedFrom)
                break;
            if (!current.isNull() && keep && !keep(current, reader.qualifiedName())) {
                // Records the depth at which the skip began, so its own end tag can tell where
                // building resumes.
                skippedFrom = depth;
                break;
            }
            QDomElement element = document.createElement(reader.qualifiedName().toString());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            if (current.isNull())
                document.appendChild(element);
            else
                current.appendChild(element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            // For root a, a skipped child b (skippedFrom = 2) and b's child c: c's end at depth 3
            // leaves the skip on, and b's end at depth 2 clears it. current never moved off a, so
            // building continues under a.
            if (!skippedFrom)
                current = current.parentNode().toElement();
            else if (skippedFrom == depth)
                skippedFrom = 0;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // QDomDocument drops text that is only blanks in Unicode's sense (a no-break
            // space among them), not only XML's; CDATA it keeps.
            if (skippedFrom || current.isNull() || (!reader.isCDATA() && reader.text().trimmed().isEmpty()))
                break;
            current.appendChild(reader.isCDATA()
                                    ? QDomNode(document.createCDATASection(reader.text().toString()))
                                    : QDomNode(document.createTextNode(reader.text().toString())));
            break;
        default:
            break;
        }
    }
    // The reader also reports malformed input found after the kept elements, so a document fails
    // here as a whole, not partly built.
    if (reader.hasError()) {
        if (error)
            *error = XmlErrorText(reader.errorString(), int(reader.lineNumber()), int(reader.columnNumber()));
        document = QDomDocument();
        return false;
    }
    return true;
}

bool ReadXmlOutline(const QString &path, QDomDocument &document, const XmlKeepElement &keep, QString *error)
{
    QByteArray bytes;
    return ReadWholeFile(path, bytes, error) && ParseXmlOutline(bytes, document, keep, error);
}

// Makes a rough pass, not a real parse: comments, CDATA, processing instructions and declarations
// are skipped, each end tag subtracts one, and each start tag adds one unless it ends in "/". With
// limit 2, "<a><b><c/></b></a>" passes (c adds nothing), while "<a><b><c>" fails at c, depth 3.
bool XmlDepthWithin(QStringView text, int limit)
{
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    const auto skipPast = [&](const char16_t *terminator, qsizetype length) {
        const QStringView rest(p, end - p);
        const qsizetype at = rest.indexOf(QStringView(terminator, length));
        p = at < 0 ? end : p + at + length;
    };
    int depth = 0;
    while (p < end) {
        if (*p != u'<') {
            ++p;
            continue;
        }
        const QStringView rest(p, end - p);
        if (rest.startsWith(u"<!--")) {
            p += 4;
            skipPast(u"-->", 3);
        } else if (rest.startsWith(u"<![CDATA[")) {
            p += 9;
            skipPast(u"]]>", 3);
        } else if (rest.startsWith(u"<?") || rest.startsWith(u"<!")) {
            p += 2;
            skipPast(u">", 1);
        } else if (rest.startsWith(u"</")) {
            p += 2;
            skipPast(u">", 1);
            --depth;
        } else {
            // A start tag: up to its ">" outside quoted values; "/>" opens nothing.
            ++p;
            QChar quote;
            QChar last;
            // A quote opens a value that only the same quote closes, so a '>' inside an attribute
            // value does not end the tag.
            while (p < end && (!quote.isNull() || *p != u'>')) {
                if (quote.isNull() && (*p == u'"' || *p == u'\''))
                    quote = *p;
                else if (*p == quote)
                    quote = QChar();
                // last keeps the final non-blank character, so "<br />" still counts as
                // self-closing.
                if (!p->isSpace())
                    last = *p;
                ++p;
            }
            // Steps past the closing '>' when there is one; an unclosed tag runs to the end of the
            // text.
            if (p < end)
                ++p;
            if (last != u'/' && ++depth > limit)
                return false;
        }
    }
    return true;
}

QString XmlErrorText(const QString &parserMessage, int line, int column)
{
    // Qt's XML parser speaks English; the messages a course file or a learner's file can meet.
    static const QList<std::pair<QRegularExpression, QString>> table = [] {
        const QList<std::pair<const char16_t *, const char16_t *>> rows = {
            {u"^Premature end of document\\.?$", u"nieoczekiwany koniec dokumentu"},
            {u"^Unexpected end of (file|document)\\.?$", u"nieoczekiwany koniec dokumentu"},
            {u"^Extra content at end of document\\.?$", u"nadmiarowa treść za końcem dokumentu"},
            {u"^Opening and ending tag mismatch\\.?$", u"znacznik zamykający nie pasuje do otwierającego"},
            {u"^Invalid XML character\\.?$", u"niedozwolony znak"},
            {u"^Invalid entity value\\.?$", u"niedozwolona wartość encji"},
            {u"^Invalid character reference\\.?$", u"niedozwolone odwołanie do znaku"},
            {u"^Encountered incorrectly encoded content\\.?$", u"treść zapisana w złym kodowaniu"},
            {u"^Invalid document\\.?$", u"niepoprawny dokument"},
            {u"^Start tag expected\\.?$", u"oczekiwano znacznika otwierającego"},
            {u"^Expected character data\\.?$", u"oczekiwano tekstu"},
            {u"^XML declaration not at start of document\\.?$",
             u"deklaracja XML nie stoi na początku dokumentu"},
            {u"^Invalid XML version string\\.?$", u"niepoprawny numer wersji XML"},
            {u"^Unsupported XML version\\.?$", u"nieobsługiwana wersja XML"},
            {u"^Invalid attribute in XML declaration\\.?$", u"niedozwolony atrybut w deklaracji XML"},
            {u"^Attribute '(.*)' redefined\\.?$", u"atrybut „\\1” powtórzony"},
            {u"^Entity '(.*)' not declared\\.?$", u"niezadeklarowana encja „\\1”"},
            {u"^Reference to undeclared entity '(.*)'\\.?$", u"odwołanie do niezadeklarowanej encji „\\1”"},
            {u"^Namespace prefix '(.*)' not declared\\.?$",
             u"niezadeklarowany prefiks przestrzeni nazw „\\1”"},
            {u"^Encoding (.*) is unsupported\\.?$", u"nieobsługiwane kodowanie \\1"},
            {u"^(.*) is an invalid encoding name\\.?$", u"niepoprawna nazwa kodowania \\1"},
            {u"^Unexpected '(.*)'\\.?$", u"nieoczekiwany znak „\\1”"},
            {u"^Expected (.*), but got '(.*)'\\.?$", u"oczekiwano \\1, a napotkano „\\2”"},
            {u"^Sequence '\\]\\]>' not allowed in content\\.?$", u"ciąg „]]>” jest niedozwolony w treści"},
        };
        QList<std::pair<QRegularExpression, QString>> compiled;
        for (const auto &[pattern, polish] : rows)
            compiled.append({QRegularExpression(QString::fromUtf16(pattern)), QString::fromUtf16(polish)});
        return compiled;
    }();
    const QString place = QStringLiteral("wiersz %1, kolumna %2").arg(line).arg(column);
    const QString message = parserMessage.trimmed();
    for (const auto &[pattern, polish] : table) {
        const QRegularExpressionMatch match = pattern.match(message);
        if (!match.hasMatch())
            continue;
        QString text = polish;
        // Replaces from the highest capture number down, so \1 never replaces the start of a \10.
        for (int i = match.lastCapturedIndex(); i >= 1; --i)
            text.replace(u"\\"_s + QString::number(i), match.captured(i));
        return text + u" ("_s + place + u')';
    }
    return QStringLiteral("błąd składni XML (%1)").arg(place);
}

bool ReadXmlFile(const QString &path, QDomDocument &document, QString *error)
{
    QByteArray bytes;
    return ReadWholeFile(path, bytes, error) && ParseXml(bytes, document, error);
}

// Trims blanks and reads base 10. " 42 " gives 42, and "4x" gives false. value is written only on
// success and may be null when only validity matters.
bool ParseInteger(const QString &text, int *value)
{
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 10);
    if (ok && value)
        *value = parsed;
    return ok;
}

bool WriteFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    return SaveFileAtomically(path, data, error);
}

// 2.5 gives 2 and 3.5 gives 4, because halves go to the even neighbour.
int RoundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

// A total of zero or less gives 0 instead of dividing. 1 of 8 is 12.5, which rounds to 12; 3 of 8
// is 37.5, which rounds to 38.
int Percent(int right, int total)
{
    if (total <= 0)
        return 0;
    return RoundHalfEven(100.0 * right / total);
}

} // namespace Utils
