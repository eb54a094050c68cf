/*
 * Shows the course's table of contents: the catalogue tree or the repetitions tree, each as rows
 * in its own list box, with only the list of the current mode visible. Each row's text starts with
 * an "index=" field; NodeOfRow turns it back into the node at that index in the host's
 * CatalogueList or RepetitionList, and both the drawing and the click handling work from that
 * node. Expanding and collapsing flip the node's Expanded flag and insert or remove just the rows
 * below it. Clicks open exercises through a registry of opener routines keyed by kind, which must
 * be filled before OpenExercise is called. After each opening the screen hides itself if an
 * exercise screen appeared, or comes back otherwise. While shown, a 1 ms timer keeps the scroll
 * bar in step with the list.
 */
#include "runtime/uFrmWyborCwiczenia.h"

#include "course/Catalogue.h"
#include "course/ExerciseKind.h"
#include "exercises/frame/ExerciseScreen.h"
#include "reference/uFrmPomoc.h"
#include "runtime/uFrmNawigacja.h"
#include "skin/AALabel.h"
#include "skin/ALScrollBar.h"
#include "skin/BoldFont.h"
#include "skin/MyHint.h"
#include "skin/SkinPictures.h"
#include "skin/VelBelka.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QTimer>

#include <map>

using namespace Qt::StringLiterals;
using Course::TElement;

// The screen's single instance, read by OpenExercise; the destructor clears it only when it still
// points at the instance being destroyed.
TfrmWyborCwiczenia *frmWyborCwiczenia = nullptr;

namespace {

// A function-local static, so the registry exists from its first use whatever the order of static
// initialisation; one opener per kind.
std::map<int, ExerciseOpener> &openers()
{
    static std::map<int, ExerciseOpener> registry;
    return registry;
}

// Called right after an opener ran, to learn whether it actually put an exercise screen on view.
bool anyExerciseScreenVisible()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<TExerciseScreen *>(window) && window->isVisible())
            return true;
    }
    return false;
}

// Titles carry an "index=depth=" prefix, so the third '='-field is the text shown:
// "12=2=Greetings" gives "Greetings".
QString displayTitle(const TElement &node)
{
    return Utils::GetField(3, node.Title, u'=');
}

// An empty date or "0" both mean that no repetition is scheduled.
bool isScheduled(const QString &repeatDate)
{
    return !repeatDate.isEmpty() && repeatDate != u"0";
}

// A stored date year first, shown day first.
QString reversedDate(const QString &repeatDate)
{
    // The stored date's three dash-separated fields are put in reverse order, so year-month-day is
    // shown as day-month-year.
    return Utils::GetField(3, repeatDate, u'-') + u'-' + Utils::GetField(2, repeatDate, u'-') + u'-' +
           Utils::GetField(1, repeatDate, u'-');
}

// The rows below node that are visible while node is expanded, in display order.
void visibleDescendants(const TElement &node, QStringList &rows)
{
    // The node's own row is not included. A child's descendants are listed only while that child
    // is expanded, which is the same count ToggleRow removes on collapse.
    for (const TElement *child : node.Children) {
        rows.append(child->Title);
        if (child->Expanded)
            visibleDescendants(*child, rows);
    }
}

