// The help window and printing: page history, contents, decoding, missing pages, owners, print.

#include "learner/LearnerSession.h"
#include "reference/HelpPage.h"
#include "reference/Printing.h"
#include "reference/uFrmPomoc.h"
#include "skin/VelBelka.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPrinterInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Print service that prints nothing: it keeps the arguments of the latest call and counts calls,
// so tests can read what the help window or the printer component sent.
class RecordingPrinter : public Reference::IPrintService
{
public:
    // Each call overwrites every recorded field, so only the last call's arguments remain; Calls
    // is the only running value, and tests set it to 0 before the clicks they count.
    Reference::PrintOutcome Print(QTextDocument &document, const QString &title, int fromPage, int toPage,
                                  double marginMm, const Reference::PageFooter &footer) override
    {
        // The document is kept as plain text, so tests match words and not markup.
        Text = document.toPlainText();
        Title = title;
        From = fromPage;
        To = toPage;
        Margin = marginMm;
        Footer = footer;
        ++Calls;
        // Only Printed is set; the other outcome fields keep their default values, so callers take
        // the success path.
        Reference::PrintOutcome done;
        done.Printed = true;
        return done;
    }
    QString Text, Title;
    // -1 means no page range has been recorded yet; Calls counts each Print since a test last
    // reset it.
    int From = -1, To = -1, Calls = 0;
    double Margin = 0;
    Reference::PageFooter Footer;
};

// Writes the bytes with no text conversion, so each page file keeps exactly the encoding the test
// chose. A failed QVERIFY returns from this helper only: the failure is recorded, but the calling
// test goes on.
void WritePage(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a page with an h1 title followed by the given links. It is encoded through
// Utils::ToCp1250 and declares no charset, so loading it tests the default decoding.
QByteArray Page(const QString &title, const QString &links)
{
    return Utils::ToCp1250(u"<html><body><h1>"_s + title + u"</h1>"_s + links + u"</body></html>"_s);
}

} // namespace

// initTestCase builds a help folder inside a temporary program folder and installs the recording
// printer. Every later slot opens help through OpenHelp and inspects it through child widgets
// found by object name.
class TestHelpWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir program;
    // One recorder serves every slot and stays installed until cleanupTestCase, so its fields
    // carry over from one test to the next.
    RecordingPrinter printer;

    // Returns null if the window has no QTextBrowser child with that object name.
    QTextBrowser *viewer(TfrmPomoc *help) const { return help->findChild<QTextBrowser *>(u"HTML"_s); }
    QAbstractButton *button(TfrmPomoc *help, const QString &name) const
    {
        return help->findChild<QAbstractButton *>(name);
    }
    // Pages are compared by file name alone, so checks do not depend on where the temporary folder
    // lies.
    static QString Name(const QString &path) { return QFileInfo(path).fileName(); }

