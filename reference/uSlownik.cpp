/*
 * Keeps the dictionary's entries, loaded once and indexed, and shows them in a scrolling list
 * drawn by ResultArea. Entries come either from a read on the window's own thread, which reports
 * to the progress object, or from a worker read started by PrefetchDictionary, whose result
 * EnsureLoaded takes over. Searches by typed text or by letter button fill Found, and ShowAll
 * chooses whether the list draws AllEntries or Found. After each change to the shown list,
 * UpdateScrollRange resets the scroll bar's maximum with the same layout the painter uses. The
 * search field, skin pictures, captions and letter buttons are made at the first show, and the
 * letter buttons exist only while the window is visible.
 */
#include "reference/uSlownik.h"

#include "reference/Emblems.h"
#include "skin/ALScrollBar.h"
#include "skin/VelCheckBox.h"
#include "skin/VelDialogWindow.h"
#include "skin/VelGroupFrame.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

// The window the exercise look-ups reach; null until it is assigned, and the destructor resets it
// when it points at the window being destroyed.
TfrmSlownik *frmSlownik = nullptr;

namespace {

// A scroll position counts entries, not pixels, so one position moves the list by one whole entry
// and at most this many are laid out from it.
constexpr int ShownEntries = 8;
constexpr int WordGap = 4;
// Headwords start at x 10 and wrap before passing TranslationLeft; translations start at 200 and
// wrap before passing the area's width.
constexpr int HeadwordLeft = 10;
constexpr int TranslationLeft = 200;
const QColor LabelColour(100, 100, 100);

QFont ListFont()
{
    QFont font(u"Verdana"_s);
    font.setPointSize(10);
    return font;
}

// Interface text number, or fallback when that text comes back empty.
QString ResourceCaption(int number, const QString &fallback)
{
    const QString text = Utils::GetInterfaceText(number);
    return text.isEmpty() ? fallback : text;
}

} // namespace

namespace {

// One entry's runs from top y; gives the y below its lower column.
int LayoutEntry(const TDane &entry, int y, const QFontMetrics &plain, const QFontMetrics &italic, int width,
                QList<TSlownikRun> *runs)
{
    // A word wraps only when its line already holds a word, so a single word wider than its column
    // stays on its line and runs over. Example: x 10, a word 120 wide moves x to 134; a next word
    // 80 wide would end at 214 > 200, so it starts a new line at x 10.
    const int lineHeight = plain.height();
    int x = HeadwordLeft;
    int headY = y;
    for (const QString &word : entry.Headword.split(u' ', Qt::SkipEmptyParts)) {
        const int w = plain.horizontalAdvance(word);
        if (x + w > TranslationLeft && x > HeadwordLeft) {
            x = HeadwordLeft;
            headY += lineHeight;
        }
        if (runs)
            runs->append({word, QPoint(x, headY), false});
        x += w + WordGap;
    }

    x = TranslationLeft;
    int transY = y;
    for (const QString &word : entry.Translation.split(u' ', Qt::SkipEmptyParts)) {
        // A word beginning with '[' is a label marker: its second character picks the label text,
        // drawn in italics; a bare "[" passes a null QChar, and a marker whose text is empty adds
        // nothing.
        const bool marker = word.startsWith(u'[');
        const QString text = marker ? Reference::LabelText(word.size() > 1 ? word.at(1) : QChar()) : word;
        if (text.isEmpty())
            continue;
        const int w = (marker ? italic : plain).horizontalAdvance(text);
        if (x + w > width && x > TranslationLeft) {
            x = TranslationLeft;
            transY += lineHeight;
        }
        if (runs)
            runs->append({text, QPoint(x, transY), marker});
        x += w + WordGap;
    }
    // The entry's bottom is the lower of the two columns. Example: line height 16, a one-line
    // headword and a two-line translation from y 0 give transY 16, so 32 is returned.
    return std::max(headY, transY) + lineHeight;
}

} // namespace

QList<TSlownikRun> LayoutResultList(const QList<TDane> &list, int first, const QFontMetrics &plain,
                                    const QFontMetrics &italic, int width, int height)
{
    QList<TSlownikRun> runs;
    int y = 0;
    // The exclusive end index: at most eight entries from first, fewer at the list's end.
    const int last = std::min<int>(int(list.size()), first + ShownEntries);
    for (int i = std::max(first, 0); i < last; ++i) {
        QList<TSlownikRun> entry;
        // Each entry is laid out into its own list first, so an entry that turns out not to fit
        // leaves no runs behind.
        const int below = LayoutEntry(list.at(i), y, plain, italic, width, &entry);
        // An entry is shown whole or not at all; only the first may run past the bottom.
        if (below > height && i > first)
            break;
        runs += entry;
        y = below;
    }
    return runs;
}