// The row pictures of the bundle, decoded once per run.
class RowPictures
{
public:
    // Null pixmaps are cached as well, so a picture missing from the skin is looked up only once.
    const QPixmap &Get(const QString &name)
    {
        auto it = m_pictures.find(name);
        if (it == m_pictures.end())
            it = m_pictures.insert(name, SkinPixmap(SkinPictureOrNull(CurrentSkin().Handle, name)));
        return *it;
    }
    // A background picture stretched to one row for a device of the given pixel ratio, scaled
    // once from the variant drawn for that ratio.
    const QPixmap &Stretched(const QString &name, const QSize &size, qreal ratio)
    {
        // The key holds the size and the pixel ratio, such as "Wiersz_L1_UP@798x24@2", so each
        // screen ratio keeps its own scaled copy.
        const QString key = name + u'@' + QString::number(size.width()) + u'x' +
                            QString::number(size.height()) + u'@' + QString::number(ratio);
        auto it = m_pictures.find(key);
        if (it == m_pictures.end()) {
            QPixmap source = PixmapForRatio(Get(name), ratio);
            const qreal scale = source.devicePixelRatio();
            if (!source.isNull() && source.deviceIndependentSize().toSize() != size) {
                // The picture is scaled in physical pixels (798x24 at scale 2 becomes 1596x48),
                // and the ratio is then set back so that it still draws 798x24 in logical units.
                source = source.scaled(size * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                source.setDevicePixelRatio(scale);
            }
            it = m_pictures.insert(key, source);
        }
        return *it;
    }

private:
    QHash<QString, QPixmap> m_pictures;
};

RowPictures &rowPictures()
{
    static RowPictures pictures;
    return pictures;
}

// The list icon of a kind. Kinds without a picture of their own borrow the one of their family,
// so that every row shows an icon; the word items of variant 4 (41, 42, 44, 48) have their own.
QString kindIconName(int kind, int pictureVariant)
{
    using namespace Course::ExerciseKind;
    switch (kind) {
    case PackageOfFiles:
        return u"Typ_101_%1"_s.arg(pictureVariant == 2 ? 2 : 1);
    case DialoguePackage:
        return u"Typ_102"_s;
    case SentencePackage:
        return u"Typ_103"_s;
    case PackageFile:
    case Package104:
        return u"Typ_101_1"_s;
    case DialogueItem12:
    case DialogueArranging:
        return u"Typ_11"_s;
    default:
        return u"Typ_%1"_s.arg(kind);
    }
}

qreal ratioOf(const QPainter &painter)
{
    // A painter with no device is treated as ratio 1.
    return painter.device() ? painter.device()->devicePixelRatio() : 1.0;
}

void drawPicture(QPainter &painter, int x, int y, const QString &name)
{
    // A picture the skin lacks is skipped silently, so a row still draws without it.
    const QPixmap &picture = rowPictures().Get(name);
    if (!picture.isNull())
        DrawPicture(painter, QPointF(x, y), picture);
}

QFont rowFont(int pixelSize)
{
    QFont font(u"Tahoma"_s);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return BoldCapable(font);
}

void drawText(QPainter &painter, int x, int y, int width, const QString &text)
{
    // Text too long for the width is cut with an ellipsis; each row's text box is 24 pixels high
    // and single-line.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, width);
    painter.drawText(QRect(x, y, width, 24), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

// One row of either list, as the table of contents draws it.
void drawRow(QPainter &painter, const TElement &node, const QRect &rect, bool hot)
{
    const int y = rect.top();
    const int x0 = rect.left();
    painter.save();
    // Only x is translated, so every x below is measured from the row's left edge while y stays in
    // list coordinates. HitZone relies on the same x origin.
    painter.translate(x0, 0);
    painter.fillRect(QRect(0, y, rect.width(), rect.height()), QColor(145, 145, 145));

    // Group rows get the tab background, the book icon and a larger dark-blue title, then return
    // early: they never show a result or child icons.
    if (node.NodeType == Course::NodeType::RootOrGroup) {
        DrawPicture(painter, QPointF(0, y),
                    rowPictures().Stretched(hot ? u"Tabka_Hover"_s : u"Tabka_UP"_s, QSize(798, 24),
                                            ratioOf(painter)));
        drawPicture(painter, 24, y + 1, u"IMG_Books"_s);
        painter.setFont(rowFont(15));
        painter.setPen(QColor(6, 54, 99));
        drawText(painter, 55, y + 3, 740, displayTitle(node));
        painter.restore();
        return;
    }

    // Package items are indented one step further than exercises and packages: icon at 83 and text
    // from 111, instead of 55 and 83.
    const bool item = node.NodeType == Course::NodeType::PackageItem;
    const QString background = item ? (hot ? u"Wiersz_L2_Hover"_s : u"Wiersz_L2_Up"_s)
                                    : (hot ? u"Wiersz_L1_Hover"_s : u"Wiersz_L1_UP"_s);
    DrawPicture(painter, QPointF(0, y),
                rowPictures().Stretched(background, QSize(798, 24), ratioOf(painter)));
    painter.setFont(rowFont(13));
    painter.setPen(hot ? QColor(0, 41, 79) : QColor(80, 80, 80));
    const QString icon = kindIconName(node.Kind, node.PictureVariant);

    if (item) {
        drawPicture(painter, 83, y + 2, icon);
        drawText(painter, 111, y + 3, 390 - 111, displayTitle(node));
    } else {
        const bool package = node.NodeType == Course::NodeType::Package;
        // A package's icon sits 2 pixels lower than an exercise's icon.
        drawPicture(painter, 55, package ? y + 2 : y, icon);
        drawText(painter, 83, y + 3, 370 - 83, displayTitle(node));
        // Only levels 1 to 4 have a picture; any other level draws none.
        if (node.Level >= 1 && node.Level <= 4)
            drawPicture(painter, 375, y + 4, u"img_poz%1"_s.arg(node.Level));
        const int k = node.ChildCount();
        // The child icons are laid out right to left, ending just before the plus/minus sign, 29
        // pixels apart. With k = 3 they start at 693, 722 and 751. HitZone tests the same
        // positions.
        if (package && k > 0) {
            drawPicture(painter, 780, y + 10, node.Expanded ? u"IMG_Minus"_s : u"IMG_Plus"_s);
            for (int g = 0; g < k; ++g) {
                const TElement &child = *node.Children.at(g);
                drawPicture(painter, 780 - 29 * k + 29 * g, y + 2,
                            kindIconName(child.Kind, child.PictureVariant));
            }
        }
    }

    // The bar is img_pr clipped to Progress/2 pixels, at most 50: a score of 64 fills 32 pixels. A
    // negative Progress means no score, and only the branch below can apply then.
    if (node.HasResult && node.Progress >= 0) {
        drawPicture(painter, 400, y + 9, u"img_prtlo"_s);
        const QPixmap &bar = rowPictures().Get(u"img_pr"_s);
        const int filled = qBound(0, node.Progress / 2, 50);
        if (!bar.isNull() && filled > 0)
            DrawPicture(painter, QRectF(400, y + 9, filled, bar.height()), bar,
                        QRectF(0, 0, filled, bar.height()));
        drawText(painter, 464, y + 3, 519 - 464, u"%1%"_s.arg(node.Progress));
        drawText(painter, 519, y + 3, 600 - 519, node.LastDate);
    } else if (node.HasResult && Course::CarriesNoScore(node.Kind)) {
        // A presentation leaves a dated record without a score: the day of the last visit.
        drawText(painter, 519, y + 3, 600 - 519, node.LastDate);
    }
    painter.restore();
}

} // namespace

// A null opener removes the kind, so HasExerciseOpener reports it missing again; a non-null one
// replaces any earlier opener.
void RegisterExerciseOpener(int kind, ExerciseOpener opener)
{
    if (opener)
        openers()[kind] = std::move(opener);
    else
        openers().erase(kind);
}

// Each routine is wrapped so that it receives the host. The host is captured by reference, so it
// must outlive the registrations until UnregisterExerciseOpeners.
void RegisterExerciseOpeners(const QList<TExerciseOpener> &openers, IExerciseHost &host)
{
    for (const TExerciseOpener &opener : openers) {
        RegisterExerciseOpener(opener.Kind,
                               [open = opener.Open, &host](const QString &path, const QString &marks) {
                                   open(path, marks, host);
                               });
    }
}

void UnregisterExerciseOpeners()
{
    openers().clear();
}

bool HasExerciseOpener(int kind)
{
    return openers().count(kind) > 0;
}

void OpenExercise(int kind, const QString &fileName, const QString &mediaMarks)
{
    const auto it = openers().find(kind);
    if (it != openers().end()) {
        const ExerciseOpener opener = it->second; // the routine may register others meanwhile
        // The file name is taken relative to the program's Dane folder.
        opener(Utils::ProgramPath(u"\\Dane\\"_s + fileName), mediaMarks);
    } else {
        // A kind whose screen this installation lacks says so instead of doing nothing.
        const QString text = Utils::GetInterfaceText(UnavailableKindText);
        const QString caption = Utils::GetInterfaceText(59);
        ShowSkinnedMessage(text.isEmpty() ? u"To ćwiczenie nie jest dostępne w tej wersji programu."_s : text,
                           caption.isEmpty() ? u"Informacja"_s : caption, smInformation);
    }
    TfrmWyborCwiczenia *selection = frmWyborCwiczenia;
    if (!selection)
        return;
    // The opener may have shown an exercise screen; if so, the table of contents gives way to it.
    if (anyExerciseScreenVisible()) {
        if (selection->isVisible())
            selection->hide();
        return;
    }
    // Nothing opened (a kind without a screen, a missing file): the learner stays on the table
    // of contents instead of facing the bare backdrop.
    selection->show();
    selection->raise();
    // OpenNode disables the list before a title click; it is enabled again here because nothing
    // opened.
    selection->CurrentList()->setEnabled(true);
}

// The catalogue list is filled at construction. The repetitions list stays empty until
// RefreshRepetitions. A catalogue reload invalidates the node pointers, so the catalogue rows are
// rebuilt on the host's signal.
TfrmWyborCwiczenia::TfrmWyborCwiczenia(TfrmNawigacja *host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(u"frmWyborCwiczenia"_s);
    setWindowTitle(Utils::ProductCaption());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(145, 145, 145));
    setPalette(pal);
    CreateComponents();
    ApplySkin(this);
    if (m_host) {
        FillList(m_exerciseList, m_host->Catalogue().Root());
        connect(m_host, &TfrmNawigacja::CatalogueReloaded, this, [this] { RefillList(CatalogueMode); });
    }
    ApplyInterfaceTexts();
}

TfrmWyborCwiczenia::~TfrmWyborCwiczenia()
{
    if (frmWyborCwiczenia == this)
        frmWyborCwiczenia = nullptr;
}

void TfrmWyborCwiczenia::CreateComponents()
{
    // The background starts below the 50-pixel title bar; showEvent depends on this offset.
    m_background =
        new Utils::TDeferredPictureLabel(this, Utils::ProgramPath(u"\\Gfx\\wyborcwiczenia_tlo.bmp"_s));
    m_background->setObjectName(u"IMG_Tlo"_s);
    m_background->setGeometry(0, 50, 1024, 718);

    m_belka = new TVelBelka(this);
    m_belka->setObjectName(u"Belka"_s);
    m_belka->setGeometry(0, 0, 1024, 50);

    auto label = [this](const QString &name, int x, int y, int pixelSize) {
        auto *l = new TAALabel(this);
        l->setObjectName(name);
        QFont f(u"Tahoma"_s);
        f.setPixelSize(pixelSize);
        l->SetFont(f);
        l->SetFontColor(QColor(170, 170, 170));
        // Sized to their captions at the first show (showEvent): measuring loads the fonts,
        // which the login screen before this screen does not need.
        l->move(x, y);
        return l;
    };
    m_heading = label(u"lblSpisTresci"_s, 219, 96, 21);
    m_lblWykonano = label(u"lblWykonano"_s, 609, 142, 13);
    m_lblOstatnio = label(u"lblOstatnio"_s, 734, 142, 13);
    m_lblCwiczenia = label(u"lblCwiczenia"_s, 890, 142, 13);

    // Both lists share one place, and only the list of the current mode is shown. The filter is
    // installed on the viewport, which receives mouse events, and on the list itself, which
    // receives keys.
    auto list = [this](const QString &name) {
        auto *l = new TVelListBox(this);
        l->setObjectName(name);
        l->setGeometry(203, 166, 798, 552);
        l->SetItemHeight(RowHeight);
        l->setMouseTracking(true);
        l->viewport()->setMouseTracking(true);
        l->viewport()->installEventFilter(this);
        l->installEventFilter(this);
        // Rows whose text does not lead to a node are left undrawn.
        l->OnDrawItem = [this, l](QPainter &painter, int index, const QRect &rect, bool, bool hot) {
            if (const TElement *node = NodeOfRow(l, index))
                drawRow(painter, *node, rect, hot);
        };
        return l;
    };
    m_exerciseList = list(u"DrzewoLista_Cwiczenia"_s);
    m_repetitionList = list(u"DrzewoLista_Powtorki"_s);
    m_repetitionList->hide();

    m_scrollBar = new TALScrollBar(this);
    m_scrollBar->setObjectName(u"SB"_s);
    m_scrollBar->setGeometry(1003, 166, 21, 552);
    m_scrollBar->SetMin(0);
    // One click in the bar's track moves a page; its maximum is set by UpdateScrollBar.
    m_scrollBar->SetLargeChange(VisibleRows);
    m_scrollBar->hide();
    connect(m_scrollBar, &QAbstractSlider::valueChanged, this, [this](int position) {
        // The comparison keeps the list from being repositioned when SyncScrollBar has just set
        // the bar to the list's own top row.
        if (CurrentList()->TopIndex() != position)
            CurrentList()->SetTopIndex(position);
    });

    auto button = [this](const QString &name, int x) {
        auto *b = new TVelResButton(this);
        b->setObjectName(name);
        b->SetRozmiar(roz22);
        QFont f(u"Trebuchet MS"_s);
        f.setPixelSize(15);
        b->setFont(f);
        b->setGeometry(x, 724, 167, 22);
        return b;
    };
    m_btnExpand = button(u"btnExpand"_s, 203);
    m_btnCollapse = button(u"btnCollapse"_s, 376);
    connect(m_btnExpand, &QAbstractButton::clicked, this, [this] { ExpandAll(); });
    connect(m_btnCollapse, &QAbstractButton::clicked, this, [this] { CollapseAll(); });

    // Keeps SB in step with wheel and keyboard scrolling of the list. It runs only while the
    // screen is shown.
    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    // Each timeout copies the list's top row to the bar through SyncScrollBar.
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, [this] { SyncScrollBar(); });
}

