/*
 * Exercises the shared helpers of utils: splitting delimited fields, looking up numbered interface
 * texts, converting text to windows-1250 and HTML, and reading and writing UTF-16 lines with a
 * byte order mark. It also covers creating a learner's statistics, settings and media folders,
 * parsing XML in several encodings with Polish error messages, a nesting limit and an outline mode
 * that skips chosen subtrees. Further tests resolve paths case-insensitively, round percentages
 * and write files atomically. Two pieces of state outlive a single test: the list behind
 * InterfaceTexts, which getInterfaceText fills and clears on each row, and the program folder set
 * in resolvePath.
 */
#include "utils/AtomicFile.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"
#include "utils/XmlDepth.h"
#include "utils/XmlOutline.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test-only locations, so any standard folder looked up
    // during the run is not the user's real one.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void getField_data();
    void getField();
    void getInterfaceText_data();
    void getInterfaceText();
    void toHtmlText_data();
    void toHtmlText();
    void cp1250RoundTrip();
    void stripPunctuation_data();
    void stripPunctuation();
    void unicodeLines();
    void readUnicodeLineWithoutLineEnd();
    void learnerFilesAsWritten();
    void learnerFoldersFailOnExisting();
    void parseXmlEncodings_data();
    void parseXmlEncodings();
    void parseXmlFailures_data();
    void parseXmlFailures();
    void nestingDepth_data();
    void nestingDepth();
    void outlineReadsAsTheWholeDocument_data();
    void outlineReadsAsTheWholeDocument();
    void resolvePath();
    void percent_data();
    void percent();
    void atomicWriteKeepsOldFileOnFailure();
    void atomicWriteGivesTheUsualRights();
};

// GetField counts fields from 1, and the text acts as if it ended with a delimiter. So "a=b=c" has
// a third field "c", while "a=b=" has none. An empty field, a number past the end and n = 0 all
// give an empty string.
void TestUtils::getField_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("expected");
    QTest::addRow("first") << 1 << u"a=b=c"_s << u"="_s << u"a"_s;
    QTest::addRow("middle") << 2 << u"a=b=c"_s << u"="_s << u"b"_s;
    QTest::addRow("last gets the closing delimiter") << 3 << u"a=b=c"_s << u"="_s << u"c"_s;
    QTest::addRow("past the end") << 4 << u"a=b=c"_s << u"="_s << QString();
    QTest::addRow("empty text") << 1 << QString() << u"="_s << QString();
    QTest::addRow("already closed") << 2 << u"a=b="_s << u"="_s << u"b"_s;
    QTest::addRow("no extra field after closing") << 3 << u"a=b="_s << u"="_s << QString();
    QTest::addRow("empty field") << 2 << u"a==c"_s << u"="_s << QString();
    QTest::addRow("numbered title") << 3 << u"12=1=Title"_s << u"="_s << u"Title"_s;
    QTest::addRow("space") << 2 << u"one two three"_s << u" "_s << u"two"_s;
    QTest::addRow("slash") << 1 << u"a/b"_s << u"/"_s << u"a"_s;
    QTest::addRow("zero") << 0 << u"a=b"_s << u"="_s << QString();
}

void TestUtils::getField()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QString, expected);
    // GetField is given only the first character of the delimiter column.
    QCOMPARE(Utils::GetField(n, text, delimiter.at(0)), expected);
}

// Entries read "number=text", and the number must equal the whole first field, so 7 does not match
// "17=x". Everything after the first "=" is returned, later "=" included, as in "a=b". An empty
// entry is passed over, and the first matching entry wins.
void TestUtils::getInterfaceText_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::addRow("whole first field must match") << QStringList{u"17=x"_s, u"7=a=b"_s} << 7 << u"a=b"_s;
    QTest::addRow("first match wins") << QStringList{u"3=one"_s, u"3=two"_s} << 3 << u"one"_s;
    QTest::addRow("missing number") << QStringList{u"1=a"_s} << 2 << QString();
    QTest::addRow("empty entry occupies a place") << QStringList{QString(), u"5=five"_s} << 5 << u"five"_s;
    QTest::addRow("empty text") << QStringList{u"8="_s} << 8 << QString();
    QTest::addRow("no texts") << QStringList{} << 1 << QString();
}