int ResultListScrollMax(const QList<TDane> &list, const QFontMetrics &plain, const QFontMetrics &italic,
                        int width, int height)
{
    // As many entries from the end as fit whole (at most 8): the last one can always be reached.
    const int n = int(list.size());
    int fit = 0;
    int used = 0;
    for (int i = n - 1; i >= 0 && fit < ShownEntries; --i) {
        // Entries are measured from the end with their heights summed. Example: area 130 high, the
        // last three entries 32, 48 and 64 high: 32 fits, 80 fits, 144 does not, so two fit and a
        // list of 10 gives a maximum of 8.
        used += LayoutEntry(list.at(i), 0, plain, italic, width, nullptr);
        // The last entry always counts, even when it alone is taller than the area.
        if (used > height && fit > 0)
            break;
        ++fit;
    }
    // An empty list gives 0.
    return std::max(0, n - fit);
}

// The result list (pbSlownik): draws from the window's model, changes nothing.
class TfrmSlownik::ResultArea : public QWidget
{
public:
    explicit ResultArea(TfrmSlownik *owner) : QWidget(owner), Owner(owner)
    {
        setObjectName(u"pbSlownik"_s);
        // Not opaque, so the white frame behind the list shows wherever no text is drawn.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QFont font = ListFont();
        QFont italicFont = font;
        italicFont.setItalic(true);
        const QFontMetrics plain(font), italic(italicFont);
        const QList<TDane> &list = Owner->ShownList();
        p.setFont(font);
        p.setPen(Qt::black);
        if (list.isEmpty()) {
            const QString text = u"Brak wyników wyszukiwania!"_s;
            // An empty shown list draws only this message, centred 5 pixels below the top.
            p.drawText((width() - plain.horizontalAdvance(text)) / 2, 5 + plain.ascent(), text);
            return;
        }
        // The layout is rebuilt on each paint from the scroll position and this area's own size,
        // the same figures UpdateScrollRange gives ResultListScrollMax.
        const auto runs = LayoutResultList(list, Owner->ScrollPosition(), plain, italic, width(), height());
        for (const TSlownikRun &run : runs) {
            p.setFont(run.Label ? italicFont : font);
            p.setPen(run.Label ? LabelColour : QColor(Qt::black));
            // A run's point is its top-left corner, so the ascent of its own font is added to
            // reach the baseline.
            p.drawText(run.Pos.x(), run.Pos.y() + (run.Label ? italic : plain).ascent(), run.Text);
        }
    }

    // A wheel over the list moves the window's scroll bar, as over the rest of the window.
    void wheelEvent(QWheelEvent *event) override { Owner->wheelEvent(event); }

private:
    TfrmSlownik *Owner;
};

// The window's widgets and the search index; the index hands back positions in AllEntries, so it
// must be rebuilt whenever the entries are replaced.
struct TfrmSlownik::Controls
{
    TVelDialogWindow *Body = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *edtSzukaj = nullptr;
    TVelResButton *btnSzukaj = nullptr;
    TVelCheckBox *rdSzukajSlowka = nullptr;
    TVelCheckBox *rdSzukajTlumaczenia = nullptr;
    TVelCheckBox *chkCaleWyrazy = nullptr;
    TALScrollBar *ScrollBar = nullptr;
    TVelResButton *btnClose = nullptr;
    QList<TVelResButton *> Letters;
    Utils::IProgress *Progress = nullptr;
    Reference::TSearchIndex Index;
};

