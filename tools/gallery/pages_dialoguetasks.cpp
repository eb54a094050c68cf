// Gallery pages of the dialogue tasks: comprehension open, half answered and finished, and
// completion open with a tile in mid-drag, checked, with the right words, and with more tiles
// than the notebook holds, from the sample course's own files; the long dialogues answered and
// filled in the same way.
#include "Gallery.h"

#include "course/Catalogue.h"
#include "exercises/RegisterExercises.h"
#include "exercises/dialogues/DialogueScreen.h"
#include "exercises/dialogues/uFrmDialogi_Dop.h"
#include "exercises/dialogues/uFrmDialogi_Rozum.h"
#include "exercises/shared/Klocek.h"
#include "runtime/uFrmNawigacja.h"
#include "utils/Random.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Builds a left-button mouse event at a point local to target, with the global position taken from
// target's own mapping. Press and release name the left button as the one that changed, a move
// names none, and buttons gives the buttons held once the event has happened.
void Send(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void Click(QWidget *target, QPoint local)
{
    // The press reports the left button as held and the release reports nothing held, as a real
    // click would.
    Send(target, QEvent::MouseButtonPress, local, Qt::LeftButton);
    Send(target, QEvent::MouseButtonRelease, local, Qt::NoButton);
}

// Carries tile to target (form coordinates); drops it there unless told to hold it.
void Drag(TKlocek *tile, QPoint target, bool drop = true)
{
    // Point inside the tile where it is picked up; every later position in the drag is shifted by
    // the same offset.
    const QPoint grab(12, 8);
    Send(tile, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    // One move halfway between the grab point in parent coordinates and the target, so the tile is
    // seen travelling before it arrives. For example, a tile at (100, 200) dragged to (560, 420)
    // is grabbed at (112, 208) and first moves to (336, 314).
    Send(tile, QEvent::MouseMove, tile->mapFromParent((tile->pos() + grab + target) / 2), Qt::LeftButton);
    Send(tile, QEvent::MouseMove, tile->mapFromParent(target), Qt::LeftButton);
    // Without the release the tile stays held at the target, which is how the Dragging page shows
    // a tile in mid-drag.
    if (drop)
        Send(tile, QEvent::MouseButtonRelease, tile->mapFromParent(target), Qt::NoButton);
}

// A screen of a file in a fixed draw, registered and laid out as the program does.
template <typename Screen> void Open(Screen &screen, GalleryHost &host, const QString &path)
{
    // A static setting shared by all tiles, set to zero before the file is loaded.
    TKlocek::SetFlightDuration(0);
    // The screen lives on the caller's stack, so closing it must not also delete it.
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    // Seed 11 gives every run the same draw, so the pages come out the same each time.
    screen.SetRandomPick(Utils::MakeSeededPick(11));
    screen.LoadFile(path);
    // The order matters: load the file, register the screen with the navigation buttons, lay it
    // out, then make a first grab whose image is thrown away. Each page grabs again after its
    // clicks or drags.
    host->RegisterExerciseScreen(&screen, TfrmNawigacja::ExerciseButtons);
    screen.LayOutOnce();
    Gallery::Grab(&screen);
}

QString CoursePath(const QString &file)
{
    // Course files sit in the Dane folder under the program folder.
    return Utils::ProgramPath(u"\\Dane\\"_s + file);
}

enum class Stage { Open, Answering, Finished };

QImage ComprehensionPage(const QString &file, Stage stage)
{
    GalleryHost host;
    TfrmDialogi_Rozum screen(*host);
    Open(screen, host, CoursePath(file));
    QWidget *area = screen.findChild<QWidget *>(u"Obszar"_s);
    // Returns the first line not yet shown whose recording is the one now playing, or -1 when none
    // matches.
    const auto asked = [&] {
        for (int i = 0; i < screen.Lines().size(); ++i) {
            if (!screen.Run().IsShown(i) && screen.Lines()[i].Recording == screen.Run().CurrentRecording())
                return i;
        }
        return -1;
    };
    bool wrongDone = false;
    int answered = 0;
    // Open never enters the loop. Answering stops after one wrong click and two counted answers.
    // Finished runs until the run reports it is over.
    while (stage != Stage::Open && !screen.Run().Finished()) {
        if (stage == Stage::Answering && answered == 2)
            break;
        int line = asked();
        if (!wrongDone) {
            // One wrong frame first, as a learner may.
            for (int i = 0; i < screen.Lines().size(); ++i) {
                if (!screen.Run().IsShown(i) && i != line) {
                    line = i;
                    break;
                }
            }
            wrongDone = true;
        } else {
            ++answered;
        }
        // Stops when no line is left to click, so the loop cannot spin without end.
        if (line < 0)
            break;
        Click(area, screen.FrameRect(line).center());
    }
    return Gallery::Grab(&screen);
}

enum class Filling { Open, Dragging, Checked, RightWords };

// Puts the tiles in: right ones first, then one in a wrong slot, leaving the last empty.
void FillSlots(TfrmDialogi_Dop &screen, int right, bool oneWrong)
{
    const QList<int> gapSlots = screen.Run().Slots();
    const QList<TKlocek *> tiles = screen.Tiles();
    // Tile i goes to gap slot i, in list order, for the first right slots.
    for (int i = 0; i < right && i < gapSlots.size(); ++i)
        Drag(tiles[i], screen.SlotRect(gapSlots[i]).center());
    // For example, with 8 slots and right = 5, slots 0 to 4 get tiles 0 to 4 and slot 5 gets tile
    // 6. Slots 6 and 7 stay empty. With 7 slots no wrong tile is placed, because 5 + 2 is not
    // below 7.
    if (oneWrong && right + 2 < gapSlots.size())
        Drag(tiles[right + 1], screen.SlotRect(gapSlots[right]).center());
}

QImage CompletionPage(const QString &path, Filling filling)
{
    GalleryHost host;
    TfrmDialogi_Dop screen(*host);
    Open(screen, host, path);
    const int slotCount = int(screen.Run().Slots().size());
    switch (filling) {
    case Filling::Open:
        break;
    case Filling::Dragging: {
        FillSlots(screen, 3, false);
        // value() gives nullptr when there are fewer than six tiles, so the held drag is skipped.
        // Tiles 3 and 4 stay where they were.
        TKlocek *held = screen.Tiles().value(5);
        if (held)
            Drag(held, QPoint(560, 420), false);
        break;
    }
    case Filling::Checked:
    case Filling::RightWords:
        // The right-words page checks first and only then presses the second button. Both pages
        // leave three slots for FillSlots.
        FillSlots(screen, slotCount - 3, true);
        screen.btnSprClick();
        if (filling == Filling::RightWords)
            screen.btnPoprawClick();
        break;
    }
    return Gallery::Grab(&screen);
}

// A made-up dialogue whose gaps outnumber the notebook's places.
QImage CompletionCrowdedPage()
{
    // The directory is removed when this function returns. The page is rendered inside the return
    // expression, so the file still exists while the screen loads it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tloczno.xml"_s);
    QString body =
        u"<tryb_znikania>1</tryb_znikania><tryb_znikania>1</tryb_znikania><polecenia><typ id=\"8\">"
        u"<polecenie id=\"1\">Drag the missing words into the gaps.</polecenie></typ></polecenia>"_s;
    const QStringList words{u"morning"_s, u"ticket"_s,  u"platform"_s, u"return"_s,
                            u"journey"_s, u"luggage"_s, u"delayed"_s,  u"seat"_s,
                            u"coffee"_s,  u"station"_s, u"window"_s,   u"change"_s};
    for (int i = 0; i < 18; ++i)
        body += u"<kwestia osoba=\"%1\" sampel=\"x.mp3\" visible=\"1\"><tresc>The &lt;%2&gt; is not the "
                u"&lt;%3&gt; we asked about.</tresc></kwestia>"_s.arg(1 + i % 2)
                    .arg(words[i % words.size()], words[(i + 5) % words.size()]);
    QFile file(path);
    // If the file cannot be opened nothing is written, and the screen is given a missing file.
    if (file.open(QIODevice::WriteOnly))
        file.write(
            (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>18</typ_cw></config><body>"_s +
             body + u"</body></cwiczenie>"_s)
                .toUtf8());
    file.close();
    return CompletionPage(path, Filling::Open);
}

// Every dialogue screen the sample course opens inside a package, with the package's numbered
// tabs over the instruction, side by side at half size.
QImage DialoguePackagesPage()
{
    GalleryHost host;
    TfrmNawigacja &navigation = *host;
    // The catalogue is loaded only when the navigation does not already hold one.
    if (navigation.CatalogueList().isEmpty())
        navigation.LoadCatalogue();
    QVector<QPair<QString, QImage>> shots;
    const QList<TExerciseOpener> openers = ExerciseOpeners();
    const QList<Course::TElement *> nodes = navigation.CatalogueList();
    // Only package items whose kind has an opener are opened. The item is made current before its
    // screen is opened.
    for (Course::TElement *node : nodes) {
        if (node->NodeType != Course::NodeType::PackageItem)
            continue;
        const auto opener = std::find_if(openers.cbegin(), openers.cend(),
                                         [node](const TExerciseOpener &o) { return o.Kind == node->Kind; });
        if (opener == openers.cend())
            continue;
        navigation.SetCurrent(node);
        TKlocek::SetFlightDuration(0);
        QPointer<TExerciseScreen> screen =
            opener->Open(Utils::ProgramPath(u"\\Dane\\"_s + node->FileName), node->MediaMarks, navigation);
        // The QPointer is null when the opener gives no screen or the screen has already been
        // destroyed.
        if (!screen)
            continue;
        // Every opened screen is closed and deleted, but only dialogue screens are shot. Each shot
        // is labelled with the part of the package title after its last '=' and with the item
        // kind, then scaled to half size.
        if (qobject_cast<TDialogueScreen *>(screen.data())) {
            const QImage shot = Gallery::Grab(screen.data());
            shots.append({node->Parent->Title.section(u'=', -1) + u" / "_s + QString::number(node->Kind),
                          shot.scaled(shot.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)});
        }
        // With delete-on-close turned off, close only hides the screen, and the explicit delete
        // that follows is the only deletion.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->close();
        delete screen.data();
    }
    return Gallery::Sheet(shots, 4, u"Dialogue screens inside packages"_s);
}

} // namespace

// Comprehension pages take a bare file name and resolve it themselves. Completion pages take a
// full path, because the crowded page passes a file in a temporary folder.
void RegisterGalleryPages_dialoguetasks(Gallery &gallery)
{
    gallery.AddPage(u"dialogue_packages"_s, [] { return DialoguePackagesPage(); });
    gallery.AddPage(u"dialogue_comprehension_open"_s,
                    [] { return ComprehensionPage(u"podroze_6_pociag.xml"_s, Stage::Open); });
    gallery.AddPage(u"dialogue_comprehension"_s,
                    [] { return ComprehensionPage(u"codzien_4_sasiedzi.xml"_s, Stage::Answering); });
    gallery.AddPage(u"dialogue_comprehension_finished"_s,
                    [] { return ComprehensionPage(u"codzien_4_sasiedzi.xml"_s, Stage::Finished); });
    gallery.AddPage(u"dialogue_completion_open"_s,
                    [] { return CompletionPage(CoursePath(u"zdrowie_3_silownia.xml"_s), Filling::Open); });
    gallery.AddPage(u"dialogue_completion"_s,
                    [] { return CompletionPage(CoursePath(u"praca_2_telefon.xml"_s), Filling::Dragging); });
    gallery.AddPage(u"dialogue_completion_checked"_s,
                    [] { return CompletionPage(CoursePath(u"praca_2_telefon.xml"_s), Filling::Checked); });
    gallery.AddPage(u"dialogue_completion_right_words"_s, [] {
        return CompletionPage(CoursePath(u"jedzenie_2_kawiarnia.xml"_s), Filling::RightWords);
    });
    gallery.AddPage(u"dialogue_completion_crowded"_s, [] { return CompletionCrowdedPage(); });
    gallery.AddPage(u"dialogue_comprehension_long"_s,
                    [] { return ComprehensionPage(u"podroze_8_walizka.xml"_s, Stage::Answering); });
    gallery.AddPage(u"dialogue_completion_long"_s,
                    [] { return CompletionPage(CoursePath(u"zakupy_6_bank.xml"_s), Filling::Dragging); });
    gallery.AddPage(u"dialogue_completion_long_checked"_s, [] {
        return CompletionPage(CoursePath(u"codzien_6_mieszkanie.xml"_s), Filling::Checked);
    });
}
