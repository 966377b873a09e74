// A picture set and a skin from the net that carry, besides their pictures
// and skin parts, the game's modules and programs, its settings and the
// player's files: the game started from a copy of its program folder with
// both chosen unpacks what a set and a skin hold and nothing else, loads
// its own modules, and names each archive once.
#include "hostilearchives.h"
#include "testfiles.h"

#include "archivesettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class HostileArchivesE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        ASSERT_TRUE(Folder.Ready());
        ASSERT_TRUE(Skin.Ready);
    }

    // Starts the game, answers its boxes and closes it with the skin's close button.
    int RunOnce()
    {
        TRunningGame game(X, Folder);
        const int boxes = AnswerBoxesUntilTheMainWindow(X, game, Expected);
        if (boxes < 0) {
            KeepShot(X.Screenshot(), QStringLiteral("hostile_no_window"));
            return boxes;
        }
        Maps = ReadFile(QStringLiteral("/proc/%1/maps").arg(game.ProcessId()));
        const QPoint corner = game.Geometry().topLeft();
        game.ClickAt(corner + QPoint(Skin.Layout.CloseX + 6, Skin.Layout.CloseY + 6));
        if (!game.WaitForExit(WaitLimitMs))
            return -1;
        return boxes;
    }

    TXServer X;
    TGameFolder Folder;
    TSkinFacts Skin = ReadStandardSkin();
    int Expected = 0;
    QByteArray Maps;
};

TEST_F(HostileArchivesE2E, APortableGameUnpacksOnlyPicturesAndSkinPartsAndLoadsItsOwnModules)
{
    // A first, ordinary run makes the files every run keeps: the best scores,
    // the options, the tip counters.
    Expected = 0;
    ASSERT_EQ(RunOnce(), 0);
    // Its readers gave the library the key file in the player's cache.
    EXPECT_FALSE(ReadFile(Folder.File(QStringLiteral("home/cache/brikavo/archivekeys"))).isEmpty())
        << "no derived keys were kept for the next start";

    const QByteArray module = ReadFile(QStringLiteral(BRIKAVO_MARKER_MODULE));
    ASSERT_FALSE(module.isEmpty());
    ASSERT_TRUE(WriteHostilePictureSet(Folder.File(QStringLiteral("hostile.lpc")), module));
    ASSERT_TRUE(WriteHostileSkin(Folder.File(QStringLiteral("hostile.pel")), module));
    ASSERT_TRUE(WriteFile(Folder.File(QStringLiteral("brikavo.cfg")),
        WithArchives(ReadFile(Folder.File(QStringLiteral("brikavo.cfg"))),
            Folder.File(QStringLiteral("hostile.lpc")), Folder.File(QStringLiteral("hostile.pel")))));
    // Gamepads on, so that the game loads its gamepad module.
    QByteArray options = ReadFile(Folder.File(QStringLiteral("options.cfg")));
    options.replace("Gamepads=0\r\n", "");
    ASSERT_TRUE(WriteFile(Folder.File(QStringLiteral("options.cfg")), options + "Gamepads=1\r\n"));
    // A saved game's new file that a killed writer left.
    ASSERT_TRUE(QDir(Folder.Path()).mkpath(QStringLiteral("SAVE")));
    const QString leftover = Folder.File(QStringLiteral("SAVE/game1.gsv.new-%1-0").arg(GonePid()));
    ASSERT_TRUE(WriteFile(leftover, "half a saved game"));
    const auto before = HashFiles(Folder.Path());

    // One box for the set (at start-up), one for the skin.
    Expected = 2;
    ASSERT_EQ(RunOnce(), 2) << "see e2e_shots/hostile_no_window.png";
    const QString padModule
        = QFileInfo(Folder.File(QStringLiteral("libbrikavo_gamepad.so"))).canonicalFilePath();
    EXPECT_TRUE(Maps.contains(QFile::encodeName(padModule)))
        << "the game's own gamepad module was not loaded";
    EXPECT_FALSE(QFile::exists(Folder.File(QStringLiteral("home/module-loaded"))))
        << ReadFile(Folder.File(QStringLiteral("home/module-loaded"))).toStdString();
    EXPECT_FALSE(QFile::exists(Folder.File(QStringLiteral("home/program-ran"))));

    const QString root = Folder.Path() + QLatin1Char('/');
    const QStringList changed = ChangedFiles(before, HashFiles(Folder.Path()), [&](const QString& path) {
        // What every start may write: the settings (the picture it chose), the
        // tip counters, the window's place, the derived archive keys in the
        // player's cache, the session's runtime files; and the leftover,
        // which must go.
        return path == root + QStringLiteral("brikavo.cfg") || path.startsWith(root + QStringLiteral("fmess"))
            || path.startsWith(root + QStringLiteral("home/config/"))
            || path.startsWith(root + QStringLiteral("home/cache/"))
            || path.startsWith(root + QStringLiteral("run/")) || path == leftover;
    });
    EXPECT_TRUE(changed.isEmpty()) << "changed: " << changed.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(QFile::exists(leftover)) << "a dead writer's new file in SAVE was not swept";
    EXPECT_FALSE(QFile::exists(QFileInfo(Folder.Path()).dir().filePath(QStringLiteral("escape.txt"))));
}

// The skin checker sees an archive as the game does, and every member the
// game would leave in it is a fault of the skin, named as it is stored.
TEST(HostileArchivesCheck, TheSkinCheckerNamesEveryUnexpectedMember)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TArchiveSettings settings;
    const QString skin = dir.filePath(QStringLiteral("hostile.pel"));
    ASSERT_TRUE(WriteHostileSkin(skin, "code"));
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(BRIKAVO_SKINCHECK),
        { QStringLiteral("--password"), settings.SkinPassword, QStringLiteral("--library"),
            QStringLiteral(BRIKAVO_APPDIR "/libunrar.so"), skin });
    ASSERT_TRUE(check.waitForFinished(WaitLimitMs));
    const QString report = QString::fromUtf8(check.readAll());
    EXPECT_EQ(check.exitCode(), 1) << report.toStdString();
    for (const QString& name : HostileMemberNames())
        EXPECT_TRUE(report.contains(QStringLiteral("unexpected member \"%1\"").arg(name)))
            << name.toStdString() << " not named in\n"
            << report.toStdString();
    // The skin's own parts are all there: nothing else is a fault.
    EXPECT_EQ(report.count(skin + QStringLiteral(": ")), HostileMemberNames().size()) << report.toStdString();
}

} // namespace