TfrmSlownik::TfrmSlownik(QWidget *parent, Utils::IProgress *progress)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), ui(std::make_unique<Controls>())
{
    setObjectName(u"frmSlownik"_s);
    setWindowTitle(u"Słownik"_s);
    // The child geometries below are fixed pixel places within this size.
    setFixedSize(550, 322);
    ui->Progress = progress;

    ui->Body = new TVelDialogWindow(this);
    ui->Body->setObjectName(u"Body"_s);
    ui->Body->SetDialogStyle(dsWhite);
    // The dialog body covers the whole window, under every control made after it.
    ui->Body->setGeometry(rect());

    // The frames are parented to the window and not kept: nothing changes them later.
    auto frame = [this](const QString &name, const QRect &place) {
        auto *f = new TVelGroupFrame(this);
        f->setObjectName(name);
        f->SetFrameType(ftFrame_White);
        f->setGeometry(place);
    };
    frame(u"VelGroupFrame1"_s, QRect(22, 172, 492, 141));
    frame(u"VelGroupFrame2"_s, QRect(146, 48, 192, 118));
    frame(u"VelGroupFrame3"_s, QRect(344, 48, 192, 118));

    // The emblem is drawn when the window is first shown.
    ui->Image1 = new Utils::TDeferredPictureLabel(this, {110, 96},
                                                  [] { return Reference::DictionaryEmblem().toImage(); });
    ui->Image1->setObjectName(u"Image1"_s);
    ui->Image1->move(24, 63);

    // The search field (edtSzukaj) is made at the first show: an edit field lays out its text
    // as it is made, which loads the window's font long before the learner needs it.

    ui->btnSzukaj = new TVelResButton(this);
    ui->btnSzukaj->setObjectName(u"btnSzukaj"_s);
    ui->btnSzukaj->SetRozmiar(roz22);
    ui->btnSzukaj->SetGrafikaIndex(7);
    ui->btnSzukaj->SetCaption(u">"_s);
    ui->btnSzukaj->setGeometry(284, 59, 23, 22);
    connect(ui->btnSzukaj, &QAbstractButton::clicked, this, [this] { btnSzukajClick(); });

    // The two search boxes share radio group 1; the whole-word box is a plain check box in group
    // 0.
    auto check = [this](const QString &name, int y, bool radio, bool checked) {
        auto *box = new TVelCheckBox(this);
        box->setObjectName(name);
        box->SetRadioStyle(radio);
        box->SetRadioGroup(radio ? 1 : 0);
        // Not SetChecked: that measures the caption, which waits for the first show.
        box->setChecked(checked);
        box->move(162, y);
        return box;
    };
    ui->rdSzukajSlowka = check(u"rdSzukajSlowka"_s, 95, true, true);
    ui->rdSzukajTlumaczenia = check(u"rdSzukajTlumaczenia"_s, 118, true, false);
    ui->chkCaleWyrazy = check(u"chkCaleWyrazy"_s, 141, false, false);
    // A changed choice applies at once to the text already typed (a letter list stays as it is
    // until the learner searches again).
    for (TVelCheckBox *box : {ui->rdSzukajSlowka, ui->rdSzukajTlumaczenia, ui->chkCaleWyrazy}) {
        // A click only re-runs a typed search; with an empty field the shown list is left alone.
        connect(box, &QAbstractButton::clicked, this, [this] {
            if (!SearchField()->text().trimmed().isEmpty())
                btnSzukajClick();
        });
    }

    auto *area = new ResultArea(this);
    area->setGeometry(27, 178, 482, 130);
    // Kept as a plain widget so that UpdateScrollRange can read its size and repaint it.
    pbSlownikArea = area;

    ui->ScrollBar = new TALScrollBar(this);
    ui->ScrollBar->setObjectName(u"ScrollBar"_s);
    ui->ScrollBar->SetKind(Qt::Vertical);
    ui->ScrollBar->setGeometry(515, 174, 18, 138);
    // The range stays 0 to 0 until entries are taken over and UpdateScrollRange measures them.
    ui->ScrollBar->SetMin(0);
    ui->ScrollBar->SetMax(0);
    // Any change of position repaints the list from the new first entry.
    connect(ui->ScrollBar, &QAbstractSlider::valueChanged, this, [this] { pbSlownikArea->update(); });

    ui->btnClose = new TVelResButton(this);
    ui->btnClose->setObjectName(u"btnClose"_s);
    ui->btnClose->SetRozmiar(rozUndefined);
    ui->btnClose->SetShowCaption(false);
    ui->btnClose->setGeometry(508, 1, 34, 18);
    connect(ui->btnClose, &QAbstractButton::clicked, this, [this] { close(); });

    DictionaryPath = Utils::ProgramPath(u"\\Dane\\Slownik.txt"_s);
}

TfrmSlownik::~TfrmSlownik()
{
    // A worker read still running is waited for before the window's members go.
    if (Pending.valid())
        Pending.wait();
    if (frmSlownik == this)
        frmSlownik = nullptr;
}

