// The picture sets and pictures of the program folder, read the way the game
// reads them: unpacked through the archive library with the default password,
// counted, and each picture loaded behind a field.
#include "archivesettings.h"
#include "archiveunpacker.h"
#include "casename.h"
#include "picturesets.h"
#include "stakkographic.h"
#include "visuals_fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString App = QStringLiteral(BRIKAVO_APPDIR);

// Turns an error the unpacker reports into a test failure carrying its caption and text.
// ADD_FAILURE does not stop the test, so the assertions after the unpacking still run and add
// their own message.
class TBox final : public IArchiveErrorBox {
public:
    void ShowError(const QString& caption, const QString& text) override
    {
        ADD_FAILURE() << caption.toStdString() << ": " << text.toStdString();
    }
};

class DataPictureSetTest : public ::testing::TestWithParam<const char*> { };

TEST_P(DataPictureSetTest, EveryPictureOfTheSetLoadsBehindTheField)
{
    EnsureGuiApp();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const TArchiveSettings settings;
    TBox box;
    // Needs the work folder to outlive it: locals go in reverse order, so the folder declared
    // first is removed last.
    TArchiveUnpacker unpacker(box, settings.LibraryFileName, App, work.path());
    TPictureSets sets(unpacker, TSystemClock::Instance(), work.path().toStdString(),
        settings.PicturePassword.toStdString());
    const TResult unpacked = sets.UnpackSet((App + "/PICTURES/" + GetParam()).toStdString());
    ASSERT_TRUE(unpacked.Ok()) << unpacked.Message();
    // With no pictures the loop below would check nothing, so an empty set has to stop the test
    // here.
    ASSERT_GE(sets.PictureCount(), 1);

    TImageView field;
    TImageView next;
    TStakkoGraphic graphic(field, next, nullptr, work.path().toStdString());
    TGraphicConfig config;
    config.BlockBitmapPath = (App + "/FIGURES/Standard.bmp").toStdString();
    config.NextBackgroundPath = (App + "/BACK_GRD/Back_nxt.bmp").toStdString();
    graphic.Configure(config);
    // Checked before the first picture, so that a block or background bitmap that fails to load is
    // not mistaken for a bad picture.
    EXPECT_EQ(graphic.ConfigureError(), "");
    // k only counts the rounds, PickPicture chooses the picture. A set of five is picked from five
    // times and must then list five used pictures.
    for (int k = 1; k <= sets.PictureCount(); ++k) {
        const std::string picture = sets.PickPicture();
        EXPECT_TRUE(graphic.LoadPicture(picture)) << picture;
    }
    EXPECT_EQ(static_cast<int>(sets.UsedPictures().size()), sets.PictureCount());
}

INSTANTIATE_TEST_SUITE_P(
    ProgramFolder, DataPictureSetTest, ::testing::Values("standard.lpc", "space.lpc"), TCaseName {});

} // namespace
