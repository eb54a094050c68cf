/*
 * Builds the pieces of text a printed page carries besides its content, from plain values and
 * interface texts and without drawing anything: the footer's left part, its "page n of m" part,
 * and the file name a page gets when written as a PDF.
 */
#include "reference/PrintedPage.h"

#include "utils/Utils.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace Reference {

QString FooterLeft(const PageFooter &footer)
{
    QStringList parts;
    // An invalid date becomes an empty string, so it drops out of the join just as a blank program
    // or learner does; when all three are blank the result is empty.
    for (const QString &part : {footer.Program, footer.Learner,
                                footer.Date.isValid() ? footer.Date.toString(u"dd.MM.yyyy"_s) : QString()}) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts.join(u" · "_s);
}

QString FooterPageOf(int page, int pages)
{
    QString format = Utils::GetInterfaceText(444);
    // An interface text lacking either placeholder, such as an empty one, is replaced so both
    // numbers always appear.
    if (!format.contains(u"%1"_s) || !format.contains(u"%2"_s))
        format = u"Strona %1 z %2"_s;
    return format.arg(page).arg(pages);
}

QString PdfFileName(const QString &title, const QDate &date)
{
    static const QRegularExpression unsafe(u"[\\\\/:*?\"<>|\\x00-\\x1f]+"_s);
    QString name = title;
    name.replace(unsafe, u" "_s);
    name = name.simplified().left(80).trimmed();
    // A name of dots only would be no file name ("." / "..") or a hidden one.
    while (name.startsWith(u'.'))
        name = name.mid(1).trimmed();
    if (name.isEmpty())
        name = Utils::ProductCaption();
    if (date.isValid())
        name += u' ' + date.toString(Qt::ISODate);
    return name + u".pdf"_s;
}

} // namespace Reference