void TfrmWyborCwiczenia::SetSelectionMode(int mode)
{
    // Any value other than RepetitionsMode falls back to CatalogueMode.
    m_mode = mode == RepetitionsMode ? RepetitionsMode : CatalogueMode;
    m_exerciseList->setVisible(m_mode == CatalogueMode);
    m_repetitionList->setVisible(m_mode == RepetitionsMode);
    ApplyInterfaceTexts();
    UpdateScrollBar();
}

TVelListBox *TfrmWyborCwiczenia::CurrentList() const
{
    return m_mode == RepetitionsMode ? m_repetitionList : m_exerciseList;
}

// This is the host list that a row's leading index refers to. Without a host it is an empty static
// list, so every lookup fails.
const QList<TElement *> &TfrmWyborCwiczenia::ListOfMode(const TVelListBox *list) const
{
    static const QList<TElement *> none;
    if (!m_host)
        return none;
    return list == m_repetitionList ? m_host->RepetitionList() : m_host->CatalogueList();
}

// Rows are appended after any already present; RefillList clears the list first.
void TfrmWyborCwiczenia::FillList(TVelListBox *list, TElement *node)
{
    if (!list || !node)
        return;
    QStringList rows;
    visibleDescendants(*node, rows);
    list->addItems(rows);
}

