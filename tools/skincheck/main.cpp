// skincheck: reports every fault of a skin.
//
//   skincheck SKIN_FOLDER
//   skincheck [--password PW] [--library LIBUNRAR] SKIN.pel
//
// An archive is unpacked with the game's archive reader into a temporary
// folder first, the members the game asks for under the names it gives them. Exit status 0 when the skin has
// no fault, 1 when it has, 2 on a usage error or an archive that cannot be read.

#include "archiveextract.h"
#include "skincheck.h"
#include "textlines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::string password = "quobvadlemp";
    QString library = QCoreApplication::applicationDirPath() + "/../bin/libunrar.so";
    QString path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--password" && i + 1 < argc)
            password = argv[++i];
        else if (arg == "--library" && i + 1 < argc)
            library = argv[++i];
        else if (path.isEmpty() && arg.rfind("--", 0) != 0)
            path = QString::fromLocal8Bit(argv[i]);
        else {
            std::fputs(
                "usage: skincheck SKIN_FOLDER | [--password PW] [--library LIBUNRAR] SKIN.pel\n", stderr);
            return 2;
        }
    }
    if (path.isEmpty()) {
        std::fputs("usage: skincheck SKIN_FOLDER | [--password PW] [--library LIBUNRAR] SKIN.pel\n", stderr);
        return 2;
    }
    QTemporaryDir unpacked;
    skintools::TSkinReport report;
    if (QFileInfo(path).isDir()) {
        report = skintools::CheckSkinFolder(path);
    } else {
        std::vector<std::string> unexpected;
        if (const auto error = skintools::ExtractSkinArchive(QCoreApplication::applicationDirPath(), library,
                path, password, unpacked.path(), unexpected)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), error->c_str());
            return 2;
        }
        report = skintools::CheckSkinFolder(unpacked.path());
        // The game never unpacks these; a skin that carries them is faulty.
        for (const std::string& name : unexpected)
            report.Faults.push_back("unexpected member " + NamesForMessage({ name }) + ": no part of a skin");
    }
    for (const std::string& fault : report.Faults)
        std::printf("%s: %s\n", qPrintable(path), fault.c_str());
    if (report.Ok())
        std::printf("%s: no faults\n", qPrintable(path));
    return report.Ok() ? 0 : 1;
}
