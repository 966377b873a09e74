/*
 * Builds RAR5 archives that mix the genuine members of a picture set or skin with a fixed list of
 * extra ones, and helps a test judge what the game does with them. Both writers take the same
 * path: genuine members are read out of a built archive, the extras are appended, and everything
 * is packed under the password for that kind of archive. WithArchives points a settings text at
 * the results, and two HashFiles results feed ChangedFiles. AnswerBoxesUntilTheMainWindow gets a
 * started game past its message boxes. Failures come back as return values, since the error box
 * used here shows nothing.
 */
#include "hostilearchives.h"

#include "archivereader.h"
#include "archivesettings.h"
#include "containerform.h"
#include "rarwriter.h"
#include "skinloader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <set>

namespace {

const QString AppDir = QStringLiteral(BRIKAVO_APPDIR);

// The reader needs an error box to report to. This one drops the text, so callers learn of a
// failure from return values alone.
class TQuietBox final : public IArchiveErrorBox {
public:
    void ShowError(const QString&, const QString&) override { }
};

rar5::TPackMember Member(const QString& name, const QByteArray& bytes)
{
    return { name.toStdString(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()) };
}

std::vector<rar5::TPackMember> HostileMembers(const QByteArray& module)
{
    // When run, the script leaves a file in HOME, so a started program shows up as a changed file.
    const QByteArray script = "#!/bin/sh\ntouch \"$HOME/program-ran\"\n";
    // The map sorts by name, so the packed order is not the order written here: "../ESCAPE.TXT"
    // comes first, then "100.JPG". Keys differing only in case would stay separate members.
    const std::map<QString, QByteArray> members {
        { QStringLiteral("LIBBRIKAVO_SOUND.SO"), module },
        { QStringLiteral("libbrikavo_gamepad.so"), module },
        { QStringLiteral("LibUnrar.so"), module },
        { QStringLiteral("STAKKO"), script },
        { QStringLiteral("ScorePost"), script },
        { QStringLiteral("OPTIONS.CFG"), "Gamepads=1\r\nKindSymbols=1\r\n" },
        { QStringLiteral("Brikavo.cfg"), "nothing<=PathForSound\r\n" },
        { QStringLiteral("records.tbl"), "Cheater 999999\r\n" },
        { QStringLiteral("KEYS.CFG"), "Left=A\r\n" },
        { QStringLiteral("RESTORE.GSV"), "a forged game\r\n" },
        { QStringLiteral("SAVE/GAME1.GSV"), "a forged saved game\r\n" },
        { QStringLiteral("FMESS1.TXT"), "0\r\n" },
        { QStringLiteral("sendqueue.txt"), "g=Brikavo&email=someone@example.org\r\n" },
        { QStringLiteral("../ESCAPE.TXT"), "outside\r\n" },
        { QStringLiteral("100.JPG"), "not a picture of the set" },
    };
    std::vector<rar5::TPackMember> packed;
    for (const auto& [name, bytes] : members)
        packed.push_back(Member(name, bytes));
    return packed;
}

bool Pack(const QString& path, const std::vector<rar5::TPackMember>& members, const QString& password)
{
    rar5::TPackOptions options;
    options.Password = password.toStdString();
    // With encrypted headers even the member names cannot be read without the password.
    options.EncryptHeaders = true;
    options.KdfCount = 10; // quick; the reader takes the count from the archive
    const auto bytes = rar5::WriteArchive(members, options);
    QFile file(path);
    // A short write counts as failure too, because the number of bytes written is compared with
    // the archive's size.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
        == static_cast<qint64>(bytes.size());
}

// The members `names` of a built archive, read with the game's own reader.
std::optional<std::vector<rar5::TPackMember>> BuiltMembers(
    const QString& archive, const QString& password, const QStringList& names)
{
    QTemporaryDir dir;
    TQuietBox box;
    // Declared after dir, so the reader is destroyed before the folder it unpacks into is removed.
    TArchiveReader reader(box, QStringLiteral("libunrar.so"), AppDir, dir.path());
    QString error;
    if (!dir.isValid() || !reader.TryLoadArchiveLibrary(error) || !reader.OpenArchive(archive, password))
        return std::nullopt;
    // One missing member is enough to give up: a set built from fewer members than asked for would
    // test something else.
    if (reader.ExtractMembers(names, TMemberNames::AnyCase).Written != names.size())
        return std::nullopt;
    std::vector<rar5::TPackMember> members;
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Names go back in upper case, so "1.jpg" is stored as "1.JPG". The bytes are held in
        // memory because the folder disappears on return.
        members.push_back(Member(name.toUpper(), file.readAll()));
    }
    return members;
}

} // namespace

QStringList HostileMemberNames()
{
    QStringList names;
    for (const rar5::TPackMember& member : HostileMembers({}))
        names << QString::fromStdString(member.StoredName);
    return names;
}