void TfrmWyborCwiczenia::RefillList(int mode)
{
    TVelListBox *list = mode == RepetitionsMode ? m_repetitionList : m_exerciseList;
    list->setUpdatesEnabled(false);
    list->clear();
    // Resets the hot row so that a highlight left from the old rows does not land on a new one.
    list->SetHotIndex(-1);
    if (m_host)
        FillList(list, mode == RepetitionsMode ? m_host->Repetitions().Root() : m_host->Catalogue().Root());
    list->setUpdatesEnabled(true);
    // Lays the rows out now, so that the top row can be set before the next paint.
    list->doItemsLayout();
    // The scroll bar belongs to the visible list, so a refill of the hidden list leaves it alone.
    if (mode == m_mode)
        UpdateScrollBar();
}

void TfrmWyborCwiczenia::RefreshRepetitions()
{
    if (!m_host)
        return;
    // The copies are made anew; the catalogue nodes they stand for say which were open.
    QSet<const TElement *> open;
    for (const TElement *copy : std::as_const(m_host->RepetitionList()))
        if (copy->Expanded && copy->Original)
            open.insert(copy->Original);
    const int top = m_repetitionList->TopIndex();
    m_host->FindDueRepetitions();
    for (TElement *copy : std::as_const(m_host->RepetitionList()))
        if (copy->Original && open.contains(copy->Original))
            copy->Expanded = true;
    RefillList(RepetitionsMode);
    // The old top row is kept, but clamped to the last full page, or to 0 when everything fits, in
    // case the new list is shorter.
    m_repetitionList->SetTopIndex(qMin(top, qMax(0, m_repetitionList->Count() - VisibleRows)));
    if (m_mode == RepetitionsMode)
        UpdateScrollBar();
}

