#pragma once

#include "containerform.h"
#include "regionfile.h"
#include "skinarchive.h"
#include "skinlayout.h"

#include <QDir>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// Files a skin load leaves in the working folder for windows made later:
// the new-record window's picture, the about window's picture and the shapes
// of the settings and help menus.
inline constexpr const char* RecordFormPictureFile = "recform.bmp";
inline constexpr const char* AboutPictureFile = "aboutpel.jpg";
inline constexpr const char* MainRegionFile = "backgrn.msk";
inline constexpr const char* SettingsMenuRegionFile = "backgrns.msk";
inline constexpr const char* HelpMenuRegionFile = "backgrnh.msk";

// What a skin gives the main window.
struct TLoadedSkin {
    QImage MainPicture; // BackGroundImage, at (0, 0); the window takes its width
    TSkinLayout Layout;
    // The window's shape; none when the region file was missing or damaged
    // (the message was shown), and the window keeps its shape.
    std::optional<TRegionFile> MainRegion;
};

struct TSkinLoadResult {
    std::optional<TLoadedSkin> Skin;
    QString Error; // names the skin or the member to blame
    // Names the skin and the members it holds that are no part of a skin;
    // they were not unpacked. Empty when it holds none.
    QString Notice;
};

// The places of the main window's controls after a skin load, in window
// coordinates: the picture's corner plus the layout's values.
struct TSkinPlaces {
    QPoint Caption, Score, Level;
    QRect Minimize, Close, Send; // one cell of their strips
    QPoint Field, Preview; // sizes come from the drawing object
    QRect ButtonSurface, LauncherSurface; // the sizes of their masks
    // A press strictly inside drags the window: left < x < right, top < y < bottom.
    int DragLeft, DragTop, DragRight, DragBottom;
    // Where the arrow keys click: the button surface's place, plus the
    // button's place on it, plus the point inside the button.
    QPoint LeftKey, RotateKey, RightKey, DropKey;
};

[[nodiscard]] TSkinPlaces PlaceControls(
    const TSkinLayout& layout, QPoint pictureCorner, const TContainerForm& container);

// Loads skin archives: unpacks their members into the working folder, reads
// them, and deletes what no other window needs. A failed load changes
// neither the container nor what the caller shows: it keeps the previous
// skin, and no unpacked member is left behind but the four kept files.
class TSkinLoader {
public:
    TSkinLoader(ISkinArchive& archive, ISkinMessages& messages, QDir workFolder);

    [[nodiscard]] TSkinLoadResult LoadSkin(
        const QString& path, const QString& password, TContainerForm& container);

    // The seven members unpacked first, as the archive list names them.
    [[nodiscard]] static QStringList FirstGroup();

private:
    [[nodiscard]] TSkinLoadResult LoadMembers(
        const QString& path, const QString& password, TContainerForm& container);
    [[nodiscard]] TSkinLoadResult LoadUnpacked(
        const QString& path, const QString& password, TContainerForm& container);
    void RemoveFiles(const QStringList& names) const;

    ISkinArchive& Archive;
    ISkinMessages& Messages;
    QDir WorkFolder;
};
