/*
 * Runs the game on a virtual X display of its own and drives it from outside with command-line
 * tools. TXServer owns the display and runs each tool as a short process; TGameFolder lays out a
 * temporary installation; TRunningGame starts the program there; TFieldPlay turns field cells into
 * screen points, presses keys and judges the outcome from pixels. Waiting for something to appear
 * or change goes through WaitUntil, which polls. A game must have passed WaitForMainWindow before
 * its geometry is used or keys are sent, and the display must outlive the game and the field
 * helper that refer to it.
 */
#include "xsession.h"

#include "archivereader.h"
#include "archivesettings.h"
#include "regionfile.h"
#include "skinloader.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

const QString AppDir = QStringLiteral(BRIKAVO_APPDIR);

// Serves both the archive reader and the region loader, which report through different interfaces.
// ReadSkin shows failure through its result instead.
class TNoBox final : public IArchiveErrorBox, public ISkinMessages {
public:
    void ShowError(const QString&, const QString&) override { }
    void ShowError(const QString&, const QPoint&) override { }
};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The condition is tried before the time is checked, so it runs at least once and gets a last try
// after each pause. A slow condition, such as one taking a screenshot, can carry the wait past
// limitMs.
bool WaitUntil(const std::function<bool()>& condition, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (condition())
            return true;
        if (waited.elapsed() > limitMs)
            return false;
        // Only the gap between two looks, so that looking does not take the
        // machine from the program under test; no outcome depends on it.
        QThread::msleep(25);
    }
}

