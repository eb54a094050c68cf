/*
 * Draws one of four progress plots and, in the same pass, records the place where each bar, point
 * or row answers the pointer. Every plot goes through Layout, which takes an optional painter and
 * an optional hit list. RefreshHits calls it without a painter to rebuild m_hits for the widget's
 * rect, while paintEvent and Render call it without a list and only draw. SetFigures and
 * resizeEvent rebuild the hits; mouseMoveEvent picks the first hit under the pointer, and
 * paintEvent outlines it and shows its text in a label at the top. The anonymous-namespace helpers
 * draw the shared pieces: the value axis, the legend and the note over an empty plot.
 */
#include "app/ProgressChart.h"

#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Numbers of interface texts read through text(); every use also gives a fallback, which is shown
// when the looked-up text is empty.
constexpr int ListenedText = 404;
constexpr int SpokenText = 405;
constexpr int FamilyTexts[Learner::FamilyCount] = {407, 408, 409, 410};
constexpr int DoneText = 412;
constexpr int UntouchedText = 413;
constexpr int DueText = 415;
constexpr int WeekOfText = 417;
constexpr int MinutesText = 418;
constexpr int TodayText = 419;
constexpr int EmptyText = 422;
constexpr int NothingDueText = 423;

// Ink is for axis numbers and labels, GridLine for the inner grid rows, and Paper for the rounded
// card behind each plot, whose alpha of 235 lets a little of the background show through.
const QColor Ink{40, 48, 60};
const QColor GridLine{222, 228, 234};
const QColor Paper{255, 255, 255, 235};

QColor familyColour(int family)
{
    // Built once on first call; family is an index and must lie in 0..FamilyCount-1, as the loops
    // over FamilyCount keep it.
    static const QColor colours[Learner::FamilyCount] = {SkinColors::Blue, SkinColors::Green,
                                                         SkinColors::Navy, QColor(232, 140, 20)};
    return colours[family];
}

QString text(int number, const QString &fallback)
{
    const QString t = Utils::GetInterfaceText(number);
    // An empty looked-up text means none is configured, so the built-in wording is used.
    return t.isEmpty() ? fallback : t;
}

QFont chartFont(int pixels, bool bold = false)
{
    QFont font(u"Tahoma"_s);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A round top for an axis: 1, 2, 5 or 10 times a power of ten, at least minimum.
double niceCeiling(double value, double minimum)
{
    // Clamping first keeps log10 away from zero, so minimum must be positive. Example: 37 with
    // minimum 10 gives power 10, and the steps 10 and 20 fall short while 50 fits, so the top is
    // 50; 0 with minimum 5 gives 5.
    value = std::max(value, minimum);
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= value - 1e-9)
            return step * power;
    return 10 * power;
}

QString minutes(double value)
{
    // Whole minutes only: 12.6 becomes "13" followed by the minutes word.
    return QString::number(qRound(value)) + u' ' + text(MinutesText, u"min"_s);
}

QString weekOf(const QDate &monday)
{
    // %1 is replaced by the week's Monday as day and month.
    return text(WeekOfText, u"tydzień od %1"_s).arg(monday.toString(u"dd.MM"));
}

// Draws the horizontal grid and the left axis numbers from 0 to top.
void drawValueAxis(QPainter *p, const QRectF &plot, double top, int steps, const QString &suffix = {})
{
    // A null painter means a pass that only collects hits, so nothing is drawn.
    if (!p)
        return;
    p->setFont(chartFont(12));
    for (int i = 0; i <= steps; ++i) {
        // Row i counts up from the bottom edge; steps must be positive because it divides here.
        const double y = plot.bottom() - plot.height() * i / steps;
        // Row 0 is the baseline, drawn grey; every other row is a light grid line.
        p->setPen(QPen(i == 0 ? SkinColors::Grey : GridLine, 1));
        p->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p->setPen(Ink);
        const double value = top * i / steps;
        // The number sits in a 40 px box ending 4 px left of the plot, which is why Layout leaves
        // a 50 px left margin. A whole value prints without decimals, any other with one.
        p->drawText(QRectF(plot.left() - 44, y - 8, 40, 16), Qt::AlignRight | Qt::AlignVCenter,
                    QString::number(value, 'f', value == std::floor(value) ? 0 : 1) + suffix);
    }
}

