/*
 * Prints a text document on the default printer or, when there is none, writes it as a PDF file;
 * both ways go through one routine that lays a copy of the document out on the printer's page and
 * draws the footer under every page. PrintService hands out the installed service or a static
 * system one. Print picks the printer or builds an unused PDF path and passes it to PrintToPdf.
 * ReportPrintOutcome turns the result into a notice for the learner.
 */
#include "reference/Printing.h"

#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace Reference {

namespace {

// Set by SetPrintService and not owned; while null, PrintService returns its static system
// service.
IPrintService *installed = nullptr;

// An interface text, or the Polish wording while the definitions are not read.
QString Text(int number, const QString &fallback)
{
    const QString text = Utils::GetInterfaceText(number);
    return text.isEmpty() ? fallback : text;
}

// Lays a copy of the document out on the printer's page (inside the margins, above the
// footer) so that the margins are exactly the ones asked for, then prints the range page by
// page with the footer under each. False when the printer could not be painted on.
bool PrintOn(QPrinter &printer, const QTextDocument &document, int fromPage, int toPage, double marginMm,
             const PageFooter &footer)
{
    printer.setFullPage(false);
    // With full-page mode off, the paint rectangle read below is the area inside these margins,
    // and the root frame's margin is zeroed further down so the document adds none of its own.
    printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    std::unique_ptr<QTextDocument> copy = PrintCopy(document);
    copy->documentLayout()->setPaintDevice(&printer);
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont footerFont(u"Times New Roman"_s);
    footerFont.setPointSizeF(9);
    const QFontMetricsF metrics(footerFont, &printer);
    // The footer's line and text take two lines of its font at the bottom of the paint area.
    const qreal footerHeight = 2 * metrics.height();
    const QSizeF body(paper.width(), paper.height() - footerHeight);
    // The copy paginates by this body size, so page n occupies the band from (n - 1) times the
    // body height in document coordinates, which the loop below draws.
    copy->setPageSize(body);
    QTextFrameFormat root = copy->rootFrame()->frameFormat();
    root.setMargin(0);
    copy->rootFrame()->setFrameFormat(root);
    const int pages = copy->pageCount();
    const int from = std::max(1, fromPage);
    // For example, pages 0 to 9 of a three-page document are printed as 1 to 3.
    const int to = std::max(from, std::min(toPage, pages));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(from, to);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QString left = FooterLeft(footer);
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        painter.save();
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        // Shifting the painter up by the band's top puts that page's band at the top of the paint
        // area, and drawContents clips to it.
        painter.translate(0, -view.top());
        copy->drawContents(&painter, view);
        painter.restore();
        painter.save();
        painter.setFont(footerFont);
        // The pen width is a 150th of an inch at any resolution; at 1200 dpi it is 8 pixels.
        painter.setPen(QPen(QColor(90, 90, 90), printer.resolution() / 150.0));
        // The rule sits half a footer line below the body, and the text fills the footer's second
        // line.
        const qreal lineY = body.height() + metrics.height() * 0.5;
        painter.drawLine(QPointF(0, lineY), QPointF(body.width(), lineY));
        const QRectF textRect(0, body.height() + metrics.height(), body.width(), metrics.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, left);
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, FooterPageOf(page, pages));
        painter.restore();
    }
    // end() reports whether painting finished, so a failure at that point also makes the result
    // false.
    return painter.end();
}

} // namespace

std::unique_ptr<QTextDocument> PrintCopy(const QTextDocument &document)
{
    // The clone takes the text but not the document's loaded resources, which the loop below adds
    // back.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setBaseUrl(document.baseUrl());
    // A copy has neither the viewer that found the pictures nor their cache: each picture is
    // taken from the shown document, or read from its file beside the page, as the viewer does.
    QSet<QString> done;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (name.isEmpty() || done.contains(name))
                continue;
            done.insert(name);
            const QUrl url(name);
            QVariant picture = document.resource(QTextDocument::ImageResource, url);
            // A resource that is missing or decodes to an empty image counts as absent, so the
            // file beside the page is tried.
            if (!picture.isValid() || (picture.canConvert<QImage>() && picture.value<QImage>().isNull())) {
                const QUrl resolved = document.baseUrl().resolved(url);
                // A local URL is read as a file path; anything else is tried as the URL's string.
                const QImage file(resolved.isLocalFile() ? resolved.toLocalFile() : resolved.toString());
                picture = file.isNull() ? QVariant() : QVariant(file);
            }
            if (picture.isValid())
                copy->addResource(QTextDocument::ImageResource, url, picture);
        }
    }
    return copy;
}