bool WriteHostilePictureSet(const QString& path, const QByteArray& module)
{
    const TArchiveSettings settings;
    auto members = BuiltMembers(QDir(AppDir).filePath(QStringLiteral("PICTURES/standard.lpc")),
        settings.PicturePassword, { QStringLiteral("1.jpg"), QStringLiteral("2.jpg") });
    if (!members)
        return false;
    // The 2 matches the two pictures asked for above; change them together.
    members->push_back(Member(QStringLiteral("NMB.CFG"), "2\r\n"));
    for (rar5::TPackMember& extra : HostileMembers(module))
        members->push_back(std::move(extra));
    return Pack(path, *members, settings.PicturePassword);
}

bool WriteHostileSkin(const QString& path, const QByteArray& module)
{
    const TArchiveSettings settings;
    // Each name in these two lists must be in the built skin, or BuiltMembers returns nothing and
    // no archive is written.
    auto members = BuiltMembers(QDir(AppDir).filePath(QStringLiteral("Skins/standard.pel")),
        settings.SkinPassword, TSkinLoader::FirstGroup() + TContainerForm::MemberNames());
    if (!members)
        return false;
    for (rar5::TPackMember& extra : HostileMembers(module))
        members->push_back(std::move(extra));
    return Pack(path, *members, settings.SkinPassword);
}

QByteArray WithArchives(const QByteArray& settings, const QString& set, const QString& skin)
{
    QByteArray out;
    // Splitting at the line feed leaves the carriage return on each piece, which is why the
    // endings compared below include it. The empty piece after the last line feed is dropped, or
    // the output would gain a blank line. A key missing from the input is not added.
    for (const QByteArray& line : settings.split('\n')) {
        if (line.isEmpty())
            continue;
        if (line.endsWith("<=BackgroundLPCFile\r"))
            out += QFile::encodeName(set) + "<=BackgroundLPCFile\r\n";
        else if (line.endsWith("<=SkinFile\r"))
            out += QFile::encodeName(skin) + "<=SkinFile\r\n";
        else if (line.endsWith("<=BackgroundFile\r"))
            out += "7.jpg<=BackgroundFile\r\n";
        else
            out += line + '\n';
    }
    return out;
}

std::map<QString, QByteArray> HashFiles(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(
        root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // An unreadable file keeps an entry with a marker no hex digest can equal, so its
        // appearance or removal is still noticed. Unreadable in both looks counts as unchanged.
        files[path] = file.open(QIODevice::ReadOnly)
            ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
            : QByteArray("<unreadable>");
    }
    return files;
}

QStringList ChangedFiles(const std::map<QString, QByteArray>& before,
    const std::map<QString, QByteArray>& after, const std::function<bool(const QString&)>& allowed)
{
    // The union of both key sets is needed to see removed files as well as added ones; being a
    // set, it lists each path once, in sorted order.
    std::set<QString> paths;
    for (const auto& [path, hash] : before)
        paths.insert(path);
    for (const auto& [path, hash] : after)
        paths.insert(path);
    QStringList changed;
    for (const QString& path : paths) {
        const auto old = before.find(path);
        const auto now = after.find(path);
        const bool same = old != before.end() && now != after.end() && old->second == now->second;
        if (!same && !allowed(path))
            changed << path;
    }
    return changed;
}

int AnswerBoxesUntilTheMainWindow(const TXServer& x, TRunningGame& game, int expected)
{
    std::set<QString> answered;
    bool mainAlone = false;
    const bool settled = WaitUntil([&] {
        // A game that has ended will show no more windows, so waiting stops early.
        // WaitForMainWindow below then turns this into -1, even if mainAlone was left true by an
        // earlier look.
        if (!game.Running())
            return true;
        const QStringList windows = x.Run(QStringLiteral("xdotool"),
                                         { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral("^Brikavo$") })
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        bool main = false;
        bool box = false;
        for (const QString& window : windows) {
            // Message boxes are dialogs; the main window is not, and it has
            // the skin's width once the skin is loaded.
            const bool dialog = x.Run(QStringLiteral("xprop"),
                                     { QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE") })
                                    .contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
            if (!dialog) {
                main = main || x.WindowGeometry(window).width() == 400;
                continue;
            }
            box = true;
            // Each box gets one Return, so a slow one is not answered twice. A box not yet painted
            // is left for the next look, and while any box is visible the main window does not
            // count as alone.
            if (answered.count(window) || x.WaitForPainted(x.WindowGeometry(window)).isNull())
                continue;
            answered.insert(window);
            x.Run(QStringLiteral("xdotool"),
                { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window });
            x.Run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
        }
        mainAlone = main && !box;
        return mainAlone && static_cast<int>(answered.size()) >= expected;
    });
    // Boxes and main window share a title and FindWindow takes the first match, so the window is
    // looked up only after the boxes are gone. The count returned may exceed expected.
    if (!settled || !mainAlone || !game.WaitForMainWindow())
        return -1;
    return static_cast<int>(answered.size());
}