// Each test program takes displays of its own, derived from its process id,
// rather than the lowest free one: a display just given up by a test running
// side by side could otherwise be taken again while its old server is still
// removing its socket. A display in use makes Xvfb stop at once; the next one
// is tried then. Xvfb writes the number to standard output once it accepts
// clients. -noreset: by default the server starts over each time its last
// client leaves, and a client that connects during that restart is turned
// away ("could not connect to display"); the tests' short-lived xdotool and
// import calls, and each game ended, make that likely on a busy machine.
TXServer::TXServer(const QString& screen)
{
    // Doubling puts neighbouring process ids two displays apart. Process 1234 gives 34 * 2 = 68,
    // so it tries display 168, then 169 and so on, wrapping within 100 to 899.
    const int base = static_cast<int>(QCoreApplication::applicationPid() % 400) * 2;
    for (int attempt = 0; attempt < 20 && Display < 0; ++attempt) {
        const int display = 100 + (base + attempt) % 800;
        Server.start(QStringLiteral("Xvfb"),
            { QStringLiteral(":%1").arg(display), QStringLiteral("-displayfd"), QStringLiteral("1"),
                QStringLiteral("-screen"), QStringLiteral("0"), screen, QStringLiteral("-wr"),
                QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        // If Xvfb cannot be started at all, another number would not help; Display stays negative.
        if (!Server.waitForStarted(5000))
            return;
        QByteArray number;
        QElapsedTimer waited;
        waited.start();
        // Output may arrive in pieces, so it is collected up to the line end. The short waits let
        // a server that stopped because its display is taken be noticed long before the 20 seconds
        // are over.
        while (!number.contains('\n') && waited.elapsed() < 20000 && Server.state() == QProcess::Running) {
            Server.waitForReadyRead(200);
            number += Server.readAllStandardOutput();
        }
        bool ok = false;
        // toInt sets ok before the second operand reads it, so the order of these tests matters. A
        // number other than the one asked for counts as failure.
        if (number.trimmed().toInt(&ok) == display && ok && Server.state() == QProcess::Running) {
            Display = display;
            return;
        }
        // The old process must be gone before the same QProcess can start the next attempt.
        Server.kill();
        Server.waitForFinished(5000);
    }
}

TXServer::~TXServer()
{
    // Terminating first gives Xvfb the chance to remove its lock file and socket; killing is only
    // the fallback after five seconds.
    if (Server.state() != QProcess::NotRunning) {
        Server.terminate();
        if (!Server.waitForFinished(5000)) {
            Server.kill();
            Server.waitForFinished(5000);
        }
    }
}

// An empty result can mean no output, a program that did not start, or one that ran out of time;
// partial output is dropped on a timeout. The exit code is not looked at.
QString TXServer::Run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), DisplayName());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives the whole screen, or a null image on failure. The fixed RGB32 format lets shots be
// compared pixel by pixel with each other and with the skin's pictures.
QImage TXServer::Screenshot() const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), DisplayName());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("import"),
        { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-") });
    if (!process.waitForFinished(20000))
        return {};
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

TGameFolder::TGameFolder()
{
    if (!Dir.isValid())
        return;
    const QDir app(AppDir);
    const QDir here(Dir.path());
    // Programs and modules are copied, so a test can replace them without touching the built ones.
    // The data folders below are links, so anything written through them would land in the
    // application folder.
    bool ok = QFile::copy(app.filePath("stakko"), here.filePath("stakko"));
    // ScorePost only where it was built: the tests that start it depend on it.
    if (QFile::exists(app.filePath("ScorePost")))
        ok = ok && QFile::copy(app.filePath("ScorePost"), here.filePath("ScorePost"));
    // The results stay out of ok, because the call fails for a ScorePost that was not copied.
    for (const char* program : { "stakko", "ScorePost" })
        QFile::setPermissions(here.filePath(program), QFile::ReadOwner | QFile::ExeOwner);
    ok = ok && QFile::copy(app.filePath("libunrar.so"), here.filePath("libunrar.so"));
    for (const char* module : { "libbrikavo_sound.so", "libbrikavo_gamepad.so" })
        ok = ok && QFile::copy(app.filePath(module), here.filePath(module));
    for (const char* folder : { "SOUND", "PICTURES", "BACK_GRD", "Skins", "IMAGES", "translations" })
        ok = ok && QFile::link(app.filePath(folder), here.filePath(folder));
    // FIGURES is a real folder filled with links to single files, so that Bars.fig can be added
    // here and not in the application folder.
    ok = ok && here.mkpath("FIGURES") && here.mkpath("home/config") && here.mkpath("run");
    // A runtime directory is expected to be open to its owner only.
    QFile::setPermissions(here.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDir figures(app.filePath("FIGURES"));
    for (const QString& name : figures.entryList(QDir::Files))
        ok = ok && QFile::link(figures.filePath(name), here.filePath("FIGURES/" + name));
    // One figure only: a horizontal bar of four blocks.
    ok = ok && WriteFile(here.filePath("FIGURES/Bars.fig"), "1111000000000000\r\n");
    const QString p = Dir.path();
    // One arg call fills in every %1. WithArchives finds its lines by their "<=Name" endings, so
    // keep that form and the carriage returns.
    const QByteArray settings = QStringLiteral(
        "%1/SOUND/Standard<=PathForSound\r\n%1/FIGURES/Bars.fig<=FiguraConfFile\r\n"
        "%1/FIGURES/Standard.bmp<=FiguraConfFBMP\r\n1.jpg<=BackgroundFile\r\n"
        "%1/PICTURES/standard.lpc<=BackgroundLPCFile\r\n%1/BACK_GRD/Back_nxt.bmp<=BackgroundNextFigFile\r\n"
        "1<=isRotDirLeft\r\n0<=isStepByStepDown\r\n1<=StopPictureRotation\r\n"
        "%1/Skins/standard.pel<=SkinFile\r\n0<=BottomUpFalling\r\n0<=CurrentGameTypeIndex\r\n"
        "0<=CurrentBlockLookIndex\r\n")
                                    .arg(p)
                                    .toUtf8();
    // No tip boxes in the way: both tip counters are past their first runs
    // and far from their periods.
    ok = ok && WriteFile(here.filePath("fmess1.txt"), "5\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    Ready_ = ok && WriteFile(here.filePath("brikavo.cfg"), settings);
}

// HOME and the XDG folders point into the temporary folder, so the player's own files are left out
// of it. Naming xcb keeps Qt from choosing another platform, such as Wayland, over the test's
// display.
QProcessEnvironment TGameFolder::Environment(const TXServer& x) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.DisplayName());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), File("home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), File("home/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), File("home/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), File("run"));
    return env;
}

TSkinFacts ReadSkin(const QString& name)
{
    TSkinFacts skin;
    QTemporaryDir dir;
    TNoBox box;
    TArchiveReader reader(box, QStringLiteral("libunrar.so"), AppDir, dir.path());
    QString error;
    if (!dir.isValid() || !reader.TryLoadArchiveLibrary(error)
        || !reader.OpenArchive(QDir(AppDir).filePath(QStringLiteral("Skins/%1.pel").arg(name)),
            TArchiveSettings {}.SkinPassword))
        return skin;
    // The number extracted is ignored on purpose: a missing member shows when it is read below.
    static_cast<void>(reader.ExtractMembers(
        { QStringLiteral("params.cfg"), QStringLiteral("status.bmp"), QLatin1String(MainRegionFile),
            QLatin1String(SettingsMenuRegionFile), QLatin1String(HelpMenuRegionFile) }));
    reader.CloseArchive();
    QFile params(dir.filePath("params.cfg"));
    if (!params.open(QIODevice::ReadOnly))
        return skin;
    const TSkinLayoutResult layout = ParseSkinLayout(params.readAll(), params.fileName());
    if (!layout.Layout)
        return skin;
    skin.Layout = *layout.Layout;
    // The status strip: the paused picture above the game-over one.
    const QImage status(dir.filePath(QStringLiteral("status.bmp")));
    if (status.isNull())
        return skin;
    // The upper half is taken: a strip 60 pixels high gives rows 0 to 29.
    skin.PausedPicture
        = status.copy(0, 0, status.width(), status.height() / 2).convertToFormat(QImage::Format_RGB32);
    bool shapes = true;
    for (const auto& [file, shape] : { std::pair { MainRegionFile, &skin.Shape },
             std::pair { SettingsMenuRegionFile, &skin.SettingsShape },
             std::pair { HelpMenuRegionFile, &skin.HelpShape } }) {
        // The remaining regions are still loaded after one fails, but Ready needs all three.
        // Layout and the paused picture may therefore be filled in while Ready is not set.
        const std::optional<TRegionFile> region
            = LoadRegion(QDir(dir.path()), QString::fromLatin1(file), box);
        shapes = shapes && region;
        if (region)
            *shape = region->Region;
    }
    skin.Ready = shapes;
    return skin;
}

// Measures from the origin, not from the region's own left and top edge: a region starting at (3,
// 2) and 100 by 50 in size gives 103 by 52. An empty region gives 0 by 0.
QSize ShapedSize(const QRegion& region)
{
    const QRect box = region.boundingRect();
    return { box.x() + box.width(), box.y() + box.height() };
}

TRunningGame::TRunningGame(const TXServer& x, const TGameFolder& folder, const QProcessEnvironment& extra)
    : TRunningGame(
        x, folder.File("stakko"), {},
        [&] {
            // Inserted last, extra wins over the folder's variables of the same name.
            QProcessEnvironment env = folder.Environment(x);
            env.insert(extra);
            return env;
        }(),
        folder.Path())
{
}

TRunningGame::TRunningGame(const TXServer& x, const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment, const QString& workingFolder)
    : X(x)
{
    Game.setProcessEnvironment(environment);
    Game.setWorkingDirectory(workingFolder);
    Game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Returns without waiting for the program to come up; a failed start shows later, when
    // WaitForMainWindow returns false.
    Game.start(program, arguments);
}

TRunningGame::~TRunningGame()
{
    if (Game.state() != QProcess::NotRunning) {
        Game.kill();
        Game.waitForFinished(5000);
    }
}

// Stops early if the game ends, so Running is asked again afterwards to tell that case from
// success. Width is part of the test because a window with the right title may not have taken the
// skin's size yet.
bool TRunningGame::WaitForMainWindow(int width)
{
    const bool shown = WaitUntil([this, width] {
        if (!Running())
            return true;
        Window = X.FindWindow(QStringLiteral("Brikavo"));
        // The skin gives the window the width of its picture.
        return !Window.isEmpty() && Geometry().width() == width;
    });
    if (!shown || !Running() || X.WaitForPainted(Geometry()).isNull())
        return false;
    // Key and Type name no window, so their input goes to whichever window has the focus.
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), Window });
    return true;
}

