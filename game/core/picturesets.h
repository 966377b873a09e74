#pragma once

#include "polesides.h"
#include "random.h"
#include "result.h"
#include "settingsstartup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TStakkoPole;

struct TUnpackReport {
    // Stored names of the archive's members that were not asked for; none of
    // them was written.
    std::vector<std::string> Unexpected;
    // Why a member could not be written (file and reason); empty when
    // nothing failed to be written.
    std::string WriteError;
};

// Unpacks archives into the working folder.
class IArchiveUnpacker {
public:
    virtual ~IArchiveUnpacker() = default;
    // The members of the archive, opened with the password, whose stored names
    // equal one of `names` without regard to case, into the working folder
    // under the lower-case form of their names; nothing else is written.
    // Members that cannot be extracted are skipped; a missing or unreadable
    // archive extracts nothing.
    [[nodiscard]] virtual TUnpackReport ExtractMembers(
        const std::string& archivePath, const std::string& password, const std::vector<std::string>& names)
        = 0;
};

// A picture set made ready for the field: its first picture chosen, the
// next-figure background that comes with it found. The field takes it with
// ShowPictureSet.
struct TPictureSetChange {
    // The first picture, what the set held that was not unpacked, and
    // whether the set can be used at all.
    TPictureChoice Load;
    std::string SetPath;
    // "<set>_nxt.bmp" beside the set; empty when there is none.
    std::string NextBackground;
};

// The number of pictures a picture set's "nmb.cfg" gives on its first line,
// in decimal; nothing when that line is no number.
[[nodiscard]] std::optional<int> ParsePictureCount(std::string_view bytes);

// The picture sets: archives of numbered JPEG pictures ("1.jpg" ... "N.jpg")
// and "nmb.cfg" holding N, unpacked into the working folder; the field shows
// another of them behind the play every hundred points, none twice before all
// have been shown.
class TPictureSets final : public IPictureSets, public IPictureSetUnpacker {
public:
    // workFolder: where the unpacker puts the members (the program folder).
    // password: the picture sets' archive password.
    TPictureSets(
        IArchiveUnpacker& unpacker, const IClock& clock, std::string workFolder, std::string password);

    // The most pictures a set can have: a set that counts more shows only
    // the first ones.
    static constexpr int MaxPictureFiles = 100;

    // Removes "1.jpg", "2.jpg", ... up to the first missing one (at most 100),
    // "100.jpg" and "nmb.cfg" from the working folder.
    void DeletePictureFiles() override;
    // Counts the pictures of the unpacked set into PictureCount() (at most
    // MaxPictureFiles); fails, naming the set, when "nmb.cfg" is missing or
    // gives no positive number.
    [[nodiscard]] TResult ReadPictureCount() override;
    // Deletes the previous set's files, unpacks "nmb.cfg" and the pictures
    // it counts from the set at archivePath, and nothing else; forgets which
    // pictures were shown. Whatever else the set holds is named in Notice().
    [[nodiscard]] TResult UnpackSet(const std::string& archivePath);
    // Names the last unpacked set and the members it holds that are no
    // pictures of it (they were not unpacked); empty when it holds none.
    [[nodiscard]] const std::string& Notice() const { return Notice_; }
    // UnpackSet, then the picture the set starts with.
    [[nodiscard]] TPictureChoice UnpackPictureSet(const std::string& archivePath) override;
    // The file name of the next picture to show, "k.jpg"; empty when the set
    // has no pictures. The field's scoring asks for one every hundred points.
    [[nodiscard]] std::string PickPicture() override;

    // Unpacks the set at path and chooses the picture it starts with, for the
    // field to show (ShowPictureSet). A set that cannot be used changes
    // nothing: `setInUse`, the field's set, is unpacked again so that the game
    // keeps its pictures.
    [[nodiscard]] TPictureSetChange LoadPictureSet(const std::string& path, const std::string& setInUse);

    // The pictures of the unpacked set, as ReadPictureCount counted them.
    [[nodiscard]] int PictureCount() const { return PictureCount_; }
    // The numbers of the pictures shown since the list was last emptied.
    [[nodiscard]] const std::vector<int>& UsedPictures() const { return UsedPictures_; }

private:
    int PictureCount_ = 0;
    std::vector<int> UsedPictures_;

    [[nodiscard]] std::optional<int> ReadCountFile() const;

    IArchiveUnpacker& Unpacker;
    TRandom Random;
    std::string WorkFolder;
    std::string Password;
    std::string SetPath; // the set now unpacked, for messages
    std::string UnpackWriteError; // why the last unpack could not write a member
    std::string Notice_;
};

// The field takes a loaded set: the settings name the set and its first
// picture and are written and read back, the field is set up again (the game
// in progress ends) and redrawn; the set's own next-figure background follows
// as SetNextBackground sets it. A set that could not be loaded changes
// nothing. The result is the first failure, with the set's notice.
[[nodiscard]] TPictureChoice ShowPictureSet(TStakkoPole& pole, TPictureSetChange change);
// Another next-figure background: written to the settings, the field set up
// again (the game in progress ends) and its next-figure box redrawn.
[[nodiscard]] TResult SetNextBackground(TStakkoPole& pole, const std::string& path);
