/*
 * Turns a skin archive into the main window's picture, layout and shape, and works out from a
 * layout where the controls go. LoadSkin clears leftovers, LoadMembers unpacks the first group
 * into the work folder, and LoadUnpacked reads the picture, the layout, the container's images and
 * the region, in that order. A step that fails the load returns at once with an error in place of
 * a skin, and LoadSkin deletes the transient files either way. PlaceControls needs a layout and a
 * container filled by the same load, since it takes sizes from the container.
 */
#include "skinloader.h"

#include "picturefile.h"

#include "textlines.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

const QString MainPictureFile = QStringLiteral("mainform.bmp");
const QString LayoutFile = QStringLiteral("params.cfg");
// A layout file of this size is no layout.
constexpr qint64 MaxLayoutFileSize = 1 << 20;

// Members that only the load itself reads.
QStringList TransientMembers()
{
    // A member added to FirstGroup that no later window reads belongs here too, or it stays in the
    // work folder after the load.
    return { MainPictureFile, QString::fromLatin1(MainRegionFile), LayoutFile };
}

QString Missing(const QString& skin, const QString& member)
{
    //: %1 is a file of the skin, %2 the skin's archive.
    return QCoreApplication::translate("TSkinLoader",
        "Can not open %1 of the skin %2: the skin is missing it, damaged or locked with another "
        "password")

        .arg(member, skin);
}

