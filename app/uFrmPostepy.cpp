/*
 * Shows the learner's progress in a fixed 1024 x 768 window: a title bar with a print button above
 * four framed TProgressChart plots, two by two. Refresh computes one figure set from the host's
 * catalogue and attempt history and hands it to all four charts, each drawing its own part.
 * Printing renders each chart off screen into an image and puts the images in a two-column HTML
 * table. Escape presses the navigation back button, F1 opens help, and a one-time notice appears
 * shortly after the first show.
 */
#include "app/uFrmPostepy.h"

#include "app/ProgressChart.h"
#include "learner/TUser.h"
#include "reference/uFrmPomoc.h"
#include "runtime/uFrmNawigacja.h"
#include "skin/VelBelka.h"
#include "skin/VelGroupFrame.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// An empty interface text falls back to the built-in wording.
QString text(int number, const QString &fallback)
{
    const QString t = Utils::GetInterfaceText(number);
    return t.isEmpty() ? fallback : t;
}

// Indexed like TProgressChart::TitleTexts and the Plot values, so index i names plot i.
const QString TitleFallbacks[4] = {
    u"Minuty słuchania i mówienia w tygodniu"_s,
    u"Średni wynik według rodzaju ćwiczeń"_s,
    u"Ćwiczenia wykonane i jeszcze nie w grupach"_s,
    u"Powtórki w najbliższych 14 dniach"_s,
};

// The plots' frames: two by two below the title bar.
constexpr QRect FramePlaces[4] = {
    {12, 58, 496, 350},
    {516, 58, 496, 350},
    {12, 412, 496, 350},
    {516, 412, 496, 350},
};

} // namespace

TfrmPostepy::TfrmPostepy(TfrmNawigacja &host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_host(host)
{
    setObjectName(u"frmPostepy"_s);
    // Closing deletes the window; closeEvent removes its navigation buttons first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Utils::ProductCaption());
    setFixedSize(1024, 768);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 240, 247));
    setPalette(pal);

    m_background = new QLabel(this);
    m_background->setObjectName(u"IMG_Tlo"_s);
    m_background->setGeometry(0, 50, 1024, 718);
    m_background->setScaledContents(true);
    const QPixmap background(Utils::ProgramPath(u"\\Gfx\\bg.bmp"_s));
    // The picture is set only if it loads; otherwise the label stays empty over the palette
    // colour.
    if (!background.isNull())
        m_background->setPixmap(background);

    m_belka = new TVelBelka(this);
    m_belka->setObjectName(u"Belka"_s);
    m_belka->setGeometry(0, 0, 1024, 50);

    m_btnDrukuj = new TVelResButton(this);
    m_btnDrukuj->setObjectName(u"btnDrukuj"_s);
    m_btnDrukuj->SetRozmiar(rozBelka);
    QFont font(u"Trebuchet MS"_s);
    font.setPixelSize(16);
    m_btnDrukuj->setFont(font);
    m_btnDrukuj->SetFontColor(Qt::white);
    m_btnDrukuj->setGeometry(504, 0, 122, 48);
    m_btnDrukuj->SetCaption(text(PrintButtonText, u"Drukuj"_s));
    // The click goes through a lambda to the private btnDrukujClick.
    connect(m_btnDrukuj, &QAbstractButton::clicked, this, [this] { btnDrukujClick(); });

    static const char16_t *const frameNames[4] = {u"frmMinuty", u"frmWyniki", u"frmGrupy", u"frmPowtorki"};
    static const char16_t *const chartNames[4] = {u"wykMinuty", u"wykWyniki", u"wykGrupy", u"wykPowtorki"};
    // Index i picks the frame place, the title and the plot kind through Plot(i), so the Plot
    // order must match TitleTexts, TitleFallbacks and FramePlaces.
    for (int i = 0; i < 4; ++i) {
        auto *frame = new TVelGroupFrame(this);
        frame->setObjectName(QString::fromUtf16(frameNames[i]));
        frame->SetFrameType(ftFrame_Blue);
        frame->SetShowCaption(true);
        frame->SetCaption(text(TProgressChart::TitleTexts[i], TitleFallbacks[i]));
        frame->setGeometry(FramePlaces[i]);
        m_frames[size_t(i)] = frame;
        auto *chart = new TProgressChart(TProgressChart::Plot(i), frame);
        chart->setObjectName(QString::fromUtf16(chartNames[i]));
        // The chart sits 12 px in from the frame's sides and 34 px down, below the caption: a 496
        // x 350 frame gives a 472 x 304 chart.
        chart->setGeometry(12, 34, FramePlaces[i].width() - 24, FramePlaces[i].height() - 46);
        m_charts[size_t(i)] = chart;
    }

    ApplySkin(this);
    m_host.RegisterExerciseScreen(this, TfrmNawigacja::HelpButton | TfrmNawigacja::BackButton |
                                            TfrmNawigacja::CloseButtons | TfrmNawigacja::DictionaryButton);
    m_host.SetupExerciseTitleBar(m_belka);
    m_host.SetButtonGlyph(m_btnDrukuj, u"IMG_Drukuj"_s);
    // Charts must exist before Refresh hands them figures, hence this runs last.
    Refresh();
}