void TestUtils::getInterfaceText()
{
    QFETCH(QStringList, entries);
    QFETCH(int, number);
    QFETCH(QString, expected);
    // InterfaceTexts() hands back the shared list itself; it is filled for this row and emptied
    // afterwards so later tests see no texts.
    Utils::InterfaceTexts() = entries;
    QCOMPARE(Utils::GetInterfaceText(number), expected);
    Utils::InterfaceTexts().clear();
}

// ToHtmlText yields windows-1250 bytes. ó, Ó and other letters such as Ü stay single bytes (0xF3,
// 0xD3, 0xDC), while the remaining Polish letters become decimal character references, e.g. Ł,
// U+0141, as &#321;. Markup and & pass unescaped, and a character outside the code page becomes
// "?".
void TestUtils::toHtmlText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // The literal is split after \xF3 because the hex escape would otherwise swallow the following
    // d, itself a hex digit.
    QTest::addRow("Łódź") << u"Łódź"_s
                          << QByteArray("&#321;\xF3"
                                        "d&#378;");
    QTest::addRow("all lower letters")
        << u"ęółśążźćń"_s << QByteArray("&#281;\xF3&#322;&#347;&#261;&#380;&#378;&#263;&#324;");
    QTest::addRow("all upper letters")
        << u"ĘÓŁŚĄŻŹĆŃ"_s << QByteArray("&#280;\xD3&#321;&#346;&#260;&#379;&#377;&#262;&#323;");
    QTest::addRow("markup passes") << u"<b>a & b</b>"_s << QByteArray("<b>a & b</b>");
    // Split for the same reason: b and e would otherwise join the \xDC escape.
    QTest::addRow("other code page letters") << u"Über"_s
                                             << QByteArray("\xDC"
                                                           "ber");
    QTest::addRow("outside the code page") << (u"a"_s + QChar(0x4E2D) + u"b"_s) << QByteArray("a?b");
    QTest::addRow("empty") << QString() << QByteArray();
}

void TestUtils::toHtmlText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(Utils::ToHtmlText(text), expected);
}

void TestUtils::cp1250RoundTrip()
{
    const QString polish = u"Zażółć gęślą jaźń ŁÓDŹ"_s;
    const QByteArray bytes = Utils::ToCp1250(polish);
    QCOMPARE(bytes.size(), polish.size());     // one byte per letter: the converter is the real one
    QCOMPARE(uchar(bytes.at(2)), uchar(0xBF)); // ż
    // Decoding the bytes back must give the original string, so no letter was lost to "?".
    QCOMPARE(Utils::FromCp1250(bytes), polish);
}

// Outer whitespace, control characters included, is trimmed before the marks are removed, so in "a
// ." the space before the dot survives as "a ". The marks removed are those in the "every mark"
// row; apostrophes and hyphens stay.
void TestUtils::stripPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addRow("spaces and marks") << u" (Hello, world!) "_s << u"Hello world"_s;
    QTest::addRow("trim runs first") << u"a ."_s << u"a "_s;
    QTest::addRow("every mark") << u"a!()+{}:\"<>?[];,._b"_s << u"ab"_s;
    QTest::addRow("apostrophe and hyphen stay") << u"don't re-do"_s << u"don't re-do"_s;
    QTest::addRow("control characters trimmed") << u"\t\nok\r\n"_s << u"ok"_s;
    QTest::addRow("empty") << QString() << QString();
}

void TestUtils::stripPunctuation()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Utils::StripPunctuation(text), expected);
}

// RewriteUnicodeFile starts the output with the FF FE mark. Each WriteUnicodeLine then appends the
// text as UTF-16, low byte first, followed by CR LF, so an empty line is just \r\0\n\0.
void TestUtils::unicodeLines()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(Utils::RewriteUnicodeFile(buffer));
    QVERIFY(Utils::WriteUnicodeLine(buffer, u"żółw=turtle"_s));
    QVERIFY(Utils::WriteUnicodeLine(buffer, QString()));
    QVERIFY(Utils::WriteUnicodeLine(buffer, u"end"_s));
    buffer.close();
    const QByteArray bytes = buffer.data();
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    QCOMPARE(bytes.mid(2, 2), QByteArray("\x7C\x01", 2)); // ż, low byte first
    QVERIFY(bytes.endsWith(QByteArray("d\0\r\0\n\0", 6)));

    // Reopening the buffer read-only starts again at its first byte over the same data.
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(Utils::ReadUnicodeLine(buffer), u"żółw=turtle"_s); // the mark is skipped
    QCOMPARE(Utils::ReadUnicodeLine(buffer), QString());
    QCOMPARE(Utils::ReadUnicodeLine(buffer), u"end"_s);
    // Three reads consume the three written lines with nothing left over.
    QVERIFY(buffer.atEnd());
}

