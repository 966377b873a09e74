/*
 * Loads a skin's button strips and hit masks from its archive into the form's members, and cuts
 * single cells out of the strips. Two tables tie file names to members; the same order of names
 * drives extraction, reading and assignment. LoadSkinImages unpacks to a work folder, reads the
 * files into a temporary array, deletes them, and assigns the pictures once all have been read. A
 * skin that fails to load therefore leaves the previous pictures in place.
 */
#include "containerform.h"

#include "picturefile.h"

#include <QCoreApplication>
#include <QFile>

// A new strip needs a row here and a larger array size. Its position is free, because MemberNames
// and LoadSkinImages both walk this table first and MaskMembers second.
const std::array<TContainerForm::TStripMember, 32> TContainerForm::StripMembers = { {
    { "b_start.bmp", &TContainerForm::StartPicClip },
    { "b_stop.bmp", &TContainerForm::StopPicClip },
    { "b_pause.bmp", &TContainerForm::PausePicClip },
    { "b_record.bmp", &TContainerForm::RecordsPicClip },
    { "b_left.bmp", &TContainerForm::LeftArrowPicClip },
    { "b_rotate.bmp", &TContainerForm::RotateBtnPicClip },
    { "b_right.bmp", &TContainerForm::RightBtnPicClip },
    { "b_down.bmp", &TContainerForm::DownBtnPicClip },
    { "b_set.bmp", &TContainerForm::SetBtnPicClip },
    { "b_help.bmp", &TContainerForm::HelpBtnPicClip },
    { "b_min.bmp", &TContainerForm::MinClosePicClip },
    { "b_send.bmp", &TContainerForm::SendRecToSitePicClip },
    { "br_close.bmp", &TContainerForm::CloseRecFormPicClip },
    { "status.bmp", &TContainerForm::GamePauseRecPicClip },
    { "bs_save.bmp", &TContainerForm::SavePicClipSet },
    { "bs_load.bmp", &TContainerForm::LoadPicClipSet },
    { "bs_snd.bmp", &TContainerForm::SoundPicClipSet },
    { "bs_back.bmp", &TContainerForm::BackPicClipSet },
    { "bs_sndl.bmp", &TContainerForm::SndLoadPicClipSet },
    { "bs_level.bmp", &TContainerForm::LevelPicClipSet },
    { "bs_fig.bmp", &TContainerForm::LoadFigPicClipSet },
    { "bs_skin.bmp", &TContainerForm::SkinBtnPicClipSet },
    { "bs_set.bmp", &TContainerForm::SetBtnPicClipSet },
    { "bs_close.bmp", &TContainerForm::ClosePicClipSet },
    { "bh_con.bmp", &TContainerForm::HelpContents },
    { "bh_best.bmp", &TContainerForm::HelpBestScores },
    { "bh_home.bmp", &TContainerForm::HelpHomePage },
    { "bh_skins.bmp", &TContainerForm::HelpNewSkins },
    { "bh_pict.bmp", &TContainerForm::HelpNewPictures },
    { "bh_fig.bmp", &TContainerForm::HelpNewFigures },
    { "bh_about.bmp", &TContainerForm::HelpAbout },
    { "bh_close.bmp", &TContainerForm::HelpClose },
} };

const std::array<TContainerForm::TMaskMember, 4> TContainerForm::MaskMembers = { {
    { "msk_main.bmp", &TContainerForm::MaskImage },
    { "msk_help.bmp", &TContainerForm::MaskImageSH },
    { "msk_setf.bmp", &TContainerForm::SetMaskImage },
    { "msk_hlpf.bmp", &TContainerForm::HelpMaskImage },
} };

// Cells are numbered row by row from the top left. With 3 columns and cells of 20 by 10, index 4
// is column 1, row 1, so its corner is at (20, 10). Cols must not be 0.
QRect TPicClip::CellRect(int index) const
{
    const int w = CellWidth();
    const int h = CellHeight();
    return { (index % Cols) * w, (index / Cols) * h, w, h };
}

// The strips are kept at three bytes a pixel, so the cell is converted after the cut: one cell's
// worth of pixels, not the whole strip.
QImage TPicClip::GraphicCell(int index) const
{
    return Picture.copy(CellRect(index)).convertToFormat(QImage::Format_RGB32);
}