void TfrmWyborCwiczenia::UpdateScrollBar()
{
    TVelListBox *list = CurrentList();
    const int rows = list->Count();
    // The maximum is rows minus VisibleRows, so the last position shows a full last page. A short
    // list hides the bar and shows from its first row.
    if (rows > VisibleRows) {
        m_scrollBar->SetMax(rows - VisibleRows);
        m_scrollBar->show();
        SyncScrollBar();
    } else {
        m_scrollBar->hide();
        list->SetTopIndex(0);
    }
}

void TfrmWyborCwiczenia::SyncScrollBar()
{
    // While the bar is hidden (the list fits), the bar's position is left alone.
    if (!m_scrollBar->isVisibleTo(this))
        return;
    const int top = CurrentList()->TopIndex();
    if (m_scrollBar->Position() != top)
        m_scrollBar->SetPosition(top);
}

void TfrmWyborCwiczenia::ExpandAll()
{
    if (!m_host)
        return;
    // Works on the whole tree of the current mode; the list is then rebuilt from the flags rather
    // than edited.
    Course::SetExpandedAll(m_mode == RepetitionsMode ? m_host->Repetitions() : m_host->Catalogue(), true);
    RefillList(m_mode);
    ScrollToTop();
}

void TfrmWyborCwiczenia::CollapseAll()
{
    if (!m_host)
        return;
    Course::SetExpandedAll(m_mode == RepetitionsMode ? m_host->Repetitions() : m_host->Catalogue(), false);
    RefillList(m_mode);
    ScrollToTop();
}