private slots:
    void initTestCase()
    {
        // Test mode sends QStandardPaths lookups to test locations instead of the user's own
        // folders.
        QStandardPaths::setTestModeEnabled(true);
        InstallSkinFonts();
        // Every page sits in Pomoc below the temporary program folder, with an img subfolder for
        // the picture page.
        const QString help = program.filePath(u"Pomoc"_s);
        QVERIFY(QDir().mkpath(help + u"/img"_s));
        // The index links to A, A links to B, and B links nowhere: a three-page chain for the
        // history test.
        WritePage(help + u"/h_index.html"_s, Page(u"Spis treści"_s, u"<a href=\"h_a.html\">A</a>"_s));
        // The title uses Polish letters beyond ASCII, so any wrong decoding shows up in the
        // viewer's text.
        WritePage(help + u"/h_a.html"_s, Page(u"Zażółć gęślą jaźń"_s, u"<a href=\"h_b.html\">B</a>"_s));
        WritePage(help + u"/h_b.html"_s, Page(u"Strona B"_s, QString()));
        // The picture is 40 x 30, which is the size the print tests look for; it must differ from
        // the 16 x 16 missing-picture mark.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(help + u"/img/pic.png"_s));
        WritePage(help + u"/h_pic.html"_s, Page(u"Obraz"_s, u"<p><img src=\"img/pic.png\"></p>"_s));
        // The only page written as UTF-8 with a declared charset, set against the undeclared
        // pages.
        WritePage(help + u"/h_utf.html"_s,
                  u"<html><head><meta charset=\"utf-8\"></head><body>Źdźbło</body></html>"_s.toUtf8());
        // Page names passed to OpenHelp resolve inside this folder; historyAndBack expects
        // Pomoc/h_index.html below it.
        Utils::SetProgramFolder(program.path());
        // Every print from now on goes to the recorder.
        Reference::SetPrintService(&printer);
    }

    // Clears the service before the recorder, which is a member, is destroyed together with the
    // test object.
    void cleanupTestCase() { Reference::SetPrintService(nullptr); }

    void historyAndBack()
    {
        TfrmPomoc *help = OpenHelp(u"h_index.html"_s, false, nullptr);
        QPointer<TfrmPomoc> guard(help);
        // The window size and the viewer's rectangle are fixed values, so any layout change fails
        // here.
        QCOMPARE(help->size(), QSize(1024, 768));
        QCOMPARE(viewer(help)->geometry(), QRect(156, 74, 741, 671));
        QVERIFY(!button(help, u"btnWroc"_s)->isVisible());
        // Opening puts the first page at history index 0 and keeps the back button hidden.
        QCOMPARE(help->History().size(), 1);
        QCOMPARE(help->History().first(), program.filePath(u"Pomoc/h_index.html"_s));

        // Links reach the history through the viewer's own click signal.
        emit viewer(help)->anchorClicked(QUrl(u"h_a.html"_s));
        emit viewer(help)->anchorClicked(QUrl(u"h_b.html"_s));
        // Two link clicks add two entries: the current index is 2 of 3, and back becomes visible.
        QCOMPARE(help->HistoryIndex(), 2);
        QCOMPARE(Name(help->CurrentPage()), u"h_b.html"_s);
        QVERIFY(button(help, u"btnWroc"_s)->isVisible());

        // Contents shows the index but leaves the history alone.
        QTest::mouseClick(button(help, u"btnSpis"_s), Qt::LeftButton);
        QCOMPARE(Name(help->CurrentPage()), u"h_index.html"_s);
        QCOMPARE(help->History().size(), 3);

        // Back steps from history entry 2 to entry 1 (A), not from the index that contents is
        // showing. After the second back the history holds only the index, so going back drops the
        // entries after the new position.
        QTest::mouseClick(button(help, u"btnWroc"_s), Qt::LeftButton);
        QCOMPARE(Name(help->CurrentPage()), u"h_a.html"_s);
        QVERIFY(viewer(help)->toPlainText().contains(u"Zażółć gęślą jaźń"_s));
        QTest::mouseClick(button(help, u"btnWroc"_s), Qt::LeftButton);
        QCOMPARE(Name(help->CurrentPage()), u"h_index.html"_s);
        QCOMPARE(help->History().size(), 1);
        QVERIFY(!button(help, u"btnWroc"_s)->isVisible());
        // Back at index 0 leaves the index at 0.
        help->btnWrocClick(); // nothing left to go back to
        QCOMPARE(help->HistoryIndex(), 0);
        help->close();
        // Closing deletes the window through deferred deletion; once the posted deletes run, the
        // guard is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // The side buttons' captions stand out from the dark blue panel behind them.
    void sideCaptionsAreLegible()
    {
        // On the program's own background picture.
        const QString picture = qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR") + u"/Gfx/bg.bmp"_s;
        // Needs the real background picture from a folder named by an environment variable;
        // without it the test is skipped.
        if (!QFileInfo::exists(picture))
            QSKIP("the program folder is not assembled");
        QVERIFY(QDir().mkpath(program.filePath(u"Gfx"_s)));
        // Copied into the temporary program folder's Gfx before help is opened.
        QFile::copy(picture, program.filePath(u"Gfx/bg.bmp"_s));
        TfrmPomoc *help = OpenHelp(u"h_index.html"_s, false, nullptr);
        auto *spis = help->findChild<TVelResButton *>(u"btnSpis"_s);
        QVERIFY(spis && !spis->text().isEmpty());
        // Two grabs of the same rectangle, one with the caption and one without, differ only where
        // the caption is drawn; the caption is turned back on afterwards.
        const QImage shown = help->grab(spis->geometry()).toImage();
        spis->SetShowCaption(false);
        const QImage bare = help->grab(spis->geometry()).toImage();
        spis->SetShowCaption(true);
        // The relative luminance of the caption's pixels against what is behind them.
        const auto luminance = [](QRgb rgb) {
            const auto channel = [](int value) {
                const double c = value / 255.0;
                return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
        };
        double text = 0;
        double behind = 0;
        int pixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = bare.pixel(x, y);
                // The caption's core: pixels the text changed much.
                if (std::abs(qGray(a) - qGray(b)) < 60)
                    continue;
                text += luminance(a);
                behind += luminance(b);
                ++pixels;
            }
        // At least 21 changed pixels are required, so the averages rest on a real caption.
        QVERIFY(pixels > 20);
        text /= pixels;
        behind /= pixels;
        // The lighter average over the darker, each plus 0.05. White on black gives 1.05 / 0.05 =
        // 21; the check asks for at least 4.5.
        const double contrast = (std::max(text, behind) + 0.05) / (std::min(text, behind) + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        help->close();
    }

    void pageDecoding()
    {
        TfrmPomoc *help = OpenHelp(u"h_a.html"_s, false, nullptr);
        // No character set named: Windows-1250, not the viewer's UTF-8.
        QVERIFY(viewer(help)->toPlainText().contains(u"Zażółć gęślą jaźń"_s));
        // Called directly, as a link click would be, to load the UTF-8 page.
        help->HTMLHotSpotClick(u"h_utf.html"_s);
        QVERIFY(viewer(help)->toPlainText().contains(u"Źdźbło"_s));
        help->close();
    }

    void missingPage()
    {
        TfrmPomoc *help = OpenHelp(u"h_index.html"_s, false, nullptr);
        // A link to a missing file still adds a history entry and shows a not-found notice whose
        // markup links back to the index.
        help->HTMLHotSpotClick(u"h_none.html"_s);
        QCOMPARE(help->History().size(), 2);
        QVERIFY(viewer(help)->toPlainText().contains(u"Nie znaleziono strony pomocy"_s));
        QVERIFY(viewer(help)->toHtml().contains(u"h_index.html"_s));
        help->close();
    }

    void closingShowsOwner()
    {
        QWidget owner;
        owner.setObjectName(u"frmTest"_s);
        owner.show();
        TfrmPomoc *help = OpenHelp(u"h_index.html"_s, true, &owner);
        // The owner is hidden after help opens, so the check proves that the title bar's back
        // button shows it again.
        owner.hide();
        QCOMPARE(help->Owner(), &owner);
        QTest::mouseClick(button(help, u"btnBelkaWroc"_s), Qt::LeftButton);
        QVERIFY(owner.isVisible());
    }

    // Help outlives whatever it was opened from: a dialog that ended and was freed, a screen
    // freed by the host; "Wróć" then closes help alone.
    void ownerGoneFirst_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addRow("dialog") << true;
        QTest::addRow("screen") << false;
    }

    void ownerGoneFirst()
    {
        QFETCH(bool, dialog);
        // A QDialog and a plain widget cover both kinds of owner.
        QWidget *owner = dialog ? new QDialog : new QWidget;
        owner->show();
        QPointer<TfrmPomoc> help = OpenHelp(u"h_index.html"_s, true, owner);
        // Deleting the owner must neither delete help nor leave Owner() pointing at freed memory;
        // it returns null instead.
        delete owner;
        QVERIFY(help);
        QCOMPARE(help->Owner(), nullptr);
        // With no owner left, back only closes help, which is then deleted.
        QTest::mouseClick(button(help, u"btnBelkaWroc"_s), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!help);
    }

    // F1 in a running modal dialog: help's buttons work above it, and help survives the dialog
    // ending before it.
    void helpAboveModalDialog()
    {
        auto *dialog = new QDialog;
        QPointer<TfrmPomoc> help;
        QString pageWhileModal;
        QWidget *takingInput = nullptr;
        // The timer fires inside exec()'s event loop, so the whole lambda runs while the dialog is
        // modal. Using the dialog as context drops the call if the dialog is deleted first.
        QTimer::singleShot(0, dialog, [&] {
            help = OpenHelp(u"h_a.html"_s, false, dialog);
            // The window the modal dialog does not block: help, not the dialog behind it.
            takingInput = QApplication::activeModalWidget();
            QTest::mouseClick(button(help, u"btnSpis"_s), Qt::LeftButton);
            pageWhileModal = Name(help->CurrentPage());
            // reject() ends exec(), so the test continues after it.
            dialog->reject();
        });
        dialog->exec();
        QCOMPARE(takingInput, help.data());
        QCOMPARE(pageWhileModal, u"h_index.html"_s);
        // Deleting the dialog that was passed as owner must not take help with it.
        delete dialog;
        QVERIFY(help);
        QTest::mouseClick(button(help, u"btnBelkaWroc"_s), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!help);
    }

    // The title bar shows the session's learner, whatever the owner is; before a login (the
    // password prompt) or without learner mode it shows none.
    void learnerFromTheSession_data()
    {
        QTest::addColumn<bool>("learnerMode");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("shown");
        QTest::addRow("logged in") << true << true << true;
        QTest::addRow("nobody logged in yet") << true << false << false;
        QTest::addRow("page without learner") << false << true << false;
    }

    void learnerFromTheSession()
    {
        QFETCH(bool, learnerMode);
        QFETCH(bool, loggedIn);
        Learner::TLearnerSession session;
        session.User.Name = u"Ola"_s;
        session.User.Gender = u"K"_s;
        session.User.Figure = 13;
        session.LoggedIn = loggedIn;
        // Help reads the learner from this session, not from the owner. The session is cleared
        // just after opening, so the bar keeps what it read at that moment.
        SetHelpSession(&session);
        QDialog owner; // dialogs have no title bar of their own
        TfrmPomoc *help = OpenHelp(u"h_index.html"_s, learnerMode, &owner);
        SetHelpSession(nullptr);
        const auto *bar = help->findChild<TVelBelka *>(u"Belka"_s);
        // The learner is shown only when learner mode and login are both on, as the three rows
        // check.
        QTEST(bar->PokazZalogowanie(), "shown");
        if (bar->PokazZalogowanie()) {
            QCOMPARE(bar->Zalogowany(), u"Ola"_s);
            QCOMPARE(bar->Plec(), QChar(u'K'));
            QCOMPARE(bar->LudzikIndex(), 13);
        }
        help->close();
    }

    void printsShownPage()
    {
        TfrmPomoc *help = OpenHelp(u"h_a.html"_s, false, nullptr);
        // Reset, so the count covers this click alone.
        printer.Calls = 0;
        QTest::mouseClick(button(help, u"btnDrukuj"_s), Qt::LeftButton);
        QCOMPARE(printer.Calls, 1);
        QVERIFY(printer.Text.contains(u"Zażółć"_s));
        // A print from the help window covers pages 1 to 999 with a 20 mm margin.
        QCOMPARE(printer.From, 1);
        QCOMPARE(printer.To, 999);
        QCOMPARE(printer.Margin, 20.0);
        // Named by the page's own title, never by its file; the footer dated as told.
        QCOMPARE(printer.Title, u"Zażółć gęślą jaźń"_s);
        // The date is set before the second click; the first print's footer is not checked.
        help->SetPrintDate(QDate(2026, 12, 13));
        QTest::mouseClick(button(help, u"btnDrukuj"_s), Qt::LeftButton);
        QCOMPARE(printer.Footer.Date, QDate(2026, 12, 13));
        QCOMPARE(printer.Footer.Program, u"Lernivo 6.0 Audivox"_s);
        help->close();
    }

    // What goes to the printer carries the page's pictures, found as the viewer finds them,
    // never the 16 x 16 "missing picture" mark; on paper as in a PDF.
    void printedPagesKeepTheirPictures_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addRow("help window") << true;
        QTest::addRow("print component") << false;
    }

    void printedPagesKeepTheirPictures()
    {
        QFETCH(bool, viewer);
        const QString page = program.filePath(u"Pomoc/h_pic.html"_s);
        TfrmPomoc *help = nullptr;
        QTextDocument *document = nullptr;
        if (viewer) {
            help = OpenHelp(u"h_pic.html"_s, false, nullptr);
            document = this->viewer(help)->document();
        } else {
            // PrinterHTML() is a shared component; it is loaded from the page's path so that
            // relative picture names can be found.
            QVERIFY(PrinterHTML().LoadFromFile(page));
            document = &PrinterHTML().Document();
        }
        // The print copy must carry the picture itself under its relative URL, at 40 x 30 and not
        // as the 16 x 16 mark.
        const std::unique_ptr<QTextDocument> copy = Reference::PrintCopy(*document);
        const QImage printed =
            copy->resource(QTextDocument::ImageResource, QUrl(u"img/pic.png"_s)).value<QImage>();
        QCOMPARE(printed.size(), QSize(40, 30));

        QTemporaryDir out;
        const Reference::PrintOutcome pdf =
            Reference::SystemPrintService::PrintToPdf(*document, out.filePath(u"p.pdf"_s), 1, 999, 20.0);
        QVERIFY(pdf.Printed);
        if (help)
            help->close();
        QProcess images;
        // The image lister prints two header lines and then one row per image. Three rows mean
        // exactly one image, and columns 3 and 4 of that row are its width and height.
        images.start(u"pdfimages"_s, {u"-list"_s, pdf.PdfFile});
        if (!images.waitForStarted())
            QSKIP("pdfimages (poppler-utils) is not installed");
        QVERIFY(images.waitForFinished());
        // "page num type width height ...": the one picture of the page, 40 x 30.
        const QStringList rows =
            QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3);
        const QStringList columns = rows.at(2).simplified().split(u' ');
        QCOMPARE(columns.mid(3, 2), (QStringList{u"40"_s, u"30"_s}));
    }

    void printerHtml()
    {
        // As the exercises build it: ISO-8859-2 declared (with stray quotes), letters as entities.
        const QByteArray page = "<HTML><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                "charset=\"ISO-8859-2\"></head><H2>Pi\xf3ro &#261;</h2></HTML>";
        // The name is taken from inside the stray quotes.
        QCOMPARE(Reference::DeclaredCharset(page), QByteArray("ISO-8859-2"));
        PrinterHTML().Clear();
        PrinterHTML().LoadFromString(page);
        printer.Calls = 0;
        // Print(0, 40): page 0 becomes printed page 1, and 40 stays 40.
        QVERIFY(PrinterHTML().Print(0, 40));
        QCOMPARE(printer.Calls, 1);
        // The raw byte, read in the declared charset, and the numeric entity both come out as the
        // letters of the expected text.
        QVERIFY(printer.Text.contains(u"Pióro ą"_s));
        QCOMPARE(printer.From, 1); // page 0 is the first page
        QCOMPARE(printer.To, 40);
        // Clear empties the shared component's document, so later users start from a blank page.
        PrinterHTML().Clear();
        QVERIFY(PrinterHTML().Document().isEmpty());
    }

    void charsets_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QString>("text");
        // Each row gives raw bytes, the name DeclaredCharset must return (empty when none is
        // declared) and text the decoded page must contain.
        QTest::addRow("none: Windows-1250") << QByteArray("<p>\xb9\x9c\xbf</p>") << QByteArray() << u"ąśż"_s;
        QTest::addRow("html5 meta") << QByteArray("<meta charset='utf-8'><p>\xc4\x85</p>")
                                    << QByteArray("utf-8") << u"ą"_s;
        // An unknown declared name is still returned, but decoding falls back to Windows-1250, as
        // in the first row.
        QTest::addRow("unknown name falls back")
            << QByteArray("<meta charset=x-none><p>\xb9</p>") << QByteArray("x-none") << u"ą"_s;
        // A byte order mark is not a declared charset, yet decoding follows it and reads the page
        // as UTF-8.
        QTest::addRow("utf-8 byte order mark")
            << QByteArray("\xef\xbb\xbf<p>\xc5\x82</p>") << QByteArray() << u"ł"_s;
    }

    void charsets()
    {
        QFETCH(QByteArray, html);
        QTEST(Reference::DeclaredCharset(html), "charset");
        QFETCH(QString, text);
        QVERIFY(Reference::DecodeHtmlPage(html).contains(text));
    }

    void missingPicturesAreDropped()
    {
        const QString folder = program.filePath(u"Pomoc"_s);
        // Only there.png is written; gone.png never exists.
        QImage(4, 4, QImage::Format_RGB32).save(folder + u"/img/there.png"_s);
        const QString html = u"a<!--shot--><img src=\"img/there.png\"><i>one</i><!--/shot-->b"
                             u"<!--shot--><img src=\"img/gone.png\"><i>two</i><!--/shot-->c"_s;
        // A shot block whose picture is missing is dropped whole, text included; a kept block
        // loses only its shot markers. So a[there,one]b[gone,two]c becomes a, the first block's
        // content, then bc.
        QCOMPARE(Reference::DropMissingPictures(html, folder), u"a<img src=\"img/there.png\"><i>one</i>bc"_s);
    }

    void pdfWhenNoPrinter()
    {
        QTemporaryDir documents;
        QTextDocument doc;
        doc.setHtml(u"<h1>Dzień dobry</h1><p>Audivox drukuje stronę.</p>"_s);
        const Reference::PrintOutcome out =
            Reference::SystemPrintService::PrintToPdf(doc, documents.filePath(u"strona.pdf"_s), 1, 999, 20.0);
        QVERIFY2(out.Printed, qPrintable(out.Error));
        QProcess pdftotext;
        // Text is extracted in UTF-8 to standard output ("-"); if the tool cannot start, the test
        // is skipped.
        pdftotext.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, out.PdfFile, u"-"_s});
        if (!pdftotext.waitForStarted())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY(pdftotext.waitForFinished());
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(u"Dzień dobry"_s), qPrintable(text));
        QVERIFY(text.contains(u"Audivox drukuje stronę."_s));

        // With no printer the service writes the PDF where it is told and the learner hears of it.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        QStringList told;
        QStringList captions;
        // Records each message and caption instead of showing a box, and answers 1.
        SetSkinnedMessageHook([&](const QString &message, const QString &caption, int) {
            told << message;
            captions << caption;
            return 1;
        });
        // The service is given the folder where PDFs go when no printer exists.
        Reference::SystemPrintService service(documents.path());
        const Reference::PageFooter footer{u"Lernivo 6.0 Audivox"_s, u"Ola"_s, QDate(2026, 12, 13)};
        const Reference::PrintOutcome pdf = service.Print(doc, u"Strona: próba"_s, 1, 999, 20.0, footer);
        // Reported while no interface texts are loaded, so the built-in Polish wording is used.
        Reference::ReportPrintOutcome(pdf);
        // The message is the definitions file's, in the learner's interface language.
        Utils::InterfaceTexts() = {u"440=No printer was found, so the page was saved as a PDF document:"_s};
        const Reference::PrintOutcome again = service.Print(doc, u"Strona: próba"_s, 1, 999, 20.0, footer);
        Reference::ReportPrintOutcome(again);
        // Texts and hook are reset before the checks, so a failed check leaves no state behind for
        // later tests.
        Utils::InterfaceTexts().clear();
        SetSkinnedMessageHook({});
        QVERIFY(pdf.Printed);
        QVERIFY(QFileInfo(pdf.PdfFile).absolutePath() == QFileInfo(documents.path()).absoluteFilePath());
        // Named by the title and the day; a second print of the same day is numbered.
        QCOMPARE(QFileInfo(pdf.PdfFile).fileName(), u"Strona próba 2026-12-13.pdf"_s);
        QCOMPARE(QFileInfo(again.PdfFile).fileName(), u"Strona próba 2026-12-13 (2).pdf"_s);
        QCOMPARE(told.size(), 2);
        QVERIFY(told.first().startsWith(u"Nie znaleziono drukarki"_s));
        QVERIFY(told.first().contains(QDir::toNativeSeparators(pdf.PdfFile)));
        QVERIFY(told.last().startsWith(u"No printer was found"_s));
        // A notice, captioned as the other notices (text 59; its wording when texts are missing).
        QCOMPARE(captions.first(), u"Informacja"_s);
    }

    // Every printed page carries the same footer: program, learner, date and page n of m.
    void footerOnEveryPage()
    {
        QTemporaryDir out;
        QTextDocument doc;
        QString html = u"<h1>Długa strona</h1>"_s;
        // 120 paragraphs, enough to need two or more pages.
        for (int i = 0; i < 120; ++i)
            html += u"<p>Akapit numer %1.</p>"_s.arg(i);
        doc.setHtml(html);
        const Reference::PageFooter footer{u"Lernivo 6.0 Audivox"_s, u"Ola"_s, QDate(2026, 12, 13)};
        const Reference::PrintOutcome pdf =
            Reference::SystemPrintService::PrintToPdf(doc, out.filePath(u"f.pdf"_s), 1, 999, 20.0, footer);
        QVERIFY2(pdf.Printed, qPrintable(pdf.Error));
        QProcess pdftotext;
        pdftotext.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf.PdfFile, u"-"_s});
        if (!pdftotext.waitForStarted())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY(pdftotext.waitForFinished());
        // Pages are cut by form feeds.
        const QStringList pages =
            QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 2);
        for (int i = 0; i < pages.size(); ++i) {
            const QString page = pages.at(i).simplified();
            // The footer joins program, learner and date with middle dots, and writes the date as
            // day.month.year.
            QVERIFY2(page.contains(u"Lernivo 6.0 Audivox · Ola · 13.12.2026"_s), qPrintable(page));
            // Each page is numbered "Strona n z m", where m is the page count that the text
            // extractor found.
            QVERIFY2(page.contains(u"Strona %1 z %2"_s.arg(i + 1).arg(pages.size())), qPrintable(page));
        }
        // No paragraph is lost between the pages.
        QVERIFY(pages.last().contains(u"Akapit numer 119."_s));
    }
};

// QTEST_MAIN creates the application object the widget tests need and runs the slots in order. The
// moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestHelpWindow)
#include "tst_pomoc.moc"
