#pragma once
// What every printed page carries besides its content: the footer line (program, learner,
// date, page n of m) and the name a page gets as a PDF file when no printer exists. GUI-free.

#include <QDate>
#include <QString>

namespace Reference {

struct PageFooter
{
    QString Program; // the product title
    QString Learner; // empty when nobody is logged in
    QDate Date;      // the day printed; no date shown when invalid
};

// The footer's left part: "Lernivo 6.0 Audivox · Jan Kowalski · 13.12.2026" (parts that are
// empty left out).
QString FooterLeft(const PageFooter &footer);
// The footer's right part from interface text 444 ("Strona %1 z %2").
QString FooterPageOf(int page, int pages);

// The file name of a page written as a PDF: its title and the date ("At the café
// 2026-12-13.pdf"), with characters no file system takes replaced by blanks; the product
// title stands in for an empty title.
QString PdfFileName(const QString &title, const QDate &date);

} // namespace Reference