void drawLegend(QPainter *p, QPointF at, const QList<QPair<QColor, QString>> &entries)
{
    if (!p)
        return;
    p->setFont(chartFont(12));
    const QFontMetricsF metrics(p->font());
    for (const auto &[colour, label] : entries) {
        p->setPen(Qt::NoPen);
        p->setBrush(colour);
        p->drawRoundedRect(QRectF(at.x(), at.y() + 3, 12, 12), 2, 2);
        p->setPen(Ink);
        p->drawText(QPointF(at.x() + 16, at.y() + 13), label);
        // Each entry advances by the 12 px swatch plus a 4 px gap, the label's width, and 14 px
        // before the next swatch.
        at.rx() += 16 + metrics.horizontalAdvance(label) + 14;
    }
}

void drawNote(QPainter *p, const QRectF &plot, const QString &note)
{
    if (!p)
        return;
    p->setFont(chartFont(14));
    p->setPen(SkinColors::Grey.darker(130));
    // The note is centred over the plot and wrapped within it, 10 px in from each side, on top of
    // whatever was drawn there.
    p->drawText(plot.adjusted(10, 0, -10, 0), Qt::AlignCenter | Qt::TextWordWrap, note);
}

} // namespace

TProgressChart::TProgressChart(Plot plot, QWidget *parent) : QWidget(parent), m_plot(plot)
{
    // Tracking delivers moves without a pressed button, so hovering alone updates m_hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

TProgressChart::~TProgressChart() = default;

void TProgressChart::SetFigures(const Learner::ProgressFigures &figures)
{
    m_figures = figures;
    // The old hover index may point at a different item, or past the end, once the figures change.
    m_hover = -1;
    // Hits are rebuilt at once, so HoverText answers for the new figures before the next paint.
    RefreshHits();
    update();
}

void TProgressChart::RefreshHits()
{
    m_hits.clear();
    // The hit pass uses the widget's own rect, matching what paintEvent draws.
    Layout(nullptr, QRectF(rect()), &m_hits);
}

QString TProgressChart::HoverText(const QPoint &pos) const
{
    // The first hit containing pos wins, the same rule mouseMoveEvent uses for the outline.
    for (const Hit &hit : m_hits)
        if (hit.Rect.contains(pos))
            return hit.Text;
    return {};
}

void TProgressChart::Render(QPainter &painter, const QRectF &area) const
{
    // No hit list is passed, so a render at another size, such as a printed page, leaves the
    // widget's hover places untouched.
    Layout(&painter, area, nullptr);
}

void TProgressChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Layout(&painter, QRectF(rect()), nullptr);
    // The bounds check guards against an index left from an earlier, longer hit list.
    if (m_hover >= 0 && m_hover < m_hits.size()) {
        // The pointed bar or point outlined, and its numbers in a label beside it, inside the
        // plot (a tooltip window would not scale with the stage).
        const Hit &hit = m_hits[m_hover];
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Ink, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Hits without a Mark (score points, group rows) outline their Rect instead; growing the
        // rectangle by 1 px keeps the line just outside the bar.
        painter.drawRect((hit.Mark.isNull() ? hit.Rect : hit.Mark).adjusted(-1, -1, 1, 1));
        painter.setFont(chartFont(13, true));
        const QFontMetricsF metrics(painter.font());
        // The label is the text plus 16 px wide and the line height plus 8 px tall, centred on the
        // hit horizontally and kept 4 px from the top and from both side edges.
        QRectF label(0, 0, metrics.horizontalAdvance(hit.Text) + 16, metrics.height() + 8);
        label.moveCenter(QPointF(hit.Rect.center().x(), 0));
        label.moveTop(4);
        if (label.right() > width() - 4)
            label.moveRight(width() - 4);
        // The left clamp comes last, so a label wider than the widget stays pinned to the left
        // edge.
        if (label.left() < 4)
            label.moveLeft(4);
        painter.setPen(QPen(SkinColors::Navy, 1));
        painter.setBrush(QColor(255, 252, 220));
        painter.drawRoundedRect(label, 4, 4);
        painter.setPen(Ink);
        painter.drawText(label, Qt::AlignCenter, hit.Text);
    }
}

void TProgressChart::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    int found = -1;
    for (int i = 0; i < m_hits.size(); ++i)
        if (m_hits[i].Rect.contains(pos)) {
            found = i;
            break;
        }
    // Repainting only on a change avoids redrawing on every pixel of movement inside one hit.
    if (found != m_hover) {
        m_hover = found;
        update();
    }
}