void TestUtils::readUnicodeLineWithoutLineEnd()
{
    // A mark in the middle is skipped too, and an odd trailing byte is not a character.
    QByteArray data("a\0\xFF\xFE"
                    "b\0\r\0\n\0l\0a\0s\0t\0x",
                    19);
    // The length 19 is given because the zero bytes would otherwise end the literal at the first
    // one: a, the mark, b, CR LF, last and a lone x make 2 + 2 + 2 + 4 + 8 + 1 bytes. The literal
    // is also split before b so the \xFE escape stops there.
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(Utils::ReadUnicodeLine(buffer), u"ab"_s);
    // The last line has no CR LF and is still returned when the data runs out.
    QCOMPARE(Utils::ReadUnicodeLine(buffer), u"last"_s);
    // Only the odd byte x remains, which makes no character, so the read comes back empty.
    QCOMPARE(Utils::ReadUnicodeLine(buffer), QString());
}

void TestUtils::learnerFilesAsWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Utils::CreateEmptyStatistics(dir.path(), 3);
    // Learner 3's statistics go to 3_stat.xml: the FF FE mark, then an empty cwiczenia root and CR
    // LF in UTF-16.
    QFile stat(dir.filePath(u"3_stat.xml"_s));
    QVERIFY(stat.open(QIODevice::ReadOnly));
    const QByteArray statBytes = stat.readAll();
    QCOMPARE(statBytes.left(2), QByteArray("\xFF\xFE"));
    // The (size - 2) / 2 code units are those that follow the two-byte mark.
    QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t *>(statBytes.constData() + 2),
                                (statBytes.size() - 2) / 2),
             u"<?xml version=\"1.0\"?><cwiczenia></cwiczenia>\r\n"_s);

    // Truncated and rewritten when it exists.
    Utils::CreateDefaultSettings(dir.path(), 3);
    Utils::CreateDefaultSettings(dir.path(), 3);
    QFile config(dir.filePath(u"3_config.xml"_s));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QStringList lines;
    // Reading until atEnd yields one entry per written line.
    while (!config.atEnd())
        lines << Utils::ReadUnicodeLine(config);
    QCOMPARE(lines.size(), 14);
    QCOMPARE(lines.first(), u"<?xml version=\"1.0\"?>"_s);
    QCOMPARE(lines.at(1), u"<config>"_s);
    QCOMPARE(lines.at(5), u"<value id=\"4\">1</value>"_s);
    QCOMPARE(lines.at(6), u"<value id=\"5\">61</value>"_s);
    QCOMPARE(lines.last(), u"</config>"_s);
    QDomDocument doc;
    // The same UTF-16 file must also parse as XML, and its eleven value elements are then listed
    // as id:text in document order.
    QVERIFY(Utils::ReadXmlFile(config.fileName(), doc));
    QStringList values;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        values << e.attribute(u"id"_s) + u':' + e.text();
    QCOMPARE(values.join(u' '), u"1:0 2:0 3:0 4:1 5:61 6:3 7:1 8:1 9:1 10:0 11:1"_s);

    // A folder that does not exist makes the write throw std::runtime_error.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Utils::CreateEmptyStatistics(dir.filePath(u"missing"_s), 4));
}

void TestUtils::learnerFoldersFailOnExisting()
{
    QTemporaryDir dir;
    Utils::CreateLearnerFolders(dir.path(), 3);
    QVERIFY(QFileInfo(dir.filePath(u"3_Media_arch"_s)).isDir());
    QVERIFY(QFileInfo(dir.filePath(u"3_Media_temp"_s)).isDir());
    // A second call finds both media folders already there and throws.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Utils::CreateLearnerFolders(dir.path(), 3));
}

