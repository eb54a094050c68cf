/*
 * Runs a course-checking tool as a separate process and checks what it prints. Each test writes a
 * small course through CourseFixture, calls inspect with the folder and any options, and compares
 * the exit status, the catalogue lines on standard output and the problem lines on standard error.
 * Across the tests, status 0 means a sound course, 1 means problems were reported, and 2 means an
 * unreadable course or bad arguments. The run over the checked-in crafted folder is made once,
 * held in a function-local static, and shared by the two tests that read it. initTestCase first
 * confirms the tool's path is executable.
 */
#include "tests/course/CourseFixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Outcome of one checker run: its status and the non-empty lines of both output streams, decoded
// as UTF-8.
struct Run
{
    // The exit code after a normal exit. It is -1 when the process did not finish within the
    // timeout, could not start, or crashed, so it never matches the checker's own codes 0, 1 and
    // 2.
    int status = -1;
    QStringList out;
    QStringList err;
};

// A sound true/false body, for files whose kind matters only to the catalogue.
const QString TrueFalseBody = u"<kolumna id=\"1\">True</kolumna><kolumna id=\"2\">False</kolumna>"
                              "<zdanie id=\"1\" odp=\"1\" sampel=\"\"><tresc>It is.</tresc></zdanie>"_s;

// The instruction of every dialogue screen's variant, so that only the fault a file is made
// for is reported.
const QString Instructions = u"<polecenia><typ id=\"1\"><polecenie id=\"1\">Listen.</polecenie></typ>"
                             "<typ id=\"4\"><polecenie id=\"1\">Click.</polecenie></typ>"
                             "<typ id=\"8\"><polecenie id=\"1\">Drag.</polecenie></typ></polecenia>"_s;

// Starts the tool named by AUDIVOX_COURSE_TOOL and waits up to 60 seconds. If the wait fails, the
// default Run comes back with status -1 and empty lists. Otherwise both streams are read whole
// after the process ends and split into lines.
Run inspect(const QStringList &args)
{
    QProcess process;
    // An unset variable gives an empty program name. The start then fails, waitForFinished returns
    // false, and the test sees status -1.
    process.start(qEnvironmentVariable("AUDIVOX_COURSE_TOOL"), args);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    // After a crash exitCode is not meaningful, so only a normal exit passes its code on.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // SkipEmptyParts drops the empty piece after the final newline and any blank lines, so list
    // sizes and QStringList comparisons count real lines only.
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

// The checked-in folder of crafted faulty files. It is used both to run the checker and to list
// the files it holds.
QString craftedFolder()
{
    return qEnvironmentVariable("AUDIVOX_SOURCE_DIR") + u"/tests/tools/checker-cases"_s;
}

// The checker's run over the crafted files, once for every test that reads it.
const Run &craftedRun()
{
    // A function-local static runs the checker once, on the first call. Without it, each of the 14
    // rows of reportsEachCraftedCase and the file-coverage test would start its own run.
    static const Run run = inspect({craftedFolder()});
    return run;
}

} // namespace

