// The stage drawn larger than its 1024 x 768 coordinates, as on a 1920 x 1080 or a 2560 x 1440
// screen: the mouse reports device pixels, and a click, a tile's drag and drop and a hover hint
// must still land on the control under the pointer. The pointer's events enter where the
// window system's do, in device pixels, so every conversion between the two is on the road.

#include "ExerciseFixture.h"
#include "tests/OffscreenScreen.h"

#include "app/StageScaling.h"
#include "exercises/shared/Klocek.h"
#include "exercises/words/uFrmAntonimy.h"

#include <QtGui/qpa/qplatformwindow.h>
#include <QtGui/qpa/qwindowsysteminterface.h>

using namespace Qt::StringLiterals;
using namespace ExerciseTests;

namespace {

QByteArray MatchingPairs()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cwiczenie><config><typ_cw>7</typ_cw><grupa>1</grupa>"
           "<poziom>1</poziom><multimedia></multimedia></config><body>"
           "<polecenie id=\"1\">Match.</polecenie><polecenie id=\"0\">Połącz.</polecenie>"
           "<pary><para id=\"1\">hot=cold</para><para id=\"2\">big=small</para>"
           "<para id=\"3\">early=late</para><para id=\"4\">cheap=expensive</para></pary></body></cwiczenie>";
}

// The mouse of a window system: whole device pixels of the screen, where the learner's pointer
// stands over a point of the form.
class TDevicePointer
{
public:
    TDevicePointer(QWidget *form, double factor) : m_window(form->windowHandle()), m_factor(factor) {}

    void Press(QPoint formPoint) { Send(formPoint, Qt::LeftButton, QEvent::MouseButtonPress); }
    void Move(QPoint formPoint, bool held)
    {
        m_buttons = held ? Qt::LeftButton : Qt::NoButton;
        Send(formPoint, Qt::NoButton, QEvent::MouseMove);
    }
    void Release(QPoint formPoint) { Send(formPoint, Qt::LeftButton, QEvent::MouseButtonRelease); }
    void Click(QPoint formPoint)
    {
        Press(formPoint);
        Release(formPoint);
    }
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        for (int step = 1; step <= 4; ++step)
            Move(from + (to - from) * step / 4, true);
        Release(to);
    }

private:
    void Send(QPoint formPoint, Qt::MouseButton button, QEvent::Type type)
    {
        if (type == QEvent::MouseButtonPress)
            m_buttons = Qt::LeftButton;
        else if (type == QEvent::MouseButtonRelease)
            m_buttons = Qt::NoButton;
        // The pointer stands in the middle of the logical pixel, on the device pixel under it.
        const QPointF logical = QPointF(formPoint) + QPointF(0.5, 0.5);
        const QPoint local(int(logical.x() * m_factor), int(logical.y() * m_factor));
        const QPoint global = local + m_window->handle()->geometry().topLeft();
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            m_window, local, global, m_buttons, button, type);
    }

    QWindow *m_window;
    double m_factor;
    Qt::MouseButtons m_buttons = Qt::NoButton;
};

// Records which widget each press reaches.
class TPressWitness : public QObject
{
public:
    QWidget *Pressed = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            Pressed = static_cast<QWidget *>(watched);
        return false;
    }
};

// The corners of a control, one logical pixel inside, and its middle (form coordinates).
QList<QPoint> PointsOf(const QWidget *control, const QWidget *form)
{
    const QRect r(control->mapTo(form, QPoint(0, 0)), control->size());
    return {r.center(), r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1),
            r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1)};
}

} // namespace

class TestStageScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TExerciseFixture::LoadSkin();
        Utils::InterfaceTexts() = {u"2=brak odpowiedzi"_s, u"3=Jeszcze raz"_s, u"41=Sprawdź"_s,
                                   u"46=Twój wynik"_s, u"51=Rozwiązanie"_s};
        TKlocek::SetFlightDuration(0);
    }
    void cleanup() { Stage::SetFactor(1.0); }

    void clickDragAndHintAtScale_data();
    void clickDragAndHintAtScale();
};

