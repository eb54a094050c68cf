// gallery: renders the registered pages to PNG files.
//
//   gallery --program <program folder> --out <folder> [--screen] [page ...]
//   gallery --list
//
// Without page names every page is rendered; a contact sheet of all pictures is written as
// "<out>/gallery-contact-sheet.png". With --screen the pages are shown on the display (an X
// server, such as Xvfb at the size to look at) as the program shows them: the stage scaled to
// fit the screen on the black backdrop, and each picture is the whole screen.

#include "Gallery.h"

#include "app/StageCentring.h"
#include "app/StageScaling.h"

#include "course/Catalogue.h"
#include "skin/MyHint.h"
#include "skin/uSkin.h"
#include "utils/SystemMessage.h"
#include "utils/Utils.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

#include <cstdio>

namespace {

void RegisterAllPages(Gallery &gallery)
{
    RegisterGalleryPages_skin(gallery);
#ifdef AUDIVOX_GALLERY_learner
    RegisterGalleryPages_learner(gallery);
#endif
#ifdef AUDIVOX_GALLERY_runtime
    RegisterGalleryPages_runtime(gallery);
#endif
#ifdef AUDIVOX_GALLERY_app
    RegisterGalleryPages_app(gallery);
#endif
#ifdef AUDIVOX_GALLERY_media
    RegisterGalleryPages_media(gallery);
#endif
#ifdef AUDIVOX_GALLERY_reference
    RegisterGalleryPages_reference(gallery);
#endif
#ifdef AUDIVOX_GALLERY_words
    RegisterGalleryPages_words(gallery);
    RegisterGalleryPages_listening(gallery);
#endif
#ifdef AUDIVOX_GALLERY_sentences
    RegisterGalleryPages_sentences(gallery);
#endif
#ifdef AUDIVOX_GALLERY_wordtiles
    RegisterGalleryPages_wordtiles(gallery);
#endif
#ifdef AUDIVOX_GALLERY_dialogues
    RegisterGalleryPages_dialogues(gallery);
    RegisterGalleryPages_dialoguetasks(gallery);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    const bool onScreen =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return qstrcmp(a, "--screen") == 0; });
    if (!onScreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The stage as the program shows it, on a backdrop of the screen's size.
    std::unique_ptr<QWidget> backdrop;
    if (onScreen) {
        Stage::ApplyScaling(Utils::TStageScaling::FitScreen);
        backdrop = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        backdrop->setStyleSheet(QStringLiteral("background: black;"));
        backdrop->setGeometry(QGuiApplication::primaryScreen()->geometry());
        backdrop->show();
        TStageCentring::Install(&app);
        Gallery::SetScreenShots(true);
    }
    QStandardPaths::setTestModeEnabled(true);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("program"), QStringLiteral("The assembled program folder."),
                      QStringLiteral("folder")});
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("Where the pictures go."), QStringLiteral("folder")});
    parser.addOption(
        {QStringLiteral("list"), QStringLiteral("Print the names of the pages and render nothing.")});
    parser.addOption(
        {QStringLiteral("screen"), QStringLiteral("Show the pages on the display, scaled to fit it.")});
    parser.addPositionalArgument(QStringLiteral("page"), QStringLiteral("Pages to render (default: all)."));
    parser.process(app);
    if (parser.isSet(QStringLiteral("list"))) {
        Gallery gallery;
        RegisterAllPages(gallery);
        for (const Gallery::Page &page : gallery.Pages())
            std::printf("%s\n", qPrintable(page.Name));
        return 0;
    }
    const QString program = QDir(parser.value(QStringLiteral("program"))).absolutePath();
    const QString out = parser.value(QStringLiteral("out"));
    if (program.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: gallery --program <folder> --out <folder> [page ...]\n");
        return 2;
    }
    // Error boxes would wait for a click that never comes.
    Utils::SetSystemErrorHandler([](const QString &caption, const QString &text) {
        std::fprintf(stderr, "gallery: %s: %s\n", qPrintable(caption), qPrintable(text));
    });
    SetSkinnedMessageHook([](const QString &, const QString &, int) { return 1; });
    Utils::SetProgramFolder(program);
    Utils::SetMediaRoot(program);
    // The pages record results and the learner's voice: into a folder of their own, never
    // into the program folder's Users, which the build ships empty.
    TemporaryProgram scratch;
    InstallSkinFonts();
    TMyHint::Install();
    if (!LoadSkinLibrary(program + QStringLiteral("/") + SkinBundleFileName()).Handle) {
        std::fprintf(stderr, "gallery: no skin bundle in %s\n", qPrintable(program));
        return 1;
    }
    // The pages show the interface texts of the course's first language, as a learner
    // sees them; the catalogue load is what fills them.
    {
        Course::TCatalogue catalogue;
        Course::LoadCatalogue(catalogue, Course::TCatalogueOptions{});
    }

    Gallery gallery;
    RegisterAllPages(gallery);

    QDir().mkpath(out);
    const QStringList wanted = parser.positionalArguments();
    QVector<QPair<QString, QImage>> thumbnails;
    int failures = 0;
    for (const Gallery::Page &page : gallery.Pages()) {
        if (!wanted.isEmpty() && !wanted.contains(page.Name))
            continue;
        QImage picture;
        try {
            picture = page.Paint();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "gallery: %s failed: %s\n", qPrintable(page.Name), e.what());
        }
        if (picture.isNull() || !picture.save(QDir(out).filePath(page.Name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "gallery: no picture for %s\n", qPrintable(page.Name));
            ++failures;
            continue;
        }
        thumbnails.append({page.Name, picture.width() > 480
                                          ? picture.scaledToWidth(480, Qt::SmoothTransformation)
                                          : picture});
    }
    if (wanted.isEmpty() && !thumbnails.isEmpty())
        Gallery::Sheet(thumbnails, 3, QStringLiteral("Audivox gallery"))
            .save(QDir(out).filePath(QStringLiteral("gallery-contact-sheet.png")));
    std::printf("gallery: %d pictures in %s\n", int(thumbnails.size()), qPrintable(out));
    return failures ? 1 : 0;
}
