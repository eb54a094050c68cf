/*
 * Tests the picture and text helpers of the GUI utilities against Qt's own behaviour, and each
 * test builds its inputs as real files in a QTemporaryDir. The background tests point the
 * utilities at a program folder and draw many times from a seeded generator to see which files can
 * be chosen. The decoder tests write bitmaps with Qt, sometimes rewrite their rows, and require
 * the direct decoder to match both the drawn image and Qt's reader. The variant tests give each
 * scale its own colour, so the loaded pixel tells which file was picked, and the canvas test
 * counts inked pixels to see the device resolution.
 */
#include "utils/PictureVariants.h"
#include "utils/Utils.h"
#include "utils/UtilsGui.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestUtilsGui : public QObject
{
    Q_OBJECT

private slots:
    // Test mode of QStandardPaths keeps the tests away from the user's real standard locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void randomBackgroundChoosesEveryPicture()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"Gfx/Background_roz"_s));
        const QString folder = dir.filePath(u"Gfx/Background_roz"_s);
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < colours.size(); ++i) {
            QImage picture(8, 4, QImage::Format_RGB32);
            picture.fill(colours.at(i));
            // The third picture is saved as "tlo2.BMP", so candidates must be matched by extension
            // in any case.
            QVERIFY(picture.save(folder + u"/tlo%1.%2"_s.arg(i).arg(i == 2 ? u"BMP"_s : u"bmp"_s), "BMP"));
        }
        QImage png(8, 4, QImage::Format_RGB32);
        png.fill(Qt::white);
        QVERIFY(png.save(folder + u"/inny.png"_s, "PNG"));
        // A larger screen's variant of a background is that background, not one more to draw.
        QImage variant(16, 8, QImage::Format_RGB32);
        variant.fill(Qt::yellow);
        QVERIFY(variant.save(folder + u"/tlo0@2x.bmp"_s, "BMP"));
        // A file with a bitmap name but text inside: it is listed as a candidate, yet it must
        // never be the picture returned.
        QFile broken(folder + u"/zly.bmp"_s);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();

        Utils::SetProgramFolder(dir.path());
        // Stored paths keep "\" and any case; the picture extension is matched in any case.
        QCOMPARE(Utils::BackgroundCandidates(Utils::ProgramFolder() + u"\\gfx\\background_ROZ"_s).size(), 4);
        // A fixed seed keeps the 60 draws repeatable, and 60 draws over three decodable pictures
        // leave little chance that one is missed.
        QRandomGenerator random(7);
        QSet<QRgb> seen;
        for (int i = 0; i < 60; ++i) {
            QImage image;
            QVERIFY(Utils::LoadRandomBackground(image, Utils::ProgramFolder() + u"\\Gfx\\Background_roz"_s,
                                                &random));
            // Every result is 8 x 4, so the 16 x 8 variant is never the picture returned.
            QCOMPARE(image.size(), QSize(8, 4));
            seen.insert(image.pixel(0, 0));
        }
        QCOMPARE(seen.size(), 3); // the broken file is never the result, the png never listed
        QVERIFY(!seen.contains(QColor(Qt::white).rgb()));

        // The label overload takes the folder's native path and no generator.
        QLabel label;
        QVERIFY(Utils::LoadRandomBackground(&label, folder));
        QCOMPARE(label.pixmap().size(), QSize(8, 4));
    }

    void randomBackgroundWithoutPictures()
    {
        QTemporaryDir dir;
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::black);
        // An empty folder and a folder that does not exist both give false, and the image passed
        // in keeps its 2 x 2 content.
        QVERIFY(!Utils::LoadRandomBackground(image, dir.path()));
        QVERIFY(!Utils::LoadRandomBackground(image, dir.filePath(u"missing"_s)));
        QCOMPARE(image.size(), QSize(2, 2));
    }

    // The direct bitmap decoder must give what Qt's reader gives, for every row padding, both
    // row orders, and files it leaves to the reader.
    void pictureFileDecodesAsQtDoes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<QByteArray>("format");
        // Widths 1, 2, 3, 5 and 8 give 24-bit rows of 3, 6, 9, 15 and 24 bytes, padded to 4, 8,
        // 12, 16 and 24, so every padding from none to three bytes is met.
        for (int width : {1, 2, 3, 5, 8})
            QTest::addRow("bmp %d", width) << width << false << QByteArray("BMP");
        QTest::addRow("bmp top-down 3") << 3 << true << QByteArray("BMP");
        // A png is not a bitmap, so this row shows what the decoder does with files it leaves to
        // Qt.
        QTest::addRow("png") << 5 << false << QByteArray("PNG");
    }
    void pictureFileDecodesAsQtDoes()
    {
        QFETCH(int, width);
        QFETCH(bool, topDown);
        QFETCH(QByteArray, format);
        QImage picture(width, 4, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, qRgb(40 * x + 3, 60 * y + 7, (x * 31 + y * 17) & 255));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"p."_s + QString::fromLatin1(format.toLower()));
        QVERIFY(picture.save(path, format.constData()));
        if (topDown) {
            // The same pixels, rows stored from the top, as some editors write them.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray data = file.readAll();
            // Offset 10 of a bitmap file holds where the pixel rows start.
            const qint32 offset = qFromLittleEndian<qint32>(data.constData() + 10);
            // Rows of 24-bit pixels are padded to a multiple of four bytes: for width 5, (15 + 3)
            // & ~3 = 16.
            const qint64 stride = (width * 3 + 3) & ~3;
            QByteArray rows;
            // Rows are taken from the last stored to the first, which reverses Qt's bottom-up
            // order.
            for (int y = picture.height() - 1; y >= 0; --y)
                rows += data.mid(offset + stride * y, stride);
            data.replace(offset, rows.size(), rows);
            // A negative height at offset 22 is how a bitmap marks rows stored from the top.
            qToLittleEndian<qint32>(-picture.height(), data.data() + 22);
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(data), data.size());
        }
        if (format == "BMP") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Offset 28 holds the bits per pixel; 24 confirms that Qt wrote the layout the stride
            // above assumes.
            QCOMPARE(qFromLittleEndian<quint16>(file.readAll().constData() + 28), quint16(24));
        }
        const QImage loaded = Utils::LoadPictureFile(path);
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        // The result is compared with the drawn image and then with what Qt's reader makes of the
        // same file.
        QCOMPARE(loaded, picture);
        QCOMPARE(loaded, QImage(path).convertToFormat(QImage::Format_RGB32));
    }

    void pictureFileThatDoesNotDecode()
    {
        QTemporaryDir dir;
        QImage picture(6, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = dir.filePath(u"cut.bmp"_s);
        QVERIFY(picture.save(path, "BMP"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A 6-pixel row is 18 bytes padded to 20, so cutting 20 bytes removes one stored row.
        QVERIFY(file.resize(file.size() - 20)); // the last rows are missing
        file.close();
        // Whatever Qt's reader decides about the cut file, the direct decoder must decide the
        // same.
        QCOMPARE(Utils::LoadPictureFile(path).isNull(), QImage(path).isNull());
        QVERIFY(Utils::LoadPictureFile(dir.filePath(u"missing.bmp"_s)).isNull());
    }

    void deferredPictureDecodesAtFirstPaint()
    {
        QTemporaryDir dir;
        QImage picture(7, 3, QImage::Format_RGB32);
        picture.fill(qRgb(10, 120, 200));
        const QString path = dir.filePath(u"tlo.bmp"_s);
        QVERIFY(picture.save(path, "BMP"));
        Utils::TDeferredPictureLabel label(nullptr, path);
        label.resize(7, 3);
        // There is no pixmap before the first paint, because the file has not yet been read.
        QVERIFY(label.pixmap().isNull());
        // grab paints the label, which loads the picture; the result must equal the saved pixels.
        QCOMPARE(label.grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
        Utils::TDeferredPictureLabel missing(nullptr, dir.filePath(u"brak.bmp"_s));
        // A missing file makes the explicit load report failure.
        QVERIFY(!missing.LoadPicture());
    }

    // The picture for a device of a ratio: the smallest variant that reaches the ratio, else
    // the largest, else the picture itself; always at the picture's own logical size. A
    // variant of the wrong size is passed over; variants are found in any case of their name.
    void scaledPictureChoosesTheVariant_data()
    {
        QTest::addColumn<QStringList>("variants"); // file names beside pic.png; "!" = wrong size
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("shown"); // the scale of the picture loaded

        const QStringList both{u"pic@2x.png"_s, u"pic@3x.png"_s};
        QTest::newRow("no variants at 2") << QStringList() << 2.0 << 1;
        QTest::newRow("a stage of its own size") << both << 1.0 << 1;
        // At ratio 1.40625 with both variants, 2x is the smallest scale that reaches the ratio, so
        // 2 is shown.
        QTest::newRow("1920 x 1080") << both << 1.40625 << 2;
        QTest::newRow("2560 x 1440") << both << 1.875 << 2;
        QTest::newRow("exactly two") << both << 2.0 << 2;
        QTest::newRow("3840 x 2160") << both << 2.8125 << 3;
        // At 4.0 no variant reaches the ratio, so the largest, 3x, is used.
        QTest::newRow("beyond every variant") << both << 4.0 << 3;
        QTest::newRow("only the larger one") << QStringList{u"pic@3x.png"_s} << 1.40625 << 3;
        QTest::newRow("only the smaller one") << QStringList{u"pic@2x.png"_s} << 2.8125 << 2;
        QTest::newRow("another case") << QStringList{u"PIC@2X.png"_s} << 1.875 << 2;
        // The 2x file is one column too wide, so at 1.875 the 3x file is chosen even though 2x
        // would reach the ratio.
        QTest::newRow("wrong size passed over")
            << QStringList{u"!pic@2x.png"_s, u"pic@3x.png"_s} << 1.875 << 3;
        // The only variant has the wrong size, so the picture itself is shown at scale 1.
        QTest::newRow("nothing sound") << QStringList{u"!pic@2x.png"_s} << 1.875 << 1;
    }

    void scaledPictureChoosesTheVariant()
    {
        QFETCH(QStringList, variants);
        QFETCH(qreal, ratio);
        QFETCH(int, shown);
        QTemporaryDir dir;
        // Each scale in its own colour, so the picture tells which file it came from.
        const auto colour = [](int scale) { return QColor::fromHsv(scale * 100, 200, 200).rgb(); };
        const auto save = [&](const QString &name, QSize size, int scale) {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(colour(scale));
            return picture.save(dir.filePath(name), "PNG");
        };
        const QSize own(5, 3);
        QVERIFY(save(u"pic.png"_s, own, 1));
        for (QString name : std::as_const(variants)) {
            const bool wrong = name.startsWith(u'!');
            name.remove(u'!');
            const int scale = Utils::PictureVariantScale(name);
            // A wrong variant gets one extra column: 11 x 6 instead of 10 x 6 at scale 2.
            QVERIFY(save(name, own * scale + (wrong ? QSize(1, 0) : QSize(0, 0)), scale));
        }
        const QImage picture = Utils::LoadScaledPicture(dir.filePath(u"pic.png"_s), ratio);
        QCOMPARE(picture.devicePixelRatio(), qreal(shown));
        QCOMPARE(picture.size(), own * shown);
        QCOMPARE(picture.deviceIndependentSize().toSize(), own);
        // The top-left colour identifies the file that was loaded.
        QCOMPARE(picture.pixel(0, 0), colour(shown));
        QVERIFY(Utils::LoadScaledPicture(dir.filePath(u"missing.png"_s), ratio).isNull());
    }

    // A canvas for a device takes what is painted in logical units at the device's pixels: at
    // 2 a one-unit stem is two pixels wide, and the canvas's logical size stays what was asked.
    void deviceCanvasDrawsAtTheDeviceResolution()
    {
        for (qreal ratio : {1.0, 1.40625, 2.0}) {
            QImage canvas = Utils::DeviceCanvas(QSize(30, 20), ratio);
            QCOMPARE(canvas.devicePixelRatio(), ratio);
            QCOMPARE(canvas.deviceIndependentSize().toSize(), QSize(30, 20));
            // At 1.40625 the canvas should be 30 * 1.40625 = 42.1875 pixels wide, so 42 passes the
            // half-pixel test.
            QVERIFY(qAbs(canvas.width() - 30 * ratio) <= 0.5);
        }
        const auto inked = [](qreal ratio) {
            QImage canvas = Utils::DeviceCanvas(QSize(30, 20), ratio);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            // The stem is one unit wide at x = 10 and spans rows 5 to 15, so the middle row
            // crosses it at any ratio.
            painter.fillRect(QRectF(10, 5, 1, 10), Qt::black);
            painter.end();
            int dark = 0;
            for (int x = 0; x < canvas.width(); ++x)
                dark += qGray(canvas.pixel(x, canvas.height() / 2)) < 128;
            return dark;
        };
        QCOMPARE(inked(1.0), 1);
        QCOMPARE(inked(2.0), 2);
    }

    void measureText()
    {
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(16);
        const QSize one = Utils::MeasureText(font, u"W"_s);
        const QSize three = Utils::MeasureText(font, u"WWW"_s);
        QVERIFY(one.width() > 0);
        // The width of three letters may differ from three single widths by up to two pixels,
        // because each measurement is rounded.
        QVERIFY(qAbs(three.width() - 3 * one.width()) <= 2); // advances are fractional
        QCOMPARE(three.height(), one.height());
        QVERIFY(one.height() >= 16);
        QCOMPARE(Utils::MeasureText(font, QString()).width(), 0);
    }

    void productCaption()
    {
        QWidget window;
        Utils::SetProductCaption(&window);
        // SetProductCaption writes the expected caption into the title of the widget passed in.
        QCOMPARE(window.windowTitle(), u"Lernivo 6.0 Audivox"_s);
    }
};

// QTEST_MAIN creates the application object that the widget tests need.
QTEST_MAIN(TestUtilsGui)
#include "tst_utils_gui.moc"
