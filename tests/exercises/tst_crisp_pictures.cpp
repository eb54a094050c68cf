// Pictures on a stage shown at twice its size: a course picture with variants beside it (in a
// picture label and in a painted table) and the word tiles' faces must be drawn from the
// pictures made for that size, device pixel for device pixel, not from the stage-sized picture
// enlarged (blurred, or blocky), and laid out at the picture's own size.

#include "ExerciseFixture.h"
#include "tests/OffscreenScreen.h"

#include "app/StageScaling.h"
#include "exercises/shared/Klocek.h"
#include "exercises/words/uFrmAntonimy.h"
#include "exercises/words/uFrmTFGr.h"
#include "skin/SkinPictureLabel.h"
#include "skin/SkinPictures.h"
#include "skin/uSkin.h"

using namespace Qt::StringLiterals;
using namespace ExerciseTests;

namespace {

constexpr double Factor = 2.0;

QByteArray MatchingPairs()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>7</typ_cw><grupa>1</grupa>"
           "<poziom>1</poziom><multimedia></multimedia></config><body>"
           "<polecenie id=\"1\">Match.</polecenie><polecenie id=\"0\">Połącz.</polecenie>"
           "<pary><para id=\"1\">hot=cold</para><para id=\"2\">big=small</para></pary></body></cwiczenie>";
}

// A picture whose edge runs between device pixels 40 and 41 of its variant: half a stage pixel
// the 1x picture cannot show, so an enlarged 1x picture (smooth or blocky) differs there.
QImage EdgePicture(int scale)
{
    QImage picture(QSize(40, 30) * scale, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const int edge = scale == 1 ? 20 : 41;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < edge; ++x)
            picture.setPixel(x, y, qRgb(20, 40, 160));
    return picture;
}

// The first device pixel of the picture's colour, scanning rows from the top.
QPoint FirstOfPicture(const QImage &shot)
{
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(20, 40, 160))
                return {x, y};
    return {-1, -1};
}

// What the widget itself paints, at the device's pixels, on a transparent ground.
QImage Rendered(QWidget *widget)
{
    QImage shot(widget->size() * Factor, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(Factor);
    shot.fill(Qt::transparent);
    widget->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    return shot;
}

// The first device pixel where the two differ in a region, as "x,y"; empty when none does.
QString FirstDifference(const QImage &shown, const QImage &expected, const QRect &region)
{
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return u"%1,%2: %3 instead of %4"_s.arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}

} // namespace

class TestCrispPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Stage::SetFactor(Factor);
        TExerciseFixture::LoadSkin();
        if (!CurrentSkin().Handle)
            QSKIP("the skin bundle is not built");
        Utils::InterfaceTexts() = {u"3=Jeszcze raz"_s, u"41=Sprawdź"_s, u"46=Twój wynik"_s,
                                   u"51=Rozwiązanie"_s};
        TKlocek::SetFlightDuration(0);
    }

    void shownFromTheVariant_data();
    void shownFromTheVariant();
};

void TestCrispPictures::shownFromTheVariant_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addRow("course picture under the pairs") << u"IMG_Antonimy"_s;
    QTest::addRow("word tile's face") << u"tile"_s;
    QTest::addRow("picture over the true/false table") << u"Obszar"_s;
    QTest::addRow("skin picture in a label") << u"label"_s;
}

void TestCrispPictures::shownFromTheVariant()
{
    QFETCH(QString, shown);
    if (shown == u"label") {
        const QImage picture = SkinPictureOrNull(CurrentSkin().Handle, u"IMG_Kostka1"_s);
        const QImage piece = PictureForRatio(picture, Factor);
        if (piece.devicePixelRatio() != Factor)
            QSKIP("the skin bundle has no variants");
        TSkinPictureLabel label;
        label.setPixmap(SkinPixmap(picture));
        label.resize(picture.size());
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        const QString difference = FirstDifference(Rendered(&label), piece, piece.rect());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        return;
    }
    TExerciseFixture world;
    const QImage variant = EdgePicture(2);
    if (shown == u"Obszar") {
        // A sample true/false exercise with the picture above its table.
        QFile sample(qEnvironmentVariable("AUDIVOX_TEST_PROGRAM_DIR") + u"/Dane/zdrowie_3_tydzien.xml"_s);
        if (!sample.open(QIODevice::ReadOnly))
            QSKIP("the program folder is not assembled");
        const QString path = world.WriteExercise(u"zdrowie_3_tydzien.xml"_s, sample.readAll(), 31);
        QVERIFY(QDir(world.dir.path()).mkpath(u"Gfx/Tf_gfx"_s));
        QVERIFY(EdgePicture(1).save(world.dir.filePath(u"Gfx/Tf_gfx/zdrowie_3_tydzien_T.png"_s)));
        QVERIFY(variant.save(world.dir.filePath(u"Gfx/Tf_gfx/zdrowie_3_tydzien_T@2x.png"_s)));
        auto *screen = qobject_cast<TfrmTFGr *>(world.Open(31, path));
        QVERIFY(screen);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        const QImage area = Rendered(screen->findChild<QWidget *>(shown));
        const QPoint at = FirstOfPicture(area);
        QVERIFY(at.x() >= 0);
        const QString difference =
            FirstDifference(area.copy(QRect(at, variant.size())), variant, variant.rect());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The table starts below the picture's own height, not below an enlarged one.
        QVERIFY(area.pixel(at + QPoint(0, variant.height())) != qRgb(20, 40, 160));
        return;
    }
    QVERIFY(QDir(world.dir.path()).mkpath(u"Gfx/Antonimy_gfx"_s));
    QVERIFY(EdgePicture(1).save(world.dir.filePath(u"Gfx/Antonimy_gfx/pary.png"_s)));
    QVERIFY(variant.save(world.dir.filePath(u"Gfx/Antonimy_gfx/pary@2x.png"_s)));
    auto *screen =
        qobject_cast<TfrmAntonimy *>(world.Open(7, world.WriteExercise(u"pary.xml"_s, MatchingPairs(), 7)));
    QVERIFY(screen);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCOMPARE(screen->devicePixelRatioF(), Factor);

    if (shown == u"IMG_Antonimy") {
        auto *picture = screen->findChild<QWidget *>(shown);
        QVERIFY(picture && picture->isVisible());
        QCOMPARE(picture->size(), QSize(40, 30)); // laid out in the stage's units
        const QString difference = FirstDifference(Rendered(picture), variant, variant.rect());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        return;
    }

    // The tile's left end is the skin's piece as drawn for twice the size.
    const QImage piece = PictureForRatio(SkinPictureOrNull(CurrentSkin().Handle, u"IMG_Kostka1"_s), Factor);
    if (piece.devicePixelRatio() != Factor)
        QSKIP("the skin bundle has no variants");
    TKlocek *tile = screen->Tiles().value(0);
    QVERIFY(tile);
    const QString difference = FirstDifference(Rendered(tile), piece, piece.rect());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

int main(int argc, char **argv)
{
    // A screen as large as the stage at twice its size.
    return RunOnOffscreenScreen<TestCrispPictures>(2048, 1536, argc, argv);
}

#include "tst_crisp_pictures.moc"
