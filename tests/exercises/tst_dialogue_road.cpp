// The dialogue package on the learner's road, with the program's own host and selection screen:
// the presentation opened from the table of contents, a line recorded with the mouse held and
// played back, the dialogue printed to PDF under the package's title, the back button
// recording the visit as seen and keeping the recording, and the next visit showing and
// playing the kept recording; the comprehension and the completion of the same dialogue
// opened from the list and worked through to the score in the learner's statistics.

#include "course/Catalogue.h"
#include "exercises/RegisterExercises.h"
#include "exercises/dialogues/uFrmDialogi_Dop.h"
#include "exercises/dialogues/uFrmDialogi_Prez.h"
#include "exercises/dialogues/uFrmDialogi_Rozum.h"
#include "exercises/shared/Klocek.h"
#include "learner/Struct_Config.h"
#include "learner/Struct_Stat.h"
#include "learner/TUser.h"
#include "media/MediaServices.h"
#include "media/SoundService.h"
#include "media/WaveFile.h"
#include "media/uMedia.h"
#include "reference/Printing.h"
#include "reference/uFrmPomoc.h"
#include "runtime/uFrmNawigacja.h"
#include "runtime/uFrmWyborCwiczenia.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "tests/media/PcmRecorder.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QDomDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using Completion::TileName;
using Course::TElement;
using DialogueLayout::TPresentationZone;

namespace {

// A fixed day handed to the host through SetToday, so every stored record ends in this date's
// "dd-MM-yyyy" form whatever day the test runs.
const QDate Today(2026, 12, 10);

// The package written to Dane/cafe.xml and read by all four catalogue items. Its two escaped
// angle-bracket words are the gaps the completion test expects as two slots, and the presentation
// expects the first line's text without the brackets. Lines two and three carry visible="0", the
// two hidden lines the comprehension counts. The print check expects speakers 1 and 3 as "A:" and
// "C:".
const QByteArray Package =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>100</typ_cw><grupa>1</grupa>"
    "<poziom>1</poziom><multimedia></multimedia><param1>2</param1><param2>17</param2></config><body>"
    "<tryb_znikania id=\"1\">1</tryb_znikania><tryb_znikania id=\"2\">1</tryb_znikania><polecenia>"
    "<typ id=\"1\"><polecenie id=\"1\">Listen and record.</polecenie></typ>"
    "<typ id=\"4\"><polecenie id=\"1\">Click the line you hear.</polecenie></typ>"
    "<typ id=\"8\"><polecenie id=\"1\">Drag the words into the gaps.</polecenie></typ></polecenia>"
    "<kwestia id=\"1\" osoba=\"1\" sampel=\"cafe_01.mp3\" visible=\"1\"><tresc>What can I &lt;get&gt; "
    "you?</tresc>"
    "<tlumaczenie id=\"0\">Co podać?</tlumaczenie></kwestia>"
    "<kwestia id=\"2\" osoba=\"3\" sampel=\"cafe_02.mp3\" visible=\"0\"><tresc>A tea, please.</tresc>"
    "<tlumaczenie id=\"0\">Poproszę herbatę.</tlumaczenie></kwestia>"
    "<kwestia id=\"3\" osoba=\"1\" sampel=\"cafe_03.mp3\" visible=\"0\"><tresc>Here &lt;you&gt; "
    "are.</tresc></kwestia></body></cwiczenie>";

// Keeps every path handed to PlayWaveFile in order, so a test can tell which recording a click
// played; raw wave data and Stop are ignored.
class TSounds final : public Media::ISoundService
{
public:
    QStringList Played;
    void PlayWave(const QByteArray &) override {}
    void PlayWaveFile(const QString &path) override { Played << path; }
    void Stop() override {}
};

// Writes the print job into File through the system PDF printer, passing the page range, margin
// and footer on unchanged and dropping the title.
class TPdfPrinter final : public Reference::IPrintService
{
public:
    QString File;
    Reference::PrintOutcome Print(QTextDocument &document, const QString &, int fromPage, int toPage,
                                  double marginMm, const Reference::PageFooter &footer) override
    {
        return Reference::SystemPrintService::PrintToPdf(document, File, fromPage, toPage, marginMm, footer);
    }
};

// Runs pdftotext with "-" so the text goes to standard output, waits at most 30 seconds and
// collapses all whitespace, so a line broken across the page still matches a single-spaced string.
// If the tool fails, the result is empty and every later contains check fails.
QString PdfText(const QString &file)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {file, u"-"_s});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

} // namespace