// The title becomes part of a regular expression, so characters special there act as a pattern.
// With several matches the first is taken; with none the result is an empty string.
QString TXServer::FindWindow(const QString& title) const
{
    return Run(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            QStringLiteral("^%1$").arg(title) })
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .value(0);
}

QString TXServer::WaitForWindow(const QString& title) const
{
    QString window;
    if (!WaitUntil([&] { return !(window = FindWindow(title)).isEmpty(); }))
        return {};
    if (WaitForPainted(WindowGeometry(window)).isNull())
        return {};
    return window;
}

bool TXServer::WaitForNoWindow(const QString& title) const
{
    return WaitUntil([&] { return FindWindow(title).isEmpty(); });
}

// An area counts as painted when two successive shots agree on it and it holds more than one
// colour, which rules out a blank window and one still being drawn. The first look cannot succeed,
// having nothing to compare with. An area that keeps changing ends in a null image; otherwise the
// whole screen is returned, not the area alone.
QImage TXServer::WaitForPainted(const QRect& area) const
{
    // Clipping to 1024 by 768 keeps the pixel reads on a screen of that size. An area wholly
    // outside it fails at once.
    const QRect inside = area.intersected(QRect(0, 0, 1024, 768));
    if (inside.isEmpty())
        return {};
    QImage last;
    QImage shot;
    const bool painted = WaitUntil([&] {
        last = std::exchange(shot, Screenshot());
        if (shot.isNull() || last.isNull() || shot.copy(inside) != last.copy(inside))
            return false;
        const QRgb first = shot.pixel(inside.topLeft());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (shot.pixel(x, y) != first)
                    return true;
        return false;
    });
    return painted ? shot : QImage();
}

