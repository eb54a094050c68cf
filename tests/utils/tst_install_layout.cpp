/*
 * Checks where the program finds its own folder and its Users folder, how far the 1024 by 768
 * stage is scaled to fit a screen, and how the scaling choice is stored. Each layout case builds a
 * throwaway tree under a temporary root and marks a course folder with Config/definitions.xml. It
 * then calls FindInstallLayout with the executable's folder, an XDG data home and a home folder,
 * and compares the answers relative to that root. The scaling choice is written to a stage.txt
 * file in a Users folder and read back, with FitScreen as the fallback.
 */
#include "utils/InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Makes folder (relative to root) hold a course: the definitions file is what marks one.
void makeCourse(const QString &root, const QString &folder)
{
    QVERIFY(QDir(root).mkpath(folder + u"/Config"_s));
    // Only the presence of definitions.xml matters, so opening it for writing creates it empty;
    // the file is closed when the QFile leaves scope.
    QFile file(root + u'/' + folder + u"/Config/definitions.xml"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestInstallLayout : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void readOnlyProgramFolderKeepsNothingThere();
    void stageFitFactor_data();
    void stageFitFactor();
    void stageScalingChoice();
};

// Each row says where the course lies and what FindInstallLayout must answer, with paths relative
// to the temporary root. A course beside the executable keeps Users next to it and is not
// installed. A course only under usr/share/audivox counts as installed, and Users then goes under
// the XDG data home, or under home/.local/share when that is unset or relative.
void TestInstallLayout::layout_data()
{
    QTest::addColumn<QString>("course");      // where the course lies, relative to the root
    QTest::addColumn<QString>("users");       // a Users folder made beforehand ("" none)
    QTest::addColumn<QString>("xdgDataHome"); // "@" stands for the root's own data folder
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("usersFolder");
    QTest::addColumn<bool>("installed");

    const QString exe = u"usr/lib/audivox"_s;
    const QString shared = u"usr/share/audivox"_s;
    QTest::addRow("beside the executable, no Users yet")
        << exe << QString() << u"@"_s << exe << exe + u"/Users"_s << false;
    // An existing users folder in lower case is returned with that spelling.
    QTest::addRow("beside the executable, its Users kept in its own case")
        << exe << exe + u"/users"_s << u"@"_s << exe << exe + u"/users"_s << false;
    QTest::addRow("installed") << shared << QString() << u"@"_s << shared << u"data/audivox/Users"_s << true;
    // A Users folder beside an installed course is passed over in favour of the one under the data
    // home.
    QTest::addRow("installed, a Users in the shared folder is not used")
        << shared << shared + u"/Users"_s << u"@"_s << shared << u"data/audivox/Users"_s << true;
    QTest::addRow("installed, XDG_DATA_HOME unset")
        << shared << QString() << QString() << shared << u"home/.local/share/audivox/Users"_s << true;
    QTest::addRow("installed, a relative XDG_DATA_HOME is ignored")
        << shared << QString() << u"data"_s << shared << u"home/.local/share/audivox/Users"_s << true;
    // With no definitions.xml anywhere, the answer falls back to the executable's folder and
    // reports not installed.
    QTest::addRow("no course anywhere: the executable's folder")
        << QString() << QString() << u"@"_s << exe << exe + u"/Users"_s << false;
}

void TestInstallLayout::layout()
{
    QFETCH(QString, course);
    QFETCH(QString, users);
    QFETCH(QString, xdgDataHome);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString base = root.path() + u'/';
    // The executable's folder always exists, whatever the row puts elsewhere, since it is the
    // first argument to FindInstallLayout.
    QVERIFY(QDir(base).mkpath(u"usr/lib/audivox"_s));
    if (!course.isEmpty())
        makeCourse(root.path(), course);
    if (!users.isEmpty())
        QVERIFY(QDir(base).mkpath(users));
    // The absolute path replaces "@" here; any other value, such as the relative "data", is passed
    // on as it is.
    if (xdgDataHome == u"@")
        xdgDataHome = base + u"data"_s;

    const Utils::TInstallLayout layout =
        Utils::FindInstallLayout(base + u"usr/lib/audivox"_s, xdgDataHome, base + u"home"_s);
    // Comparing relative paths keeps the expectations independent of the random name of the
    // temporary root.
    QTEST(QDir(root.path()).relativeFilePath(layout.ProgramFolder), "programFolder");
    QTEST(QDir(root.path()).relativeFilePath(layout.UsersFolder), "usersFolder");
    QTEST(layout.Installed, "installed");
}

// The course lies in the program folder itself, but that folder is made read-only, so Users must
// move under the data folder while the program folder stays where it is.
void TestInstallLayout::readOnlyProgramFolderKeepsNothingThere()
{
    if (::geteuid() == 0)
        QSKIP("the superuser writes into any folder");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    makeCourse(root.path(), u"program"_s);
    const QString program = root.path() + u"/program"_s;
    // With only owner read and execute, the folder can be listed and entered but nothing can be
    // created in it.
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const Utils::TInstallLayout layout =
        Utils::FindInstallLayout(program, root.path() + u"/data"_s, root.path() + u"/home"_s);
    // Write access comes back before any comparison, because a failing QCOMPARE returns at once
    // and QTemporaryDir must still be able to delete the tree.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(layout.ProgramFolder, program);
    QCOMPARE(layout.UsersFolder, root.path() + u"/data/audivox/Users"_s);
}

// The factor is the smaller of width/1024 and height/768. For 1920 x 1080 that is min(1.875,
// 1.40625) = 1.40625, and for 1280 x 1024 it is min(1.25, 1.333…) = 1.25. A zero-sized screen
// gives 1.0 rather than 0.
void TestInstallLayout::stageFitFactor_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("factor");
    QTest::addRow("the stage's own size") << QSize(1024, 768) << 1.0;
    QTest::addRow("1920 x 1080: the height decides") << QSize(1920, 1080) << 1.40625;
    QTest::addRow("2560 x 1440") << QSize(2560, 1440) << 1.875;
    QTest::addRow("3840 x 2160") << QSize(3840, 2160) << 2.8125;
    QTest::addRow("1280 x 1024: the width decides") << QSize(1280, 1024) << 1.25;
    QTest::addRow("portrait 1080 x 1920") << QSize(1080, 1920) << 1080 / 1024.0;
    QTest::addRow("smaller than the stage") << QSize(800, 600) << 0.78125;
    QTest::addRow("no screen") << QSize(0, 0) << 1.0;
}