// The same document, with Polish letters in both its text and an attribute, is encoded in every
// way ParseXml must accept. The UTF-16 bytes are built by hand from each code unit after the
// matching mark: low byte first for le, high byte first for be. The le row without a mark drops
// the first two bytes.
void TestUtils::parseXmlEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString doc = u"<r a=\"źdźbło\">Łódź żółć</r>"_s;
    QByteArray le("\xFF\xFE", 2);
    QByteArray be("\xFE\xFF", 2);
    const QString declared16 = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>"_s + doc;
    for (QChar c : declared16) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    QTest::addRow("utf-8 declared") << (u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"_s + doc).toUtf8();
    QTest::addRow("utf-8 undeclared") << doc.toUtf8();
    QTest::addRow("utf-8 with mark") << (QByteArray("\xEF\xBB\xBF") + doc.toUtf8());
    QTest::addRow("utf-16 le with mark") << le;
    QTest::addRow("utf-16 be with mark") << be;
    QTest::addRow("utf-16 le without mark") << le.mid(2);
    // The two windows-1250 rows check that the declared name is matched whatever its case or quote
    // style.
    QTest::addRow("windows-1250") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?>") +
                                         Utils::ToCp1250(doc);
    QTest::addRow("windows-1250 single quotes upper case")
        << QByteArray("<?xml version='1.0' encoding='WINDOWS-1250'?>") + Utils::ToCp1250(doc);
}

void TestUtils::parseXmlEncodings()
{
    QFETCH(QByteArray, bytes);
    QDomDocument document;
    QString error;
    // The error text is printed on failure so a failing row shows why.
    QVERIFY2(Utils::ParseXml(bytes, document, &error), qPrintable(error));
    QCOMPARE(document.documentElement().text(), u"Łódź żółć"_s);
    QCOMPARE(document.documentElement().attribute(u"a"_s), u"źdźbło"_s);
}

// The reason reaches the learner inside a Polish message: it is Polish too, with its place.
void TestUtils::parseXmlFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addRow("not closed") << QByteArray("<cwiczenie><config>") << u"koniec dokumentu (wiersz 1"_s;
    // For empty input, only a place must be given, whatever the wording.
    QTest::addRow("empty") << QByteArray() << u"(wiersz "_s;
    QTest::addRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-no-such\"?><r/>")
                                      << u"nieobsługiwane kodowanie x-no-such"_s;
    QTest::addRow("two roots") << QByteArray("<a/><b/>")
                               << u"nadmiarowa treść za końcem dokumentu (wiersz 1"_s;
    QTest::addRow("tags crossed") << QByteArray("<a>\n<b></a>")
                                  << u"znacznik zamykający nie pasuje do "
                                     "otwierającego (wiersz 2"_s;
}

void TestUtils::parseXmlFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QDomDocument document;
    QString error;
    QVERIFY(!Utils::ParseXml(bytes, document, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // No English word of the parser is left.
    static const QRegularExpression english(u"\\b(document|tag|line|column|expected|unexpected|end)\\b"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!error.contains(english), qPrintable(error));
}

// nested(n) opens n elements whose attribute value is a quoted >, so a counter that ends a tag at
// the first > would miscount. Self-closing tags, a quoted / before />, comments, CDATA and
// processing instructions must add no depth.
void TestUtils::nestingDepth_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("depth");
    const auto nested = [](int n) -> QString {
        return QString(u"<a x='>'>"_s).repeated(n) + QString(u"</a>"_s).repeated(n);
    };
    QTest::addRow("two levels") << u"<?xml version='1.0'?><a><b/><b></b></a>"_s << 2;
    QTest::addRow("quoted > and />") << nested(3) << 3;
    QTest::addRow("empty elements open nothing") << u"<a><b/><c /><d x=\"/\"/></a>"_s << 1;
    QTest::addRow("comments and CDATA") << u"<a><!-- <b> --><![CDATA[<c><d>]]><?pi <e>?></a>"_s << 1;
    QTest::addRow("deep") << nested(200) << 200;
}

