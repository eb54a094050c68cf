// Gallery pages of the application core: the main menu after login (also with its hover frame),
// the black backdrop with its waiting label, and the progress screen of a new learner and of
// one with three months of history.
#include "Gallery.h"

#include "app/ProgressChart.h"
#include "app/uFrmPostepy.h"
#include "app/uMain.h"
#include "app/uPodklad.h"
#include "course/ExerciseKind.h"
#include "learner/AttemptHistory.h"
#include "runtime/uFrmNawigacja.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <random>

using namespace Qt::StringLiterals;

namespace {

QImage renderMainMenu(const QString &hovered = {})
{
    TfrmMain menu;
    frmMain = &menu;
    TfrmNawigacja host(nullptr, false);
    frmNawigacja = &host;
    host.SetLearner(&menu.LoggedInUser, &menu.Settings);
    menu.LoggedInUser.Id = 1;
    menu.LoggedInUser.Name = u"Ola"_s;
    menu.LoggedInUser.Gender = u"K"_s;
    menu.LoggedInUser.Figure = 13;
    host.LoadCatalogue(); // the interface texts
    host.RegisterExerciseScreen(&menu, TfrmNawigacja::MainMenuButtons);
    menu.ApplyInterfaceTexts();
    if (!hovered.isEmpty()) {
        Gallery::Grab(&menu);
        Gallery::Hover(menu.findChild<QWidget *>(hovered));
    }
    const QImage shot = Gallery::Grab(&menu);
    frmNawigacja = nullptr;
    frmMain = nullptr;
    return shot;
}

QImage renderBackdrop()
{
    TfrmPodklad backdrop;
    backdrop.setFixedSize(1024, 768);
    backdrop.ShowWait(true);
    return Gallery::Grab(&backdrop);
}

// The progress screen on the sample course; with history, a learner who began three months
// ago and works most days, listening more and scoring better as the weeks go by.
QImage renderProgress(bool withHistory, const QString &hoverChart = {}, bool printed = false)
{
    const QDate today(2026, 12, 16);
    TfrmNawigacja host(nullptr, false);
    TUser learner;
    learner.Id = 1;
    learner.Name = u"Ola"_s;
    learner.Gender = u"K"_s;
    learner.Figure = 13;
    const LearnerSettings settings = LearnerSettings::Defaults();
    host.SetLearner(&learner, &settings);
    host.SetToday(today);
    host.LoadCatalogue();
    QTemporaryDir users;
    host.History().Open(users.path(), learner.Id, today);
    host.History().FirstTime(u"progress-screen"_s); // no notice over the picture
    if (withHistory) {
        std::mt19937 random(29);
        // Two exercises of three are reached in the three months; the rest still wait.
        QList<Course::TElement *> exercises;
        int seen = 0;
        for (Course::TElement *node : host.CatalogueList())
            if (node->Kind != 0 && !Course::IsPackageKind(node->Kind) && node->Children.isEmpty() &&
                seen++ % 3 != 2)
                exercises << node;
        QList<Learner::Attempt> attempts;
        const QDate start = today.addDays(-91);
        int next = 0;
        for (QDate day = start; day <= today; day = day.addDays(1)) {
            if (random() % 7 == 0)
                continue; // a day off now and then
            const int week = int(start.daysTo(day) / 7);
            const int count = 1 + int(random() % 3);
            for (int i = 0; i < count && !exercises.isEmpty(); ++i) {
                Course::TElement *node = exercises[next++ % exercises.size()];
                const int score = Course::HasNoScore(node->Kind)
                                      ? -1
                                      : qBound(5, 45 + week * 4 + int(random() % 30) - 15, 100);
                attempts.append({QDateTime(day, QTime(17, 10 * i)), node->FileName, node->Kind, score,
                                 240 + int(random() % 400), 60 + week * 12 + int(random() % 120),
                                 node->Kind == 11 ? 40 + int(random() % 90) : int(random() % 20)});
                node->HasResult = true;
            }
        }
        // Their repetitions spread over the coming fortnight, a few overdue.
        for (Course::TElement *node : exercises)
            node->RepeatDate = today.addDays(int(random() % 18) - 2).toString(u"yyyy-MM-dd");
        host.History().RecordMany(attempts);
    }
    TfrmPostepy screen(host);
    if (printed) {
        // The printed page as the PDF lays it out: A4 at 96 dpi with margins of 2 cm.
        QTextDocument document;
        screen.BuildPrintedPage(document);
        const QSizeF page(794, 1123);
        const double margin = 76;
        document.setPageSize(QSizeF(page.width() - 2 * margin, page.height() - 2 * margin));
        QImage image(page.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(margin, margin);
        document.drawContents(&painter);
        return image;
    }
    if (!hoverChart.isEmpty()) {
        Gallery::Grab(&screen);
        auto *chart = screen.findChild<TProgressChart *>(hoverChart);
        // The pointer over this week's listening bar: its outline and its numbers above the plot.
        for (int x = 0; x < chart->width(); ++x) {
            if (chart->HoverText(QPoint(x, chart->height() - 40)).contains(u"14.12"_s)) {
                const QPointF at(x + 3, chart->height() - 40);
                QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(chart, &move);
                break;
            }
        }
    }
    return Gallery::Grab(&screen);
}

} // namespace

void RegisterGalleryPages_app(Gallery &gallery)
{
    gallery.AddPage(u"main_menu"_s, [] { return renderMainMenu(); });
    // The hover frame over an entry and over the publisher's link: a border, the captions readable.
    gallery.AddPage(u"main_menu_hover"_s, [] { return renderMainMenu(u"PaintBox1"_s); });
    gallery.AddPage(u"main_menu_hover_link"_s, [] { return renderMainMenu(u"PaintBox3"_s); });
    gallery.AddPage(u"backdrop"_s, renderBackdrop);
    gallery.AddPage(u"progress_new"_s, [] { return renderProgress(false); });
    gallery.AddPage(u"progress_history"_s, [] { return renderProgress(true); });
    gallery.AddPage(u"progress_history_hover"_s, [] { return renderProgress(true, u"wykMinuty"_s); });
    gallery.AddPage(u"progress_printed"_s, [] { return renderProgress(true, {}, true); });
}
