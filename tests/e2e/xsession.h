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

#include <memory>

// An Xvfb of its own on a display it chooses, with a white root window,
// stopped again when the object goes.
class TXServer {
public:
    TXServer();
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    [[nodiscard]] bool Running() const { return Display >= 0; }
    [[nodiscard]] QString DisplayName() const { return QStringLiteral(":%1").arg(Display); }
    // Runs a program against this display and returns its output; empty when
    // it failed or took longer than timeoutMs.
    QString Run(const QString& program, const QStringList& arguments, int timeoutMs = 20000) const;
    [[nodiscard]] QImage Screenshot() const;
    // A window's place and size on this display, as xdotool reports them.
    [[nodiscard]] QRect WindowGeometry(const QString& window) const;

private:
    int Display = -1; // none
    QProcess Server;
};

// A copy of the program folder in which a game can run without touching the
// build: the program and the archive library copied, the data folders linked,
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

// The standard skin's layout and window shape, read from its archive with the
// game's own archive reader and parsers.
struct TStandardSkin {
    TSkinLayout Layout;
    QRegion Shape;
    bool Ready = false;
};
[[nodiscard]] TStandardSkin ReadStandardSkin();

// The running game: stakko started in a game folder on a display.
class TRunningGame {
public:
    TRunningGame(const TXServer& x, const TGameFolder& folder);
    ~TRunningGame();

    // Waits for the main window ("Brikavo") to be shown and painted.
    [[nodiscard]] bool WaitForMainWindow();
    [[nodiscard]] QRect Geometry() const;
    void Key(const QString& key, int times = 1) const;
    void ClickAt(QPoint screen) const;
    [[nodiscard]] bool WaitForExit(int timeoutMs);
    [[nodiscard]] int ExitCode() const { return Game.exitCode(); }
    [[nodiscard]] bool Running() const { return Game.state() != QProcess::NotRunning; }
    [[nodiscard]] QString WindowId() const { return Window; }

private:
    const TXServer& X;
    QProcess Game;
    QString Window;
};

// Sleeps without blocking nothing else: the tests' own thread just waits.
void Pause(int milliseconds);
