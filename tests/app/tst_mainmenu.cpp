// The main menu on a small course in a temporary program folder: its two entries, the hover
// frame, the start sound, logout and a new login, the language switch and the exit question.

#include "CaptionCheck.h"
#include "app/ProgressChart.h"
#include "app/StartUp.h"
#include "app/uFrmPostepy.h"
#include "app/uMain.h"
#include "app/uPodklad.h"
#include "course/Catalogue.h"
#include "learner/AttemptHistory.h"
#include "learner/TUser.h"
#include "learner/uLogowanie.h"
#include "media/SoundService.h"
#include "reference/Printing.h"
#include "reference/uFrmPomoc.h"
#include "runtime/uFrmNawigacja.h"
#include "runtime/uFrmWyborCwiczenia.h"
#include "skin/AALabel.h"
#include "skin/VelGroupFrame.h"
#include "skin/VelListBox.h"
#include "skin/VelResButton.h"
#include "skin/uSkin.h"
#include "tests/PdfPrintFixture.h"
#include "utils/Utils.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Folders are made first, so a path such as Config/definitions.xml works in a fresh temporary
// folder; a failed open is recorded as a test failure and returns from this helper only, so the
// caller goes on.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Language 0 and 1 have texts, language 2 has none.
QByteArray definitions()
{
    // Each hint gets translation 0 as given and translation 1 with "EN " in front, and none for
    // language 2. For example, id 28 "Nauka" reads "EN Nauka" in language 1 and leaves an empty
    // caption in language 2.
    QByteArray hints;
    const QList<std::pair<int, const char *>> texts = {
        {25, "Ustawienia"},  {26, "Słownik"},  {27, "Pomoc"},          {28, "Nauka"},
        {29, "Zalogowany:"}, {33, "Pytanie"},  {34, "Zakończyć?"},     {59, "Informacja"},
        {78, "Wylogować?"},  {87, "Powtórki"}, {108, "Brak powtórek"}, {112, "Wyloguj"},
        {400, "Postępy"},
    };
    for (const auto &[id, text] : texts) {
        hints += "<hint id=\"" + QByteArray::number(id) + "\"><tlumaczenie id=\"0\">" + text +
                 "</tlumaczenie><tlumaczenie id=\"1\">EN " + text + "</tlumaczenie></hint>\n";
    }
    // Group 1 has a name in all three languages (Jeden, One, Eins), so the catalogue's group line
    // still changes in language 2 while the interface captions go empty.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<definitions>\n<languages>"
           "<lang id=\"0\" trans=\"true\">polski</lang><lang id=\"1\" trans=\"false\">English</lang>"
           "<lang id=\"2\" trans=\"false\">Deutsch</lang></languages>\n<groups>"
           "<grupa id=\"1\"><tlumaczenie id=\"0\">Jeden</tlumaczenie><tlumaczenie id=\"1\">One</tlumaczenie>"
           "<tlumaczenie id=\"2\">Eins</tlumaczenie></grupa></groups>\n<hinty>\n" +
           hints + "</hinty>\n</definitions>\n";
}

// Every exercise built here has id 1, level 1 and group 1, and the same title in all three
// languages; only the exercise kind (typ_cw) and the title differ between files.
QByteArray exercise(int kind, const char *title)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cwiczenie><config><id>1</id>"
                      "<nazwa id=\"0\">") +
           title + "</nazwa><nazwa id=\"1\">" + title + "</nazwa><nazwa id=\"2\">" + title +
           "</nazwa><multimedia></multimedia><grupa>1</grupa><poziom>1</poziom><typ_cw>" +
           QByteArray::number(kind) +
           "</typ_cw><param1>0</param1><param2>0</param2></config><body/></cwiczenie>\n";
}

using PdfPrinter = TPdfFolderPrinter;

// An empty string comes back when the tool cannot start or does not finish in Qt's default wait,
// so a missing tool makes the contains checks fail rather than hang the test.
QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted() || !process.waitForFinished())
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Keeps the bytes of every wave it is asked to play, so a test can count the plays without a sound
// device.
class RecordingSound : public Media::ISoundService
{
public:
    void PlayWave(const QByteArray &wavData) override { played.append(wavData); }
    void PlayWaveFile(const QString &) override {}
    void Stop() override {}
    QList<QByteArray> played;
};

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    TfrmPodklad *backdrop = nullptr;
    TfrmMain *menu = nullptr;
    TfrmNawigacja *host = nullptr;
    TfrmWyborCwiczenia *selection = nullptr;
    // Filled by the hook installed in initTestCase, in the order the messages are asked for.
    QList<std::pair<QString, int>> messages; // text and kind of every skinned message
    // What the hook answers to smQuestion; every other kind is answered with 1.
    int answer = 1;

    QWidget *child(const QString &name) { return menu->findChild<QWidget *>(name); }
    // The click lands at (10, 10) inside the named area of the menu.
    void click(const QString &area) { QTest::mouseClick(child(area), Qt::LeftButton, {}, QPoint(10, 10)); }

