/*
 * Turns the generator's commands into calls to the drawing, sound and saving helpers. RunCommand
 * looks the name up in a table and passes the arguments to one function, which checks their
 * number, makes its files and stops at the first failure. Results are 0 for success, 1 when
 * reading, making or writing something failed, and 2 for wrong usage. Files written before a
 * failure stay on disk. Skin has an order of its own: its about picture is composed from the skin
 * folder, so that folder is filled first.
 */
#include "commands.h"

#include "blocklooks.h"
#include "drawkit.h"
#include "extras.h"
#include "pictures.h"
#include "site.h"
#include "skinpreview.h"
#include "skins.h"
#include "sounds.h"
#include "textlines.h"

#include <QDir>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <functional>
#include <map>

namespace datagen {
namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Demands the exact number of arguments, which is what lets the commands index args without
// further checks. Callers return 2 when this is false.
bool CheckArgs(const std::vector<std::string>& args, std::size_t count, const char* usage)
{
    if (args.size() == count)
        return true;
    std::fprintf(stderr, "usage: datagen %s\n", usage);
    return false;
}

// The figure files and the four list files are copied with CR LF line ends;
// every bitmap that "blooks_f.cfg" names is drawn in its style.
int Figures(const std::vector<std::string>& args)
{
    if (!CheckArgs(args, 2, "figures SRC_FIGURES_DIR OUT_FIGURES_DIR"))
        return 2;
    const QDir source(Q(args[0]));
    const QDir target(Q(args[1]));
    // The list file is among these copies, yet it is read again below from the source, so the
    // names do not depend on the converted copy. A folder with no matching files passes this loop
    // and fails at that second read.
    QStringList texts = source.entryList({ "*.fig", "*.cfg" }, QDir::Files, QDir::Name);
    for (const QString& name : texts) {
        std::string bytes;
        if (!ReadFileBytes(source.filePath(name), bytes) || !SaveTextCrLf(bytes, target.filePath(name)))
            return 1;
    }
    std::string list;
    if (!ReadFileBytes(source.filePath("blooks_f.cfg"), list))
        return 1;
    // Each line serves twice, as the key of the style and as the name of the bitmap written, so it
    // must match a style name exactly.
    for (const std::string& name : SplitLines(list)) {
        const QImage look = DrawBlockLook(name);
        if (look.isNull()) {
            std::fprintf(stderr, "%s: no block style is called %s\n",
                qPrintable(source.filePath("blooks_f.cfg")), name.c_str());
            return 1;
        }
        if (!SaveBmp(look, target.filePath(Q(name))))
            return 1;
    }
    return 0;
}

int Sounds(const std::vector<std::string>& args)
{
    if (!CheckArgs(args, 1, "sounds OUT_SOUND_DIR"))
        return 2;
    // Each pack gets its own folder, which SaveBytes creates on demand.
    for (const std::string& pack : SoundPackNames())
        for (const TSound& sound : SynthesizePack(pack))
            if (!SaveBytes(EncodeWav(sound.Samples), Q(args[0] + "/" + pack + "/" + sound.FileName)))
                return 1;
    return 0;
}

// Picture-set members go to the staging folder (packed later); the
// next-figure backgrounds and each set's companion "_nxt.bmp" go straight
// into the program folder.
int Pictures(const std::vector<std::string>& args)
{
    if (!CheckArgs(args, 2, "pictures OUT_STAGE_DIR OUT_APPDIR"))
        return 2;
    const QString stage = Q(args[0]);
    const QString app = Q(args[1]);
    for (const std::string& set : PictureSetNames()) {
        const QString folder = stage + "/" + Q(set);
        // Pictures are numbered from 1, and nmb.cfg records the same PicturesPerSet that ends this
        // loop, so the count and the files agree.
        for (int k = 1; k <= PicturesPerSet; ++k)
            if (!SaveJpeg(DrawPicture(set, k), folder + QString("/%1.jpg").arg(k)))
                return 1;
        if (!SaveTextCrLf(std::to_string(PicturesPerSet) + "\n", folder + "/nmb.cfg")
            || !SaveBmp(DrawPreviewBackground(set + "_nxt"), app + "/PICTURES/" + Q(set) + "_nxt.bmp"))
            return 1;
    }
    for (const std::string& name : PreviewBackgroundNames())
        if (!SaveBmp(DrawPreviewBackground(name), app + "/BACK_GRD/" + Q(name) + ".bmp"))
            return 1;
    return 0;
}

// The skin's own picture for the about window: its main window in miniature.
QImage AboutPicture(const QString& folder, const skintools::TSkinParams& params)
{
    // Reads the skin from its folder, so DrawSkin must have run there before. The standard
    // picture, blocks and background stand in for game content.
    const QImage window = skintools::ComposeMainWindow(folder, params, DrawPicture("standard", 1),
        DrawBlockLook("Standard.bmp"), DrawPreviewBackground("Back_nxt"), QColor(18, 22, 40));
    QImage about = NewImage(100, 90, QColor(18, 22, 40));
    if (window.isNull())
        return {};
    // Fitting into 96 x 86 leaves at least two pixels of margin in the 100 x 90 image. A 400 x 300
    // window becomes 96 x 72 and is placed at (2, 9).
    const QImage small = window.scaled(96, 86, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&about);
    p.drawImage((100 - small.width()) / 2, (90 - small.height()) / 2, small);
    return about;
}

int Skin(const std::vector<std::string>& args)
{
    if (!CheckArgs(args, 3, "skin NAME PARAMS_CFG OUT_STAGE_DIR"))
        return 2;
    std::string text;
    if (!ReadFileBytes(Q(args[1]), text))
        return 1;
    const skintools::TParamsResult parsed = skintools::ParseParams(text, args[1]);
    // Params may be dereferenced only after this test; when it is empty the parser's own message
    // is printed.
    if (!parsed.Params) {
        std::fprintf(stderr, "%s\n", parsed.Error.c_str());
        return 1;
    }
    const QString folder = Q(args[2]);
    // The parameter text is saved as it was read, apart from line ends, so its comments and layout
    // are kept.
    if (!DrawSkin(args[0], *parsed.Params, folder) || !SaveTextCrLf(text, folder + "/params.cfg"))
        return 1;
    const QImage about = AboutPicture(folder, *parsed.Params);
    return !about.isNull() && SaveJpeg(about, folder + "/aboutpel.jpg", 92) ? 0 : 1;
}

// The program's pictures and the help page, which is copied as it stands.
int Extras(const std::vector<std::string>& args)
{
    if (!CheckArgs(args, 2, "extras HELP_PAGE OUT_APPDIR"))
        return 2;
    std::string page;
    // The chain stops at the first step that fails, so the extras are not drawn if the help page
    // cannot be copied.
    return ReadFileBytes(Q(args[0]), page) && SaveBytes(page, Q(args[1]) + "/brikavo.html")
            && WriteExtras(Q(args[1]))
        ? 0
        : 1;
}

// The desktop's icons, kept out of the program folder.
int Icons(const std::vector<std::string>& args)
{
    if (!CheckArgs(args, 1, "icons OUT_ICON_DIR"))
        return 2;
    return WriteDesktopIcons(Q(args[0])) ? 0 : 1;
}

// The web site's pictures and download list, made from the staged skins and
// picture sets.
int Site(const std::vector<std::string>& args)
{
    if (!CheckArgs(args, 4, "site SKIN_STAGE_DIR SKIN,SKIN,... PICTURE_STAGE_DIR OUT_SITE_DIR"))
        return 2;
    // The skin names come as one argument without spaces round the commas; split keeps empty
    // parts, so a trailing comma would pass on an empty name.
    return WriteSite(Q(args[0]), Q(args[1]).split(','), Q(args[2]), Q(args[3])) ? 0 : 1;
}

} // namespace

int RunCommand(const std::string& command, const std::vector<std::string>& args)
{
    // A new command needs a function with this signature and one entry here; the map is built
    // once, on the first call.
    static const std::map<std::string, std::function<int(const std::vector<std::string>&)>> commands = {
        { "figures", Figures },
        { "sounds", Sounds },
        { "pictures", Pictures },
        { "skin", Skin },
        { "extras", Extras },
        { "icons", Icons },
        { "site", Site },
    };
    const auto found = commands.find(command);
    if (found == commands.end()) {
        std::fprintf(stderr, "datagen: unknown command %s\n", command.c_str());
        return 2;
    }
    return found->second(args);
}

} // namespace datagen
