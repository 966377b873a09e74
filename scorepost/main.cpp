#include "dialogs.h"
#include "fileio.h"
#include "mainform.h"

#include <QApplication>
#include <QDir>

// ScorePost takes no arguments. It works in its program folder, where the game
// keeps "records.tbl".
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // New files of rewrites a kill interrupted in an earlier run (records.tbl is shared with the game).
    (void)RemoveStaleNewFiles(".");
    TQtMessageBoxes boxes;
    TDesktopUrlOpener urls;
    try {
        TMainF window(boxes, urls);
        window.show();
        return application.exec();
    } catch (const std::exception& error) {
        boxes.Error(nullptr, QString::fromStdString(error.what()));
        return 1;
    }
}
