// Anti-aliased text and the font mapping.
#include "SkinTestSupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Every check decides whether a pixel was painted by comparing it with this fill colour. The inks
// used here (6, 54, 99 and black) differ from it in each channel, so any glyph coverage shows up
// as a change.
const QColor Background(12, 200, 90);

// RGB32 keeps every pixel opaque, so pixel() and pixelColor() can be compared directly with
// Background.
QImage Canvas(QSize size = QSize(400, 120))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

// The supersampling as the program has always done it: enlarge the canvas area, write the
// doubled text on it, average each 2x2 block back.
QImage Reference(const QImage &canvas, const QFont &font, const QColor &color, int x, int y,
                 const QString &text)
{
    // The work area is the text's advance plus 20 pixels of slack, by the line height from
    // SkinTextLine. The cases test uses the same box as the only place where ink is allowed.
    const QFontMetrics metrics(font);
    const SkinLineBox line = SkinTextLine(font);
    const int w = metrics.horizontalAdvance(text) + 20, h = line.Height;
    const QImage a = canvas.copy(x, y, w, h);
    // FastTransformation repeats each source pixel into a 2x2 block. Averaging an untouched block
    // therefore gives back the background exactly, so only pixels under glyphs can differ.
    QImage b = a.scaled(2 * w, 2 * h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    {
        QPainter p(&b);
        QFont big(font);
        big.setPointSizeF(font.pointSizeF() * 2);
        p.setFont(big);
        p.setPen(color);
        // The baseline sits at twice the line's ascent, so after halving, the text's box top lands
        // on y, the same origin DrawAntiAliasedText is given in cases.
        p.drawText(QPointF(0, 2 * line.Ascent), text);
    }
    QImage result = canvas;
    // Each output pixel is the truncated mean of its 2x2 block. For example, red values 12, 12, 6
    // and 6 sum to 36 and give 9; values 12, 12, 12 and 6 sum to 42 and give 10.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int r = 0, g = 0, bl = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb v = b.pixel(2 * i + dx, 2 * j + dy);
                    r += qRed(v);
                    g += qGreen(v);
                    bl += qBlue(v);
                }
            // The box can run past the canvas's right or bottom edge. Averaged pixels that fall
            // outside are dropped rather than written.
            if (x + i < result.width() && y + j < result.height())
                result.setPixel(x + i, y + j, qRgb(r / 4, g / 4, bl / 4));
        }
    return result;
}

// Returns the largest absolute difference in any single channel over all pixels of a. For example,
// (10, 20, 30) against (12, 19, 30) gives 2. b must be at least as large as a; the callers pass
// two canvases of the same size.
int MaxDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = qMax(worst, qMax(qAbs(qRed(p) - qRed(q)),
                                     qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)))));
        }
    return worst;
}

} // namespace

