/*
 * Keeps the list of gallery pages and supplies the helpers pages use: grabbing a widget either
 * off-screen or as a whole-screen shot (chosen by one file-wide flag), sending synthetic enter and
 * press events, and laying pictures out on a captioned sheet. GalleryHost installs a host of its
 * own in the global frmNawigacja only when none is set, and clears the global again on
 * destruction. TemporaryProgram points Utils' program folder and media root at a temporary mirror
 * of the program folder, then restores both when it is destroyed.
 */
#include "Gallery.h"

#include "learner/Struct_Config.h"
#include "learner/TUser.h"
#include "runtime/uFrmNawigacja.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

using namespace Qt::StringLiterals;

void Gallery::AddPage(const QString &name, Render render)
{
    m_pages.append({name, std::move(render)});
}

void Gallery::ProcessEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The body runs at least once even for 0 ms, and each pass waits at most 5 ms.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < milliseconds);
}

namespace {

// A single flag shared by every Grab call in the process.
bool screenShots = false;

} // namespace

void Gallery::SetScreenShots(bool on)
{
    screenShots = on;
}

bool Gallery::ScreenShots()
{
    return screenShots;
}

QImage Gallery::Grab(QWidget *widget)
{
    if (!widget)
        return {};
    if (screenShots) {
        QWidget *window = widget->window();
        window->show();
        window->raise();
        // The wait gives the display time to map and paint the window before the whole screen is
        // captured; the window is hidden again afterwards.
        ProcessEvents(400);
        QImage shot = window->screen()->grabWindow(0).toImage();
        window->hide();
        return shot;
    }
    // Only top-level widgets are shown here; a child widget is grabbed through its parent.
    if (widget->isWindow())
        widget->show();
    ProcessEvents();
    return widget->grab().toImage();
}

void Gallery::Hover(QWidget *control)
{
    // This is the control's centre; a 100×40 control gives (50, 20).
    const QPointF local(control->width() / 2.0, control->height() / 2.0);
    QEnterEvent enter(local, control->mapTo(control->window(), local), control->mapToGlobal(local));
    QApplication::sendEvent(control, &enter);
}

void Gallery::Press(QWidget *control)
{
    // Hover first puts the control into its hot state. No release follows, so the pressed state
    // stays for the grab.
    Hover(control);
    const QPointF local(control->width() / 2.0, control->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, local, control->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
}

QImage Gallery::Sheet(const QVector<QPair<QString, QImage>> &items, int columns, const QString &title)
{
    const int pad = 16, label = 18;
    int cellW = 0, cellH = 0;
    for (const auto &item : items) {
        cellW = qMax(cellW, item.second.width());
        cellH = qMax(cellH, item.second.height());
    }
    cellW += pad;
    cellH += pad + label;
    // Rows round up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (int(items.size()) + columns - 1) / qMax(1, columns);
    const int top = title.isEmpty() ? pad : pad + 30;
    // Cells are sized to the largest picture. For two pictures of 200×100 and 150×120 in 3 columns
    // with no title, a cell is 216×154 and the sheet is 664×170.
    QImage sheet(pad + columns * cellW, top + rows * cellH, QImage::Format_RGB32);
    sheet.fill(QColor(236, 240, 244));
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    if (!title.isEmpty()) {
        QFont big(font);
        big.setPixelSize(18);
        big.setBold(true);
        p.setFont(big);
        p.setPen(QColor(6, 54, 99));
        p.drawText(QPoint(pad, pad + 16), title);
    }
    p.setFont(font);
    for (int i = 0; i < items.size(); ++i) {
        const int x = pad + (i % columns) * cellW;
        const int y = top + (i / columns) * cellH;
        p.setPen(QColor(90, 96, 104));
        p.drawText(QPoint(x, y + 12), items[i].first);
        p.drawImage(QPoint(x, y + label), items[i].second);
    }
    return sheet;
}

// The learner of the pages, as the help pages show her.
struct GalleryHost::Learner
{
    TUser User;
    LearnerSettings Settings = LearnerSettings::Defaults();
};

GalleryHost::GalleryHost()
{
    // A host the program already has is borrowed; in that case m_own stays null and nothing is
    // created.
    if (!frmNawigacja) {
        m_learner = std::make_unique<Learner>();
        m_learner->User.Id = 1;
        m_learner->User.Name = u"Ola"_s;
        m_learner->User.Gender = u"K"_s;
        m_learner->User.Figure = 13;
        m_learner->Settings.TranslationLanguage = 0;
        m_own = std::make_unique<TfrmNawigacja>(nullptr, false);
        m_own->SetRandom([](int) { return 0; }); // the same pictures from build to build
        m_own->SetLearner(&m_learner->User, &m_learner->Settings);
        frmNawigacja = m_own.get();
    }
}

GalleryHost::~GalleryHost()
{
    // The global is cleared only when it points at this object's own host, and this runs before
    // m_own is destroyed. A borrowed host is left in place.
    if (m_own)
        frmNawigacja = nullptr;
}

TfrmNawigacja &GalleryHost::operator*() const
{
    return *frmNawigacja;
}

struct TemporaryProgram::Data
{
    QTemporaryDir Dir;
    // Old and OldMedia are read when Data is built, before the constructor body replaces them.
    QString Old = Utils::ProgramFolder();
    QString OldMedia = Utils::MediaRoot();
};

TemporaryProgram::TemporaryProgram() : d(std::make_unique<Data>())
{
    // Every entry except Users is linked into the temporary folder, so reads go to the real files.
    // A failed link is ignored.
    for (const QString &entry : QDir(d->Old).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != u"Users"_s)
            QFile::link(d->Old + u'/' + entry, d->Dir.filePath(entry));
    }
    QDir(d->Dir.path()).mkpath(u"Users/1_Media_temp"_s);
    QDir(d->Dir.path()).mkpath(u"Users/1_Media_arch"_s);
    Utils::SetProgramFolder(d->Dir.path());
    Utils::SetMediaRoot(d->Dir.path());
}

TemporaryProgram::~TemporaryProgram()
{
    // The folders are restored before d is destroyed, and with it the QTemporaryDir.
    Utils::SetProgramFolder(d->Old);
    Utils::SetMediaRoot(d->OldMedia);
}
