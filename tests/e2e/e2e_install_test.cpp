// The installed game as a player of a packaged game meets it: installed into
// a prefix that is then made read-only, started as an unprivileged user with
// a fresh HOME. It makes the player's own folder, plays to a record, quits,
// starts again with the record and the settings kept there, and ScorePost,
// started from the game, writes there and nowhere else.
#include "hostilearchives.h"
#include "xsession.h"

#include "reclist.h"
#include "seeds.h"
#include "testhttpserver.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace {

// Who plays: "nobody" when the tests run as root (as on CI), else the user
// running the tests, who is unprivileged already.
struct TPlayer {
    bool Switch = false;
    uid_t Uid = 0;
    gid_t Gid = 0;
};

TPlayer Player()
{
    TPlayer player { false, ::geteuid(), ::getegid() };
    if (player.Uid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody)
            player = { true, nobody->pw_uid, nobody->pw_gid };
    }
    return player;
}

bool RunCommand(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return ok;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files the running game has mapped: its program and libraries.
QByteArray MappedFiles(qint64 pid)
{
    return ReadFile(QStringLiteral("/proc/%1/maps").arg(pid));
}

// Every file under `root` with its size and time of change.
std::map<QString, QString> Files(const QString& root)
{
    std::map<QString, QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files[info.filePath()]
            = QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    return files;
}

class InstalledGameE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X.Running()) << "no Xvfb could be started";
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(Skin.Ready);
        QFile::setPermissions(Root.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::ExeOther);
        QString log;
        ASSERT_TRUE(RunCommand(QStringLiteral("cmake"),
            { QStringLiteral("--install"), QStringLiteral(BRIKAVO_BUILD_DIR), QStringLiteral("--prefix"),
                Prefix() },
            &log))
            << log.toStdString();
        ASSERT_TRUE(
            RunCommand(QStringLiteral("chmod"), { QStringLiteral("-R"), QStringLiteral("a-w"), Prefix() }));
        for (const QString& folder : { Home(), Root.filePath(QStringLiteral("run")) }) {
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), Who.Uid, Who.Gid), 0);
        }
    }

    void TearDown() override
    {
        Game.reset();
        // Writable again, so that the temporary folder can go when the tests
        // do not run as root.
        RunCommand(QStringLiteral("chmod"), { QStringLiteral("-R"), QStringLiteral("u+w"), Prefix() });
    }

    [[nodiscard]] QString Prefix() const { return Root.filePath(QStringLiteral("prefix")); }
    [[nodiscard]] QString Home() const { return Root.filePath(QStringLiteral("home")); }
    // The player's folder: $XDG_DATA_HOME/brikavo with XDG_DATA_HOME unset.
    [[nodiscard]] QString Work(const QString& name = {}) const
    {
        const QString folder = Home() + QStringLiteral("/.local/share/brikavo");
        return name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
    }

    // Starts the installed game as the player and waits for its window.
    void Start()
    {
        Launch();
        const bool shown = Game->WaitForMainWindow();
        if (!shown)
            KeepShot(X.Screenshot(), QStringLiteral("install_no_window"));
        ASSERT_TRUE(shown) << "the installed game's window did not come up (e2e_shots/install_no_window.png)";
        Corner = Game->Geometry().topLeft();
    }

    // Starts the installed game as the player.
    void Launch()
    {
        QProcessEnvironment env;
        // The sanitizers' settings of a sanitizer build (their suppression
        // lists) reach the installed programs too.
        for (const char* name :
            { "PATH", "LANG", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS" })
            if (qEnvironmentVariableIsSet(name))
                env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
        env.insert(QStringLiteral("DISPLAY"), X.DisplayName());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), Home());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Root.filePath(QStringLiteral("run")));
        const QString stakko = Prefix() + QStringLiteral("/bin/stakko");
        QStringList arguments;
        QString program = stakko;
        if (Who.Switch) {
            program = QStringLiteral("setpriv");
            arguments
                = { QStringLiteral("--reuid=%1").arg(Who.Uid), QStringLiteral("--regid=%1").arg(Who.Gid),
                      QStringLiteral("--clear-groups"), QStringLiteral("--"), stakko };
        }
        Game = std::make_unique<TRunningGame>(X, program, arguments, env, Home());
    }

    // Closes the game with the skin's close button (no game in play, so no
    // question) and waits for it to end.
    void Quit()
    {
        Game->ClickAt(OnScreen(L().CloseX + 6, L().CloseY + 6));
        const bool ended = Game->WaitForExit(WaitLimitMs);
        if (!ended)
            KeepShot(X.Screenshot(), QStringLiteral("install_no_exit"));
        ASSERT_TRUE(ended) << "the game did not end at its close button (e2e_shots/install_no_exit.png)";
        EXPECT_EQ(Game->ExitCode(), 0);
        Game.reset();
    }

    // For the next start: the tips counted as seen (no tip box in the way),
    // gamepads switched on (the game loads its gamepad module), and the
    // player's folder the player's again.
    void PrepareNextStart()
    {
        ASSERT_TRUE(WriteFile(
            Work(QStringLiteral("fmess1.txt")), "5\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
        QByteArray options = ReadFile(Work(QStringLiteral("options.cfg")));
        options.replace("Gamepads=0\r\n", "");
        ASSERT_TRUE(WriteFile(Work(QStringLiteral("options.cfg")), options + "Gamepads=1\r\n"));
        ASSERT_TRUE(RunCommand(QStringLiteral("chown"),
            { QStringLiteral("-R"), QStringLiteral("%1:%2").arg(Who.Uid).arg(Who.Gid), Home() }));
    }

    // Answers the tip a first run shows (a fresh counter file shows the
    // first tip only) with Escape.
    void DismissFirstRunTip()
    {
        QStringList boxes;
        ASSERT_TRUE(WaitUntil([&] { return !(boxes = Play().Boxes()).isEmpty(); })) << "no tip was shown";
        ASSERT_FALSE(X.WaitForPainted(X.WindowGeometry(boxes.front())).isNull());
        X.Run(QStringLiteral("xdotool"),
            { QStringLiteral("windowfocus"), QStringLiteral("--sync"), boxes.front() });
        Game->Key(QStringLiteral("Escape"));
        ASSERT_TRUE(WaitUntil([&] { return Play().Boxes().isEmpty(); })) << "the tip stayed";
    }

    // Ten points from a row of three bars, then bars dropped in the middle
    // fill the field up to the top; the new-record window.
    void PlayToARecord(QString& record)
    {
        ASSERT_TRUE(Play().StartGame()) << "no game started";
        const auto cleared = Play().ClearTheBottomRow();
        ASSERT_TRUE(cleared.Failure.isEmpty()) << cleared.Failure.toStdString();
        QString failure;
        record = Play().FillTheFieldToARecord(cleared.Empty, failure);
        ASSERT_FALSE(record.isEmpty()) << failure.toStdString();
    }

    [[nodiscard]] TFieldPlay Play() const { return { X, *Game, L(), Corner }; }
    [[nodiscard]] QPoint OnScreen(int x, int y) const { return Corner + QPoint(x, y); }
    [[nodiscard]] const TSkinLayout& L() const { return Skin.Layout; }

    TXServer X;
    QTemporaryDir Root { QDir::tempPath() + QStringLiteral("/brikavo-install-e2e-XXXXXX") };
    TPlayer Who = Player();
    TSkinFacts Skin = ReadStandardSkin();
    std::unique_ptr<TRunningGame> Game;
    QPoint Corner;
};

TEST_F(InstalledGameE2E, ReadOnlyInstallKeepsRecordAndSettingsInThePlayersFolder)
{
    // A fresh HOME: the first run makes the player's folder with the settings.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(DismissFirstRunTip());
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(Work(QStringLiteral("brikavo.cfg"))); }))
        << "no settings in the player's folder";
    // Gamepads are off: neither their module nor SDL is loaded.
    const QString padModule
        = QFileInfo(Prefix() + QStringLiteral("/lib/brikavo/libbrikavo_gamepad.so")).canonicalFilePath();
    ASSERT_FALSE(padModule.isEmpty()) << "no gamepad module in lib/brikavo";
    EXPECT_FALSE(MappedFiles(Game->ProcessId()).contains("libSDL2")) << "SDL loaded with gamepads off";
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_EQ(QFileInfo(Work()).ownerId(), Who.Uid);
    const QByteArray firstSettings = ReadFile(Work(QStringLiteral("brikavo.cfg")));
    EXPECT_TRUE(firstSettings.contains(
        QFile::encodeName(Prefix() + QStringLiteral("/share/brikavo/Skins/standard.pel"))))
        << "the settings name the installed data:\n"
        << firstSettings.toStdString();

    // The player's own figure file (bars only, so a row goes quickly), chosen
    // in the settings; the tips counted as seen; gamepads switched on.
    ASSERT_TRUE(QDir().mkpath(Work(QStringLiteral("FIGURES"))));
    ASSERT_TRUE(WriteFile(Work(QStringLiteral("FIGURES/Bars.fig")), "1111000000000000\r\n"));
    QByteArray settings;
    for (const QByteArray& line : firstSettings.split('\n'))
        if (!line.isEmpty())
            settings += line.endsWith("<=FiguraConfFile\r")
                ? QFile::encodeName(Work(QStringLiteral("FIGURES/Bars.fig"))) + "<=FiguraConfFile\r\n"
                : line + '\n';
    ASSERT_TRUE(WriteFile(Work(QStringLiteral("brikavo.cfg")), settings));
    ASSERT_NO_FATAL_FAILURE(PrepareNextStart());

    // A game to a record, with the gamepad module loaded from lib/brikavo;
    // the name goes into the player's table.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(MappedFiles(Game->ProcessId()).contains(QFile::encodeName(padModule)))
        << "the installed game did not load its gamepad module";
    QString record;
    ASSERT_NO_FATAL_FAILURE(PlayToARecord(record));
    ASSERT_FALSE(X.WaitForPainted(X.WindowGeometry(record)).isNull());
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), record });
    Game->Key(QStringLiteral("ctrl+a"));
    Game->Type(QStringLiteral("Ann"));
    Game->Key(QStringLiteral("Return"));
    ASSERT_TRUE(X.WaitForNoWindow(QStringLiteral("RecordForm")));
    ASSERT_NO_FATAL_FAILURE(Quit());

    // Started again: the record and the settings are where the player left them.
    TTestHttpServer server([](const TRecordedRequest&, int) { return TTestHttpServer::Reply("200 OK"); });
    ASSERT_TRUE(QDir().mkpath(Home() + QStringLiteral("/.config/7kq")));
    const QString conf = Home() + QStringLiteral("/.config/7kq/Brikavo.conf");
    QByteArray confText = ReadFile(conf);
    if (!confText.contains("[General]\n"))
        confText.prepend("[General]\n");
    confText.replace(
        "[General]\n", "[General]\nWeb%20site=" + QByteArray::fromStdString(server.Address()) + "\n");
    ASSERT_TRUE(WriteFile(conf, confText));
    ASSERT_TRUE(RunCommand(QStringLiteral("chown"),
        { QStringLiteral("-R"), QStringLiteral("%1:%2").arg(Who.Uid).arg(Who.Gid), Home() }));
    const auto before = Files(Root.path());
    ASSERT_NO_FATAL_FAILURE(Start());
    {
        TRecordsList table(10, Work(QStringLiteral("records.tbl")).toStdString(), RecordsSeed);
        ASSERT_TRUE(table.OpenResult().Ok()) << table.OpenResult().Message();
        EXPECT_EQ(table.Entries().front().Name, "Ann");
        EXPECT_EQ(table.Entries().front().Score, 10);
    }
    EXPECT_TRUE(ReadFile(Work(QStringLiteral("brikavo.cfg"))).contains("Bars.fig<=FiguraConfFile"))
        << "the chosen figure file was not kept";

    // The records view's send button starts the installed ScorePost in the
    // player's folder; its upload leaves its files there.
    const QRect send(OnScreen(L().SendX, L().SendY), QSize(16, 12));
    Game->MoveTo(OnScreen(L().DragLeft + 2, L().DragTop + 2)); // the pointer away from the buttons
    const QImage field = X.WaitForPainted(Game->Geometry());
    ASSERT_FALSE(field.isNull());
    Game->ClickAt(OnScreen(L().ButtonsX + L().RecordsX + 8, L().ButtonsY + L().RecordsY + 8));
    const bool shown = WaitUntil([&] {
        const QImage shot = X.Screenshot();
        return Play().FieldChanged(field, shot) && shot.copy(send) != field.copy(send);
    });
    if (!shown)
        KeepShot(X.Screenshot(), QStringLiteral("install_no_records"));
    ASSERT_TRUE(shown)
        << "the records view with its send button did not come (e2e_shots/install_no_records.png)";
    Game->ClickAt(send.center());
    const QString post = X.WaitForWindow(QStringLiteral("Send Brikavo best scores to the Internet"));
    ASSERT_FALSE(post.isEmpty()) << "ScorePost did not start";
    const qint64 pid
        = X.Run(QStringLiteral("xdotool"), { QStringLiteral("getwindowpid"), post }).trimmed().toLongLong();
    const QFileInfo procfs(QStringLiteral("/proc/%1/cwd").arg(pid));
    EXPECT_EQ(QFileInfo(procfs.symLinkTarget()).canonicalFilePath(), QFileInfo(Work()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1").arg(pid)).ownerId(), Who.Uid);
    // "Ok" on the e-mail page, then "Yes" in the same place on the connect
    // page once it shows.
    const QRect postArea = X.WindowGeometry(post);
    X.Run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("--window"), post, QStringLiteral("69"),
            QStringLiteral("124") });
    const QImage emailPage = X.WaitForPainted(postArea);
    ASSERT_FALSE(emailPage.isNull());
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    ASSERT_TRUE(WaitUntil([&] { return X.Screenshot().copy(postArea) != emailPage.copy(postArea); }))
        << "the connect page did not come";
    ASSERT_FALSE(X.WaitForPainted(postArea).isNull());
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(30)));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(Work(QStringLiteral("fmess.txt"))); }));
    EXPECT_TRUE(server.Requests()[0].Body.find("Ann") != std::string::npos);
    X.Run(QStringLiteral("kill"), { QString::number(pid) });
    ASSERT_TRUE(WaitUntil([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }));
    ASSERT_NO_FATAL_FAILURE(Quit());

    // Everything written lies in the player's folder, or in the settings
    // file where the game keeps its window's place; the desktop's caches
    // and the session's runtime folder are not the game's.
    for (const auto& [path, stamp] : Files(Root.path())) {
        const auto old = before.find(path);
        if ((old != before.end() && old->second == stamp)
            || path.startsWith(Home() + QStringLiteral("/.cache/"))
            || path.startsWith(Root.filePath(QStringLiteral("run/"))))
            continue;
        EXPECT_TRUE(path.startsWith(Work() + QLatin1Char('/')) || path == conf)
            << path.toStdString() << " was written outside the player's folder";
    }
}

