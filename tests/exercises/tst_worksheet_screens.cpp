// The worksheet button of the screens without a print button (true/false groups, matching
// pairs, dictation, dialogue completion): the PDF it prints, read back with pdftotext — the
// exercise's title and the blanks on the first page, the answer key alone on the second, and
// the footer on both.

#include "ExerciseFixture.h"

#include "reference/Printing.h"

#include <QProcess>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using namespace ExerciseTests;

namespace {

QByteArray Exercise(int kind, const QString &body, const QString &config = {})
{
    // Builds an exercise file of the given kind whose name with id 0 is "Karta <kind>", in group 1
    // and level 1; `config` goes inside the config element, ahead of the body.
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><nazwa id=\"0\">Karta %1</nazwa>"
            u"<typ_cw>%1</typ_cw><grupa>1</grupa><poziom>1</poziom>"_s.arg(kind) +
            config + u"</config><body>"_s + body + u"</body></cwiczenie>"_s)
        .toUtf8();
}

// A print service that keeps the title it is handed and writes the document to File as a PDF,
// passing on the page range, margin and footer.
class PdfPrinter final : public Reference::IPrintService
{
public:
    QString File;
    QString Title;
    Reference::PrintOutcome Print(QTextDocument &document, const QString &title, int fromPage, int toPage,
                                  double marginMm, const Reference::PageFooter &footer) override
    {
        Title = title;
        return Reference::SystemPrintService::PrintToPdf(document, File, fromPage, toPage, marginMm, footer);
    }
};

} // namespace

class WorksheetScreensTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TExerciseFixture> world;

private slots:
    // The skin is loaded once for all rows, while init gives each row a new fixture.
    void initTestCase() { TExerciseFixture::LoadSkin(); }
    void init() { world = std::make_unique<TExerciseFixture>(); }
    void cleanup()
    {
        // The print service is reset first, because the printer it points at is a local of the
        // test function and no longer exists.
        Reference::SetPrintService(nullptr);
        world.reset();
    }

    void printsWorksheet_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QStringList>("key");
        // Each row holds the kind, the exercise file, pieces expected on the learner's page, and
        // the key items expected on the second page.
        QTest::addRow("true/false")
            << 31
            << Exercise(31,
                        u"<polecenie id=\"1\">Tick true or false.</polecenie><kolumna>True</kolumna>"
                        u"<kolumna>False</kolumna><zdanie odp=\"1\"><tresc>Anna is at home.</tresc></zdanie>"
                        u"<zdanie odp=\"0\"><tresc>Tom is late.</tresc></zdanie>"_s)
            << QStringList{u"Tick true or false."_s, u"True False"_s, u"Anna is at home."_s}
            << QStringList{u"Anna is at home. – True"_s, u"Tom is late. – False"_s};
        QTest::addRow("matching pairs")
            << 7
            << Exercise(7, u"<polecenie id=\"1\">Match.</polecenie><pary><para id=\"1\">hot=cold</para>"
                           u"<para id=\"2\">big=small</para></pary>"_s)
            << QStringList{u"A. "_s, u"B. "_s, u"1. cold ______"_s, u"2. small ______"_s}
            << QStringList{u"cold – hot"_s, u"small – big"_s};
        // The recordings named s1.wav and s2.wav are expected on the sheet as s1.mp3 and s2.mp3.
        QTest::addRow("dictation")
            << 22
            << Exercise(
                   22,
                   u"<polecenia><typ id=\"2\"><polecenie id=\"1\">Write what you hear.</polecenie></typ>"
                   u"</polecenia><zdanie id=\"1\" sampel=\"s1.wav\"><tresc>Open the door.</tresc></zdanie>"
                   u"<zdanie id=\"2\" sampel=\"s2.wav\"><tresc>Close it.</tresc></zdanie>"_s)
            << QStringList{u"Write what you hear."_s, u"1. Nagranie: s1.mp3"_s, u"2. Nagranie: s2.mp3"_s}
            << QStringList{u"1. Open the door."_s, u"2. Close it."_s};
        // The words between &lt; and &gt; in each line become the numbered gaps, tea and too, and
        // the items of the key.
        QTest::addRow("dialogue completion")
            << 18
            << Exercise(
                   18,
                   u"<tryb_znikania id=\"1\">1</tryb_znikania><tryb_znikania id=\"2\">1</tryb_znikania>"
                   u"<polecenia><typ id=\"8\"><polecenie id=\"1\">Fill the "
                   u"gaps.</polecenie></typ></polecenia>"
                   u"<kwestia id=\"1\" osoba=\"1\" sampel=\"d_01.mp3\"><tresc>I like &lt;tea&gt; .</tresc>"
                   u"</kwestia><kwestia id=\"2\" osoba=\"2\" sampel=\"d_02.mp3\"><tresc>Me &lt;too&gt; !"
                   u"</tresc></kwestia>"_s)
            << QStringList{u"Fill the gaps."_s, u"A: I like (1) ______________."_s,
                           u"B: Me (2) ______________!"_s}
            << QStringList{u"1. tea"_s, u"2. too"_s};
    }

    void printsWorksheet()
    {
        // Without pdftotext the row is skipped, not failed.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(int, kind);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, sheet);
        QFETCH(QStringList, key);
        PdfPrinter printer;
        printer.File = world->dir.filePath(u"karta.pdf"_s);
        // Set before the screen opens, so the button's print reaches this printer.
        Reference::SetPrintService(&printer);
        TExerciseScreen *screen = world->Open(kind, world->WriteExercise(u"karta.xml"_s, file, kind));
        QVERIFY(screen);
        // The worksheet button must exist and be shown on each of these screens.
        auto *button = screen->findChild<QAbstractButton *>(u"btnKartaPracy"_s);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        // Outside a package the exercise's own title names the print.
        QCOMPARE(printer.Title, u"Karta %1"_s.arg(kind));

        QProcess pdftotext;
        // The "-" argument sends the text to standard output instead of a file.
        pdftotext.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, printer.File, u"-"_s});
        QVERIFY(pdftotext.waitForFinished(30000));
        // pdftotext ends each page with a form feed, so splitting on it gives one string per page,
        // with empty parts dropped.
        const QStringList pages =
            QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        // simplified() joins the lines and collapses spacing, so a phrase broken across lines
        // still matches.
        const QString first = pages.at(0).simplified();
        const QString second = pages.at(1).simplified();
        // The first page must hold the title, the name line, the score out of the key's item
        // count, the footer with "page 1 of 2", and every sheet piece of the row.
        for (const QString &part :
             QStringList{u"Karta %1"_s.arg(kind), u"Imię i nazwisko"_s,
                         u"Wynik: ______ / %1"_s.arg(key.size()), u"Lernivo 6.0 Audivox · Ola · 10.12.2026"_s,
                         u"Strona 1 z 2"_s} +
                 sheet)
            QVERIFY2(first.contains(part), qPrintable(part + u" not in: "_s + first));
        // The second page must hold the key's heading, its own page footer and each key item.
        for (const QString &part : QStringList{u"Klucz odpowiedzi"_s, u"Strona 2 z 2"_s} + key) {
            QVERIFY2(second.contains(part), qPrintable(part + u" not in: "_s + second));
        }
        // The key is not on the sheet the learner gets.
        for (const QString &part : key)
            QVERIFY2(!first.contains(part), qPrintable(part + u" on the first page"_s));
    }
};

QTEST_MAIN(WorksheetScreensTest)
#include "tst_worksheet_screens.moc"
