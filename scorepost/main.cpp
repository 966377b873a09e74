#include "appfolders.h"
#include "commandline.h"
#include "fileio.h"
#include "mainform.h"
#include "messagetexts.h"
#include "postdialogs.h"
#include "translations.h"

#include <QApplication>

#include <iostream>

namespace {

const TProgramText ProgramText { "ScorePost",
    QT_TRANSLATE_NOOP("CommandLine", "ScorePost, the score-upload program of Brikavo."),
    QT_TRANSLATE_NOOP("CommandLine",
        "Uploads the ten best scores of the game (\"records.tbl\" in the game's\n"
        "working folder) to the maker's web site. The game starts it from its\n"
        "send-results button.") };

} // namespace

// ScorePost takes no arguments of its own but --help and --version. It works
// in the game's working folder, where the game keeps "records.tbl": the
// program folder of a portable game, else the per-user folder.
int main(int argc, char** argv)
{
    if (const auto answered = AnswerCommandLine({ argv + 1, argv + argc }, ProgramText, std::cout,
            CommandLineTranslator(ProgramFolder(), ChosenLocale({}))))
        return *answered;

    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // The game starts ScorePost with LANGUAGE set to the language chosen in
    // its options, so that both speak the same.
    InstallTranslations(application, QCoreApplication::applicationDirPath(), ChosenLocale({}));
    TQtMessageBoxes boxes;
    const TAppFoldersResult folders = SetUpAppFolders(QCoreApplication::applicationDirPath().toStdString());
    if (!folders.Status.Ok()) {
        std::cerr << "ScorePost: " << folders.Status.Message() << "\n";
        boxes.Error(nullptr, TranslatedMessage(folders.Status.Message()));
        return 1;
    }
    // New files of rewrites a kill interrupted in an earlier run (records.tbl is shared with the game).
    (void)RemoveStaleNewFiles(".");
    TDesktopUrlOpener urls;
    try {
        TMainF window(boxes, urls);
        window.show();
        return application.exec();
    } catch (const std::exception& error) {
        boxes.Error(nullptr, TranslatedMessage(std::string(error.what())));
        return 1;
    }
}
