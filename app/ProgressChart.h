#pragma once
// One plot of the progress screen, drawn with QPainter in the skin's colours from the figures
// the core computed: minutes listened and spoken per week, the average score of each family of
// kinds per week, exercises done and untouched per group, or the repetitions due per day.
// Every bar and point has a hover text with its numbers.

#include "learner/ProgressFigures.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

class TProgressChart : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TProgressChart)

public:
    enum Plot { Minutes, Scores, Groups, Due };

    TProgressChart(Plot plot, QWidget *parent = nullptr);
    ~TProgressChart() override;

    Plot Kind() const { return m_plot; }
    void SetFigures(const Learner::ProgressFigures &figures);
    // The numbers of the bar or point under pos (widget coordinates); empty elsewhere.
    QString HoverText(const QPoint &pos) const;
    // Draws the plot into area of any painter (the printed page).
    void Render(QPainter &painter, const QRectF &area) const;

    // Interface texts of the plots' titles, legends and notes.
    static constexpr int EntryText = 400;
    static constexpr int TitleTexts[4] = {403, 406, 411, 414};

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Hit
    {
        QRectF Rect; // where the pointer finds it (a bar's whole column)
        QString Text;
        QRectF Mark; // what is outlined while pointed at (the bar itself)
    };
    // Lays the plot out in area, drawing when painter is given and collecting the hover places.
    void Layout(QPainter *painter, const QRectF &area, QList<Hit> *hits) const;
    void LayoutMinutes(QPainter *p, const QRectF &plot, QList<Hit> *hits) const;
    void LayoutScores(QPainter *p, const QRectF &plot, QList<Hit> *hits) const;
    void LayoutGroups(QPainter *p, const QRectF &plot, QList<Hit> *hits) const;
    void LayoutDue(QPainter *p, const QRectF &plot, QList<Hit> *hits) const;
    void RefreshHits();

    Plot m_plot;
    Learner::ProgressFigures m_figures;
    QList<Hit> m_hits; // for the widget's own size
    int m_hover = -1;
};