// A picture set and a skin from the net that carry the game's modules and
// programs, its settings and the player's files, chosen in the installed
// game: it unpacks pictures and skin parts into the player's folder and
// nothing else, loads its own modules, and names each archive once.
TEST_F(InstalledGameE2E, HostileArchivesChangeNothingOfThePlayersFiles)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(DismissFirstRunTip());
    ASSERT_NO_FATAL_FAILURE(Quit());

    const QByteArray module = ReadFile(QStringLiteral(BRIKAVO_MARKER_MODULE));
    ASSERT_FALSE(module.isEmpty());
    const QString set = Work(QStringLiteral("hostile.lpc"));
    const QString skin = Work(QStringLiteral("hostile.pel"));
    ASSERT_TRUE(WriteHostilePictureSet(set, module));
    ASSERT_TRUE(WriteHostileSkin(skin, module));
    ASSERT_TRUE(WriteFile(Work(QStringLiteral("brikavo.cfg")),
        WithArchives(ReadFile(Work(QStringLiteral("brikavo.cfg"))), set, skin)));
    // No tip in the way: only the archives' messages are to come.
    ASSERT_NO_FATAL_FAILURE(PrepareNextStart());
    const auto before = HashFiles(Root.path());

    ASSERT_NO_FATAL_FAILURE(Launch());
    // One box for the set (at start-up), one for the skin.
    const int boxes = AnswerBoxesUntilTheMainWindow(X, *Game, 2);
    if (boxes != 2)
        KeepShot(X.Screenshot(), QStringLiteral("install_hostile"));
    ASSERT_EQ(boxes, 2) << "e2e_shots/install_hostile.png";
    Corner = Game->Geometry().topLeft();
    const QString padModule
        = QFileInfo(Prefix() + QStringLiteral("/lib/brikavo/libbrikavo_gamepad.so")).canonicalFilePath();
    EXPECT_TRUE(MappedFiles(Game->ProcessId()).contains(QFile::encodeName(padModule)))
        << "the installed game did not load its own gamepad module";
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_FALSE(QFile::exists(Home() + QStringLiteral("/module-loaded")));
    EXPECT_FALSE(QFile::exists(Home() + QStringLiteral("/program-ran")));

    const QStringList changed = ChangedFiles(before, HashFiles(Root.path()), [&](const QString& path) {
        // What every start may write: the settings (the picture it chose),
        // the tip counters, the window's place, the desktop's caches and the
        // session's runtime files.
        return path == Work(QStringLiteral("brikavo.cfg")) || path.startsWith(Work(QStringLiteral("fmess")))
            || path.startsWith(Home() + QStringLiteral("/.config/"))
            || path.startsWith(Home() + QStringLiteral("/.cache/"))
            || path.startsWith(Root.filePath(QStringLiteral("run/")));
    });
    EXPECT_TRUE(changed.isEmpty()) << "changed: " << changed.join(QStringLiteral(", ")).toStdString();
}

} // namespace