void TProgressChart::leaveEvent(QEvent *)
{
    m_hover = -1;
    update();
}

void TProgressChart::resizeEvent(QResizeEvent *)
{
    // Hit places depend on the widget's size; the resize itself brings a repaint.
    RefreshHits();
}

void TProgressChart::Layout(QPainter *p, const QRectF &area, QList<Hit> *hits) const
{
    // The card is drawn only when painting. save/restore keep the caller's painter state
    // unchanged, which matters for Render's painter.
    if (p) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(Paper);
        p->drawRoundedRect(area, 6, 6);
    }
    // Legend above, value axis on the left, labels below.
    const QRectF plot = area.adjusted(50, 30, -12, -26);
    // Groups gets the area with its own margins, 8 px left and 8 px bottom, since it has no value
    // axis or date labels and lays out its own title column.
    switch (m_plot) {
    case Minutes:
        LayoutMinutes(p, plot, hits);
        break;
    case Scores:
        LayoutScores(p, plot, hits);
        break;
    case Groups:
        LayoutGroups(p, area.adjusted(8, 30, -12, -8), hits);
        break;
    case Due:
        LayoutDue(p, plot, hits);
        break;
    }
    if (p)
        p->restore();
}

void TProgressChart::LayoutMinutes(QPainter *p, const QRectF &plot, QList<Hit> *hits) const
{
    const QString listened = text(ListenedText, u"słuchanie"_s);
    const QString spoken = text(SpokenText, u"mówienie"_s);
    drawLegend(p, QPointF(plot.left(), plot.top() - 24),
               {{SkinColors::Blue, listened}, {SkinColors::Green, spoken}});
    double most = 0;
    for (const Learner::ProgressWeek &week : m_figures.Weeks)
        most = std::max({most, week.MinutesListened, week.MinutesSpoken});
    const double top = niceCeiling(most, 10);
    drawValueAxis(p, plot, top, 5);
    const int n = int(m_figures.Weeks.size());
    // With no weeks the legend and empty axis still show, but no note is drawn, whatever
    // TotalAttempts holds.
    if (n == 0)
        return;
    const double slot = plot.width() / n;
    // Two bars share a slot, each at most 14 px: a 40 px slot gives 14, a 20 px slot 7.2.
    const double bar = std::min(14.0, slot * 0.36);
    if (p)
        p->setFont(chartFont(11));
    for (int w = 0; w < n; ++w) {
        const Learner::ProgressWeek &week = m_figures.Weeks[w];
        const double centre = plot.left() + slot * (w + 0.5);
        const double values[2] = {week.MinutesListened, week.MinutesSpoken};
        const QColor colours[2] = {SkinColors::Blue, SkinColors::Green};
        const QString names[2] = {listened, spoken};
        for (int k = 0; k < 2; ++k) {
            const double h = plot.height() * values[k] / top;
            // The listened bar ends 1 px left of the slot centre and the spoken bar starts 1 px
            // right of it, leaving a 2 px gap.
            const QRectF r(centre - bar - 1 + k * (bar + 2), plot.bottom() - h, bar, h);
            // A zero bar is not painted, yet it still gets a hit below.
            if (p && h > 0) {
                p->setPen(Qt::NoPen);
                p->setBrush(colours[k]);
                p->drawRect(r);
            }
            if (hits) {
                // The whole column height answers, so a short bar is easy to point at.
                const QRectF place(r.left(), plot.top(), bar, plot.height());
                // The Mark is at least 1 px tall and, for a zero bar, sits just above the
                // baseline, so the outline stays visible.
                hits->append({place, weekOf(week.Monday) + u": "_s + names[k] + u' ' + minutes(values[k]),
                              QRectF(r.left(), r.top() - (h > 0 ? 0 : 1), bar, std::max(h, 1.0))});
            }
        }
        // Every other week is labelled, counted so the last week always has its date: with five
        // weeks, weeks 0, 2 and 4.
        if (p && (w % 2 == (n - 1) % 2)) {
            p->setPen(Ink);
            p->drawText(QRectF(centre - slot, plot.bottom() + 4, 2 * slot, 16),
                        Qt::AlignHCenter | Qt::AlignTop, week.Monday.toString(u"dd.MM"));
        }
    }
    // The note covers the bars when no attempt was counted at all.
    if (m_figures.TotalAttempts == 0)
        drawNote(p, plot, text(EmptyText, u"Jeszcze nic tu nie ma."_s));
}