// Depth counts start tags left open; a file nested past the limit is refused before any
// tree is built, and at once.
void TestUtils::nestingDepth()
{
    QFETCH(QString, xml);
    QFETCH(int, depth);
    // Checking both depth and depth - 1 pins the depth exactly: the check passes at the depth and
    // fails one below it.
    QVERIFY(Utils::XmlDepthWithin(xml, depth));
    QVERIFY(!Utils::XmlDepthWithin(xml, depth - 1));

    // The 100000 nested cwiczenie elements must fail with a message naming the nesting.
    const QByteArray deep =
        QByteArray("<cwiczenie>").repeated(100000) + QByteArray("</cwiczenie>").repeated(100000);
    QDomDocument document;
    QString error;
    QVERIFY(!Utils::ParseXml(deep, document, &error));
    QVERIFY2(error.contains(u"zagnieżdżenie"_s), qPrintable(error));
    // Exactly MaxXmlDepth levels still parse, so the limit itself is allowed.
    QVERIFY(Utils::ParseXml(QByteArray("<a>").repeated(Utils::MaxXmlDepth) +
                                QByteArray("</a>").repeated(Utils::MaxXmlDepth),
                            document, &error));
}

// The rows cover comments, CDATA, character and entity references and an encoding declaration that
// must read alike, plus damage placed in or after the body that must be refused alike.
void TestUtils::outlineReadsAsTheWholeDocument_data()
{
    QTest::addColumn<QByteArray>("xml");
    const QByteArray head =
        "<cwiczenie><config><typ_cw> 3 </typ_cw><nazwa id=\"0\">A &amp; B</nazwa></config>";
    QTest::addRow("plain") << head + "<body><tekst>t</tekst></body></cwiczenie>";
    QTest::addRow("comments, CDATA, blanks, character references")
        << QByteArray("<?xml version=\"1.0\"?>\n<cwiczenie>\n <config> <!-- c --> <typ_cw><![CDATA[ 3 ]]>"
                      "</typ_cw>\n <nazwa id=\"0\">&#x41;<![CDATA[ ]]>x</nazwa></config><body/></cwiczenie>");
    QTest::addRow("windows-1250") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?>"
        "<cwiczenie><config><nazwa id=\"0\">\xb9</nazwa></config></cwiczenie>");
    QTest::addRow("internal entity") << QByteArray(
        "<!DOCTYPE c [<!ENTITY e \"EE\">]><c><config>&e;</config></c>");
    QTest::addRow("damage inside the body") << head + "<body><tekst>t</body></cwiczenie>";
    QTest::addRow("damage after the body") << head + "<body/></cwiczenie><extra/>";
    QTest::addRow("undeclared entity in the body") << head + "<body>&nope;</body></cwiczenie>";
    QTest::addRow("no-break spaces between elements")
        << QByteArray("<cwiczenie><config>\xc2\xa0<typ_cw>3</typ_cw> \xc2\xa0x</config></cwiczenie>");
    QTest::addRow("undeclared prefix") << head + "<body><a x:id=\"1\"/><y:b/></body></cwiczenie>";
    QTest::addRow("nested too deep inside the body") << head + "<body>" + QByteArray("<a>").repeated(200) +
                                                            QByteArray("</a>").repeated(200) +
                                                            "</body></cwiczenie>";
}

// The outline accepts and refuses exactly what the full reading does, and the elements it
// keeps read the same; a body it leaves out is still checked.
void TestUtils::outlineReadsAsTheWholeDocument()
{
    QFETCH(QByteArray, xml);
    QDomDocument full;
    const bool fullRead = Utils::ParseXml(xml, full);
    QDomDocument whole;
    // An empty filter keeps every element, so this reading must match ParseXml on the whole
    // document.
    const bool wholeRead = Utils::ParseXmlOutline(xml, whole, {});
    QDomDocument outline;
    // The filter receives each element and its name; returning false for body leaves that element
    // out of the outline.
    const bool outlineRead = Utils::ParseXmlOutline(
        xml, outline, [](const QDomElement &, QStringView name) { return name != u"body"; });
    QCOMPARE(wholeRead, fullRead);
    QCOMPARE(outlineRead, fullRead);
    // For refused documents only the verdict must agree; there is nothing further to compare.
    if (!fullRead)
        return;
    const QDomElement root = full.documentElement();
    QCOMPARE(whole.documentElement().tagName(), root.tagName());
    QCOMPARE(whole.documentElement().text(), root.text());
    const QDomElement config = root.firstChildElement(u"config"_s);
    QCOMPARE(outline.documentElement().firstChildElement(u"config"_s).text(), config.text());
    // Listing each child as tag=text compares order, names and contents in one go.
    const auto children = [](const QDomElement &parent) {
        QStringList out;
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            out << e.tagName() + u'=' + e.text();
        return out;
    };
    QCOMPARE(children(outline.documentElement().firstChildElement(u"config"_s)), children(config));
    // The dropped body must not appear in the outline at all.
    QVERIFY(outline.documentElement().firstChildElement(u"body"_s).isNull());
}