QLineEdit *TfrmSlownik::SearchField()
{
    // Made on first use; the event filter routes Return and Enter to a search.
    if (!ui->edtSzukaj) {
        ui->edtSzukaj = new QLineEdit(this);
        ui->edtSzukaj->setObjectName(u"edtSzukaj"_s);
        ui->edtSzukaj->setGeometry(162, 56, 116, 27);
        ui->edtSzukaj->installEventFilter(this);
        // A child made after its window is shown stays hidden until shown itself.
        if (isVisible())
            ui->edtSzukaj->show();
    }
    return ui->edtSzukaj;
}

void TfrmSlownik::Decorate()
{
    // The window is made at start-up but first seen much later: its pictures are decoded and
    // its captions measured then, not before the login screen.
    if (Decorated)
        return;
    // Set before any work, so a Decorate call made during it returns at once.
    Decorated = true;
    SearchField();
    ui->rdSzukajSlowka->SetSkinPictures(cbRound);
    ui->rdSzukajTlumaczenia->SetSkinPictures(cbRound);
    ui->chkCaleWyrazy->SetSkinPictures(cbSquare);
    ui->ScrollBar->SetSkinPictures();
    // The bundle's close pictures when it has them, else the window's own.
    const char *states[] = {"_N", "_H", "_D"};
    QImage glyphs[3];
    for (int i = 0; i < 3; ++i) {
        // The state suffixes follow the button's normal, hot and down glyphs; a state the skin
        // lacks takes the window's own picture of the same index.
        glyphs[i] = SkinPictureOrNull(CurrentSkin().Handle, u"IMG_Close"_s + QLatin1String(states[i]));
        if (glyphs[i].isNull())
            glyphs[i] = Reference::CloseGlyph(i);
    }
    ui->btnClose->SetGlyph(glyphs[0]);
    ui->btnClose->SetGlyphHot(glyphs[1]);
    ui->btnClose->SetGlyphDown(glyphs[2]);
    // The skin is applied before the captions are set, so the captions are measured with the
    // skinned boxes.
    ApplySkin(this);
    ApplyTexts();
}

void TfrmSlownik::ApplyTexts()
{
    ui->Body->SetCaption(Utils::GetInterfaceText(26));
    ui->rdSzukajSlowka->SetCaption(ResourceCaption(53, u"Szukaj w słówkach"_s));
    ui->rdSzukajTlumaczenia->SetCaption(ResourceCaption(54, u"Szukaj w tłumaczeniach"_s));
    ui->chkCaleWyrazy->SetCaption(ResourceCaption(55, u"Tylko całe wyrazy"_s));
    // The captions change the boxes' widths only through SetChecked/SetCaption.
    for (TVelCheckBox *box : {ui->rdSzukajSlowka, ui->rdSzukajTlumaczenia, ui->chkCaleWyrazy})
        box->SetChecked(box->Checked());
}

void TfrmSlownik::LoadDictionary(const QString &path)
{
    // A prefetch under way is finished and dropped, so EnsureLoaded cannot later take its entries
    // over these.
    if (Pending.valid())
        Pending.wait(); // its entries are replaced by these
    Pending = {};
    Utils::IProgress *progress = ui->Progress;
    bool shown = false;
    // The progress window opens at the first report, with that report's maximum; a read that
    // reports nothing shows no progress.
    Reference::LoadResult loaded = Reference::LoadDictionaryFile(path, [&](int position, int maximum) {
        if (!progress)
            return;
        if (!shown) {
            progress->ShowProgress(maximum, Utils::GetInterfaceText(39));
            shown = true;
        }
        progress->StepProgress(position);
    });
    // The progress window is closed only when a report opened it.
    if (shown)
        progress->Close();
    // The index is built from the loaded entries before TakeLoaded moves them into AllEntries.
    Reference::TSearchIndex index(loaded.Entries);
    TakeLoaded(std::move(loaded), std::move(index));
}

void TfrmSlownik::PrefetchDictionary()
{
    if (Loaded || Pending.valid())
        return;
    // The path is captured by value, so the worker reads no window member; it reports no progress.
    Pending = std::async(std::launch::async, [path = DictionaryPath] {
        Reference::LoadResult loaded = Reference::LoadDictionaryFile(path);
        Reference::TSearchIndex index(loaded.Entries);
        return std::make_pair(std::move(loaded), std::move(index));
    });
}