void TfrmWyborCwiczenia::ScrollToTop()
{
    // A list filled anew starts at its first row, and the bar with it, whatever either showed
    // before (a bar hidden while the list was short keeps its old position otherwise).
    m_scrollBar->SetPosition(0);
    CurrentList()->SetTopIndex(0);
    // Also clears any selected row.
    CurrentList()->setCurrentRow(-1);
}

void TfrmWyborCwiczenia::ApplyInterfaceTexts()
{
    // The heading's text depends on the mode; each label's caption starts with a space.
    m_heading->SetCaption(u" "_s + Utils::GetInterfaceText(m_mode == RepetitionsMode ? 87 : 117));
    m_lblWykonano->SetCaption(u" "_s + Utils::GetInterfaceText(114));
    m_lblOstatnio->SetCaption(u" "_s + Utils::GetInterfaceText(115));
    m_lblCwiczenia->SetCaption(u" "_s + Utils::GetInterfaceText(116));
    m_btnExpand->SetCaption(Utils::GetInterfaceText(86));
    m_btnCollapse->SetCaption(Utils::GetInterfaceText(85));
}

QString TfrmWyborCwiczenia::KindIconName(int kind, int pictureVariant)
{
    return kindIconName(kind, pictureVariant);
}

QString TfrmWyborCwiczenia::HelpPage() const
{
    return m_mode == RepetitionsMode ? u"h_rep.html"_s : u"h_index.html"_s;
}

TElement *TfrmWyborCwiczenia::NodeOfRow(const TVelListBox *list, int row) const
{
    // Takes the first '='-field of the row's text as an index into the mode's node list:
    // "12=2=Greetings" gives CatalogueList[12]. Text that does not parse, or an index outside the
    // list, gives null.
    if (!list || row < 0 || row >= list->Count())
        return nullptr;
    bool ok = false;
    const int index = Utils::GetField(1, list->ItemText(row), u'=').toInt(&ok);
    const QList<TElement *> &nodes = ListOfMode(list);
    if (!ok || index < 0 || index >= nodes.size())
        return nullptr;
    return nodes.at(index);
}

