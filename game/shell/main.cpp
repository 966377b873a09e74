// The game's entry point: the splash window, the main window with its first
// skin load, the new-record window, then the event loop.
#include "archiveadapters.h"
#include "archiveunpacker.h"
#include "dialogs.h"
#include "fileio.h"
#include "guard.h"
#include "mainf.h"
#include "recf.h"
#include "splashf.h"

#include <QApplication>
#include <QDir>

#include <memory>

namespace {

TRecordFormSkin RecordFormSkin(const TMainForm& main)
{
    const TSkinLayout& l = main.SkinLayout();
    const TPicClip& strip = main.Container().CloseRecFormPicClip;
    TRecordFormSkin skin;
    if (!strip.Picture.isNull()) {
        skin.CloseNormal = strip.GraphicCell(0);
        skin.CloseHover = strip.GraphicCell(1);
    }
    skin.Place = main.pos() + main.ImageCorner() + QPoint(l.RecordFormX, l.RecordFormY);
    skin.ClosePlace = { l.RecordCloseX, l.RecordCloseY };
    skin.NamePlace = { l.RecordNameX, l.RecordNameY };
    return skin;
}

int Run(QApplication& app, IDialogs& dialogs)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(appDir);
    // New files of rewrites a kill interrupted in an earlier run.
    (void)RemoveStaleNewFiles(".");

    auto splash = std::make_unique<TSplashForm>(appDir);
    splash->show();
    QCoreApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("Brikavo"));
    const TArchiveSettings archives = LoadArchiveSettings();
    TArchiveErrorBox errorBox(dialogs);
    TSkinArchiveReader skinArchive(errorBox, archives.LibraryFileName, appDir);
    TArchiveUnpacker pictureArchive(errorBox, archives.LibraryFileName, appDir, appDir);
    TMainForm main(TMainFormParts {
        appDir, dialogs, skinArchive, pictureArchive, archives.SkinPassword, archives.PicturePassword });
    main.OnFirstShow = [&splash] { splash.reset(); };
    main.show();
    main.activateWindow();
    main.FormActivate();

    TFormRec formRec(appDir, [&main] { return RecordFormSkin(main); });
    main.SetNewRecordForm(&formRec);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TQtDialogs dialogs;
    Guarded(dialogs, nullptr, [&] { Run(app, dialogs); });
    return 0;
}