void TfrmSlownik::EnsureLoaded()
{
    if (Loaded)
        return;
    if (Pending.valid()) {
        // Waits for the worker if it is still reading; after get the future is empty, so its
        // result is taken over only once.
        auto [loaded, index] = Pending.get();
        TakeLoaded(std::move(loaded), std::move(index));
    } else {
        LoadDictionary(DictionaryPath);
    }
}

void TfrmSlownik::TakeLoaded(Reference::LoadResult loaded, Reference::TSearchIndex index)
{
    AllEntries = std::move(loaded.Entries);
    ui->Index = std::move(index);
    Skipped = loaded.SkippedLines;
    Loaded = true;
    // New entries reset the view to the whole list; the scroll position is left for the caller to
    // set.
    Found.clear();
    ShowAll = true;
    UpdateScrollRange();
}

const QList<TDane> &TfrmSlownik::Entries()
{
    EnsureLoaded();
    return AllEntries;
}

int TfrmSlownik::SkippedLines()
{
    EnsureLoaded();
    return Skipped;
}

const QList<TDane> &TfrmSlownik::ShownList() const
{
    return ShowAll ? AllEntries : Found;
}

int TfrmSlownik::ScrollPosition() const
{
    return ui->ScrollBar->Position();
}

int TfrmSlownik::ScrollMaximum() const
{
    return ui->ScrollBar->Max();
}

void TfrmSlownik::UpdateScrollRange()
{
    QFont italicFont = ListFont();
    italicFont.setItalic(true);
    // The same fonts and area size the painter uses, so the maximum shows the last entry whole.
    ui->ScrollBar->SetMax(ResultListScrollMax(ShownList(), QFontMetrics(ListFont()), QFontMetrics(italicFont),
                                              pbSlownikArea->width(), pbSlownikArea->height()));
    pbSlownikArea->update();
}

int TfrmSlownik::SearchDictionary(const QString &text, bool letterMode)
{
    EnsureLoaded();
    Reference::SearchOptions options;
    // The options are read from the boxes at each call, so a changed choice applies to the next
    // search.
    options.InWords = ui->rdSzukajSlowka->Checked();
    options.InTranslations = ui->rdSzukajTlumaczenia->Checked();
    options.WholeWords = ui->chkCaleWyrazy->Checked();
    Found.clear();
    // Found holds copies of the matched entries in the order the index returns them; ShowAll and
    // the scroll range are left to the caller.
    for (int index : ui->Index.Search(text, letterMode, options))
        Found.append(AllEntries.at(index));
    return int(Found.size());
}

QString TfrmSlownik::NormaliseLookupWord(const QString &word)
{
    // A candidate form is accepted as soon as a headword search finds at least one entry, which
    // leaves Found as that search filled it.
    return Reference::NormaliseLookupWord(
        word, [this](const QString &s) { return SearchDictionary(s, false) > 0; });
}

void TfrmSlownik::btnSzukajClick()
{
    SearchDictionary(SearchField()->text(), false);
    // Results replace the full list and are shown from the top.
    ShowAll = false;
    ui->ScrollBar->SetPosition(0);
    UpdateScrollRange();
}

void TfrmSlownik::LiteraClick(int n)
{
    SearchDictionary(Reference::LetterOfButton(n), true);
    ShowAll = false;
    ui->ScrollBar->SetPosition(0);
    UpdateScrollRange();
}

void TfrmSlownik::CreateLetterButtons()
{
    DestroyLetterButtons();
    int column = 0;
    int row = 0;
    // Buttons 0 to 25 carry A to Z; button 26 is twice as wide and carries interface text 56.
    for (int n = 0; n < 27; ++n) {
        auto *b = new TVelResButton(this);
        b->setObjectName(u"Litera%1"_s.arg(n));
        b->SetRozmiar(roz22);
        b->SetGrafikaIndex(7);
        const int left = column * 22 + 360;
        b->setGeometry(left, row * 22 + 68, n == 26 ? 44 : 22, 22);
        b->SetCaption(n == 26 ? Utils::GetInterfaceText(56) : QString(QChar(char16_t(u'A' + n))));
        QFont f = b->font();
        f.setPointSize(10);
        b->setFont(f);
        b->SetFontColor(QColor(52, 52, 52));
        b->SetKorektaCaption(-2);
        b->SetAlignment(taCenter);
        b->SetHint(n == 26 ? Utils::GetInterfaceText(56) : b->Caption());
        b->SetTag(n);
        b->SetSkin(CurrentSkin().Handle);
        connect(b, &QAbstractButton::clicked, this, [this, n] { LiteraClick(n); });
        b->show();
        ui->Letters.append(b);
        ++column;
        // A row ends after the first button whose left edge passes 487: 360 + 22 × 6 = 492, so
        // each row holds seven buttons and the 27 fill rows at y 68, 90, 112 and 134, the wide one
        // at x 470.
        if (left > 487) {
            column = 0;
            ++row;
        }
    }
}

