// The game's entry point: the splash window, the main window with its first
// skin load, the new-record window, then the event loop.
#include "appfolders.h"
#include "archiveadapters.h"
#include "archiveunpacker.h"
#include "archivewarmup.h"
#include "commandline.h"
#include "fileio.h"
#include "gamedialogs.h"
#include "gameoptions.h"
#include "guard.h"
#include "mainf.h"
#include "messagetexts.h"
#include "random.h"
#include "recf.h"
#include "screenscale.h"
#include "settingsstartup.h"
#include "splashf.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

// The write end of the pipe on which the signal handler reports SIGTERM; the
// event loop reads the other end, so that no Qt call runs in the handler.
int TermPipeWrite = -1;

void OnTerm(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(TermPipeWrite, &byte, 1);
    errno = saved;
}

// The desktop ends its session with SIGTERM: the main window then ends as a
// confirmed close does, keeping the game in progress. Without the pipe the
// signal keeps its default action.
std::unique_ptr<QSocketNotifier> WatchTerm(TMainForm& main)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    TermPipeWrite = ends[1];
    auto notifier = std::make_unique<QSocketNotifier>(ends[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &main, [&main, fd = ends[0]] {
        char bytes[16];
        while (::read(fd, bytes, sizeof bytes) > 0) { }
        main.EndSession();
    });
    struct sigaction action { };
    action.sa_handler = OnTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    return notifier;
}

TRecordFormSkin RecordFormSkin(const TMainForm& main)
{
    const TMainSkin& look = main.Skin();
    const TSkinLayout& l = look.SkinLayout();
    const TPicClip& strip = look.Container().CloseRecFormPicClip;
    TRecordFormSkin skin;
    if (!strip.Picture.isNull()) {
        skin.CloseNormal = strip.GraphicCell(0);
        skin.CloseHover = strip.GraphicCell(1);
    }
    skin.Place = main.pos() + look.ImageCorner() + QPoint(l.RecordFormX, l.RecordFormY);
    skin.ClosePlace = { l.RecordCloseX, l.RecordCloseY };
    skin.NamePlace = { l.RecordNameX, l.RecordNameY };
    return skin;
}

const TProgramText ProgramText { "stakko",
    QT_TRANSLATE_NOOP("CommandLine", "Brikavo, a skinned falling-blocks puzzle game."),
    QT_TRANSLATE_NOOP("CommandLine",
        "Figures fall into a 12 x 22 field; move, turn and drop them, and fill rows\n"
        "to clear them. Skins reshape the window, picture sets change the background,\n"
        "the ten best scores are kept, and ScorePost uploads them.") };

// The options.cfg of the working folder, read before the application object
// exists, which takes the scale factor once; the language is chosen there
// too. Problems with the file are reported later, when the main window reads
// it again.
TGameOptions StartOptions()
{
    TGameOptions options;
    const QString program = ProgramFolder();
    if (program.isEmpty())
        return options;
    const TAppFolders folders = ChooseAppFolders(program.toStdString(), TPosixFolderSystem::Instance());
    (void)ReadGameOptionsFile(folders.WorkFolder + "/" + std::string(GameOptionsFileName), options);
    return options;
}

// The answer to --help or --version, if asked. Written through stdio: the
// iostreams (std::cout) would set up their locales at every start, which
// maps half a megabyte more of the C++ library, and without arguments
// nothing is asked.
std::optional<int> AnswerArguments(int argc, char** argv, const QLocale& locale)
{
    if (argc < 2)
        return std::nullopt;
    std::ostringstream out;
    const auto answered = AnswerCommandLine(
        { argv + 1, argv + argc }, ProgramText, out, CommandLineTranslator(ProgramFolder(), locale));
    std::fputs(out.str().c_str(), stdout);
    return answered;
}

// The language of the options, or the desktop's. A chosen one is also put
// in LANGUAGE, so that ScorePost, started from the game, speaks it too.
QLocale StartLocale(const TGameOptions& options)
{
    if (options.Language == "system")
        return ChosenLocale({});
    qputenv("LANGUAGE", QByteArray::fromStdString(options.Language));
    return ChosenLocale(QString::fromStdString(options.Language));
}

int Run(QApplication& app, IDialogs& dialogs)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const TAppFoldersResult prepared = SetUpAppFolders(appDir.toStdString());
    if (!prepared.Status.Ok()) {
        std::fprintf(stderr, "stakko: %s\n", prepared.Status.Message().c_str());
        dialogs.ShowError(nullptr, TranslatedMessage(prepared.Status.Message()));
        return 1;
    }
    const QString dataDir = QString::fromStdString(prepared.Folders.DataFolder);
    const QString workDir = QString::fromStdString(prepared.Folders.WorkFolder);
    // New files of rewrites a kill interrupted in an earlier run (the working
    // folder is current), saved games' among them.
    (void)RemoveStaleNewFiles(".");
    (void)RemoveStaleNewFiles(SaveFolderName);

    auto splash = std::make_unique<TSplashForm>(dataDir, workDir);
    splash->show();
    // While the splash paints and the main window is built, another thread
    // loads the archive library and derives the keys of the picture set and
    // the skin the settings name: the two unpacks of the start then find
    // both done.
    const TArchiveSettings archives = LoadArchiveSettings();
    const TStartArchives first = StartArchives(prepared.Folders);
    TArchiveWarmUp warmUp(archives.LibraryFileName, appDir,
        { { first.PictureSet, archives.PicturePassword }, { first.Skin, archives.SkinPassword } },
        archives.Options);
    QCoreApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("Brikavo"));
    TArchiveErrorBox errorBox(dialogs);
    // Every skin and picture set is read through the archive library: without
    // it the game ends here, its box saying why. Loaded once, it stays for the
    // program's life, so that the reader made for each archive finds it.
    TArchiveReader library(errorBox, archives.LibraryFileName, appDir, workDir);
    if (!library.LoadArchiveLibrary())
        return 1;
    TSkinArchiveReader skinArchive(errorBox, archives.LibraryFileName, appDir, archives.Options);
    TArchiveUnpacker pictureArchive(errorBox, archives.LibraryFileName, appDir, workDir, archives.Options);
    TMainForm main(TMainFormParts { appDir, dialogs, skinArchive, pictureArchive, archives.SkinPassword,
        archives.PicturePassword, TPosixWrite::Instance(), TSystemClock::Instance(), dataDir, workDir });
    main.OnFirstShow = [&splash] { splash.reset(); };
    main.show();
    main.activateWindow();
    main.FormActivate();
    // The skin is unpacked, so the warm-up's thread has ended; the heap it
    // used goes back to the system with the rest of what the start-up freed.
    (void)warmUp.Wait();
    malloc_trim(0);

    // The new-record window (a name box, its font and Qt's line-edit
    // machinery) is made at the first record.
    main.SetNewRecordForm([&main, workDir] {
        return std::make_unique<TFormRec>(workDir, [&main] { return RecordFormSkin(main); });
    });
    const auto term = WatchTerm(main);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    const TGameOptions options = StartOptions();
    const QLocale locale = StartLocale(options);
    if (const auto answered = AnswerArguments(argc, argv, locale))
        return *answered;
    UseWholeScaleFactors(options.FullScreen ? 1 : options.WindowScale);
    if (options.FullScreen)
        UseFullScreenFactor(argc, argv, { options.SkinWidth, options.SkinHeight });
    QApplication app(argc, argv);
    InstallTranslations(app, QCoreApplication::applicationDirPath(), locale);

    TQtDialogs dialogs;
    int code = 0;
    Guarded(dialogs, nullptr, [&] { code = Run(app, dialogs); });
    return code;
}
