// Gallery pages of the word exercises: the multiple-choice test in its states, from the
// sample course's own files.
#include "Gallery.h"

#include "course/Catalogue.h"
#include "course/ExerciseKind.h"
#include "exercises/words/uFrmTest.h"
#include "exercises/words/uFrmWpisywanie.h"
#include "exercises/words/ufrmMiniSlownik.h"
#include "runtime/uFrmNawigacja.h"
#include "skin/ALScrollBar.h"
#include "skin/VelResButton.h"
#include "utils/Utils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Open answers only groups 0 to 2 and checks nothing. Scored also presses the check button.
// RightAnswers presses check and then the correcting button, so it shows the corrected sheet after
// scoring.
enum class Stage { Open, Scored, RightAnswers };

// Opens file of Dane in a fixed order (so the pictures stay the same from build to build),
// marks answers, and takes the sheet to stage.
QImage TestPage(const QString &file, Stage stage, bool oneWrong, int scrollTo = 0, bool inPackage = false)
{
    // Destruction runs in reverse order of declaration: screen goes first, then items, package and
    // group, and host last. The host therefore outlives every element it may point at through
    // SetCurrent.
    GalleryHost host;
    // A test of a package of two: its numbered buttons stand left of the result panel.
    Course::TElement group;
    Course::TElement package;
    Course::TElement items[2];
    // Builds a tree of group, then package, then items[0] and items[1]. Both items have the test's
    // kind code and positions 1 and 2.
    if (inPackage) {
        package.Parent = &group;
        package.NodeType = Course::NodeType::Package;
        package.Kind = Course::ExerciseKind::PackageOfFiles;
        for (int n = 0; n < 2; ++n) {
            items[n].NodeType = Course::NodeType::PackageItem;
            items[n].Kind = TfrmTest::KindCode;
            items[n].Position = n + 1;
            items[n].Parent = &package;
            package.Children.append(&items[n]);
        }
        // This is set before TfrmTest is constructed, so the current item is already in place
        // while the screen is built.
        host->SetCurrent(&items[0]);
    }
    TfrmTest screen(*host);
    // The screen lives on the stack. If it were closed with delete-on-close still set, Qt would
    // also delete it, and it would be destroyed twice.
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    // Every random draw returns index 0, so the answer order is the same on each run and the image
    // repeats exactly.
    screen.SetRandomPick([](int) { return 0; });
    screen.Reset();
    screen.LoadFile(Utils::ProgramPath(u"\\Dane\\"_s + file));
    host->RegisterExerciseScreen(&screen, TfrmNawigacja::ExerciseButtons);
    // The image from this first grab is thrown away. The screen is painted once after layout, so
    // the answer rectangles read below match the final picture.
    screen.LayOutOnce();
    Gallery::Grab(&screen);

    auto *obszar = screen.findChild<QWidget *>(u"Obszar"_s);
    // Sends only a press, with no release. Positions come from AnswerRect and are taken as local
    // to the Obszar widget.
    const auto press = [&](int g, int i) {
        const QPointF at = screen.AnswerRect(g, i).center();
        QMouseEvent down(QEvent::MouseButtonPress, at, obszar->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(obszar, &down);
    };
    for (int g = 0; g < screen.Groups().size(); ++g) {
        const QList<TGrupaItem> &items = screen.Groups()[g].Items;
        const bool wrong = oneWrong && g == 1;
        for (int i = 0; i < items.size(); ++i) {
            // In a group meant to be right this presses the correct answers. In group 1 with
            // oneWrong it presses the incorrect ones instead. For example, with answers {false,
            // true, false} and oneWrong, group 1 gets index 0 pressed.
            if (items[i].Correct != wrong) {
                press(g, i);
                // A single-choice sheet takes only the first matching answer. Otherwise every
                // match in the group is pressed.
                if (screen.SingleChoice())
                    break;
            }
        }
        if (stage == Stage::Open && g == 2)
            break; // an open sheet half answered
    }
    // Checking comes before correcting, because the RightAnswers stage also needs a scored sheet.
    if (stage != Stage::Open)
        screen.btnSprClick();
    if (stage == Stage::RightAnswers)
        screen.btnPoprawClick();
    // A scrollTo of 0 leaves the sheet at the top.
    if (scrollTo)
        screen.ScrollTo(scrollTo);
    const QImage shot = Gallery::Grab(&screen);
    // Clears the host's current item and the package's child list before the returned image
    // leaves. The host outlives items, so it must not keep pointing at them.
    if (inPackage) {
        host->SetCurrent(nullptr);
        package.Children.clear();
    }
    return shot;
}

// Open types nothing. Typing and Phrases fill five gaps and leave "platf" half typed in the sixth.
// Scored, RightAnswers and PrintChoice fill every gap.
enum class GapStage { Open, Typing, Scored, RightAnswers, Phrases, PrintChoice };

// The station dialogue of the sample course: answers typed as a learner would (two wrong, the
// last one left empty), the box open on the sixth gap while typing.
const QStringList StationAnswers = {u"return"_s, u"coming"_s,   u"morning"_s, u"railcard"_s,
                                    u"That's"_s, u"platform"_s, u"for"_s,     u"past"_s,
                                    u"direct"_s, u"change"_s,   QString()};

QImage GapPage(GapStage stage, const QString &file = u"podroze_1_dworzec.xml"_s,
               const QStringList &answers = StationAnswers)
{
    GalleryHost host;
    TfrmWpisywanie screen(*host);
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.Reset();
    screen.LoadFile(Utils::ProgramPath(u"\\Dane\\"_s + file));
    host->RegisterExerciseScreen(&screen, TfrmNawigacja::ExerciseButtons);
    screen.LayOutOnce();
    Gallery::Grab(&screen);

    // One line edit serves every gap. EditGap moves it onto a gap, and setText fills in that gap's
    // answer.
    auto *box = screen.findChild<QLineEdit *>(u"Edit1"_s);
    const QList<int> gaps = screen.Text().Gaps();
    const bool typing = stage == GapStage::Typing || stage == GapStage::Phrases;
    // For example, Typing gives 5. Scored on a file with 11 gaps gives 11, so the eleventh answer,
    // an empty string, is typed into the last gap.
    const int typed = stage == GapStage::Open ? 0 : typing ? 5 : int(gaps.size());
    for (int i = 0; i < typed && i < gaps.size(); ++i) {
        screen.EditGap(gaps[i]);
        // QList::value returns an empty string past the end of answers, so any extra gaps stay
        // blank.
        box->setText(answers.value(i));
    }
    if (typing) {
        // The file needs at least six gaps for this stage.
        screen.EditGap(gaps[5]);
        box->setText(u"platf"_s);
        // Leaves the cursor after the fifth letter, at the end of "platf".
        box->setCursorPosition(5);
    }
    if (stage == GapStage::Scored || stage == GapStage::RightAnswers)
        screen.btnSprClick();
    if (stage == GapStage::RightAnswers)
        screen.btnPoprawClick();
    // If no btnDrukuj button is found, the shot shows the screen unchanged.
    if (stage == GapStage::PrintChoice) {
        if (auto *print = screen.findChild<QAbstractButton *>(u"btnDrukuj"_s))
            print->click();
    }
    QImage shot = Gallery::Grab(&screen);
    // The phrase window is grabbed on its own and painted centred on the shot. For example, an 800
    // x 600 shot with a 300 x 200 window places it at (250, 200).
    if (stage == GapStage::Phrases) {
        TfrmMiniSlownik phrases(screen.PhraseList(), &screen);
        const QImage window = Gallery::Grab(&phrases);
        QPainter painter(&shot);
        painter.drawImage((shot.width() - window.width()) / 2, (shot.height() - window.height()) / 2, window);
    }
    return shot;
}

} // namespace