class TestAntiAliasedText : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test function, so every QFont built below is matched against the
    // fonts installed here.
    void initTestCase() { InstallSkinFonts(); }

    // The rows cover an interior position, a box at the canvas corner (0, 0) with descenders, a
    // bold face, and several families, each with Polish accented letters.
    void cases_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("at");
        QTest::addRow("tahoma caption")
            << u"Tahoma"_s << 12 << false << u"Zażółć gęślą jaźń"_s << QPoint(10, 10);
        QTest::addRow("bold result") << u"Trebuchet MS"_s << 18 << true << u"100%"_s << QPoint(185, 17);
        QTest::addRow("descenders at the edge")
            << u"Verdana"_s << 14 << false << u"gąbka Ąj"_s << QPoint(0, 0);
        QTest::addRow("serif") << u"Georgia"_s << 10 << false << u"Łódź"_s << QPoint(50, 60);
    }

    void cases()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFETCH(QPoint, at);
        QFont font(family, points);
        font.setBold(bold);
        const QColor ink(6, 54, 99);
        QImage canvas = Canvas();
        {
            QPainter painter(&canvas);
            painter.setFont(font);
            painter.setPen(ink);
            // The text's box starts at `at`. Both the allowed rectangle and the reference are
            // built from that same corner.
            DrawAntiAliasedText(painter, at.x(), at.y(), text);
        }
        const QFontMetrics metrics(font);
        // Any changed pixel outside this rectangle means the drawing wrote beyond its own work
        // area.
        const QRect allowed(at, QSize(metrics.horizontalAdvance(text) + 20, SkinTextLine(font).Height));
        int inked = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const bool changed = canvas.pixelColor(x, y) != Background;
                if (!allowed.contains(x, y))
                    QVERIFY2(!changed, qPrintable(u"painted outside at %1,%2"_s.arg(x).arg(y)));
                // Adding the bool counts changed pixels. Requiring more than 20 keeps a blank
                // result from passing the outside-ink check.
                inked += changed;
            }
        QVERIFY(inked > 20);
        // Same pixels as the enlarge-write-average method, to rounding.
        QVERIFY(MaxDifference(canvas, Reference(Canvas(), font, ink, at.x(), at.y(), text)) <= 2);
    }

    // The allowed box is the painter's translation plus the text origin: 100 + 5 = 105 and 40 + 5
    // = 45. Ink left at the untranslated position (5, 5) fails the test.
    void translatedPainterKeepsToItsRectangle()
    {
        QImage canvas = Canvas();
        QFont font(u"Tahoma"_s, 11);
        {
            QPainter painter(&canvas);
            painter.translate(100, 40);
            painter.setFont(font);
            painter.setPen(Qt::black);
            DrawAntiAliasedText(painter, 5, 5, u"Przesunięty"_s);
        }
        const QFontMetrics m(font);
        const QRect allowed(105, 45, m.horizontalAdvance(u"Przesunięty"_s) + 20, SkinTextLine(font).Height);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (!allowed.contains(x, y))
                    QCOMPARE(canvas.pixelColor(x, y), Background);
    }

    // Wine's Tahoma draws the dot of Ż above its nominal ascent; the work images must still
    // hold it.
    void accentsOfCapitalsAreNotCut_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addRow("Tahoma") << u"Tahoma"_s;
        QTest::addRow("Trebuchet MS") << u"Trebuchet MS"_s;
    }

    // inkTop scans rows from the top and returns the first row holding a changed pixel, or -1 if
    // none does.
    void accentsOfCapitalsAreNotCut()
    {
        QFETCH(QString, family);
        QFont font(family);
        font.setPixelSize(13);
        auto inkTop = [&](const QString &text) {
            QImage canvas = Canvas(QSize(60, 40));
            QPainter painter(&canvas);
            painter.setFont(font);
            painter.setPen(Qt::black);
            DrawAntiAliasedText(painter, 5, 5, text);
            // The painter is ended before the pixels are read, so the canvas is no longer being
            // painted on.
            painter.end();
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    if (canvas.pixelColor(x, y) != Background)
                        return y;
            return -1;
        };
        // The Z must begin below its box top at 5. Ż must then start at least two rows above Z; if
        // its dot were clipped at the work image's top, the two tops would match.
        QVERIFY(inkTop(u"Z"_s) > 5);
        QVERIFY2(inkTop(u"Ż"_s) < inkTop(u"Z"_s) - 1, "the dot of Ż is missing");
    }

    // The long sentence is word-wrapped in a 180 x 90 rectangle. Ink outside the rectangle fails
    // the test, and the vertical span of the ink must exceed two line heights. For example, with a
    // line height of 16 the span must exceed 32 rows, which takes at least three lines.
    void rectVariantWrapsInsideItsRectangle()
    {
        QImage canvas = Canvas(QSize(300, 200));
        const QRect rect(0, 0, 180, 90);
        {
            QPainter painter(&canvas);
            painter.setFont(QFont(u"Tahoma"_s, 10));
            painter.setPen(Qt::black);
            DrawAntiAliasedTextInRect(painter, rect, 0, Qt::TextWordWrap,
                                      u"Aby rozpocząć naukę z programem, wybierz swój profil użytkownika."_s,
                                      0);
        }
        int top = -1, bottom = -1;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const bool changed = canvas.pixelColor(x, y) != Background;
                if (!rect.contains(x, y))
                    QVERIFY(!changed);
                if (changed) {
                    // top keeps the first row with ink and bottom the last, so bottom - top is the
                    // height of the ink.
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
        }
        const int lineHeight = QFontMetrics(QFont(u"Tahoma"_s, 10)).height();
        QVERIFY2(bottom - top > 2 * lineHeight, "the text should wrap into three lines");
    }

    void boldTextIsBold_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addRow("Tahoma") << u"Tahoma"_s;
        QTest::addRow("Verdana") << u"Verdana"_s;
        QTest::addRow("Georgia") << u"Georgia"_s;
    }

    // Bold text leaves clearly more ink than regular text of the same family and size: its
    // strokes are thicker. (Wine's Tahoma Bold only spaces the regular glyphs apart.)
    void boldTextIsBold()
    {
        QFETCH(QString, family);
        const auto ink = [&family](bool bold) {
            QImage canvas = Canvas(QSize(500, 60));
            // A white ground makes the sum measure darkness: 255 - qGray is 0 for white and 255
            // for black.
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            QFont font(family);
            font.setPixelSize(15);
            font.setBold(bold);
            painter.setFont(font);
            painter.setPen(Qt::black);
            DrawAntiAliasedText(painter, 4, 4, u"Mini słownik: zwroty i wyrażenia"_s);
            painter.end();
            qint64 sum = 0;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    sum += 255 - qGray(canvas.pixel(x, y));
            return sum;
        };
        const qint64 regular = ink(false);
        const qint64 bold = ink(true);
        // Bold must carry at least 25% more ink. For example, a regular sum of 400000 needs a bold
        // sum of at least 500000.
        QVERIFY2(bold * 100 >= regular * 125, qPrintable(u"%1 against %2"_s.arg(bold).arg(regular)));
    }

    void fontsCarryPolishLetters_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected");
        // Each row pairs the family asked for with the family QFontInfo reports after matching.
        // Tahoma resolves to itself, while the other families resolve to a different installed
        // family.
        QTest::addRow("Tahoma") << u"Tahoma"_s << u"Tahoma"_s;
        QTest::addRow("Verdana") << u"Verdana"_s << u"DejaVu Sans"_s;
        QTest::addRow("Trebuchet MS") << u"Trebuchet MS"_s << u"Open Sans"_s;
        QTest::addRow("Georgia") << u"Georgia"_s << u"DejaVu Serif"_s;
    }

    void fontsCarryPolishLetters()
    {
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        // Both weights are checked because a bold request can be matched to a different font than
        // the regular one. The letters are then looked up in whatever font the match produced.
        for (bool bold : {false, true}) {
            QFont font(asked, 12);
            font.setBold(bold);
            QCOMPARE(QFontInfo(font).family(), expected);
            const QFontMetrics metrics(font);
            for (QChar c : u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"_s)
                QVERIFY2(metrics.inFont(c), qPrintable(asked + u" lacks "_s + c));
        }
    }
};

QTEST_MAIN(TestAntiAliasedText)
#include "tst_aatext.moc"