TfrmPostepy::~TfrmPostepy() = default;

void TfrmPostepy::Refresh()
{
    const QDate today = m_host.Today();
    QList<Learner::ExerciseState> exercises;
    QList<Learner::ProgressGroup> groups;
    Learner::CatalogueExercises(m_host.Catalogue(), exercises, groups);
    const Learner::AttemptHistory &history = m_host.History();
    QSet<QString> attempted;
    // Each attempted file and kind becomes one key, the form ComputeProgress compares the
    // catalogue against.
    for (const auto &[file, kind] : history.Attempted())
        attempted.insert(Learner::AttemptKey(file, kind));
    // Totals are taken only from ProgressFrom(today) onwards; groups is moved in and not used
    // afterwards.
    m_figures = Learner::ComputeProgress(history.TotalsSince(Learner::ProgressFrom(today)), attempted,
                                         exercises, std::move(groups), today);
    for (TProgressChart *chart : m_charts)
        chart->SetFigures(m_figures);
}

void TfrmPostepy::BuildPrintedPage(QTextDocument &document) const
{
    // Clearing first keeps an earlier page's content from mixing with this one.
    document.clear();
    const TUser &user = m_host.LoggedInUser();
    QString html = u"<html><body><h2>"_s +
                   text(PrintTitleText, u"Postępy: %1"_s).arg(user.Name.toHtmlEscaped()) + u"</h2><p>"_s +
                   text(PrintDateText, u"Stan na dzień %1"_s).arg(m_host.Today().toString(u"dd.MM.yyyy")) +
                   u"</p>"_s;
    // The four plots two by two, so the page holds them all; each drawn at a size where its
    // texts stay readable when shrunk to the column, at twice that for sharp print.
    constexpr int Width = 380;
    constexpr int Height = 250;
    constexpr int Shown = 330;
    html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\">"_s;
    for (int i = 0; i < 4; ++i) {
        // A 760 x 500 image with the painter scaled by 2 lets Render lay out at 380 x 250 while
        // each logical pixel gets 2 x 2 pixels.
        QImage image(Width * 2, Height * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(2, 2);
            m_charts[size_t(i)]->Render(painter, QRectF(0, 0, Width, Height));
        }
        // The resource name is what the img tag's src refers to.
        const QUrl name(u"postepy-%1.png"_s.arg(i));
        document.addResource(QTextDocument::ImageResource, name, image);
        // A row opens before even indices and closes after odd ones, giving two rows of two cells.
        if (i % 2 == 0)
            html += u"<tr>"_s;
        html += u"<td width=\"50%\" valign=\"top\"><p><b>"_s +
                text(TProgressChart::TitleTexts[i], TitleFallbacks[i]).toHtmlEscaped() +
                u"</b></p><p><img src=\""_s + name.toString() + u"\" width=\""_s + QString::number(Shown) +
                u"\" height=\""_s + QString::number(Shown * Height / Width) + u"\"></p></td>"_s;
        if (i % 2 == 1)
            html += u"</tr>"_s;
    }
    html += u"</table>"_s;
    html += u"</body></html>"_s;
    document.setHtml(html);
}

void TfrmPostepy::btnDrukujClick()
{
    TPrinterHTML &printer = PrinterHTML();
    BuildPrintedPage(printer.Document());
    printer.Title = text(PrintTitleText, u"Postępy: %1"_s).arg(m_host.LoggedInUser().Name);
    printer.Print(1, 999);
}

void TfrmPostepy::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The back button is found by object name and clicked only when it exists and is enabled;
        // Escape is consumed either way.
        if (auto *back = findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s); back && back->isEnabled())
            back->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        // The help page is chosen from this window's object name.
        OpenHelp(TfrmNawigacja::HelpPage(objectName()), true, this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmPostepy::closeEvent(QCloseEvent *event)
{
    TfrmNawigacja::RemoveNavigationButtons(this);
    event->accept();
}

void TfrmPostepy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The check runs once per window, not on every show.
    if (m_noticeChecked)
        return;
    m_noticeChecked = true;
    // Once per learner, a moment after the screen first appears, as the exercise screens do.
    QTimer::singleShot(700, this, [this] {
        if (isVisible() && m_host.History().FirstTime(u"progress-screen"_s))
            ShowSkinnedMessage(text(FirstUseText,
                                    u"Tu widać Twoje postępy. Najedź myszą na słupek albo punkt, "
                                    u"aby zobaczyć liczby."_s),
                               text(59, u"Informacja"_s), smInformation);
    });
}