private slots:
    void initTestCase()
    {
        // Standard paths move to Qt's test locations, so nothing is written where a real user's
        // data lives.
        QStandardPaths::setTestModeEnabled(true);
        InstallSkinFonts();
        // Replaces the modal box for the whole run: each message is recorded, and a question gets
        // the current answer, so tests can decline or accept without a dialog.
        SetSkinnedMessageHook([this](const QString &message, const QString &, int kind) {
            messages.append({message, kind});
            return kind == smQuestion ? answer : 1;
        });
    }

    void init()
    {
        // The bundle comes from the assembled program folder named by the environment; without it
        // every test is skipped rather than failed.
        const QString bundle = qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR") + u'/' + SkinBundleFileName();
        if (!QFileInfo::exists(bundle))
            QSKIP("no skin bundle in the assembled program folder");
        // A new temporary folder for each test, holding the bundle copy, the definitions, two
        // exercises of group 1 and one learner.
        dir = std::make_unique<QTemporaryDir>();
        const QString root = dir->path();
        QFile::copy(bundle, root + u'/' + SkinBundleFileName());
        writeFile(root + u"/Config/definitions.xml"_s, definitions());
        writeFile(root + u"/Dane/a_test.xml"_s, exercise(3, "Test"));
        writeFile(root + u"/Dane/b_gaps.xml"_s, exercise(4, "Gaps"));
        QDir(root).mkpath(u"Users"_s);
        // Both the program folder and the media root point at the temporary folder, so screens
        // read only the files written here.
        Utils::SetProgramFolder(root);
        Utils::SetMediaRoot(root);
        TUser anna;
        anna.Id = 1;
        anna.Name = u"Anna"_s;
        anna.Gender = u"K"_s;
        anna.Figure = 10;
        Learner::ProfileList profiles;
        profiles.Lines << Learner::BuildProfileLine(anna);
        // The profile list and the learner's data for id 1 must exist before the menu is built, so
        // a failure stops this init at once.
        QVERIFY(profiles.Save(Learner::ProfileListPath(root + u"/Users"_s)));
        QVERIFY(Learner::CreateLearnerData(root + u"/Users"_s, 1));

        // Each form is stored both in the test's member and in the program-wide pointer of the
        // same kind.
        backdrop = frmPodklad = new TfrmPodklad;
        menu = frmMain = new TfrmMain;
        // Without the skin the menu cannot draw, so the test stops here.
        QVERIFY(menu->SkinLoaded());
        host = frmNawigacja = new TfrmNawigacja;
        host->SetLearner(&menu->LoggedInUser, &menu->Settings);
        host->SetMainMenu(menu);
        selection = frmWyborCwiczenia = new TfrmWyborCwiczenia(host);
        // SetLearner was given the address of LoggedInUser, so this later assignment is what the
        // host sees.
        menu->LoggedInUser = profiles.User(0);
        // After a logout the program shows a new login screen, wired as at start-up.
        connect(menu, &TfrmMain::LoggedOut, menu, [] { ShowLoginScreen(); });
        host->RegisterExerciseScreen(menu, TfrmNawigacja::MainMenuButtons);
        host->RegisterExerciseScreen(selection, TfrmNawigacja::SelectionButtons);
        menu->ApplyInterfaceTexts();
        // Setup may already have asked something; clearing here leaves only the messages the test
        // itself causes.
        messages.clear();
        answer = 1;
    }

    void cleanup()
    {
        // The login form exists only after a logout, so this may delete a null pointer, which does
        // nothing.
        delete frmLogowanie;
        delete selection;
        delete host;
        delete menu;
        delete backdrop;
        // Pointers are reset so that a test which fails early leaves nothing stale for the next
        // init.
        selection = nullptr;
        host = nullptr;
        menu = nullptr;
        backdrop = nullptr;
        dir.reset();
    }

    // With the catalogue collapsed, the list shows only the group line; expanded, it holds that
    // line and the two exercises (3, as checked in the logout test).
    void learningShowsTheCatalogue()
    {
        menu->show();
        click(u"PaintBox1"_s);
        QVERIFY(!menu->isVisible());
        QVERIFY(selection->isVisible());
        QCOMPARE(selection->SelectionMode(), int(TfrmWyborCwiczenia::CatalogueMode));
        QVERIFY(selection->ExerciseList()->isVisible());
        QCOMPARE(selection->ExerciseList()->Count(), 1);
    }

    // No exercise has a repetition date, so the second entry only informs and the menu stays in
    // front.
    void nothingDueKeepsTheMenuInFront()
    {
        menu->show();
        click(u"PaintBox2"_s);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first(), std::make_pair(u"Brak powtórek"_s, int(smInformation)));
        QVERIFY(menu->isVisible());
        QVERIFY(!selection->isVisible());
        QCOMPARE(selection->SelectionMode(), int(TfrmWyborCwiczenia::RepetitionsMode));
        QCOMPARE(selection->RepetitionList()->Count(), 0);
    }

    // A due date in the past makes the last catalogue exercise due, so the repetition list opens
    // without any message.
    void dueRepetitionsOpenTheSecondList()
    {
        host->CatalogueList().last()->RepeatDate = u"2000-01-01"_s;
        menu->show();
        click(u"PaintBox2"_s);
        QVERIFY(messages.isEmpty());
        QVERIFY(!menu->isVisible());
        QVERIFY(selection->RepetitionList()->isVisible());
        QCOMPARE(selection->RepetitionList()->Count(), 1); // the group's copy
    }

    void hoverFrameFollowsTheEntry()
    {
        menu->show();
        auto *frame = menu->findChild<TVelGroupFrame *>(u"Ramka"_s);
        QVERIFY(!frame->isVisible());
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(child(u"PaintBox2"_s), &enter);
        QVERIFY(frame->isVisible());
        // The frame sits over PaintBox2; PaintBox4, the third entry, is placed 106 pixels lower at
        // 608, 372 with the same size.
        QCOMPARE(frame->geometry(), QRect(608, 266, 353, 84));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(child(u"PaintBox2"_s), &leave);
        QVERIFY(!frame->isVisible());

        // Over an entry's caption and over the publisher's link ("Lernivo" of the background) the
        // frame is a line round them: what it encloses stays as it was (the skin's frame, with
        // its opaque white middle and bands, hid both).
        const auto *caption = menu->findChild<TAALabel *>(u"btnSpisCwiczen"_s);
        const std::pair<QString, QRect> places[] = {
            {u"PaintBox1"_s, caption->geometry()},
            {u"PaintBox3"_s, child(u"PaintBox3"_s)->geometry().adjusted(4, 4, -4, -4)}};
        for (const auto &[area, place] : places) {
            const QImage without = menu->grab(place).toImage();
            QApplication::sendEvent(child(area), &enter);
            QVERIFY(frame->isVisible());
            const QImage with = menu->grab(place).toImage();
            // Sum of the grey-level differences over the region. The average per pixel must stay
            // under 40 of 255: for example, 100 x 20 pixels changing by 50000 in all gives 25 and
            // passes.
            qint64 change = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    change += qAbs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y)));
            QVERIFY2(change / (with.width() * with.height()) < 40, qPrintable(area));
            QApplication::sendEvent(child(area), &leave);
        }
    }

    void startSoundPlaysOnce()
    {
        // The service is a local of this test, so it is unset at the end before it goes out of
        // scope.
        RecordingSound sound;
        Media::SetSoundService(&sound);
        menu->PlayStartSound = true;
        menu->show();
        // Showing plays the start sound once and clears the flag; the second show finds it false
        // and plays nothing.
        QCOMPARE(sound.played.size(), 1);
        QVERIFY(!menu->PlayStartSound);
        menu->hide();
        menu->show();
        QCOMPARE(sound.played.size(), 1);
        Media::SetSoundService(nullptr);
    }

    void logoutAndLoginShowTheCatalogueCollapsed()
    {
        selection->ExpandAll();
        QCOMPARE(selection->ExerciseList()->Count(), 3);
        menu->show();

        // A declined logout question leaves the menu up and creates no login form.
        answer = 0;
        menu->Logout();
        QVERIFY(menu->isVisible());
        QVERIFY(!frmLogowanie);

        answer = 1;
        QTest::mouseClick(menu->findChild<TVelResButton *>(u"btnWyloguj"_s), Qt::LeftButton);
        QVERIFY(!menu->isVisible());
        QVERIFY(!menu->findChild<QWidget *>(u"btn_nawigacja_help"_s));
        QVERIFY(!selection->findChild<QWidget *>(u"btn_nawigacja_wroc"_s));
        // After the accepted logout the expanded catalogue is collapsed again to its one group
        // line, and the navigation buttons are gone from both screens.
        QCOMPARE(selection->ExerciseList()->Count(), 1);
        QVERIFY(frmLogowanie && frmLogowanie->isVisible());

        // The forms' designed captions are class names: a login that keeps the language must
        // still put the texts in.
        menu->findChild<TVelResButton *>(u"btnWyloguj"_s)->SetCaption(u"VelResButton"_s);
        menu->findChild<TAALabel *>(u"btnSpisCwiczen"_s)->SetCaption(u"AntiAliasLabel"_s);
        // Profile 0 is Anna. QTRY_VERIFY polls because the menu appears only after queued work of
        // the login runs.
        frmLogowanie->LoginProfile(0);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(CaptionCheck::Problems(menu), QStringList());
        QCOMPARE(menu->findChild<TVelResButton *>(u"btnWyloguj"_s)->Caption(), u"Wyloguj"_s);
        QVERIFY(menu->findChild<QWidget *>(u"btn_nawigacja_help"_s));
        QCOMPARE(menu->LoggedInUser.Name, u"Anna"_s);
        click(u"PaintBox1"_s);
        QCOMPARE(selection->ExerciseList()->Count(), 1);
        // The group shows collapsed after the new login, not as the previous session left it.
        QVERIFY(!host->Catalogue().Root()->Children.first()->Expanded);
    }

    void languageWithoutTextsLeavesEmptyCaptionsAndAWorkingMenu()
    {
        menu->SwitchInterfaceLanguage(1);
        menu->ApplyInterfaceTexts();
        QCOMPARE(menu->findChild<TAALabel *>(u"btnSpisCwiczen"_s)->Caption(), u"EN Nauka"_s);
        // Field 3 of the item's '='-separated text holds the group's name in the interface
        // language.
        QCOMPARE(Utils::GetField(3, selection->ExerciseList()->ItemText(0), u'='), u"One"_s);

        menu->SwitchInterfaceLanguage(2);
        menu->ApplyInterfaceTexts();
        QCOMPARE(menu->Settings.InterfaceLanguage, 2);
        for (const char16_t *name : {u"btnSpisCwiczen", u"btnPowtorki"})
            QCOMPARE(menu->findChild<TAALabel *>(QString::fromUtf16(name))->Caption(), QString());
        QCOMPARE(menu->findChild<TVelResButton *>(u"btnWyloguj"_s)->Caption(), QString());
        QCOMPARE(Utils::GetField(3, selection->ExerciseList()->ItemText(0), u'='), u"Eins"_s);
        // No busy cursor may be left over by the language switch.
        QVERIFY(QApplication::overrideCursor() == nullptr);

        menu->show();
        click(u"PaintBox1"_s);
        QVERIFY(selection->isVisible());
        QCOMPARE(selection->ExerciseList()->Count(), 1);
    }

    // The publisher link goes to the system's browser; with none, the page opens in the
    // program's own help window.
    void publisherLink_data()
    {
        QTest::addColumn<bool>("browser");
        QTest::addRow("a browser") << true;
        QTest::addRow("no browser") << false;
    }

    void publisherLink()
    {
        QFETCH(bool, browser);
        writeFile(Utils::ProgramFolder() + u"/Pomoc/h_about.html"_s, "<html><body>O programie</body></html>");
        QList<QUrl> asked;
        // The opener records each address and reports whether a browser took it; false is what
        // makes the menu open its own help window.
        menu->SetUrlOpener([&](const QUrl &url) {
            asked << url;
            return browser;
        });
        menu->show();
        click(u"PaintBox3"_s);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().fileName(), u"h_about.html"_s);
        TfrmPomoc *help = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<TfrmPomoc *>(window); found && found->isVisible())
                help = found;
        }
        QCOMPARE(help != nullptr, !browser);
        if (help) {
            QCOMPARE(QFileInfo(help->CurrentPage()).fileName(), u"h_about.html"_s);
            help->close();
            // Runs any deletion the close queued, so the window is gone before the next data row.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The third entry: the progress screen with the learner's figures, numbers on hover, a
    // first-use notice once, printing, and back to the menu.
    void progressScreenFromTheMenu()
    {
        // A fixed date keeps the weeks stable: 16.12.2026 is a Wednesday, so its week starts on
        // 14.12, as in the hover texts below.
        const QDate today(2026, 12, 16);
        host->SetToday(today);
        host->LoadStatistics(); // as at login: the statistics and the history
        QVERIFY(host->History().IsOpen());
        QVERIFY(
            host->History().Record({QDateTime(today, QTime(9, 0)), u"a_test.xml"_s, 3, 80, 300, 720, 90}));
        // Due two days after today, so it is counted in Due at index 2 and shown as 18.12.
        host->CatalogueList().last()->RepeatDate = u"2026-12-18"_s;
        menu->show();
        QCOMPARE(child(u"PaintBox4"_s)->geometry(), QRect(608, 372, 353, 84));
        click(u"PaintBox4"_s);
        QVERIFY(!menu->isVisible());
        QPointer<TfrmPostepy> screen;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<TfrmPostepy *>(window))
                screen = found;
        QVERIFY(screen && screen->isVisible());
        const Learner::ProgressFigures &figures = screen->Figures();
        QCOMPARE(figures.Weeks.last().MinutesListened, 12.0);
        QCOMPARE(figures.Groups.size(), 1);
        // Of the two exercises in group 1, one has an attempt and the other none.
        QCOMPARE(figures.Groups.first().Done, 1);
        QCOMPARE(figures.Groups.first().Untouched, 1);
        QCOMPARE(figures.Due.at(2).Due, 1);

        // Pointing along the plots finds the numbers of this week's bars and of the due day.
        const auto hoverTexts = [&](const char *name) {
            auto *chart = screen->findChild<TProgressChart *>(QString::fromLatin1(name));
            QStringList texts;
            // Every column is tried, with rows from 30 down in steps of 10, and each distinct
            // hover text is kept once.
            for (int x = 0; x < chart->width(); ++x)
                for (int y = 30; y < chart->height(); y += 10)
                    if (const QString t = chart->HoverText(QPoint(x, y)); !t.isEmpty() && !texts.contains(t))
                        texts << t;
            return texts;
        };
        QVERIFY(hoverTexts("wykMinuty").contains(u"tydzień od 14.12: słuchanie 12 min"_s));
        QVERIFY(hoverTexts("wykMinuty").contains(u"tydzień od 14.12: mówienie 2 min"_s));
        QVERIFY(hoverTexts("wykWyniki").contains(u"słowa, tydzień od 14.12: 80%"_s));
        QVERIFY(hoverTexts("wykPowtorki").contains(u"18.12: 1 do powtórki"_s));

        // The first-use notice comes after the screen is shown, so the test polls for it.
        QTRY_COMPARE(messages.size(), 1); // the first-use notice
        QCOMPARE(messages.first().second, int(smInformation));

        QTemporaryDir pdfs;
        PdfPrinter printer(pdfs.path());
        // Prints go to PDF files in the temporary folder; the service is unset straight after the
        // one click.
        Reference::SetPrintService(&printer);
        QTest::mouseClick(screen->findChild<QWidget *>(u"btnDrukuj"_s), Qt::LeftButton);
        Reference::SetPrintService(nullptr);
        QCOMPARE(printer.Prints, 1);
        const QString pdf = pdfs.filePath(u"print1.pdf"_s);
        // pdftotext writes the text to standard output as UTF-8; without the tool, runTool gives
        // an empty string and the check fails.
        QVERIFY(runTool(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s}).contains(u"Postępy: Anna"_s));
        // The four plots, each whole on the one page.
        const QString images = runTool(u"pdfimages"_s, {u"-list"_s, pdf});
        // The PDF must contain four images, one per plot, matching the four plots drawn on the
        // progress screen.
        QVERIFY2(images.count(u" image "_s) == 4, qPrintable(images));
        QVERIFY(runTool(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));

        QTest::mouseClick(screen->findChild<QWidget *>(u"btn_nawigacja_wroc"_s), Qt::LeftButton);
        QVERIFY(menu->isVisible());
        // The QPointer turns null once the closed screen has been deleted, which may happen only
        // after pending events run.
        QTRY_VERIFY(screen.isNull());

        // The notice is kept as shown for this learner.
        QVERIFY(!host->History().FirstTime(u"progress-screen"_s));
    }

    void exitAsksAndClosesTheBackdrop()
    {
        backdrop->show();
        menu->show();
        QSignalSpy closed(backdrop, &TfrmPodklad::Closed);
        answer = 0;
        // A declined exit question returns false and leaves both the menu and the backdrop as they
        // were.
        QVERIFY(!menu->ConfirmExit());
        QVERIFY(menu->isVisible());
        QCOMPARE(closed.size(), 0);
        answer = 1;
        QVERIFY(menu->ConfirmExit());
        QVERIFY(!menu->isVisible());
        // An accepted exit hides the menu and makes the backdrop send Closed exactly once.
        QCOMPARE(closed.size(), 1);
    }
};

// QTEST_MAIN creates the application object and runs every slot above, with init and cleanup
// around each test.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
