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
// build: the programs (the game and ScorePost), the archive library and the
// modules (sound, gamepads) copied, the data folders linked,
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
    [[nodiscard]] qint64 ProcessId() const { return Game.processId(); }
    [[nodiscard]] QString WindowId() const { return Window; }

private:
    const TXServer& X;
    QProcess Game;
    QString Window;
};

// A running game's field and score label on the screen, and the moves of a
// short game with a figure file of bars only (TGameFolder's): what the tests
// that play share. Every move waits for the screen to show it.
class TFieldPlay {
public:
    // corner: the window's top-left on the screen.
    TFieldPlay(const TXServer& x, const TRunningGame& game, const TSkinLayout& layout, QPoint corner);

    [[nodiscard]] QPoint OnScreen(int x, int y) const { return Corner + QPoint(x, y); }
    // The middle of cell (c, r) of the field, on the screen.
    [[nodiscard]] QPoint Cell(int c, int r) const;
    // Whether cells first to last of row r show something else than in empty.
    [[nodiscard]] bool CellsFilled(const QImage& empty, const QImage& shot, int r, int first, int last) const;
    // Whether any cell of the field differs between two screens.
    [[nodiscard]] bool FieldChanged(const QImage& before, const QImage& after) const;
    // Whether the field shows a picture of the skin's status strip (the
    // paused picture) at its place, most of its pixels alike.
    [[nodiscard]] bool ShowsStatus(const QImage& shot, const QImage& status) const;
    // The rightmost column of the score label's area that holds text of the
    // label's colour.
    [[nodiscard]] int ScoreTextRight(const QImage& shot) const;

    // Clicks Start and waits for the first bar to show in the field; false
    // when none came.
    [[nodiscard]] bool StartGame() const;

    // Lays three bars across the bottom row, which goes: ten points. Each
    // drop is waited for until the bar lies in the bottom row, so that the
    // next keys reach the next bar. The screen before the first bar, after
    // the second and after the row went; what did not happen as it should.
    struct TClearedRow {
        QImage Empty;
        QImage TwoBars;
        QImage Cleared;
        QString Failure; // empty when all went
    };
    TClearedRow ClearTheBottomRow() const;

    // Drops bars in the middle, each landing a row higher than the one
    // before, until the next finds no room and the game ends with a record.
    // The new-record window; the empty text, and what went wrong in
    // failure, when a bar did not land or no such window came.
    [[nodiscard]] QString FillTheFieldToARecord(const QImage& empty, QString& failure) const;

    // The windows titled "Brikavo" other than the main window: the game's
    // message and question boxes.
    [[nodiscard]] QStringList Boxes() const;

private:
    const TXServer& X;
    const TRunningGame& Game;
    const TSkinLayout& L;
    QPoint Corner;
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