void TestStageScale::clickDragAndHintAtScale_data()
{
    QTest::addColumn<double>("factor");
    QTest::addRow("1.4") << 1.4;
    QTest::addRow("2.0") << 2.0;
}

void TestStageScale::clickDragAndHintAtScale()
{
    QFETCH(double, factor);
    Stage::SetFactor(factor);
    TExerciseFixture world;
    auto *screen =
        qobject_cast<TfrmAntonimy *>(world.Open(7, world.WriteExercise(u"pary.xml"_s, MatchingPairs(), 7)));
    QVERIFY(screen);
    // Where the stage stands on a wide screen: off the screen's corner, by an odd amount.
    screen->move(171, 3);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCOMPARE(screen->size(), QSize(1024, 768));
    QCOMPARE(screen->windowHandle()->handle()->geometry().size(),
             QSize(qRound(1024 * factor), qRound(768 * factor)));

    // A click lands on the control under the pointer, at its middle and at its corners.
    TDevicePointer pointer(screen, factor);
    TPressWitness witness;
    qApp->installEventFilter(&witness);
    const QList<TKlocek *> tiles = screen->Tiles();
    QCOMPARE(tiles.size(), 4);
    for (TKlocek *control : tiles) {
        for (const QPoint point : PointsOf(control, screen)) {
            witness.Pressed = nullptr;
            pointer.Press(point);
            QVERIFY2(witness.Pressed == control || control->isAncestorOf(witness.Pressed),
                     qPrintable(control->objectName() + u" at "_s + QString::number(point.x()) + u","_s +
                                QString::number(point.y())));
            pointer.Release(point);
        }
    }
    qApp->removeEventFilter(&witness);
    for (TKlocek *tile : tiles)
        QCOMPARE(tile->pos(), tile->Home()); // clicks drag nothing

    // Drags drop the tiles into the slots under the pointer, from any grab point, onto a slot's
    // middle or one pixel inside its corner.
    const QPoint grabs[] = {{6, 6}, {tiles[1]->width() - 3, tiles[1]->height() - 3}, {30, 10}};
    for (int i = 0; i < 3; ++i) {
        const QRect slot = screen->SlotRect(i);
        pointer.Drag(tiles[i]->pos() + grabs[i], i == 2 ? slot.bottomRight() - QPoint(1, 1) : slot.center());
        QCOMPARE(tiles[i]->pos(), slot.topLeft());
    }

    // The check button, clicked one pixel inside its bottom right corner.
    pointer.Click(PointsOf(screen->findChild<QAbstractButton *>(u"btnSpr"_s), screen).last());
    QVERIFY(screen->HasShownResult());
    QCOMPARE(screen->ShownResult(), 75);
    QCOMPARE(world.ReadRecord(u"pary.xml"_s, 7).Postep, u"75"_s);

    // The hover hint comes from the row under the pointer: the empty row has one, its neighbour
    // none.
    pointer.Click(PointsOf(screen->findChild<QAbstractButton *>(u"btnPopraw"_s), screen).first());
    auto *area = screen->findChild<QWidget *>(u"Obszar"_s);
    QVERIFY(area);
    const QRect empty = screen->MarkRect(3);
    const QRect filled = screen->MarkRect(2);
    pointer.Move(empty.center(), false);
    QCOMPARE(area->toolTip(), u"<B>brak odpowiedzi</B>"_s);
    pointer.Move(QPoint(filled.center().x(), filled.bottom() - 1), false);
    QCOMPARE(area->toolTip(), QString());
    pointer.Move(QPoint(empty.center().x(), empty.top() + 1), false);
    QCOMPARE(area->toolTip(), u"<B>brak odpowiedzi</B>"_s);
}

int main(int argc, char **argv)
{
    // A screen as large as the stage at twice its size.
    return RunOnOffscreenScreen<TestStageScale>(2560, 1600, argc, argv);
}

#include "tst_stage_scale.moc"