// Classifies x, in the same origin drawRow uses, into what a click there does. Groups toggle
// anywhere in the row. Exercises open on the title and show a hint at 604 to 620. Packages open
// their first item on the title, toggle at 780 to 789, and open child g (1-based) on its 25-pixel
// icon: with k = 2 these are 722 to 746 and 751 to 775.
TfrmWyborCwiczenia::Hit TfrmWyborCwiczenia::HitZone(const TElement &node, int x)
{
    switch (node.NodeType) {
    case Course::NodeType::RootOrGroup:
        return {Zone::Toggle, 0};
    case Course::NodeType::Exercise:
        if (x >= 55 && x <= 365)
            return {Zone::Open, 0};
        if (x >= 604 && x <= 620)
            return {Zone::RepetitionHint, 0};
        return {};
    case Course::NodeType::Package: {
        if (x >= 55 && x <= 365)
            return {Zone::OpenFirstItem, 0};
        if (x >= 780 && x <= 789)
            return {Zone::Toggle, 0};
        if (x >= 604 && x <= 620)
            return {Zone::RepetitionHint, 0};
        const int k = node.ChildCount();
        for (int g = 1; g <= k; ++g) {
            const int left = 780 - 29 * k + 29 * (g - 1);
            if (x >= left && x <= left + 24)
                return {Zone::OpenItem, g};
        }
        return {};
    }
    case Course::NodeType::PackageItem:
        if (x >= 83 && x <= 365)
            return {Zone::Open, 0};
        return {};
    default:
        return {};
    }
}

// An exercise shows its own scheduled date. A package without a date of its own lists those of its
// items that are scheduled. A package with its own date, and any other node, gives an empty hint.
QString TfrmWyborCwiczenia::RepetitionHint(const TElement &node)
{
    if (node.NodeType == Course::NodeType::Exercise) {
        if (!isScheduled(node.RepeatDate))
            return QString();
        return u"<B> "_s + displayTitle(node) + u" </B> - "_s + reversedDate(node.RepeatDate);
    }
    if (node.NodeType == Course::NodeType::Package && !isScheduled(node.RepeatDate)) {
        QString hint;
        for (const TElement *item : node.Children) {
            if (isScheduled(item->RepeatDate))
                hint +=
                    u" <BR> <B> "_s + displayTitle(*item) + u" </B> - "_s + reversedDate(item->RepeatDate);
        }
        // Drops the leading " <BR> " (6 characters) of the first entry.
        return hint.mid(6);
    }
    return QString();
}

// On collapse the count comes from visibleDescendants before Expanded is cleared, so rows of
// expanded subpackages go too; the loop also stops at the list's end. On expand the rows go
// straight after the node's row.
void TfrmWyborCwiczenia::ToggleRow(TVelListBox *list, int row)
{
    TElement *node = NodeOfRow(list, row);
    if (!node)
        return;
    list->setUpdatesEnabled(false);
    if (node->Expanded) {
        QStringList shown;
        visibleDescendants(*node, shown);
        for (qsizetype i = 0; i < shown.size() && row + 1 < list->count(); ++i)
            delete list->takeItem(row + 1);
    } else {
        QStringList rows;
        visibleDescendants(*node, rows);
        list->insertItems(row + 1, rows);
    }
    node->Expanded = !node->Expanded;
    list->setUpdatesEnabled(true);
    list->doItemsLayout();
    list->viewport()->update();
    UpdateScrollBar();
}

// SetCurrent comes before opening so that the host already knows the node and its package when the
// exercise screen registers. The list is disabled only when asked; OpenExercise enables it again
// if nothing opened.
void TfrmWyborCwiczenia::OpenNode(TVelListBox *list, TElement *node, bool disableList)
{
    if (!node || !m_host)
        return;
    if (disableList)
        list->setEnabled(false);
    m_host->SetCurrent(node);
    OpenExercise(node->Kind, node->FileName, node->MediaMarks);
}

void TfrmWyborCwiczenia::ActivateRow(TVelListBox *list, int row, int x)
{
    TElement *node = NodeOfRow(list, row);
    if (!node)
        return;
    const Hit hit = HitZone(*node, x);
    switch (hit.zone) {
    case Zone::Toggle:
        ToggleRow(list, row);
        break;
    case Zone::Open:
        OpenNode(list, node, true);
        break;
    case Zone::OpenFirstItem:
        if (node->ChildCount() > 0)
            OpenNode(list, node->Children.first(), true);
        break;
    case Zone::OpenItem:
        // hit.item is 1-based, as HitZone counts the child icons.
        OpenNode(list, node->Children.at(hit.item - 1), false);
        break;
    case Zone::RepetitionHint:
    case Zone::None:
        break;
    }
}