void TProgressChart::LayoutScores(QPainter *p, const QRectF &plot, QList<Hit> *hits) const
{
    QList<QPair<QColor, QString>> legend;
    // The family names serve the legend and are reused in every hover text.
    QString names[Learner::FamilyCount];
    for (int f = 0; f < Learner::FamilyCount; ++f) {
        // Static, so the fallback strings are built once, not on each pass of the loop.
        static const QString fallbacks[Learner::FamilyCount] = {u"słowa"_s, u"zdania"_s, u"dialogi"_s,
                                                                u"rozumienie ze słuchu"_s};
        names[f] = text(FamilyTexts[f], fallbacks[f]);
        legend.append({familyColour(f), names[f]});
    }
    drawLegend(p, QPointF(plot.left(), plot.top() - 24), legend);
    // Scores always run from 0 to 100 %, in four steps of 25.
    drawValueAxis(p, plot, 100, 4, u"%"_s);
    const int n = int(m_figures.Weeks.size());
    if (n == 0)
        return;
    const double slot = plot.width() / n;
    bool any = false;
    for (int f = 0; f < Learner::FamilyCount; ++f) {
        QPointF previous;
        bool hasPrevious = false;
        for (int w = 0; w < n; ++w) {
            const double value = m_figures.Weeks[w].AverageScore[size_t(f)];
            // A negative average marks a week with no attempts for this family.
            if (value < 0) {
                hasPrevious = false; // a week without attempts breaks the line
                continue;
            }
            any = true;
            const QPointF point(plot.left() + slot * (w + 0.5),
                                plot.bottom() - plot.height() * value / 100.0);
            if (p) {
                p->setPen(QPen(familyColour(f), 2.5));
                // The segment from the previous point is drawn before the dot, so each dot sits on
                // top of the line that reaches it.
                if (hasPrevious)
                    p->drawLine(previous, point);
                p->setBrush(familyColour(f));
                p->drawEllipse(point, 4, 4);
            }
            // A 14 px square around the point answers the pointer; it has no Mark, so the square
            // itself is outlined.
            if (hits)
                hits->append({QRectF(point.x() - 7, point.y() - 7, 14, 14),
                              names[f] + u", "_s + weekOf(m_figures.Weeks[w].Monday) + u": "_s +
                                  QString::number(qRound(value)) + u'%'});
            previous = point;
            hasPrevious = true;
        }
    }
    if (p) {
        p->setFont(chartFont(11));
        p->setPen(Ink);
        // The same alternate labelling as the minutes plot, starting at (n - 1) % 2 so the last
        // week is labelled.
        for (int w = (n - 1) % 2; w < n; w += 2) {
            const double centre = plot.left() + slot * (w + 0.5);
            p->drawText(QRectF(centre - slot, plot.bottom() + 4, 2 * slot, 16),
                        Qt::AlignHCenter | Qt::AlignTop, m_figures.Weeks[w].Monday.toString(u"dd.MM"));
        }
    }
    // The note appears only when no family has a score in any week.
    if (!any)
        drawNote(p, plot, text(EmptyText, u"Jeszcze nic tu nie ma."_s));
}

