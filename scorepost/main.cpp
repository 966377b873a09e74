#include "dialogs.h"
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
