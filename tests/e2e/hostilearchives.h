#pragma once

// Picture sets and skins that carry more than pictures and skin parts: the
// game's modules, its programs, its settings and the player's files, under
// names in upper, lower and mixed case, beside the members a real set or skin
// has. Made with our own packer, locked with the archive kind's password.

#include "xsession.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

// The extra members' names, as they are stored.
[[nodiscard]] QStringList HostileMemberNames();

// A picture set of two pictures (taken from the built standard set) and the
// extra members; module: the bytes stored under the modules' names. False
// when it could not be written.
[[nodiscard]] bool WriteHostilePictureSet(const QString& path, const QByteArray& module);
// The built standard skin's members and the extra members.
[[nodiscard]] bool WriteHostileSkin(const QString& path, const QByteArray& module);

// The settings file's text with its lines pointed at a picture set and a
// skin, and a picture that is not unpacked, so that the start unpacks the set.
[[nodiscard]] QByteArray WithArchives(const QByteArray& settings, const QString& set, const QString& skin);

// Every regular file under `root` (links are not followed) with a digest of
// its bytes.
[[nodiscard]] std::map<QString, QByteArray> HashFiles(const QString& root);

// The files added, removed or changed between two looks, less those for
// which `allowed` is true.
[[nodiscard]] QStringList ChangedFiles(const std::map<QString, QByteArray>& before,
    const std::map<QString, QByteArray>& after, const std::function<bool(const QString&)>& allowed);

// Answers, with Return, every message box the game shows until `expected`
// of them were answered and its main window stands alone on the screen; how
// many boxes there were, or -1 when that did not come about. The game's main
// window is then known.
[[nodiscard]] int AnswerBoxesUntilTheMainWindow(const TXServer& x, TRunningGame& game, int expected);