// Each slot is a Qt Test case. Every data-driven slot is paired with a _data slot of the same
// name, and QFETCH reads that slot's columns.
class TestCourseCheck : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every other slot. If the tool is not executable, it stops the run here with the
    // variable's name, rather than letting each test fail later on a status of -1.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(QFileInfo(qEnvironmentVariable("AUDIVOX_COURSE_TOOL")).isExecutable(),
                 "AUDIVOX_COURSE_TOOL");
    }

    // Checks the full program folder in languages 0 and 1. Every output line must split into
    // exactly four tab fields, and its first field must begin with its own index and "=". For
    // example, "0=0=Dialogi\t0\t\t" splits into "0=0=Dialogi", "0", "" and "", because empty parts
    // are kept.
    void sampleCourseIsSound()
    {
        const QString program = qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR");
        // Skipped rather than failed when the assembled program folder is not there.
        if (!QFileInfo::exists(program + u"/Config/definitions.xml"_s))
            QSKIP("the program folder is not assembled");
        for (const QString &language : {u"0"_s, u"1"_s}) {
            const Run run = inspect({program, u"--language"_s, language});
            QVERIFY2(run.status == 0, qPrintable(run.err.join(u'\n')));
            QVERIFY(run.err.isEmpty());
            QVERIFY(!run.out.isEmpty());
            for (qsizetype i = 0; i < run.out.size(); ++i) {
                const QStringList fields = run.out.at(i).split(u'\t');
                QCOMPARE(fields.size(), 4);
                QVERIFY(fields.at(0).startsWith(QString::number(i) + u'='));
            }
        }
    }

    // Reads the catalogue from a course with a package, a bad file and several faults. The
    // expected lines show the fields: index=level=name, kind, path under Dane, and recording
    // marks. The level is 0 for the group, 1 for a file and 2 for a package item. Loading stops at
    // the malformed d.xml, so e.xml ("After") never appears, even though it is sound.
    void listsCatalogueAndProblems()
    {
        CourseFixture course;
        // Each entry is "id:Polish:English". Entry 38 leaves its English text empty, which gives
        // the "interface text 38 is missing in language 1 (English)" problem.
        course.WriteDefinitions({u"1:Dialogi:Dialogues"_s}, {u"13:Układanie:Arranging"_s, u"38:Wczytuję:"_s});
        const QString body =
            u"<znaczniki_nagrania>0#5</znaczniki_nagrania>"
            "<element_paczki><nazwa id=\"0\">Jest</nazwa><poziom>1</poziom><typ_cw>31</typ_cw>"
            "<plik>jest.xml</plik></element_paczki>"
            "<element_paczki><nazwa id=\"0\">Brak</nazwa><poziom>1</poziom><typ_cw>31</typ_cw>"
            "<plik>brak.xml</plik></element_paczki>"_s;
        course.WriteExercise(u"a.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                             100, 1, u"Pakiet"_s, {}, 1, u"1"_s, u"2"_s, body)));
        course.WriteExercise(u"b.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(100, 1, u"Zdania=1"_s,
                                                                                     {}, 1, u"3"_s, u"1"_s)));
        course.WriteExercise(u"c.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                             31, 1, u"Test"_s, {}, 1, {}, {}, TrueFalseBody, u"brak.mp3"_s)));
        // A truncated document. The checker reports the program's own load message and stops
        // reading further exercises.
        course.WriteExercise(u"d.xml"_s, "<cwiczenie><config>");
        course.WriteExercise(u"e.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(31, 1, u"After"_s, {}, 1,
                                                                                     {}, {}, TrueFalseBody)));
        course.WriteExercise(u"Paczki/jest.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                                       31, 1, u"Jest"_s, {}, 1, {}, {}, TrueFalseBody)));

        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        // Paths in the output use backslashes whatever the host system. The order is a.xml and its
        // items, then b.xml and its item, then c.xml.
        QCOMPARE(run.out,
                 (QStringList{u"0=0=Dialogi\t0\t\t"_s, u"1=1=Pakiet\t101\ta.xml\t0#5"_s,
                              u"2=2=Jest\t31\tPaczki\\jest.xml\t0#5"_s,
                              u"3=2=Brak\t31\tPaczki\\brak.xml\t0#5"_s, u"4=1=Zdania=1\t103\tb.xml\t"_s,
                              u"5=2=Układanie\t21\tb.xml\t"_s, u"6=1=Test\t31\tc.xml\t"_s}));
        const QString errors = run.err.join(u'\n');
        QVERIFY2(
            errors.contains(u"Błąd podczas analizowania pliku ćwiczenia. Dalsze wczytywanie ćwiczeń zostało "
                            "przerwane! (d.xml)"_s),
            qPrintable(errors));
        QVERIFY2(errors.contains(u"Dane\\Paczki\\brak.xml: the file is missing"_s), qPrintable(errors));
        QVERIFY2(errors.contains(u"Dane\\c.xml: the recording brak.mp3 is missing under Media"_s),
                 qPrintable(errors));
        QVERIFY2(errors.contains(u"interface text 38 is missing in language 1 (English)"_s),
                 qPrintable(errors));
        QVERIFY2(errors.contains(u"Dane\\b.xml: the exercise holds no sentence"_s), qPrintable(errors));
        // Exactly five: any extra problem line fails the test.
        QCOMPARE(run.err.size(), 5);
    }

    void reportsTestsWithNothingToScore()
    {
        // A multiple-choice test whose answers name no right one: the program would show no
        // score and record nothing, so the author must hear of it.
        QFile sample(qEnvironmentVariable("AUDIVOX_SOURCE_DIR") + u"/content/Dane/test_codzien_sasiad.xml"_s);
        // Fails at once if the shipped sample exercise cannot be opened.
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(sample.readAll());
        // Empties the text of every poprawne element. [^<]* matches only text content, so an
        // element that holds nested tags would be left as it is.
        text.replace(QRegularExpression(u"<poprawne>[^<]*</poprawne>"_s), u"<poprawne></poprawne>"_s);
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        course.WriteExercise(u"t.xml"_s, text.toUtf8());
        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        const QString errors = run.err.join(u'\n');
        QVERIFY2(errors.contains(u"Dane\\t.xml: nothing to score"_s), qPrintable(errors));
    }

    // The package lists a single kind-4 item whose file holds a picture marker for an absent
    // brak.png and no gap. Both problems must be named by Dane\Paczki\luki.xml rather than by the
    // package p.xml, and no other line may appear.
    void reportsGapTextProblems()
    {
        // A gap text inside a package: the problems are named by the item's own file.
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        const QString item =
            u"<element_paczki><nazwa id=\"0\">Luki</nazwa><poziom>1</poziom><typ_cw>4</typ_cw>"
            "<plik>luki.xml</plik></element_paczki>"_s;
        course.WriteExercise(u"p.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                             100, 1, u"Pakiet"_s, {}, 1, u"1"_s, u"0"_s, item)));
        const QString body = u"<tresc>&lt;IMG LEFT&gt; brak.png &lt;/IMG&gt; no gaps here</tresc>"_s;
        course.WriteExercise(u"Paczki/luki.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                                       4, 1, u"Luki"_s, {}, 1, {}, {}, body)));
        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, (QStringList{u"Dane\\Paczki\\luki.xml: tresc: the picture brak.png is missing"_s,
                                       u"Dane\\Paczki\\luki.xml: tresc: no gaps to fill"_s}));
    }

    // Columns: the exercise kind, its body, and one whole error line the checker must print for
    // it. The test matches the line exactly, but allows other lines beside it.
    void reportsListeningBodies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("problem");

        // Two column headings are the count the one-heading row is reported against.
        const QString headings = u"<kolumna id=\"1\">True</kolumna><kolumna id=\"2\">False</kolumna>"_s;
        auto statement = [](const QString &text) -> QString {
            return u"<zdanie id=\"1\" odp=\"1\" sampel=\"\"><tresc>"_s + text + u"</tresc></zdanie>"_s;
        };
        // A single heading with no id: the checker counts 1 where two are needed.
        QTest::addRow("one heading")
            << 31 << QString(u"<kolumna>True</kolumna>"_s + statement(u"It is."_s))
            << u"Dane\\x.xml: two column headings (kolumna) are needed, the file has 1"_s;
        QTest::addRow("empty statement")
            << 31 << QString(headings + statement(u"It is."_s) + statement(QString()))
            << u"Dane\\x.xml: statement 2: the statement (tresc) is empty and is left out"_s;
        // 25 long statements. The expected 697 pixels against an area of 520, and about 7 rows
        // below it, are the checker's own layout estimate for this table.
        QString many = headings;
        for (int i = 0; i < 25; ++i)
            many += statement(u"Statement number %1 of a table that is far too long."_s.arg(i + 1));
        QTest::addRow("rows below the area")
            << 31 << many
            << u"Dane\\x.xml: the table is about 697 pixels high, the area 520: about 7 statement(s) fall below it"_s;

        // A kind-8 body with an instruction but no grupa element, so there is no turn to play.
        QTest::addRow("no turn") << 8 << u"<polecenie id=\"1\">Listen.</polecenie>"_s
                                 << u"Dane\\x.xml: there is no turn (grupa) to play"_s;
        // This row and the next use the same body with no media shipped. One run reports both the
        // picture and the recording, and each row checks one of the two lines.
        QTest::addRow("picture missing")
            << 8
            << u"<grupa sampel=\"a.mp3\" bmp1=\"a.png\" bmp2=\"b.png\" bmp3=\"c.png\"><zdanie>A.</zdanie></grupa>"_s
            << u"Dane\\x.xml: turn 1: the picture bmp1 \"a.png\" is missing under Media\\3Obrazki"_s;
        QTest::addRow("recording missing")
            << 8
            << u"<grupa sampel=\"a.mp3\" bmp1=\"a.png\" bmp2=\"b.png\" bmp3=\"c.png\"><zdanie>A.</zdanie></grupa>"_s
            << u"Dane\\x.xml: turn 1: the recording \"a.mp3\" is missing under Media\\3Obrazki"_s;

        // Nine word elements, w1 to w9, each with a definition recording. Both rows below use this
        // body, one checking the word limit of 8 and one checking the hidden picture named after
        // x.xml.
        QString nine;
        for (int i = 1; i <= 9; ++i)
            nine += u"<element><slowo>w%1</slowo><tlumaczenie>s</tlumaczenie><definicja "
                    u"sampel=\"d.mp3\">D.</definicja>"
                    u"</element>"_s.arg(i);
        QTest::addRow("nine words")
            << 52 << nine
            << u"Dane\\x.xml: the program refuses this file (a load error, and no word to "
               "uncover): 9 words do not fit on the screen, 8 at most"_s;
        QTest::addRow("no hidden picture") << 52 << nine
                                           << u"Dane\\x.xml: the hidden picture Gfx\\Odkrywanki_gfx\\x.jpg "
                                              u"is missing: the program refuses the "
                                              "exercise (\"Brak pliku z grafiką!\")"_s;
    }

    // Writes the row's body as x.xml, of the row's kind, in a one-group course. Status 1 and the
    // presence of the row's line are all that is required.
    void reportsListeningBodies()
    {
        QFETCH(int, kind);
        QFETCH(QString, body);
        QFETCH(QString, problem);
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        course.WriteExercise(
            u"x.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(kind, 1, u"X"_s, {}, 1, {}, {}, body)));
        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(problem), qPrintable(run.err.join(u'\n')));
    }

    void reportsSentenceBodies()
    {
        // What would leave a sentence screen with nothing to play, an endless draw or a silent
        // sentence; a package is checked for every screen its mask offers.
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        // Only jest.mp3 is shipped. No problem is expected for sentence 1's jest.wav or for
        // d.xml's bare "jest", while brak.wav is reported as brak.mp3.
        QDir(course.Folder()).mkpath(u"Media/Zdania"_s);
        course.Write(u"Media/Zdania/jest.mp3"_s, "ID3");
        // The instructions cover variants 1 and 2 only. This is why b.xml and d.xml are reported
        // for variant 4 in language 1, while a.xml and c.xml are not.
        const QString instructions =
            u"<polecenia><typ id=\"1\"><polecenie id=\"1\">Arrange</polecenie></typ>"
            "<typ id=\"2\"><polecenie id=\"0\">Zapisz</polecenie></typ></polecenia>"_s;
        // A multi-argument arg fills %1 with the recording and %2 with the text in one pass, so
        // text that contains "%1" is not substituted again.
        auto zdanie = [](const QString &text, const QString &sampel) {
            return u"<zdanie id=\"1\" sampel=\"%1\"><tresc>%2</tresc></zdanie>"_s.arg(sampel, text);
        };
        course.WriteExercise(u"a.xml"_s,
                             CourseFixture::Utf8(CourseFixture::Exercise(
                                 21, 1, u"A"_s, {}, 1, {}, {},
                                 instructions + zdanie(u"Fine."_s, u"jest.wav"_s) +
                                     zdanie(u"Too  many"_s, u"jest.wav"_s) + zdanie({}, u"brak.wav"_s))));
        course.WriteExercise(u"b.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                             100, 1, u"B"_s, {}, 1, u"3"_s, u"5"_s,
                                             instructions + zdanie(u"Fine."_s, u"jest.mp3"_s))));
        course.WriteExercise(u"c.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(22, 1, u"C"_s, {}, 1, {},
                                                                                     {}, instructions)));
        course.WriteExercise(u"d.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                             24, 1, u"D"_s, {}, 1, {}, {}, zdanie(u" Lead"_s, u"jest"_s))));
        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        // Lines come grouped by file in name order, and by sentence within a file. A file may
        // carry several problems, as sentence 3 of a.xml does.
        QCOMPARE(run.err, (QStringList{
                              u"Dane\\a.xml: sentence 2: two blanks in a row in \"Too  many\""_s,
                              u"Dane\\a.xml: sentence 3: the tresc is empty"_s,
                              u"Dane\\a.xml: sentence 3: the recording brak.mp3 is missing"_s,
                              u"Dane\\b.xml: no instruction of variant 4 in language 1"_s,
                              u"Dane\\c.xml: the exercise holds no sentence"_s,
                              u"Dane\\d.xml: no instruction of variant 4 in language 1"_s,
                              u"Dane\\d.xml: sentence 1: blanks at the start or end of \" Lead\""_s,
                          }));
    }

    void checksWordTileBodies()
    {
        // One faulty file of each word-tile kind and two pictures: each problem names its file.
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        // Every word-tile file uses parameters "0" and "0", so only the body and the picture
        // differ between kinds.
        const auto exercise = [](int kind, const QString &title, const QString &body) {
            return CourseFixture::Utf8(CourseFixture::Exercise(kind, 1, title, {}, 1, u"0"_s, u"0"_s, body));
        };
        // The second para lacks "=", so it is reported and left out.
        course.WriteExercise(u"pary.xml"_s,
                             exercise(7, u"Pary"_s, u"<pary><para>a=b</para><para>cd</para></pary>"_s));
        // col_count says 3 with only two headings, there are 10 rows against a limit of 9, and a
        // wyraz names column 3. That gives three separate problems for one file.
        course.WriteExercise(
            u"tabela.xml"_s,
            exercise(1, u"Tabela"_s,
                     u"<col_count>3</col_count><rows>10</rows><columns><column>A</column>"
                     "<column>B</column></columns><wyrazy><wyraz><nazwa>x</nazwa><column>3</column>"
                     "</wyraz></wyrazy>"_s));
        // Both words take place 1, so one problem is a duplicate place and another is a missing
        // place 2.
        course.WriteExercise(u"kolejnosc.xml"_s,
                             exercise(50, u"Kolejność"_s,
                                      u"<wyrazy><wyraz><nazwa>a</nazwa><kolejnosc>1</kolejnosc></wyraz>"
                                      "<wyraz><nazwa>b</nazwa><kolejnosc>1</kolejnosc></wyraz></wyrazy>"_s));
        // A sound body. Its only fault is the picture written below, whose content starts with a
        // GIF signature under a .bmp name.
        course.WriteExercise(u"dobre.xml"_s,
                             exercise(7, u"Dobre"_s, u"<pary><para>a=b</para><para>c=d</para></pary>"_s));
        QDir(course.Folder()).mkpath(u"Gfx/Table_gfx"_s);
        QDir(course.Folder()).mkpath(u"Gfx/Antonimy_gfx"_s);
        // A PNG signature placed in Table_gfx. It is reported because kind 7 looks for pictures in
        // Antonimy_gfx, not because of its content.
        course.Write(u"Gfx/Table_gfx/pary.png"_s, "\x89PNG\r\n\x1a\n....");
        course.Write(u"Gfx/Antonimy_gfx/dobre.bmp"_s, "GIF89a");

        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        // Sorted by file name, so the sound-bodied dobre.xml comes first through its picture
        // alone.
        QCOMPARE(
            run.err,
            (QStringList{
                u"Dane\\dobre.xml: the picture Gfx\\Antonimy_gfx\\dobre.bmp is neither a PNG nor a BMP file"_s,
                u"Dane\\kolejnosc.xml: kolejnosc 1 is given to 2 words"_s,
                u"Dane\\kolejnosc.xml: no word has kolejnosc 2"_s,
                u"Dane\\pary.xml: para 2: no \"=\" between the word and its match (the pair is left out)"_s,
                u"Dane\\pary.xml: its picture Gfx\\Table_gfx\\pary.png is not shown: this kind looks in "
                "Gfx\\Antonimy_gfx"_s,
                u"Dane\\tabela.xml: col_count is 3 but only 2 column headings are given"_s,
                u"Dane\\tabela.xml: the table is 10 × 3; the course format allows at most 9 rows and 9 "
                "columns"_s,
                u"Dane\\tabela.xml: wyraz 1 (x): column 3 is not one of the table's columns 1..2"_s}));
    }

    void checksDialogueTaskBodies()
    {
        // Comprehension and completion files, alone and as items of a dialogue package, each
        // with one fault of its kind; recordings and the background are there.
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        course.Write(u"Gfx/Background_dial/bg_dialog.bmp"_s, "BM");
        course.Write(u"Media/Dialogi/a.mp3"_s, "ID3");
        // Builds a dialogue exercise. Each space-separated mode becomes a tryb_znikania element,
        // the shared instructions follow, then one kwestia per line. A leading "!" sets
        // visible="0" and is dropped, so "!Hello." becomes a hidden "Hello.". The text is
        // HTML-escaped, so "<help>" is stored as &lt;help&gt; and read by the checker as a gap.
        const auto dialogue = [](int kind, const QString &title, const QString &modes,
                                 const QStringList &lines, const QString &param1 = u"0"_s,
                                 const QString &param2 = u"0"_s) {
            QString body;
            for (const QString &mode : modes.split(u' '))
                body += u"<tryb_znikania>"_s + mode + u"</tryb_znikania>"_s;
            body += Instructions;
            for (const QString &line : lines) {
                const bool hidden = line.startsWith(u'!');
                body +=
                    u"<kwestia osoba=\"1\" sampel=\"a.mp3\" visible=\"%1\"><tresc>%2</tresc></kwestia>"_s.arg(
                        hidden ? u"0"_s : u"1"_s, (hidden ? line.mid(1) : line).toHtmlEscaped());
            }
            return CourseFixture::Utf8(CourseFixture::Exercise(kind, 1, title, {}, 1, param1, param2, body));
        };
        // The sound comprehension file: mode 1 with one hidden line. The expected list has no line
        // for it, nor for u_dobre.xml.
        course.WriteExercise(u"r_dobre.xml"_s, dialogue(14, u"Dobre"_s, u"1 1"_s, {u"Hi."_s, u"!Hello."_s}));
        course.WriteExercise(u"r_tryb.xml"_s, dialogue(14, u"Tryb"_s, u"4 1"_s, {u"Hi."_s, u"Hello."_s}));
        course.WriteExercise(u"r_autor.xml"_s, dialogue(14, u"Autor"_s, u"1 1"_s, {u"Hi."_s, u"Hello."_s}));
        course.WriteExercise(u"u_dobre.xml"_s,
                             dialogue(18, u"Dobre"_s, u"1 2"_s, {u"Can I <help> you?"_s, u"Yes, please."_s}));
        course.WriteExercise(u"u_tryb.xml"_s, dialogue(18, u"Tryb"_s, u"1 0"_s, {u"Can I <help> you?"_s}));
        course.WriteExercise(u"u_pusto.xml"_s, dialogue(18, u"Pusto"_s, u"1 1"_s, {u"Can I <> help you?"_s}));
        // Both lines have fewer than 4 words, so mode 3 finds no line long enough for a gap.
        course.WriteExercise(u"u_krotko.xml"_s,
                             dialogue(18, u"Krotko"_s, u"1 3"_s, {u"Hi there."_s, u"Bye."_s}));
        // The line has 12 words, of which only "yes" has a letter, so mode 2 calls for 2 gaps but
        // can place just 1.
        course.WriteExercise(
            u"u_gesto.xml"_s,
            dialogue(18, u"Gesto"_s, u"1 2"_s, {u"- - <yes> - - - - - - - - -"_s, u"Can I help you?"_s}));
        course.WriteExercise(u"u_otwarte.xml"_s,
                             dialogue(18, u"Otwarte"_s, u"1 1"_s, {u"Can I <help you?"_s}));
        // A package of comprehension (4) and completion (8) whose modes both fail.
        course.WriteExercise(u"w_pakiet.xml"_s,
                             dialogue(100, u"Pakiet"_s, u"9 9"_s, {u"Can I <help> you?"_s}, u"2"_s, u"12"_s));

        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        // In name order, with each file's problems together. Kind 14 is reported as comprehension
        // and kind 18 as completion, and w_pakiet.xml is reported under both.
        QCOMPARE(run.err,
                 (QStringList{
                     u"Dane\\r_autor.xml: comprehension: mode 1 hides the lines marked visible=\"0\", and no "
                     u"line is; "
                     "nothing is asked"_s,
                     u"Dane\\r_tryb.xml: comprehension: tryb_znikania 1 is 4; only 1, 2 and 3 hide lines, so "
                     u"nothing is "
                     "asked"_s,
                     u"Dane\\u_gesto.xml: completion: kwestia 1: its 12 words call for 2 gaps, but only 1 "
                     u"can be placed "
                     "(gaps may not stand side by side, and a word needs a letter or digit)"_s,
                     u"Dane\\u_krotko.xml: completion: mode 3 finds no line long enough for a gap (4 words "
                     u"or more); "
                     "there is nothing to fill in"_s,
                     u"Dane\\u_otwarte.xml: kwestia 1: a \"<\" is not closed by \">\": Can I <help you?"_s,
                     u"Dane\\u_otwarte.xml: completion: mode 1 uses the author's gaps, and no line has one; "
                     u"there is "
                     "nothing to fill in"_s,
                     u"Dane\\u_pusto.xml: completion: kwestia 1: an empty gap \"<>\" is no slot"_s,
                     u"Dane\\u_pusto.xml: completion: mode 1 uses the author's gaps, and no line has one; "
                     u"there is "
                     "nothing to fill in"_s,
                     u"Dane\\u_tryb.xml: completion: tryb_znikania 2 is 0; only 1, 2 and 3 make gaps, so "
                     u"every line is "
                     "empty"_s,
                     u"Dane\\w_pakiet.xml: comprehension: tryb_znikania 1 is 9; only 1, 2 and 3 hide lines, "
                     u"so nothing "
                     "is asked"_s,
                     u"Dane\\w_pakiet.xml: completion: tryb_znikania 2 is 9; only 1, 2 and 3 make gaps, so "
                     u"every line is "
                     "empty"_s,
                 }));
    }

    void checksDialogueBodies()
    {
        // Each dialogue kind and a dialogue package are checked as the screens will read them;
        // the package's comprehension item needs two modes, its presentation the .mp3 names.
        CourseFixture course;
        // Interface texts 9 and 11 are given so that only the body problems appear.
        course.WriteDefinitions({u"1:Dialogi:Dialogues"_s},
                                {u"9:Prezentacja:Presentation"_s, u"11:Rozumienie:Comprehension"_s});
        QDir(course.Folder()).mkpath(u"Media/Dialogi"_s);
        QDir(course.Folder()).mkpath(u"Gfx/Background_dial"_s);
        course.Write(u"Media/Dialogi/d_01.mp3"_s, "x");
        course.Write(u"Gfx/Background_dial/bg_dialog.bmp"_s, "x");
        auto line = [](const QString &osoba, const QString &sampel, const QString &text) {
            return u"<kwestia id=\"1\" osoba=\"%1\" sampel=\"%2\" visible=\"1\"><tresc>%3</tresc></kwestia>"_s
                .arg(osoba, sampel, text);
        };
        // Sound: d_01.wav is found as the shipped d_01.mp3, and the escaped "<there>" is a closed
        // gap. No line is expected for a.xml.
        course.WriteExercise(u"a.xml"_s,
                             CourseFixture::Utf8(CourseFixture::Exercise(
                                 11, 1, u"Dobry"_s, {}, 1, {}, {},
                                 Instructions + line(u"1"_s, u"d_01.wav"_s, u"Hi &lt;there&gt;."_s))));
        // Four faults in one file: a non-numeric mode, speaker 7 outside 1 to 5, an unclosed "<",
        // and an absent d_09.mp3. They are reported in that order.
        course.WriteExercise(u"b.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                             26, 1, u"Zły"_s, {}, 1, {}, {},
                                             u"<tryb_znikania>x</tryb_znikania>"_s + Instructions +
                                                 line(u"7"_s, u"d_09.mp3"_s, u"Hi &lt;there."_s))));
        // The package needs two modes and gets one. Its single mode 1 then hides nothing, because
        // the one line is visible.
        course.WriteExercise(u"c.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(
                                             100, 1, u"Pakiet"_s, {}, 1, u"2"_s, u"5"_s,
                                             u"<tryb_znikania>1</tryb_znikania>"_s + Instructions +
                                                 line(u"2"_s, u"d_01.ogg"_s, u"Hi."_s))));
        // No modes and no kwestia: two problems for d.xml.
        course.WriteExercise(u"d.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(18, 1, u"Pusty"_s, {}, 1,
                                                                                     {}, {}, Instructions)));
        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        QCOMPARE(
            run.err,
            (QStringList{
                u"Dane\\b.xml: tryb_znikania 1 is not a number: x"_s,
                u"Dane\\b.xml: kwestia 1: osoba must be 1 to 5, not \"7\""_s,
                u"Dane\\b.xml: kwestia 1: a \"<\" is not closed by \">\": Hi <there."_s,
                u"Dane\\b.xml: kwestia 1: the recording Media\\Dialogi\\d_09.mp3 is missing"_s,
                u"Dane\\c.xml: comprehension and completion need two tryb_znikania values, the file has 1"_s,
                u"Dane\\c.xml: comprehension: mode 1 hides the lines marked visible=\"0\", and no line is; "
                "nothing is asked"_s,
                u"Dane\\d.xml: comprehension and completion need two tryb_znikania values, the file has 0"_s,
                u"Dane\\d.xml: the dialogue has no kwestia"_s,
            }));
    }

    // 101 exercises in one group are one more than the limit of 100. That yields a single warning,
    // yet the status is still 1.
    void warnsAboutCrowdedNode()
    {
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        // Zero-padded names, so that 7 becomes e007 and name order matches numeric order.
        for (int i = 0; i < 101; ++i)
            course.WriteExercise(u"e%1.xml"_s.arg(i, 3, 10, QChar(u'0')),
                                 CourseFixture::Utf8(CourseFixture::Exercise(31, 1, u"E%1"_s.arg(i), {}, 1,
                                                                             {}, {}, TrueFalseBody)));
        // Language 1 selects the English group name, so the first catalogue line reads "Group".
        const Run run = inspect({course.Folder(), u"--language"_s, u"1"_s});
        QCOMPARE(run.status, 1);
        // 102 lines: the group plus its 101 exercises.
        QCOMPARE(run.out.size(), 102);
        QCOMPARE(run.out.first(), u"0=0=Group\t0\t\t"_s);
        QCOMPARE(run.err, (QStringList{u"Group: 101 children, more than 100"_s}));
    }

    // One row leaves the definitions file out entirely, and the other writes an unclosed root
    // element.
    void unreadableCourse_data()
    {
        QTest::addColumn<QByteArray>("definitions");
        QTest::addRow("no definitions file") << QByteArray();
        QTest::addRow("definitions not well-formed") << QByteArray("<definitions>");
    }

    // An unreadable definitions file gives status 2, nothing on standard output and exactly one
    // error line. That line names the file and quotes the program's own message with its reason.
    void unreadableCourse()
    {
        QFETCH(QByteArray, definitions);
        CourseFixture course;
        // An empty row means no definitions file is written at all.
        if (!definitions.isEmpty())
            course.Write(u"Config/definitions.xml"_s, definitions);
        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.size(), 1);
        QVERIFY(run.err.first().startsWith(u"Config\\definitions.xml: "_s));
        // The program's own message, with the reason.
        QVERIFY2(
            run.err.first().contains(u"Błąd podczas odczytu pliku definicji. Wykonywanie aplikacji zostało "
                                     "przerwane! ("_s),
            qPrintable(run.err.first()));
    }

    // A recording is looked for under the name the kind's screen plays: the word exercises turn
    // an exact ".wav" into ".mp3" and look for a ".wmv" film as ".mpg", in Teksty.
    void recordingsAsTheKindPlaysThem_data()
    {
        // kind and named set the exercise's recording, and shipped is the file placed under Media.
        // missing is the name the one expected problem line carries, and an empty value means no
        // recording problem at all.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("shipped");
        QTest::addColumn<QString>("missing");
        QTest::addRow("wav played as mp3") << 31 << u"x.wav"_s << u"Teksty/x.mp3"_s << QString();
        // Kind 3 plays x.mp3, so a shipped x.wav does not count and x.mp3 is reported.
        QTest::addRow("wav shipped, mp3 played") << 3 << u"x.wav"_s << u"Teksty/x.wav"_s << u"x.mp3"_s;
        // Only a lower-case ".wav" is turned into ".mp3", so x.WAV is looked for as it is.
        QTest::addRow("upper-case WAV kept") << 31 << u"x.WAV"_s << u"Teksty/x.WAV"_s << QString();
        QTest::addRow("wmv film shipped as mpg") << 3 << u"f.wmv"_s << u"Teksty/f.mpg"_s << QString();
        // Word exercises look only in Teksty, so a copy in Dialogi is reported as missing.
        QTest::addRow("word exercise, other folder") << 31 << u"x.mp3"_s << u"Dialogi/x.mp3"_s << u"x.mp3"_s;
        QTest::addRow("other kinds, any folder") << 11 << u"d.mp3"_s << u"Dialogi/d.mp3"_s << QString();
    }

    void recordingsAsTheKindPlaysThem()
    {
        QFETCH(int, kind);
        QFETCH(QString, named);
        QFETCH(QString, shipped);
        QFETCH(QString, missing);
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        course.WriteExercise(u"a.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(kind, 1, u"A"_s, {}, 1,
                                                                                     {}, {}, {}, named)));
        QDir().mkpath(QFileInfo(course.FilePath(u"Media/"_s + shipped)).path());
        course.Write(u"Media/"_s + shipped, "x");
        const Run run = inspect({course.Folder()});
        // Keeps only lines containing "recording", case-sensitively, so other problems about the
        // empty body do not affect the comparison.
        const QStringList problems =
            run.err.filter(u"recording"_s); // the body checks of the kinds may report the empty body too
        if (missing.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        else
            QCOMPARE(problems,
                     QStringList{u"Dane\\a.xml: the recording %1 is missing under Media"_s.arg(missing)});
    }

    // Dictionary lines the program could not read are named by number.
    void dictionaryLineThatDoesNotParse()
    {
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        course.WriteExercise(u"a.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(31, 1, u"A"_s)));
        const QString lines[] = {u"   1 [3]go=[3] iść===="_s, u"   x2 [1]cat=kot"_s,
                                 u"   3 [1]dog=pies===="_s};
        // Writes UTF-16 little-endian by hand: the FF FE byte-order mark, then each character's
        // low byte followed by its high byte, with CRLF line ends. For example, "ś" (U+015B)
        // becomes 5B 01.
        QByteArray data("\xff\xfe", 2);
        for (const QString &line : lines) {
            for (QChar c : QString(line + u"\r\n"_s)) {
                data.append(char(c.unicode() & 0xff));
                data.append(char(c.unicode() >> 8));
            }
        }
        course.Write(u"Dane/Slownik.txt"_s, data);
        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        const QStringList problems = run.err.filter(u"Slownik"_s);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().startsWith(u"Dane\\Slownik.txt, line 2: the line does not parse"_s),
                 qPrintable(problems.first()));
    }

    // The larger screens' variants of pictures: a sound variant passes (in any case of its
    // name), one of the wrong size, one without its picture and one that is no picture are
    // named with what is wrong.
    void pictureVariantsMatchTheirPictures()
    {
        // The return type is spelled out: a sum of byte arrays left to auto would be a builder that
        // refers to the lambda's local array after it is gone.
        const auto png = [](quint32 width, quint32 height) -> QByteArray {
            // The 8-byte PNG signature, then the IHDR chunk length 13 and its tag, making 16
            // bytes. Width and height follow as big-endian 32-bit values, then zero bytes as
            // filler.
            QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
            for (quint32 value : {width, height})
                for (int shift : {24, 16, 8, 0})
                    bytes.append(char((value >> shift) & 0xff));
            return bytes + QByteArray(17, '\0');
        };
        const auto bmp = [](quint32 width, quint32 height) -> QByteArray {
            // "BM" and 16 zero bytes place the width at offset 18 and the height at offset 22, as
            // in the BMP info header. Both are little-endian, followed by zero filler.
            QByteArray bytes("BM", 2);
            bytes.append(16, '\0');
            for (quint32 value : {width, height})
                for (int shift : {0, 8, 16, 24})
                    bytes.append(char((value >> shift) & 0xff));
            return bytes + QByteArray(30, '\0');
        };
        CourseFixture course;
        course.WriteDefinitions({u"1:Grupa:Group"_s}, {});
        course.WriteExercise(u"a.xml"_s, CourseFixture::Utf8(CourseFixture::Exercise(31, 1, u"A"_s)));
        // a@2x at 80 x 60 is exactly twice 40 x 30 and passes. a@3x at 120 x 80 is not three times
        // 40 x 30, which would be 120 x 90, so it is reported.
        course.Write(u"Gfx/Test_gfx/a.png"_s, png(40, 30));
        course.Write(u"Gfx/Test_gfx/a@2x.png"_s, png(80, 60));
        course.Write(u"Gfx/Test_gfx/a@3x.png"_s, png(120, 80));
        // A 2x variant whose base picture solo.png is not written.
        course.Write(u"Gfx/Tf_gfx/solo@2x.png"_s, png(8, 8));
        // 30 x 24 is three times 10 x 8. This variant passes even though its name, "BG", differs
        // in case from "bg".
        course.Write(u"Gfx/bg.bmp"_s, bmp(10, 8));
        course.Write(u"Gfx/BG@3x.bmp"_s, bmp(30, 24));
        course.Write(u"Media/3Obrazki/c.png"_s, png(5, 5));
        course.Write(u"Media/3Obrazki/c@2x.png"_s, "not a picture");
        const Run run = inspect({course.Folder()});
        QCOMPARE(run.status, 1);
        // Keeping only lines containing "@" leaves the variant problems, so anything reported
        // about exercise a.xml is ignored.
        QCOMPARE(run.err.filter(u"@"_s),
                 (QStringList{
                     u"Gfx\\Test_gfx\\a@3x.png: 120 x 80 pixels, not 3 times a.png (40 x 30): the program "
                     "shows a.png enlarged instead"_s,
                     u"Gfx\\Tf_gfx\\solo@2x.png: a picture drawn at 2x for solo.png, which is missing"_s,
                     u"Media\\3Obrazki\\c@2x.png: not a PNG, JPEG or BMP picture"_s}));
    }

    // A folder of crafted files, one per fault an author can make that the learner would meet
    // only on the screen: each must be reported, naming its file and the line or element.
    void reportsEachCraftedCase_data()
    {
        // file is a name under the crafted folder's Dane. problem is a regular expression, so
        // literal parentheses are escaped and ranges such as [4-9] allow for layout estimates.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("problem"); // a pattern of the line reported for the file

        QTest::addRow("matching pairs below the screen")
            << u"pary_za_dlugie.xml"_s << u"the rows run below the screen \\(down to \\d+ of 768 pixels\\)"_s;
        QTest::addRow("table into the right panel")
            << u"tabela_za_szeroka.xml"_s
            << u"4 columns of \\d+\\): it reaches \\d+ pixels into the right panel"_s;
        QTest::addRow("word-ordering marks clipped")
            << u"kolejnosc_13.xml"_s << u"13 words make a column .*: the marks of place\\(s\\) 1 are cut"_s;
        QTest::addRow("arranged sentence beyond three rows")
            << u"ukladanie_cztery_rzedy.xml"_s
            << u"sentence 2: arranged, its words take [4-9] rows; the area shows 3"_s;
        QTest::addRow("sentence over its translation")
            << u"tlumaczenie_nachodzi.xml"_s
            << u"sentence 2: its \\d rows run into the translation below them"_s;
        QTest::addRow("definition cut after three lines")
            << u"odkrywanka_definicja.xml"_s
            << u"word 3 \\(word3\\): the definition takes [4-9] lines; the strip shows 3, the rest is cut"_s;
        QTest::addRow("true/false rows below the area")
            << u"prawda_za_dluga.xml"_s << u"the area 520: about \\d+ statement\\(s\\) fall below it"_s;
        QTest::addRow("long dialogue instruction")
            << u"dialog_dlugie_polecenie.xml"_s
            << u"kind 14: the instruction takes [3-9] rows of 610 pixels even at 15 pixels; the screen shows 2"_s;
        QTest::addRow("translation id not a number")
            << u"tlumaczenie_id.xml"_s
            << u"sentence 2, line 27: the tlumaczenie id \"pl\" is not a number; with a translation language "
               u"the "
               u"program reports a load error and offers only the 1 sentence\\(s\\) before it"_s;
        QTest::addRow("no instruction for the variant played")
            << u"dialog_bez_polecenia.xml"_s
            << u"kind 14 shows the instruction of polecenia/typ id=\"4\", polecenie id=\"1\", and there is none"_s;
        QTest::addRow("random hiding short of its target")
            << u"dialog_ukrywanie.xml"_s
            << u"comprehension: mode 3 should hide 2 of the 2 lines, but only 1 can be hidden"_s;
        QTest::addRow("gap answer that cannot be typed")
            << u"luka_alternatywa.xml"_s
            << u"tresc: the gap <is / 's>: the answer \" 's\" can never be typed"_s;
        QTest::addRow("uncovering file refused")
            << u"odkrywanka_dziewiec.xml"_s
            << u"the program refuses this file \\(a load error, and no word to uncover\\): 9 words do not fit"_s;
        QTest::addRow("package item without a screen")
            << u"paczka_bez_ekranu.xml"_s
            << u"the package item \"Czytanie\" is kind 12, which has no screen"_s;
    }

    void reportsEachCraftedCase()
    {
        QFETCH(QString, file);
        QFETCH(QString, problem);
        const Run &run = craftedRun();
        QCOMPARE(run.status, 1);
        const QString name = u"Dane\\"_s + file + u": "_s;
        const QRegularExpression pattern(problem);
        QVERIFY(pattern.isValid());
        QVERIFY2(std::any_of(run.err.cbegin(), run.err.cend(),
                             [&](const QString &line) {
                                 return line.startsWith(name) && pattern.match(line).hasMatch();
                             }),
                 qPrintable(run.err.join(u'\n')));
    }

    void craftedCasesReportOnlyTheirFault()
    {
        // Every line names one of the crafted files, and each file is reported.
        const Run &run = craftedRun();
        // The crafted Dane folder must hold exactly 14 .xml files, one for each row of
        // reportsEachCraftedCase_data.
        const QStringList files =
            QDir(craftedFolder() + u"/Dane"_s).entryList({u"*.xml"_s}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 14);
        // Every error line must begin with one crafted file's prefix, so a fault in one file
        // cannot surface under another name.
        for (const QString &line : run.err)
            QVERIFY2(std::any_of(
                         files.cbegin(), files.cend(),
                         [&](const QString &file) { return line.startsWith(u"Dane\\"_s + file + u": "_s); }),
                     qPrintable(line));
        // Each file needs at least one line, matched here as a substring rather than a prefix.
        for (const QString &file : files)
            QVERIFY2(!run.err.filter(u"Dane\\"_s + file + u": "_s).isEmpty(), qPrintable(file));
    }

    // Without a folder the checker reads the course of the program beside it.
    void ownCourseWithoutAFolder()
    {
        // With no arguments the checker is expected to exit 0 and list more than 10 catalogue
        // lines, which requires a course beside the tool.
        const Run run = inspect({});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.size() > 10);
    }

    // A folder "x" with the non-numeric language "pl" must give status 2, the same code as an
    // unreadable course.
    void badArguments() { QCOMPARE(inspect({u"x"_s, u"--language"_s, u"pl"_s}).status, 2); }
};

// Builds main around a QCoreApplication, with no GUI. The moc file is included because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCourseCheck)
#include "tst_course_check.moc"
