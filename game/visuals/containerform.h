#pragma once

#include "result.h"
#include "skinarchive.h"

#include <QImage>
#include <QRect>

#include <array>

// A picture cut into Cols x Rows equal cells. Cell i lies in column i mod
// Cols and row i div Cols; a cell is width div Cols pixels wide and height
// div Rows high. Cells are drawn as they are, without a mask.
class TPicClip {
public:
    TPicClip(int cols, int rows)
        : Cols(cols)
        , Rows(rows)
    {
    }

    [[nodiscard]] int CellWidth() const { return Picture.width() / Cols; }
    [[nodiscard]] int CellHeight() const { return Picture.height() / Rows; }
    [[nodiscard]] QRect CellRect(int index) const;
    // A copy of cell index, the size of one cell, in Format_RGB32.
    [[nodiscard]] QImage GraphicCell(int index) const;

    // Format_RGB888 as loaded from a skin: a quarter less memory than one
    // word a pixel, for the 32 strips the skin keeps.
    QImage Picture;
    const int Cols;
    const int Rows;
};

// Holds the skin's picture strips and its four hit masks; never shown. The
// button sets and the windows draw from it. LoadSkinImages refills it at
// every skin load.
class TContainerForm {
public:
    TContainerForm();
    TContainerForm(const TContainerForm&) = delete;
    TContainerForm& operator=(const TContainerForm&) = delete;

    // Unpacks the strips and masks of the skin at archivePath into workFolder,
    // loads them and deletes the unpacked files again, also when one fails.
    // On failure the container keeps the previous skin's pictures whole.
    TResult LoadSkinImages(
        ISkinArchive& archive, const QString& archivePath, const QString& password, const QDir& workFolder);

    // The 36 member names, in the order the archive list names them.
    [[nodiscard]] static QStringList MemberNames();

    // Main button set, normal / hover / pressed (3 x 1).
    TPicClip StartPicClip { 3, 1 }, StopPicClip { 3, 1 }, PausePicClip { 3, 1 }, RecordsPicClip { 3, 1 };
    TPicClip LeftArrowPicClip { 3, 1 }, RotateBtnPicClip { 3, 1 }, RightBtnPicClip { 3, 1 },
        DownBtnPicClip { 3, 1 };
    // Launchers (3 x 1).
    TPicClip SetBtnPicClip { 3, 1 }, HelpBtnPicClip { 3, 1 };
    // Cell 0 close, 1 close hover, 2 minimize, 3 minimize hover.
    TPicClip MinClosePicClip { 2, 2 };
    // Normal, hover.
    TPicClip SendRecToSitePicClip { 2, 1 }, CloseRecFormPicClip { 2, 1 };
    // Paused (top), game over (bottom).
    TPicClip GamePauseRecPicClip { 1, 2 };
    // Settings menu buttons (3 x 1).
    TPicClip SavePicClipSet { 3, 1 }, LoadPicClipSet { 3, 1 }, SoundPicClipSet { 3, 1 },
        BackPicClipSet { 3, 1 };
    TPicClip SndLoadPicClipSet { 3, 1 }, LevelPicClipSet { 3, 1 }, LoadFigPicClipSet { 3, 1 };
    TPicClip SkinBtnPicClipSet { 3, 1 }, SetBtnPicClipSet { 3, 1 }, ClosePicClipSet { 3, 1 };
    // Help menu buttons (3 x 1).
    TPicClip HelpContents { 3, 1 }, HelpBestScores { 3, 1 }, HelpHomePage { 3, 1 }, HelpNewSkins { 3, 1 };
    TPicClip HelpNewPictures { 3, 1 }, HelpNewFigures { 3, 1 }, HelpAbout { 3, 1 }, HelpClose { 3, 1 };

    // Hit masks: main buttons, launchers, settings menu, help menu. Each
    // surface has its mask's size. Format_Indexed8 where the mask's colours
    // fit a colour table, else Format_RGB32; read them with pixel().
    QImage MaskImage, MaskImageSH, SetMaskImage, HelpMaskImage;

private:
    struct TStripMember {
        const char* FileName;
        TPicClip TContainerForm::*Clip;
    };
    struct TMaskMember {
        const char* FileName;
        QImage TContainerForm::*Mask;
    };
    static const std::array<TStripMember, 32> StripMembers;
    static const std::array<TMaskMember, 4> MaskMembers;

    [[nodiscard]] static TResult LoadPicture(
        const QDir& folder, const QString& fileName, QImage::Format format, QImage& picture);
};