void TestUtils::resolvePath()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"Dane/Paczki"_s));
    QFile f(dir.filePath(u"Dane/Paczki/Lekcja1.XML"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString expected = dir.filePath(u"Dane/Paczki/Lekcja1.XML"_s);
    QCOMPARE(Utils::ResolvePath(dir.path(), u"\\Dane\\Paczki\\Lekcja1.XML"_s), expected);
    QCOMPARE(Utils::ResolvePath(dir.path(), u"\\dane\\PACZKI\\lekcja1.xml"_s), expected);
    // A trailing slash on the folder must not double the separator.
    QCOMPARE(Utils::ResolvePath(dir.path() + u'/', u"Dane/Paczki/lekcja1.xml"_s), expected);
    // Missing pieces keep their given names, so messages show what was asked for.
    QCOMPARE(Utils::ResolvePath(dir.path(), u"\\DANE\\Brak\\x.xml"_s), dir.filePath(u"Dane/Brak/x.xml"_s));

    // The program folder is shared state. ProgramFolder drops the trailing slash given here, and
    // ProgramPath resolves against that folder, turning \dane into Dane.
    Utils::SetProgramFolder(dir.path() + u"/"_s);
    QCOMPARE(Utils::ProgramFolder(), dir.path());
    QCOMPARE(Utils::ProgramPath(u"\\dane"_s), dir.filePath(u"Dane"_s));
}

// Percent rounds right / total * 100 half to even: 12.5 goes down to 12 and 37.5 up to 38. A zero
// total gives 0 instead of dividing by zero.
void TestUtils::percent_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("expected");
    QTest::addRow("half to even down") << 1 << 8 << 12; // 12.5
    QTest::addRow("half to even up") << 3 << 8 << 38;   // 37.5
    QTest::addRow("third") << 1 << 3 << 33;
    QTest::addRow("two thirds") << 2 << 3 << 67;
    QTest::addRow("all") << 7 << 7 << 100;
    QTest::addRow("no items") << 0 << 0 << 0;
}

void TestUtils::percent()
{
    QFETCH(int, right);
    QFETCH(int, total);
    QFETCH(int, expected);
    QCOMPARE(Utils::Percent(right, total), expected);
}

void TestUtils::atomicWriteKeepsOldFileOnFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_s);
    QVERIFY(Utils::WriteFileAtomically(path, "old"));
    // With only owner read and execute, no new file can be made in the folder, so the atomic write
    // fails while a.txt itself is untouched.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    const bool written = Utils::WriteFileAtomically(path, "new", &error);
    // Write access comes back before any check, so a failing check cannot leave the folder
    // undeletable.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (written)
        QSKIP("the folder stays writable for this user (running as root)");
    // A failed write must explain itself and leave the earlier contents, old, in place.
    QVERIFY(!error.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
}

// A saved file gets the rights of any new file (0666 less the creation mask), not the private
// ones of its temporary file, and the process's mask is left as it was.
void TestUtils::atomicWriteGivesTheUsualRights()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_s);
    // umask returns the previous mask, kept here to restore it later. With 027 set, a new file
    // gets 0666 & ~027 = 0640.
    const mode_t mask = ::umask(027);
    QVERIFY(Utils::SaveFileAtomically(path, "x"));
    // Restoring the mask returns the one in force, which must still be 027, showing that
    // SaveFileAtomically left it alone.
    const mode_t after = ::umask(mask);
    QCOMPARE(after, mode_t(027));
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Only the permission bits are compared; the file type bits of st_mode are masked off.
    QCOMPARE(info.st_mode & 0777, mode_t(0640));
}

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