// One host, one selection window and one statistics file serve all three slots. The errors list is
// never cleared, so each slot's empty check also covers the slots before it.
class DialogueRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Id 1 names the statistics and settings files that initTestCase creates and record() reads.
    TUser learner;
    LearnerSettings settings = LearnerSettings::Defaults();
    // The selection window is built with this host and is reset before it in cleanupTestCase.
    std::unique_ptr<TfrmNawigacja> host;
    std::unique_ptr<TfrmWyborCwiczenia> selection;
    std::unique_ptr<TfrmMedia> media;
    TSounds sounds;
    TPdfPrinter printer;
    // Filled by the system error handler installed in initTestCase.
    QStringList errors;
    QMap<int, TElement *> items; // the package's items by kind

    // Unfolds the package on its row (the learner's click on its toggle) and clicks the row of
    // the item of kind.
    template <typename Screen> Screen *openFromList(int kind)
    {
        // An unknown kind gives a null item here.
        TElement *item = items.value(kind);
        TVelListBox *list = selection->ExerciseList();
        for (int row = 0; row < list->Count(); ++row) {
            // x 784 hits the package row's fold toggle and the +12 lands inside the row. The
            // Expanded check stops a second click once the rows below have been inserted and the
            // count has grown.
            if (selection->NodeOfRow(list, row) == item->Parent && !item->Parent->Expanded)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  QPoint(784, row * TfrmWyborCwiczenia::RowHeight + 12));
        }
        for (int row = 0; row < list->Count(); ++row) {
            if (selection->NodeOfRow(list, row) != item)
                continue;
            // x 150 falls on the title, so the click opens the item through the registered
            // openers.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(150, row * TfrmWyborCwiczenia::RowHeight + 12));
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // The first visible top-level widget of the asked type is returned, so a screen of
                // the same type from an earlier visit must no longer be visible.
                if (auto *screen = qobject_cast<Screen *>(w); screen && screen->isVisible())
                    return screen;
            }
        }
        // Reached when the item has no row or the click opened no screen of this type.
        return nullptr;
    }

    void leave(QWidget *screen)
    {
        // The back button is found by its object name. QTRY_VERIFY then waits, event loop running,
        // until the host shows the selection again.
        QTest::mouseClick(screen->findChild<TVelResButton *>(u"btn_nawigacja_wroc"_s), Qt::LeftButton);
        QTRY_VERIFY(!selection->isHidden());
    }

    // The learner's record of kind in cafe.xml: its score and date.
    QString record(int kind) const
    {
        QDomDocument doc;
        // Reread from disk on every call, so it sees whatever the last screen stored.
        Utils::ReadXmlFile(Learner::StatisticsPath(dir.path() + u"/Users"_s, learner.Id), doc);
        for (QDomElement plik = doc.documentElement().firstChildElement(u"plik"_s); !plik.isNull();
             plik = plik.nextSiblingElement(u"plik"_s)) {
            for (QDomElement d = plik.firstChildElement(u"dane"_s); !d.isNull();
                 d = d.nextSiblingElement(u"dane"_s)) {
                // Every file entry is walked, but only cafe.xml's entry with this kind id counts.
                // The result is "<postep> <data>".
                if (plik.attribute(u"nazwa"_s) == u"cafe.xml"_s && d.attribute(u"id"_s).toInt() == kind)
                    return d.firstChildElement(u"postep"_s).text() + u' ' +
                           d.firstChildElement(u"data"_s).text();
            }
        }
        // Empty while the learner has no record of this kind; the tests check this before a visit
        // counts.
        return {};
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        InstallSkinFonts();
        // The skin comes from the folder named by AUDIVOX_TEST_PROGRAM_DIR; without a handle the
        // screens run unskinned.
        const SkinRecord skin =
            LoadSkinLibrary(qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR") + u'/' + SkinBundleFileName());
        if (skin.Handle)
            SetCurrentSkin(skin);
        Utils::SetSystemErrorHandler([this](const QString &, const QString &text) { errors << text; });
        // Every skinned message box is answered with 1 at once, so no message waits for a click.
        SetSkinnedMessageHook([](const QString &, const QString &, int) { return 1; });

        for (const char *sub : {"Users", "Dane", "Media/Dialogi", "Media/Teksty"})
            QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(sub)));
        for (const char *file : {"Dane/cafe.xml", "Media/Dialogi/cafe_01.mp3", "Media/Dialogi/cafe_02.mp3",
                                 "Media/Dialogi/cafe_03.mp3"}) {
            QFile f(dir.filePath(QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // cafe.xml gets the package; each recording gets only the three bytes "ID3", because
            // here the files only have to exist.
            f.write(QByteArray(file).startsWith("Dane") ? Package : QByteArray("ID3"));
        }
        // The temporary folder is both the program folder and the media root, so Dane, Media and
        // Users resolve inside it.
        Utils::SetProgramFolder(dir.path());
        Utils::SetMediaRoot(dir.path());
        learner.Id = 1;
        learner.Name = u"Ola"_s;
        learner.Gender = u"K"_s;
        learner.Figure = 11;
        // Archiving on makes leaving keep the take as the kept recording. Translation language 0
        // gives the Polish translations the print check expects.
        settings.ArchiveRecordings = 1;
        settings.TranslationLanguage = 0;
        // record() reads the statistics file created here.
        QVERIFY(Learner::CreateEmptyStatisticsFile(dir.path() + u"/Users"_s, learner.Id));
        QVERIFY(Learner::CreateDefaultSettingsFile(dir.path() + u"/Users"_s, learner.Id));

        // Each recording the screen starts gets a new TPcmRecorder from this factory.
        Media::SetRecorderFactory([] { return std::make_unique<MediaFixtures::TPcmRecorder>(4, '\2'); });
        Media::SetSoundService(&sounds);
        media = std::make_unique<TfrmMedia>();
        // The screens reach the media window through the frmMedia global; cleanupTestCase clears
        // it before freeing the window.
        frmMedia = media.get();
        printer.File = dir.filePath(u"print.pdf"_s);
        Reference::SetPrintService(&printer);

        host = std::make_unique<TfrmNawigacja>(nullptr, false);
        frmNawigacja = host.get();
        host->SetLearner(&learner, &settings);
        host->SetToday(Today);
        // The selection's clicks open screens through these openers; they are unregistered in
        // cleanupTestCase.
        RegisterExerciseOpeners(ExerciseOpeners(), *host);
        // The tree is group, then the package, then one item per exercise kind. Every node shares
        // FileName cafe.xml, so each item reads the same package.
        TElement *group = host->Catalogue().AddNode(nullptr);
        group->Id = 11;
        group->Group = 1;
        group->Title = u"Unit one"_s;
        TElement *package = host->Catalogue().AddNode(group);
        package->Group = 1;
        package->Kind = 102;
        package->NodeType = Course::NodeType::Package;
        package->FileName = u"cafe.xml"_s;
        package->Title = u"At the café"_s;
        const QList<QPair<int, QString>> kinds{{11, u"Prezentacja dialogu"_s},
                                               {14, u"Rozumienie dialogu"_s},
                                               {18, u"Uzupełnianie dialogu"_s},
                                               {26, u"Układanie dialogu"_s}};
        for (const auto &[kind, title] : kinds) {
            TElement *item = host->Catalogue().AddNode(package);
            item->Group = 1;
            item->Kind = kind;
            item->NodeType = Course::NodeType::PackageItem;
            item->FileName = u"cafe.xml"_s;
            item->Title = title;
            items.insert(kind, item);
        }
        // Renumbered after the tree is complete and before the selection window reads it.
        host->RenumberCatalogue();
        selection = std::make_unique<TfrmWyborCwiczenia>(host.get());
        frmWyborCwiczenia = selection.get();
        selection->SetSelectionMode(TfrmWyborCwiczenia::CatalogueMode);
        // Everything starts unfolded, yet openFromList still unfolds the package itself when its
        // row is collapsed.
        selection->ExpandAll();
        selection->show();
    }

    void cleanupTestCase()
    {
        // Screens and help windows are top-level and owned by no member here, so they are deleted
        // before the host they talk to.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TExerciseScreen *>(w) || qobject_cast<TfrmPomoc *>(w))
                delete w;
        }
        UnregisterExerciseOpeners();
        selection.reset();
        // Each global is cleared right after the object it points to is reset.
        frmWyborCwiczenia = nullptr;
        host.reset();
        frmNawigacja = nullptr;
        frmMedia = nullptr;
        media.reset();
        Reference::SetPrintService(nullptr);
        Media::SetSoundService(nullptr);
        Media::SetRecorderFactory({});
        Utils::SetSystemErrorHandler({});
        SetSkinnedMessageHook({});
    }

    void recordPrintLeaveAndComeBack()
    {
        auto *screen = openFromList<TfrmDialogi_Prez>(11);
        QVERIFY(screen);
        // The host hides the selection while an exercise screen is up.
        QVERIFY(selection->isHidden());
        QWidget *area = screen->findChild<QWidget *>(u"Obszar"_s);
        QCOMPARE(screen->Lines()[0].Text, u"What can I get you?"_s);

        // Pressed on the microphone and released far away: the take is still saved, because
        // recording ends on the release wherever it happens.
        QTest::mousePress(area, Qt::LeftButton, {}, screen->ZonePoint(0, TPresentationZone::Microphone));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY(screen->Lines()[0].HasOwnRecording);
        QTest::mouseClick(area, Qt::LeftButton, {}, screen->ZonePoint(0, TPresentationZone::OwnRecording));
        const Presentation::TLearnerRecording files = screen->LearnerFiles(0);
        // The own-recording zone plays the temporary take, and it is the only sound played so far.
        QCOMPARE(sounds.Played, QStringList{files.Temporary});

        QTest::mouseClick(screen->findChild<TVelResButton *>(u"btnDrukuj"_s), Qt::LeftButton);
        // The PDF text is checked only where pdftotext is on the path; the print click runs either
        // way.
        if (!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
            const QString text = PdfText(printer.File);
            for (const QString &expected : {u"At the café"_s, u"A: What can I get you?"_s, u"Co podać?"_s,
                                            u"C: A tea, please."_s, u"Poproszę herbatę."_s})
                QVERIFY2(text.contains(expected), qPrintable(expected + u" not in: "_s + text));
        }

        QVERIFY(record(11).isEmpty());
        leave(screen);
        // Leaving the presentation stores -1 with today's date, keeps the take as the Kept file
        // and removes the temporary one.
        QCOMPARE(record(11), u"-1 "_s + Today.toString(u"dd-MM-yyyy"_s));
        QVERIFY(QFileInfo(files.Kept).isFile());
        QVERIFY(!QFileInfo::exists(files.Temporary));

        screen = openFromList<TfrmDialogi_Prez>(11);
        QVERIFY(screen);
        QVERIFY(screen->Lines()[0].HasArchivedRecording);
        QVERIFY(!screen->Lines()[1].HasArchivedRecording);
        QTest::mouseClick(screen->findChild<QWidget *>(u"Obszar"_s), Qt::LeftButton, {},
                          screen->ZonePoint(0, TPresentationZone::KeptRecording));
        QCOMPARE(sounds.Played.last(), files.Kept);
        QCOMPARE(errors, QStringList());
    }

    // Lines 2 and 3 hide behind frames. A wrong frame first, then each line as it is played:
    // 2 right of 3 clicks, stored as 67 the moment the last frame opens.
    void comprehensionToTheStoredScore()
    {
        auto *screen = openFromList<TfrmDialogi_Rozum>(14);
        QVERIFY(screen);
        QWidget *area = screen->findChild<QWidget *>(u"Obszar"_s);
        QCOMPARE(screen->Run().HiddenCount(), 2);
        const auto asked = [screen] {
            return screen->Run().CurrentRecording() == screen->Lines()[1].Recording ? 1 : 2;
        };
        QTest::mouseClick(area, Qt::LeftButton, {}, screen->FrameRect(3 - asked()).center());
        QCOMPARE(screen->Run().Wrong(), 1);
        while (!screen->Run().Finished())
            QTest::mouseClick(area, Qt::LeftButton, {}, screen->FrameRect(asked()).center());
        // The score is stored when the last frame opens, before leaving, and leaving does not
        // change it.
        QCOMPARE(record(14), u"67 "_s + Today.toString(u"dd-MM-yyyy"_s));
        QVERIFY(screen->findChild<QWidget *>(u"btnJeszczeRaz"_s)->isVisible());
        leave(screen);
        QCOMPARE(record(14), u"67 "_s + Today.toString(u"dd-MM-yyyy"_s));
        QCOMPARE(errors, QStringList());
    }

    // The tiles "get" and "you" dragged with the mouse: "you" first into the wrong slot and
    // back out to the other, then "get" into its own; the check stores 100.
    void completionToTheStoredScore()
    {
        // Zero flight time puts a dropped or refused tile at its place right after the release, so
        // positions can be compared at once.
        TKlocek::SetFlightDuration(0);
        auto *screen = openFromList<TfrmDialogi_Dop>(18);
        QVERIFY(screen);
        const QList<int> gapSlots = screen->Run().Slots();
        QCOMPARE(gapSlots.size(), 2);
        // Tiles are named by their slot: the first slot's tile holds "get", the second's "you".
        TKlocek *get = screen->findChild<TKlocek *>(TileName(gapSlots[0]));
        TKlocek *you = screen->findChild<TKlocek *>(TileName(gapSlots[1]));
        QVERIFY(get && you);
        const auto drag = [](TKlocek *tile, QPoint target) {
            QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(6, 6));
            // The target is in the tile's parent coordinates, mapped into the tile for the move
            // and the release.
            QTest::mouseMove(tile, tile->mapFromParent(target));
            QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->mapFromParent(target));
        };
        drag(you, screen->SlotRect(gapSlots[0]).center());
        QCOMPARE(screen->Run().Tokens()[gapSlots[0]].Placed, u"you"_s);
        drag(get, screen->SlotRect(gapSlots[0]).center()); // taken: home again
        QCOMPARE(get->pos(), get->Home());
        QWidget *area = screen->findChild<QWidget *>(u"Obszar"_s);
        // On the offscreen platform the pickup from a slot warns twice that the mouse cannot be
        // grabbed. These two expected warnings are declared so they are not reported.
        if (QGuiApplication::platformName() == u"offscreen"_s) {
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
        }
        // The press lands on the area at the occupied slot, turned into area coordinates, and
        // picks up "you". The move and the release then go to the tile, which now follows the
        // mouse.
        QTest::mousePress(area, Qt::LeftButton, {}, screen->SlotRect(gapSlots[0]).center() - area->pos());
        const QPoint other = screen->SlotRect(gapSlots[1]).center();
        QTest::mouseMove(you, you->mapFromParent(other));
        QTest::mouseRelease(you, Qt::LeftButton, {}, you->mapFromParent(other));
        drag(get, screen->SlotRect(gapSlots[0]).center());
        QVERIFY(record(18).isEmpty());
        // Both tiles are in their own slots, so the check stores 100 and the correction button
        // stays hidden.
        QTest::mouseClick(screen->findChild<TVelResButton *>(u"btnSpr"_s), Qt::LeftButton);
        QCOMPARE(record(18), u"100 "_s + Today.toString(u"dd-MM-yyyy"_s));
        QVERIFY(!screen->findChild<QWidget *>(u"btnPopraw"_s)->isVisible());
        leave(screen);
        QCOMPARE(errors, QStringList());
    }
};

QTEST_MAIN(DialogueRoad)
#include "tst_dialogue_road.moc"