namespace {

// A hit mask is a few flat colours, one per button. Where they fit a colour
// table the mask keeps one byte a pixel; pixel() gives the same colours. A
// mask with more colours than a table holds (the conversion then quantises)
// stays as it is, colour for colour. The mask is Format_RGB32.
QImage CompactMask(const QImage& mask)
{
    // Threshold dithering maps a pixel without spreading its error to the neighbours, which would
    // speckle flat areas.
    const QImage indexed = mask.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (indexed.isNull() || indexed.size() != mask.size())
        return mask;
    const QList<QRgb> table = indexed.colorTable();
    for (int y = 0; y < mask.height(); ++y) {
        const auto* colours = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const uchar* indices = indexed.constScanLine(y);
        // Hit tests need exact colours, so one differing pixel rejects the whole conversion. A
        // mask of 300 colours cannot fit a table of 256 and ends here; one of 9 colours normally
        // passes and takes a quarter of the pixel memory.
        for (int x = 0; x < mask.width(); ++x)
            if (indices[x] >= table.size() || table[indices[x]] != colours[x])
                return mask;
    }
    return indexed;
}

} // namespace

TContainerForm::TContainerForm() = default;

QStringList TContainerForm::MemberNames()
{
    QStringList names;
    for (const TStripMember& member : StripMembers)
        names << QString::fromLatin1(member.FileName);
    for (const TMaskMember& member : MaskMembers)
        names << QString::fromLatin1(member.FileName);
    return names;
}

// On failure picture is left as it was and the message names the file. A missing file is told
// apart from an unreadable one by testing for it before reading.
TResult TContainerForm::LoadPicture(
    const QDir& folder, const QString& fileName, QImage::Format format, QImage& picture)
{
    const QString path = folder.filePath(fileName);
    if (!QFile::exists(path))
        return TResult::Failure(
            QCoreApplication::translate("TSkinLoader", "Can not open %1: the skin does not hold it")
                .arg(fileName)
                .toStdString());
    QString error;
    const QImage image = ReadPictureFile(path, &error);
    if (image.isNull())
        return TResult::Failure(QStringLiteral("%1: %2").arg(fileName, error).toStdString());
    picture = image.convertToFormat(format);
    return TResult::Success();
}

TResult TContainerForm::LoadSkinImages(
    ISkinArchive& archive, const QString& archivePath, const QString& password, const QDir& workFolder)
{
    const QStringList names = MemberNames();
    // What else the archive holds the skin load has reported already.
    static_cast<void>(archive.ExtractMembers(archivePath, password, names, workFolder));
    // Holds the pictures until the last one is read, so that a failure halfway cannot mix two
    // skins. Indices 0 to 31 are strips, 32 to 35 masks.
    std::array<QImage, StripMembers.size() + MaskMembers.size()> loaded;
    TResult status = TResult::Success();
    // The strips keep the three bytes a pixel of their files (the cells are
    // drawn with a painter, which reads any format); the masks are read as
    // one word a pixel and then compacted (CompactMask).
    for (qsizetype i = 0; i < names.size() && status.Ok(); ++i) {
        const bool strip = static_cast<std::size_t>(i) < StripMembers.size();
        status = LoadPicture(workFolder, names[i], strip ? QImage::Format_RGB888 : QImage::Format_RGB32,
            loaded[static_cast<std::size_t>(i)]);
    }
    // Runs after a failure too. A file left behind would be taken for a member of the next skin if
    // that skin lacked it.
    for (const QString& name : names)
        QFile::remove(workFolder.filePath(name));
    if (!status.Ok())
        return status;
    // Counts on through both loops, which must keep the order of MemberNames: a swap would put
    // masks into strips.
    std::size_t n = 0;
    for (const TStripMember& member : StripMembers)
        (this->*member.Clip).Picture = std::move(loaded[n++]);
    // Assigned in place: a button set that still exists refers to this same image and tests
    // against the new mask from here on.
    for (const TMaskMember& member : MaskMembers)
        this->*member.Mask = CompactMask(loaded[n++]);
    return TResult::Success();
}
