#pragma once
// A print service for tests: every print becomes print1.pdf, print2.pdf ... in a folder, with
// the footer the program asks for, so a test can read what the learner would hold.

#include "reference/Printing.h"

#include <QString>
#include <QTextDocument>

class TPdfFolderPrinter : public Reference::IPrintService
{
public:
    explicit TPdfFolderPrinter(QString folder) : Folder(std::move(folder)) {}
    Reference::PrintOutcome Print(QTextDocument &document, const QString &, int fromPage, int toPage,
                                  double marginMm, const Reference::PageFooter &footer) override
    {
        ++Prints;
        return Reference::SystemPrintService::PrintToPdf(document,
                                                         Folder + QStringLiteral("/print%1.pdf").arg(Prints),
                                                         fromPage, toPage, marginMm, footer);
    }
    QString Folder;
    int Prints = 0;
};