QRect TXServer::WindowGeometry(const QString& window) const
{
    const QStringList lines = Run(
        QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window })
                                  .split(QLatin1Char('\n'));
    // Moving keeps the size and resizing keeps the corner, so the lines may come in either order.
    // Without usable output the rectangle stays empty, which WaitForPainted rejects.
    QRect r;
    for (const QString& line : lines) {
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (line.startsWith(QLatin1String("X=")))
            r.moveLeft(value);
        else if (line.startsWith(QLatin1String("Y=")))
            r.moveTop(value);
        else if (line.startsWith(QLatin1String("WIDTH=")))
            r.setWidth(value);
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            r.setHeight(value);
    }
    return r;
}

QRect TRunningGame::Geometry() const
{
    return X.WindowGeometry(Window);
}

void TRunningGame::Key(const QString& key, int times) const
{
    // Repeats go into a single xdotool call with 150 ms between them, so three presses of Left
    // become "key --delay 150 Left Left Left".
    QStringList arguments { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150") };
    for (int i = 0; i < times; ++i)
        arguments << key;
    X.Run(QStringLiteral("xdotool"), arguments);
}

void TRunningGame::MoveTo(QPoint screen) const
{
    X.Run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
            QString::number(screen.y()) });
}

void TRunningGame::ClickAt(QPoint screen) const
{
    MoveTo(screen);
    X.Run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
}

void TRunningGame::Type(const QString& text) const
{
    X.Run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text });
}

TFieldPlay::TFieldPlay(const TXServer& x, const TRunningGame& game, const TSkinLayout& layout, QPoint corner)
    : X(x)
    , Game(game)
    , L(layout)
    , Corner(corner)
{
}

// Picks the middle of a 17-pixel block, away from its edges. Column 5, row 21 lies 5 * 17 + 8 = 93
// right of and 21 * 17 + 8 = 365 below the field's corner. Row 21 is the bottom one.
QPoint TFieldPlay::Cell(int c, int r) const
{
    constexpr int block = 17;
    return OnScreen(L.FieldX + c * block + block / 2, L.FieldY + r * block + block / 2);
}

// A cell is filled when its middle pixel differs from the shot of the empty field. Both shots must
// therefore show the same background, with the window in the same place.
bool TFieldPlay::CellsFilled(const QImage& empty, const QImage& shot, int r, int first, int last) const
{
    for (int c = first; c <= last; ++c)
        if (shot.pixel(Cell(c, r)) == empty.pixel(Cell(c, r)))
            return false;
    return true;
}

bool TFieldPlay::FieldChanged(const QImage& before, const QImage& after) const
{
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 12; ++c)
            if (before.pixel(Cell(c, r)) != after.pixel(Cell(c, r)))
                return true;
    return false;
}

// More than half the pixels must match exactly, so something drawn over part of the picture does
// not spoil the result. For 100 by 40 pixels that means at least 2001. Null images give false.
bool TFieldPlay::ShowsStatus(const QImage& shot, const QImage& status) const
{
    const QImage seen = shot.copy(QRect(OnScreen(L.FieldX + 27, L.FieldY + 110), status.size()));
    if (status.isNull() || seen.size() != status.size())
        return false;
    int alike = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            alike += seen.pixel(x, y) == status.pixel(x, y) ? 1 : 0;
    return alike * 2 > seen.width() * seen.height();
}

// Returns the last column, counted from ScoreX, that holds the text colour, or -1 if there is
// none. The tolerance takes in softened letter edges: differences of 25, 25 and 30 add up to 80
// and still count. More digits push the result to the right.
int TFieldPlay::ScoreTextRight(const QImage& shot) const
{
    const QPoint at = OnScreen(L.ScoreX, L.ScoreY);
    const QColor colour(RedOf(L.ScoreColour), GreenOf(L.ScoreColour), BlueOf(L.ScoreColour));
    int right = -1;
    for (int x = 0; x < 140; ++x)
        for (int y = 0; y < 24; ++y) {
            const QColor p = shot.pixelColor(at + QPoint(x, y));
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green())
                    + std::abs(p.blue() - colour.blue())
                < 90)
                right = x;
        }
    return right;
}