void TProgressChart::LayoutGroups(QPainter *p, const QRectF &area, QList<Hit> *hits) const
{
    const QString done = text(DoneText, u"wykonane"_s);
    const QString untouched = text(UntouchedText, u"jeszcze nie"_s);
    // The title column takes at most 170 px or 36 % of the width: 472 px gives 169.92.
    const double labelWidth = std::min(170.0, area.width() * 0.36);
    const QRectF plot = area.adjusted(labelWidth + 8, 0, 0, 0);
    drawLegend(p, QPointF(plot.left(), area.top() - 24),
               {{SkinColors::Green, done}, {SkinColors::Silver, untouched}});
    const int n = int(m_figures.Groups.size());
    if (n == 0)
        return;
    // Starting at 1 keeps the scale's divisor positive when every group is empty; the largest
    // group total fills the plot width.
    int most = 1;
    for (const Learner::ProgressGroup &g : m_figures.Groups)
        most = std::max(most, g.Done + g.Untouched);
    // Rows are at most 34 px, bars 62 % of a row but at least 8 px: ten groups in 300 px give rows
    // of 30 and bars of 18.6.
    const double row = std::min(34.0, area.height() / n);
    const double bar = std::max(8.0, row * 0.62);
    for (int i = 0; i < n; ++i) {
        const Learner::ProgressGroup &g = m_figures.Groups[i];
        const double top = area.top() + row * i + (row - bar) / 2;
        const double doneWidth = plot.width() * g.Done / most;
        const double untouchedWidth = plot.width() * g.Untouched / most;
        if (p) {
            p->setPen(Ink);
            p->setFont(chartFont(12));
            const QFontMetricsF metrics(p->font());
            p->drawText(QRectF(area.left(), top, labelWidth, bar), Qt::AlignRight | Qt::AlignVCenter,
                        metrics.elidedText(g.Title, Qt::ElideRight, labelWidth));
            p->setPen(Qt::NoPen);
            p->setBrush(SkinColors::Green);
            p->drawRect(QRectF(plot.left(), top, doneWidth, bar));
            p->setBrush(SkinColors::Silver);
            p->drawRect(QRectF(plot.left() + doneWidth, top, untouchedWidth, bar));
            // The count is white over the green bar once the done part is wider than 44 px,
            // otherwise ink.
            p->setPen(doneWidth > 44 ? QColor(Qt::white) : Ink);
            p->setFont(chartFont(11, true));
            // The count box is at least 40 px wide, so a short or empty bar still shows its "done
            // / total".
            p->drawText(QRectF(plot.left() + 4, top, std::max(doneWidth + untouchedWidth, 40.0), bar),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        QString::number(g.Done) + u" / "_s + QString::number(g.Done + g.Untouched));
        }
        // The whole row, title included, answers the pointer; with no Mark the outline covers the
        // row.
        if (hits)
            hits->append({QRectF(area.left(), top, area.width(), bar),
                          g.Title + u": "_s + done + u' ' + QString::number(g.Done) + u", "_s + untouched +
                              u' ' + QString::number(g.Untouched)});
    }
}

void TProgressChart::LayoutDue(QPainter *p, const QRectF &plot, QList<Hit> *hits) const
{
    const QString due = text(DueText, u"do powtórki"_s);
    drawLegend(p, QPointF(plot.left(), plot.top() - 24), {{SkinColors::Navy, due}});
    int most = 0;
    for (const Learner::ProgressDay &day : m_figures.Due)
        most = std::max(most, day.Due);
    // A top of at least 5 keeps the scale positive when nothing is due.
    const double top = niceCeiling(most, 5);
    drawValueAxis(p, plot, top, 5);
    const int n = int(m_figures.Due.size());
    if (n == 0)
        return;
    const double slot = plot.width() / n;
    // Each day's bar takes 62 % of its slot and is centred in it.
    const double bar = slot * 0.62;
    const QString today = text(TodayText, u"dziś"_s);
    for (int d = 0; d < n; ++d) {
        const Learner::ProgressDay &day = m_figures.Due[d];
        const double h = plot.height() * day.Due / top;
        const QRectF r(plot.left() + slot * d + (slot - bar) / 2, plot.bottom() - h, bar, h);
        if (p) {
            p->setPen(Qt::NoPen);
            // The first entry is today: a lighter bar, a bold label and the word for today instead
            // of the day number.
            p->setBrush(d == 0 ? SkinColors::Blue : SkinColors::Navy);
            p->drawRect(r);
            p->setPen(Ink);
            p->setFont(chartFont(11, d == 0));
            p->drawText(QRectF(r.center().x() - slot, plot.bottom() + 4, 2 * slot, 16),
                        Qt::AlignHCenter | Qt::AlignTop, d == 0 ? today : day.Day.toString(u"d"));
        }
        if (hits) {
            // The hover text gives the full day and month, where the axis shows only the day.
            const QString label = d == 0 ? today : day.Day.toString(u"dd.MM");
            hits->append({QRectF(r.left(), plot.top(), bar, plot.height()),
                          label + u": "_s + QString::number(day.Due) + u' ' + due,
                          QRectF(r.left(), r.top() - (h > 0 ? 0 : 1), bar, std::max(h, 1.0))});
        }
    }
    // The note appears when no day in the list has any repetition due.
    if (most == 0)
        drawNote(p, plot, text(NothingDueText, u"Brak powtórek w najbliższych dniach."_s));
}