// Each page gets a name and a lambda. The page is built only when that lambda runs, so every page
// starts from fresh locals.
void RegisterGalleryPages_words(Gallery &gallery)
{
    gallery.AddPage(u"test_open"_s,
                    [] { return TestPage(u"test_codzien_sasiad.xml"_s, Stage::Open, false); });
    gallery.AddPage(u"test_scored"_s,
                    [] { return TestPage(u"test_codzien_sasiad.xml"_s, Stage::Scored, true); });
    gallery.AddPage(u"test_right_answers"_s,
                    [] { return TestPage(u"test_podroze_lotnisko.xml"_s, Stage::RightAnswers, true); });
    gallery.AddPage(u"test_multiple_scored"_s,
                    [] { return TestPage(u"test_praca_spotkanie.xml"_s, Stage::Scored, true); });
    gallery.AddPage(u"test_package_scored"_s,
                    [] { return TestPage(u"Paczki\\test_przyjecie_1.xml"_s, Stage::Scored, true, 0, true); });
    gallery.AddPage(u"test_long_scrolled"_s,
                    [] { return TestPage(u"test_zdrowie_sport.xml"_s, Stage::Open, false, 40); });
    gallery.AddPage(u"gaps_open"_s, [] { return GapPage(GapStage::Open); });
    gallery.AddPage(u"gaps"_s, [] { return GapPage(GapStage::Typing); });
    gallery.AddPage(u"gaps_scored"_s, [] { return GapPage(GapStage::Scored); });
    gallery.AddPage(u"gaps_right_answers"_s, [] { return GapPage(GapStage::RightAnswers); });
    gallery.AddPage(u"gaps_phrases"_s, [] { return GapPage(GapStage::Phrases); });
    gallery.AddPage(u"gaps_print_choice"_s, [] { return GapPage(GapStage::PrintChoice); });
    // The empty last answer leaves the diary's final gap blank.
    gallery.AddPage(u"gaps_diary"_s, [] {
        return GapPage(GapStage::Scored, u"codzien_3_tydzien.xml"_s,
                       {u"swimming"_s, u"7"_s, u"Spanish"_s, u"6:30"_s, u"grandma"_s, u"work"_s, u"tennis"_s,
                        u"quarter to eight"_s, u"cinema"_s, u"nine"_s, u"10"_s, u"parents"_s, u"one"_s,
                        QString()});
    });
    gallery.AddPage(u"test_podcast_scored"_s,
                    [] { return TestPage(u"test_zdrowie_sen.xml"_s, Stage::Scored, true); });
    // This list has twenty answers, one for each gap filled in order.
    gallery.AddPage(u"gaps_voicemail"_s, [] {
        return GapPage(GapStage::Scored, u"praca_6_wiadomosci.xml"_s,
                       {u"brochures"_s, u"Wednesday"_s, u"10"_s,     u"957"_s,     u"Thursday"_s,
                        u"2"_s,         u"12"_s,        u"March"_s,  u"laptop"_s,  u"three"_s,
                        u"10"_s,        u"6"_s,         u"nights"_s, u"May"_s,     u"breakfast"_s,
                        u"free"_s,      u"Friday"_s,    u"4"_s,      u"Luigi's"_s, u"12.15"_s});
    });
}