// The shot must be taken before the click, as the start is recognised by the first cell whose
// middle changes.
bool TFieldPlay::StartGame() const
{
    const QImage before = X.Screenshot();
    Game.ClickAt(OnScreen(L.ButtonsX + L.StartX + 8, L.ButtonsY + L.StartY + 8));
    return WaitUntil([&] { return FieldChanged(before, X.Screenshot()); });
}

// Three bars of four blocks fill the twelve columns, so this works only with the single bar figure
// and an empty field. The bars go to columns 0 to 3, 4 to 7 and 8 to 11. A failed step adds to
// Failure and play goes on, so the shots are there to look at.
TFieldPlay::TClearedRow TFieldPlay::ClearTheBottomRow() const
{
    TClearedRow row;
    row.Empty = X.Screenshot();
    const int scoreRight = ScoreTextRight(row.Empty); // "Score: 0"
    Game.Key(QStringLiteral("Left"), 6); // the first bar enters at column 6
    Game.Key(QStringLiteral("Down"));
    if (!WaitUntil([&] { return CellsFilled(row.Empty, X.Screenshot(), 21, 0, 3); }))
        row.Failure += QStringLiteral("the first bar did not land in columns 0 to 3. ");
    Game.Key(QStringLiteral("Left")); // later bars enter at column 5
    Game.Key(QStringLiteral("Down"));
    if (!WaitUntil([&] {
            row.TwoBars = X.Screenshot();
            return CellsFilled(row.Empty, row.TwoBars, 21, 4, 7);
        }))
        row.Failure += QStringLiteral("the second bar did not land in columns 4 to 7. ");
    // From column 5, three steps right put the last bar at 8, closing the row.
    Game.Key(QStringLiteral("Right"), 3);
    Game.Key(QStringLiteral("Down"));
    // The bottom row looks empty again and the score label has grown.
    if (!WaitUntil([&] {
            // Columns 0 to 7 stay filled until the row goes, so this cannot pass before the third
            // bar lands. The score must widen by more than 3 pixels, as it does when "0" becomes
            // "10".
            row.Cleared = X.Screenshot();
            for (int c = 0; c < 12; ++c)
                if (row.Cleared.pixel(Cell(c, 21)) != row.Empty.pixel(Cell(c, 21)))
                    return false;
            return ScoreTextRight(row.Cleared) > scoreRight + 3;
        }))
        row.Failure += QStringLiteral("the bottom row did not go with ten points. ");
    return row;
}

// Bars are dropped where they enter, in columns 5 to 8, so no row is completed and the pile grows
// by one row a drop. The field must be empty at the start. Returns the record window's id, or an
// empty string with failure set.
QString TFieldPlay::FillTheFieldToARecord(const QImage& empty, QString& failure) const
{
    QString record;
    for (int drop = 0; drop < 30 && record.isEmpty(); ++drop) {
        Game.Key(QStringLiteral("Down"));
        // Drop 0 is expected in row 21 and drop 3 in row 18; from drop 21 on it stays at row 0.
        // Thirty drops leave a margin over the 22 rows for the window to appear.
        const int row = std::max(0, 21 - drop);
        if (!WaitUntil([&] {
                record = X.FindWindow(QStringLiteral("RecordForm"));
                return !record.isEmpty() || CellsFilled(empty, X.Screenshot(), row, 5, 8);
            })) {
            failure = QStringLiteral("bar %1 did not land").arg(drop);
            return {};
        }
    }
    if (record.isEmpty())
        failure = QStringLiteral("no new-record window after the field filled up");
    return record;
}

QStringList TFieldPlay::Boxes() const
{
    QStringList boxes = X.Run(QStringLiteral("xdotool"),
                             { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral("^Brikavo$") })
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The main window has the same title, so it is taken out by its id. That id is known only
    // after WaitForMainWindow.
    boxes.removeAll(Game.WindowId());
    return boxes;
}

// Shots go below the current folder, and a repeated name replaces the earlier picture.
void KeepShot(const QImage& screen, const QString& name)
{
    QDir::current().mkpath(QStringLiteral("e2e_shots"));
    screen.save(QDir::current().filePath(QStringLiteral("e2e_shots/%1.png").arg(name)));
}

// False means the time ran out, or that the process had already been seen to finish before the
// call.
bool TRunningGame::WaitForExit(int timeoutMs)
{
    return Game.waitForFinished(timeoutMs);
}
