// datagen: draws and synthesises the game's data at build time.
//
//   datagen figures SRC_FIGURES_DIR OUT_FIGURES_DIR
//   datagen sounds OUT_SOUND_DIR
//   datagen pictures OUT_STAGE_DIR OUT_APPDIR
//   datagen skin NAME PARAMS_CFG OUT_STAGE_DIR
//   datagen extras HELP_PAGE OUT_APPDIR
//   datagen site SKIN_STAGE_DIR SKIN,SKIN,... PICTURE_STAGE_DIR OUT_SITE_DIR
//
// Every command gives the same bytes on every run: fixed seeds, no clock.

#include "commands.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The generators only draw off-screen; no display is ever needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help") {
        std::puts("usage: datagen figures|sounds|pictures|skin|extras|site ARGS... (see main.cpp)");
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    const int result = datagen::RunCommand(command, args);
    if (result != 0)
        std::fprintf(stderr, "datagen %s failed\n", command.c_str());
    return result;
}
