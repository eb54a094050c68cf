#pragma once
// Runs a QtTest object on the offscreen platform with one screen of the given size, described
// to the platform by a configuration file.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

template <typename Test> int RunOnOffscreenScreen(int width, int height, int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": )" + QByteArray::number(width) +
               R"(, "height": )" + QByteArray::number(height) +
               R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
