#pragma once
// The progress screen, reached from the main menu: four plots of the learner's last weeks
// (minutes listened and spoken, average scores per family of kinds, exercises done and
// untouched per group, repetitions due), drawn from the attempt history and the statistics.
// It prints the four plots on one page like the other printed pages.

#include "learner/ProgressFigures.h"

#include <QWidget>

#include <array>

class TfrmNawigacja;
class TProgressChart;
class TVelBelka;
class TVelGroupFrame;
class TVelResButton;
class QLabel;
class QTextDocument;

class TfrmPostepy : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmPostepy)

public:
    // Reads the host's history and catalogue at once; registers with the host's navigation bar.
    explicit TfrmPostepy(TfrmNawigacja &host, QWidget *parent = nullptr);
    ~TfrmPostepy() override;

    // Reads the figures again (the history and the statistics as they are now).
    void Refresh();
    const Learner::ProgressFigures &Figures() const { return m_figures; }
    TProgressChart *Chart(int plot) const { return m_charts[size_t(plot)]; }

    // The printed page: the title, the day and the four plots as pictures.
    void BuildPrintedPage(QTextDocument &document) const;
    void btnDrukujClick();

    // Interface texts of this screen (the plots have theirs in TProgressChart).
    static constexpr int FirstUseText = 416;
    static constexpr int PrintTitleText = 420;
    static constexpr int PrintDateText = 421;
    static constexpr int PrintButtonText = 47;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TfrmNawigacja &m_host;
    Learner::ProgressFigures m_figures;
    TVelBelka *m_belka = nullptr;
    QLabel *m_background = nullptr;
    TVelResButton *m_btnDrukuj = nullptr;
    std::array<TVelGroupFrame *, 4> m_frames{};
    std::array<TProgressChart *, 4> m_charts{};
    bool m_noticeChecked = false;
};
