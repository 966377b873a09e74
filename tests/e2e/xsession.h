#pragma once

#include "skinlayout.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// An Xvfb of its own on a display it chooses, with a white root window,
// stopped again when the object goes.
class TXServer {
public:
    // screen: width x height x depth of its one screen.
    explicit TXServer(const QString& screen = QStringLiteral("1024x768x24"));
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    [[nodiscard]] bool Running() const { return Display >= 0; }
    [[nodiscard]] QString DisplayName() const { return QStringLiteral(":%1").arg(Display); }
    // Runs a program against this display and returns its output; empty when
    // it failed or took longer than timeoutMs.
    QString Run(const QString& program, const QStringList& arguments, int timeoutMs = 20000) const;
    [[nodiscard]] QImage Screenshot() const;
    // Screenshots until two in a row agree inside area (screen coordinates)
    // and the area is not one colour: whatever was drawn there has been
    // painted. The last screenshot; a null image when it never settled.
    [[nodiscard]] QImage WaitForPainted(const QRect& area) const;
    // The first visible window whose title is exactly `title` (a regular
    // expression), or the empty text.
    [[nodiscard]] QString FindWindow(const QString& title) const;
    // Waits for that window to be shown and painted; the empty text when it
    // never came.
    [[nodiscard]] QString WaitForWindow(const QString& title) const;
    // Waits until no window of that title is shown; false when one stays.
    [[nodiscard]] bool WaitForNoWindow(const QString& title) const;
    // A window's place and size on this display, as xdotool reports them.
    [[nodiscard]] QRect WindowGeometry(const QString& window) const;

private:
    int Display = -1; // none
    QProcess Server;
};

// A copy of the program folder in which a game can run without touching the
// build: the programs (the game and ScorePost) and the archive library copied, the data folders linked,
// a figure file of horizontal bars only and a settings file that uses it.
class TGameFolder {
public:
    TGameFolder();
    [[nodiscard]] bool Ready() const { return Ready_; }
    [[nodiscard]] QString Path() const { return Dir.path(); }
    [[nodiscard]] QString File(const QString& name) const { return Dir.filePath(name); }
    [[nodiscard]] QProcessEnvironment Environment(const TXServer& x) const;

private:
    QTemporaryDir Dir;
    bool Ready_ = false;
};

// A built skin's layout and the shapes of the main window and both menus,
// read from its archive with the game's own archive reader and parsers.
struct TSkinFacts {
    TSkinLayout Layout;
    QRegion Shape;
    QRegion SettingsShape;
    QRegion HelpShape;
    // The picture the field shows while a game is paused.
    QImage PausedPicture;
    bool Ready = false;
};
// name: the archive's base name in the program's Skins folder ("standard").
[[nodiscard]] TSkinFacts ReadSkin(const QString& name);
[[nodiscard]] inline TSkinFacts ReadStandardSkin()
{
    return ReadSkin(QStringLiteral("standard"));
}
// The size a window shaped by region takes: out to the right and bottom edges
// of the region's bounding box.
[[nodiscard]] QSize ShapedSize(const QRegion& region);

// The running game: stakko started in a game folder on a display.
class TRunningGame {
public:
    // extra: variables added to the folder's environment (a screen scale).
    TRunningGame(const TXServer& x, const TGameFolder& folder, const QProcessEnvironment& extra = {});
    // Any command that brings up the game's window, for example an installed
    // game started as another user.
    TRunningGame(const TXServer& x, const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment, const QString& workingFolder);
    ~TRunningGame();

    // Waits for the main window ("Brikavo") to be shown, as wide as the
    // standard skin's picture on the screen, painted and given the keys.
    [[nodiscard]] bool WaitForMainWindow(int width = 400);
    [[nodiscard]] QRect Geometry() const;
    void Key(const QString& key, int times = 1) const;
    void MoveTo(QPoint screen) const;
    void ClickAt(QPoint screen) const;
    // Types text into the window that has the keys.
    void Type(const QString& text) const;
    [[nodiscard]] bool WaitForExit(int timeoutMs);
    [[nodiscard]] int ExitCode() const { return Game.exitCode(); }
    [[nodiscard]] bool Running() const { return Game.state() != QProcess::NotRunning; }
    [[nodiscard]] QString WindowId() const { return Window; }

private:
    const TXServer& X;
    QProcess Game;
    QString Window;
};

// Keeps a screen for a look, as "e2e_shots/<name>.png" in the test's
// working folder.
void KeepShot(const QImage& screen, const QString& name);

// How long a wait for a condition may take before the test gives up: long
// enough for a busy machine, short of the tests' own time limit.
inline constexpr int WaitLimitMs = 60000;

// Looks at condition until it holds; false when it still does not after
// limitMs. Nothing else waits in these tests: every wait is for something
// that the screen, a window or a file shows.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, int limitMs = WaitLimitMs);
