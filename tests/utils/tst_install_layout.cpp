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
};

void TestInstallLayout::layout_data()
{
    QTest::addColumn<QString>("course");     // where the course lies, relative to the root
    QTest::addColumn<QString>("users");      // a Users folder made beforehand ("" none)
    QTest::addColumn<QString>("xdgDataHome"); // "@" stands for the root's own data folder
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("usersFolder");
    QTest::addColumn<bool>("installed");

    const QString exe = u"usr/lib/audivox"_s;
    const QString shared = u"usr/share/audivox"_s;
    QTest::addRow("beside the executable, no Users yet")
        << exe << QString() << u"@"_s << exe << exe + u"/Users"_s << false;
    QTest::addRow("beside the executable, its Users kept in its own case")
        << exe << exe + u"/users"_s << u"@"_s << exe << exe + u"/users"_s << false;
    QTest::addRow("installed") << shared << QString() << u"@"_s << shared << u"data/audivox/Users"_s << true;
    QTest::addRow("installed, a Users in the shared folder is not used")
        << shared << shared + u"/Users"_s << u"@"_s << shared << u"data/audivox/Users"_s << true;
    QTest::addRow("installed, XDG_DATA_HOME unset")
        << shared << QString() << QString() << shared << u"home/.local/share/audivox/Users"_s << true;
    QTest::addRow("installed, a relative XDG_DATA_HOME is ignored")
        << shared << QString() << u"data"_s << shared << u"home/.local/share/audivox/Users"_s << true;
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
    QVERIFY(QDir(base).mkpath(u"usr/lib/audivox"_s));
    if (!course.isEmpty())
        makeCourse(root.path(), course);
    if (!users.isEmpty())
        QVERIFY(QDir(base).mkpath(users));
    if (xdgDataHome == u"@")
        xdgDataHome = base + u"data"_s;

    const Utils::TInstallLayout layout =
        Utils::FindInstallLayout(base + u"usr/lib/audivox"_s, xdgDataHome, base + u"home"_s);
    QTEST(QDir(root.path()).relativeFilePath(layout.ProgramFolder), "programFolder");
    QTEST(QDir(root.path()).relativeFilePath(layout.UsersFolder), "usersFolder");
    QTEST(layout.Installed, "installed");
}

void TestInstallLayout::readOnlyProgramFolderKeepsNothingThere()
{
    if (::geteuid() == 0)
        QSKIP("the superuser writes into any folder");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    makeCourse(root.path(), u"program"_s);
    const QString program = root.path() + u"/program"_s;
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const Utils::TInstallLayout layout =
        Utils::FindInstallLayout(program, root.path() + u"/data"_s, root.path() + u"/home"_s);
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(layout.ProgramFolder, program);
    QCOMPARE(layout.UsersFolder, root.path() + u"/data/audivox/Users"_s);
}

QTEST_GUILESS_MAIN(TestInstallLayout)
#include "tst_install_layout.moc"