void TfrmSlownik::DestroyLetterButtons()
{
    // The buttons are deleted, not hidden; CreateLetterButtons makes new ones.
    qDeleteAll(ui->Letters);
    ui->Letters.clear();
}

void TfrmSlownik::ShowDictionary()
{
    EnsureLoaded();
    // Captions are measured on the first show and refreshed on each later one.
    if (Decorated)
        ApplyTexts();
    else
        Decorate();
    SearchField()->clear();
    Found.clear();
    ShowAll = true;
    // Made here before show, so showEvent finds them and makes none.
    CreateLetterButtons();
    UpdateScrollRange();
    ui->ScrollBar->SetPosition(0);
    // Centred on the primary screen; with no screen the window keeps its place.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
    show();
    // The offscreen platform is skipped for raise; activation and focus still follow.
    if (QGuiApplication::platformName() != u"offscreen")
        raise();
    activateWindow();
    SearchField()->setFocus();
}

void TfrmSlownik::LookUpWord(const QString &word)
{
    ShowDictionary();
    SearchField()->setText(word);
    ui->btnSzukaj->Press();
}

void TfrmSlownik::showEvent(QShowEvent *event)
{
    EnsureLoaded();
    Decorate();
    // Letter buttons are made here only when the window is shown by a path other than
    // ShowDictionary.
    if (ui->Letters.isEmpty())
        CreateLetterButtons();
    QWidget::showEvent(event);
}

void TfrmSlownik::hideEvent(QHideEvent *event)
{
    // The letter buttons exist only while the window is visible.
    DestroyLetterButtons();
    QWidget::hideEvent(event);
}

bool TfrmSlownik::event(QEvent *event)
{
    // Clicking outside the window puts it away, as a look-up aid should.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        close();
    return QWidget::event(event);
}

bool TfrmSlownik::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->edtSzukaj && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnSzukajClick();
            // Return and Enter are consumed, so the field sees no key for them.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmSlownik::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmSlownik::wheelEvent(QWheelEvent *event)
{
    // One entry per wheel event, whatever its size, clamped to the scroll bar's range.
    const int steps = event->angleDelta().y() > 0 ? -1 : (event->angleDelta().y() < 0 ? 1 : 0);
    ui->ScrollBar->SetPosition(std::clamp(ScrollPosition() + steps, 0, ScrollMaximum()));
    event->accept();
}

void TfrmSlownik::LookUpExerciseWord(const QString &word)
{
    // A word of an exercise is English: a translation search the learner made before must not
    // carry over ("party" would list partyzant).
    ui->rdSzukajSlowka->SetChecked(true);
    ui->rdSzukajTlumaczenia->SetChecked(false);
    // An empty normalised word stops the look-up here, before the window is shown.
    const QString headword = NormaliseLookupWord(word);
    if (headword.isEmpty())
        return;
    if (SearchDictionary(headword, false) == 0) {
        // A word the dictionary holds only as a translation (the Polish half of a matching
        // pair) is found among the translations, as it was written, without English endings.
        const QString asWritten = Reference::NormaliseLookupWord(word, [](const QString &) { return true; });
        ui->rdSzukajSlowka->SetChecked(false);
        ui->rdSzukajTlumaczenia->SetChecked(true);
        if (SearchDictionary(asWritten, false) > 0) {
            LookUpWord(asWritten);
            return;
        }
        // With no translation match either, the headword choice is restored and the headword is
        // looked up, showing an empty result.
        ui->rdSzukajSlowka->SetChecked(true);
        ui->rdSzukajTlumaczenia->SetChecked(false);
    }
    LookUpWord(headword);
}

void LookUpWordAt(const QString &word)
{
    // Nothing happens while no window is assigned.
    if (frmSlownik)
        frmSlownik->LookUpExerciseWord(word);
}

void LookUpWordAt(const TPozycjeSlowek &words, const QPoint &point)
{
    // The word under point, looked up through the same path.
    LookUpWordAt(words.WordAt(point));
}