std::optional<QByteArray> ReadSmallFile(const QString& path)
{
    QFile file(path);
    // The size is checked before opening, so an oversized file is never read into memory. A file
    // that is not there has size 0 and fails at open instead. An empty file gives an empty array,
    // not nullopt, and so goes on to ParseSkinLayout.
    if (file.size() > MaxLayoutFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The notice for members of the first group's unpack that belong to neither
// group: they are no part of a skin and were never written.
QString UnexpectedNotice(const QString& skin, const QStringList& notInFirstGroup)
{
    // The container's own images may sit in the archive without a notice, as LoadSkinImages deals
    // with them later. Only the container's names are upper-cased for the comparison; the stored
    // names are compared as they come.
    const QStringList images = TContainerForm::MemberNames();
    std::vector<std::string> names;
    for (const QString& stored : notInFirstGroup)
        if (std::none_of(images.begin(), images.end(),
                [&](const QString& image) { return stored == image.toUpper(); }))
            names.push_back(stored.toStdString());
    if (names.empty())
        return {};
    return QCoreApplication::translate(
        "TSkinLoader", "The skin %1 holds files that are no part of a skin; they were not unpacked: %2.")
        .arg(skin, QString::fromStdString(NamesForMessage(names)));
}

} // namespace

// Archive and messages are held by reference, so both must outlive the loader.
TSkinLoader::TSkinLoader(ISkinArchive& archive, ISkinMessages& messages, QDir workFolder)
    : Archive(archive)
    , Messages(messages)
    , WorkFolder(std::move(workFolder))
{
}

QStringList TSkinLoader::FirstGroup()
{
    return { MainPictureFile, QString::fromLatin1(RecordFormPictureFile), QString::fromLatin1(MainRegionFile),
        LayoutFile, QString::fromLatin1(AboutPictureFile), QString::fromLatin1(SettingsMenuRegionFile),
        QString::fromLatin1(HelpMenuRegionFile) };
}

void TSkinLoader::RemoveFiles(const QStringList& names) const
{
    // The result of each removal is ignored, so names with no file behind them are fine.
    for (const QString& name : names)
        QFile::remove(WorkFolder.filePath(name));
}

TSkinLoadResult TSkinLoader::LoadSkin(const QString& path, const QString& password, TContainerForm& container)
{
    // Old menu shapes go first, and so does anything a broken earlier load
    // left, so that no file of another skin passes for this one's.
    RemoveFiles({ QString::fromLatin1(SettingsMenuRegionFile), QString::fromLatin1(HelpMenuRegionFile) });
    RemoveFiles(TransientMembers());
    TSkinLoadResult result = LoadMembers(path, password, container);
    // By now the result holds the picture, layout and region in memory, so their files can go.
    // This also runs after a failed load, because LoadMembers reports failure by its return value.
    RemoveFiles(TransientMembers());
    // A member that could not be written is missing for that reason, not
    // because the skin is damaged.
    if (!result.Skin && !Archive.WriteError().isEmpty())
        result.Error = QCoreApplication::translate("TSkinLoader", "Can not load the skin %1: %2")
                           .arg(path, Archive.WriteError());
    return result;
}

// The layout is read before the strips and masks, so that a bad layout
// leaves the container as it was.
TSkinLoadResult TSkinLoader::LoadMembers(
    const QString& path, const QString& password, TContainerForm& container)
{
    if (!QFile::exists(path))
        return { std::nullopt,
            QCoreApplication::translate("TSkinLoader", "The skin %1 does not exist").arg(path), {} };
    const QString notice
        = UnexpectedNotice(path, Archive.ExtractMembers(path, password, FirstGroup(), WorkFolder));
    TSkinLoadResult result = LoadUnpacked(path, password, container);
    // The notice is set on failed loads as well, so the caller can get an error and a notice
    // together.
    result.Notice = notice;
    return result;
}

TSkinLoadResult TSkinLoader::LoadUnpacked(
    const QString& path, const QString& password, TContainerForm& container)
{
    TLoadedSkin skin;
    const QString mainPicture = WorkFolder.filePath(MainPictureFile);
    QString error;
    skin.MainPicture = ReadPictureFile(mainPicture, &error).convertToFormat(QImage::Format_RGB32);
    // Converting a null image gives a null image, so this one test covers both reading and
    // conversion. The reader's error is used only when the file exists; otherwise the unpack did
    // not deliver it and the skin is named instead.
    if (skin.MainPicture.isNull())
        return { std::nullopt,
            QFile::exists(mainPicture) ? QStringLiteral("%1: %2").arg(MainPictureFile, error)
                                       : Missing(path, MainPictureFile), {} };
    const auto layoutBytes = ReadSmallFile(WorkFolder.filePath(LayoutFile));
    if (!layoutBytes)
        return { std::nullopt, Missing(path, LayoutFile), {} };
    TSkinLayoutResult layout = ParseSkinLayout(*layoutBytes, LayoutFile);
    if (!layout.Layout)
        return { std::nullopt, layout.Error, {} };
    skin.Layout = *layout.Layout;
    // This is the last step that can fail the load: a region that cannot be read leaves MainRegion
    // empty and the skin still counts as loaded.
    const TResult images = container.LoadSkinImages(Archive, path, password, WorkFolder);
    if (!images.Ok())
        return { std::nullopt, QString::fromStdString(images.Message()), {} };
    skin.MainRegion = LoadRegion(WorkFolder, QString::fromLatin1(MainRegionFile), Messages);
    return { std::move(skin), {}, {} };
}

TSkinPlaces PlaceControls(const TSkinLayout& l, QPoint corner, const TContainerForm& container)
{
    const auto at = [corner](int x, int y) { return corner + QPoint(x, y); };
    // Minimize and close share one strip, hence one cell size for both.
    const QSize minClose(container.MinClosePicClip.CellWidth(), container.MinClosePicClip.CellHeight());
    const QSize send(container.SendRecToSitePicClip.CellWidth(), container.SendRecToSitePicClip.CellHeight());
    TSkinPlaces places {};
    places.Caption = at(l.CaptionX, l.CaptionY);
    places.Score = at(l.ScoreX, l.ScoreY);
    places.Level = at(l.LevelX, l.LevelY);
    places.Minimize = QRect(at(l.MinimizeX, l.MinimizeY), minClose);
    places.Close = QRect(at(l.CloseX, l.CloseY), minClose);
    places.Send = QRect(at(l.SendX, l.SendY), send);
    places.Field = at(l.FieldX, l.FieldY);
    places.Preview = at(l.PreviewX, l.PreviewY);
    places.ButtonSurface = QRect(at(l.ButtonsX, l.ButtonsY), container.MaskImage.size());
    places.LauncherSurface = QRect(at(l.LaunchersX, l.LaunchersY), container.MaskImageSH.size());
    places.DragLeft = corner.x() + l.DragLeft;
    places.DragTop = corner.y() + l.DragTop;
    places.DragRight = corner.x() + l.DragRight;
    places.DragBottom = corner.y() + l.DragBottom;
    const QPoint buttons = places.ButtonSurface.topLeft();
    // Three offsets add up here. With the picture's corner at (100, 50), ButtonSurface at (10,
    // 200), the Left button at (5, 8) and its key point at (12, 9), LeftKey is (127, 267).
    places.LeftKey = buttons + QPoint(l.LeftX + l.LeftKeyX, l.LeftY + l.LeftKeyY);
    places.RotateKey = buttons + QPoint(l.RotateX + l.RotateKeyX, l.RotateY + l.RotateKeyY);
    places.RightKey = buttons + QPoint(l.RightX + l.RightKeyX, l.RightY + l.RightKeyY);
    places.DropKey = buttons + QPoint(l.DropX + l.DropKeyX, l.DropY + l.DropKeyY);
    return places;
}