void TestInstallLayout::stageFitFactor()
{
    QFETCH(QSize, screen);
    QFETCH(double, factor);
    const double fit = Utils::StageFitFactor(screen.width(), screen.height());
    QCOMPARE(fit, factor);
    // The stage fits: neither side of it larger than the screen's.
    if (!screen.isEmpty()) {
        // The 1e-9 allowance absorbs rounding in the product; an empty screen is left out because
        // its factor of 1.0 would not fit a 0 x 0 screen.
        QVERIFY(1024 * fit <= screen.width() + 1e-9);
        QVERIFY(768 * fit <= screen.height() + 1e-9);
    }
}

void TestInstallLayout::stageScalingChoice()
{
    // Each write is read back at once, so the round trip covers both values and shows that a later
    // write replaces an earlier one.
    QTemporaryDir users;
    QVERIFY(users.isValid());
    QCOMPARE(Utils::ReadStageScaling(users.path()), Utils::TStageScaling::FitScreen); // no file
    QVERIFY(Utils::WriteStageScaling(users.path(), Utils::TStageScaling::ActualSize));
    QCOMPARE(Utils::ReadStageScaling(users.path()), Utils::TStageScaling::ActualSize);
    QVERIFY(Utils::WriteStageScaling(users.path(), Utils::TStageScaling::FitScreen));
    QCOMPARE(Utils::ReadStageScaling(users.path()), Utils::TStageScaling::FitScreen);
    // Anything else in the file is the default.
    QFile file(users.path() + u"/stage.txt"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xff\xfe garbage");
    // Closing the file makes its bytes reach disk before ReadStageScaling opens it.
    file.close();
    QCOMPARE(Utils::ReadStageScaling(users.path()), Utils::TStageScaling::FitScreen);
    // A Users folder that cannot be written keeps the choice it had and says so.
    QString error;
    // The target path does not exist, so the write returns false and must leave a message in
    // error.
    QVERIFY(!Utils::WriteStageScaling(users.path() + u"/missing/folder"_s, Utils::TStageScaling::ActualSize,
                                      &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestInstallLayout)
#include "tst_install_layout.moc"