bool TfrmWyborCwiczenia::eventFilter(QObject *watched, QEvent *event)
{
    TVelListBox *list = nullptr;
    // Events of any other object go straight to the base filter.
    if (watched == m_exerciseList->viewport() || watched == m_exerciseList)
        list = m_exerciseList;
    else if (watched == m_repetitionList->viewport() || watched == m_repetitionList)
        list = m_repetitionList;
    if (!list)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseMove: {
        if (watched != list->viewport())
            break;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        const int row = list->ItemAtPos(pos);
        // Moving to another row drops the old row's hint.
        if (row != list->HotIndex()) {
            list->SetHotIndex(row);
            list->setToolTip(QString());
        }
        const TElement *node = NodeOfRow(list, row);
        const Hit hit = node ? HitZone(*node, pos.x()) : Hit{};
        QString hint;
        // The hand cursor shows over any active part. Over the hint part it shows only in the
        // catalogue list, and only when there is a hint to show.
        bool hand = hit.zone != Zone::None;
        if (hit.zone == Zone::RepetitionHint && list == m_exerciseList) {
            hint = RepetitionHint(*node);
            hand = !hint.isEmpty();
        }
        list->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The hint is set and refreshed only when it changes, so moving within one part does not
        // restart it.
        if (list->toolTip() != hint) {
            list->setToolTip(hint);
            TMyHint::RefreshHint(list);
        }
        break;
    }
    case QEvent::Leave:
        if (watched == list->viewport()) {
            list->SetHotIndex(-1);
            list->setToolTip(QString());
        }
        break;
    case QEvent::ToolTip:
        // The hint of the list is the one of the row part under the mouse; the viewport asks it.
        break;
    // Every left-button release on the viewport is consumed, even off the rows, so the list's own
    // release handling does not run. Only releases on a row activate it.
    case QEvent::MouseButtonRelease: {
        if (watched != list->viewport())
            break;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QPoint pos = mouse->position().toPoint();
        const int row = list->ItemAtPos(pos);
        if (row >= 0)
            ActivateRow(list, row, pos.x());
        return true;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // F1 arrives here while a list has focus, so help opens from the list as well as from the
        // screen.
        if (key->key() == Qt::Key_F1) {
            OpenHelp(HelpPage(), true, this);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmWyborCwiczenia::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp(HelpPage(), true, this);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape acts through the navigation bar's back button, found by name, so it does nothing
        // when that button is absent or disabled.
        if (auto *back = findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s); back && back->isEnabled())
            back->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmWyborCwiczenia::showEvent(QShowEvent *event)
{
    // The background is decoded when the screen first appears; the scroll bar's own
    // background is the piece of it under the bar.
    if (!m_scrollBarBackground) {
        // Runs only at the first show. Sizing the labels and loading the background are left until
        // then.
        m_scrollBarBackground = true;
        for (TAALabel *label : {m_heading, m_lblWykonano, m_lblOstatnio, m_lblCwiczenia})
            label->SetAutoSize(true);
        m_scrollBar->SetSkinPictures();
        if (m_background->LoadPicture())
            m_scrollBar->SetIMG_BKG(
                m_background->pixmap().toImage().copy(m_scrollBar->geometry().translated(0, -50)));
    }
    Utils::CentreOnScreen(this);
    QWidget::showEvent(event);
    // The title bar, scroll bar and texts are set up again at every show, since the mode or the
    // language may have changed while the screen was hidden.
    if (m_host)
        m_host->SetupExerciseTitleBar(m_belka);
    UpdateScrollBar();
    ApplyInterfaceTexts();
    m_timer->start();
}

void TfrmWyborCwiczenia::hideEvent(QHideEvent *event)
{
    // The timer runs only while the screen is shown, and the hot row is cleared so that it is not
    // highlighted on the next show.
    m_timer->stop();
    CurrentList()->SetHotIndex(-1);
    QWidget::hideEvent(event);
}
