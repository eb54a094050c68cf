#include "app/StageScaling.h"

#include <QGuiApplication>
#include <QScreen>

// The one place the program reaches into Qt's private high-DPI interface: Qt reads its
// public switch (QT_SCALE_FACTOR) before the screen can be asked for its size.
#include <QtGui/private/qhighdpiscaling_p.h>

namespace Stage {

double ApplyScaling(Utils::TStageScaling scaling)
{
    if (scaling != Utils::TStageScaling::FitScreen || qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ||
        qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        return 1.0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const QSize size = screen->geometry().size();
    const double factor = Utils::StageFitFactor(size.width(), size.height());
    if (qFuzzyCompare(factor, 1.0))
        return 1.0;
    SetFactor(factor);
    return factor;
}

void SetFactor(double factor)
{
    QHighDpiScaling::setGlobalFactor(factor);
}

double CurrentDevicePixelRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace Stage