SystemPrintService::SystemPrintService(QString pdfFolder) : PdfFolder(std::move(pdfFolder))
{
}

PrintOutcome SystemPrintService::PrintToPdf(QTextDocument &document, const QString &file, int fromPage,
                                            int toPage, double marginMm, const PageFooter &footer)
{
    PrintOutcome outcome;
    // Creates the target folder first, so writing to a folder that does not exist yet does not
    // fail.
    QDir().mkpath(QFileInfo(file).absolutePath());
    bool painted = false;
    {
        // The printer lives only in this block, so it is released before the file's size is
        // checked.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(file);
        printer.setDocName(QFileInfo(file).completeBaseName());
        painted = PrintOn(printer, document, fromPage, toPage, marginMm, footer);
    }
    // An empty or missing file counts as a failure even when painting succeeded.
    if (painted && QFileInfo(file).size() > 0) {
        outcome.Printed = true;
        outcome.PdfFile = file;
    } else {
        outcome.Error = Text(442, u"Nie udało się zapisać pliku:"_s) + u' ' + QDir::toNativeSeparators(file);
    }
    return outcome;
}

PrintOutcome SystemPrintService::Print(QTextDocument &document, const QString &title, int fromPage,
                                       int toPage, double marginMm, const PageFooter &footer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(title);
        const bool painted = PrintOn(printer, document, fromPage, toPage, marginMm, footer);
        PrintOutcome outcome;
        // Painting may succeed while the printer still reports an error state; either failure
        // gives the error text with the printer's name.
        outcome.Printed = painted && printer.printerState() != QPrinter::Error;
        if (!outcome.Printed)
            outcome.Error = Text(443, u"Drukarka zgłosiła błąd:"_s) + u' ' + info.printerName();
        return outcome;
    }
    // The documents folder, as the desktop names it (XDG_DOCUMENTS_DIR).
    QString folder = PdfFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = PdfFileName(title, footer.Date.isValid() ? footer.Date : QDate::currentDate());
    QString file = QDir(folder).filePath(name);
    // Existing files are never overwritten: "Lesson.pdf" becomes "Lesson (2).pdf", then "Lesson
    // (3).pdf", chopped(4) removing ".pdf" before the number is added.
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = QDir(folder).filePath(name.chopped(4) + u" (" + QString::number(n) + u").pdf");
    return PrintToPdf(document, file, fromPage, toPage, marginMm, footer);
}

IPrintService &PrintService()
{
    // Built on the first call and used whenever no service is installed.
    static SystemPrintService system;
    return installed ? *installed : system;
}

void SetPrintService(IPrintService *service)
{
    installed = service;
}

void ReportPrintOutcome(const PrintOutcome &outcome)
{
    // A page that came out of a printer needs no notice.
    if (outcome.Printed && outcome.PdfFile.isEmpty())
        return;
    // A notice, captioned as the program's other notices are.
    const QString information = Utils::GetInterfaceText(59);
    const QString caption = information.isEmpty() ? u"Informacja"_s : information;
    if (outcome.Printed)
        ShowSkinnedMessage(
            Text(440, u"Nie znaleziono drukarki, więc strona została zapisana jako dokument PDF:"_s) + u'\n' +
                QDir::toNativeSeparators(outcome.PdfFile),
            caption, smInformation);
    else
        ShowSkinnedMessage(Text(441, u"Nie udało się wydrukować strony."_s) + u' ' + outcome.Error, caption,
                           smInformation);
}

} // namespace Reference
