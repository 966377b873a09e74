// The splash window serving as the about window: its links and the skin's
// own picture.
#include "splashf.h"

#include "testfiles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fixture whose three link handlers each append a word to Ran, so a test can read which of them
// ran, in what order and how often. Folder is declared before Form because Form's initialiser asks
// for its path.
class AboutTest : public ::testing::Test {
protected:
    AboutTest()
    {
        Form.SetLinks("http://site.test/brikavo", "help@site.test");
        Form.OnHomePage = [this] { Ran << "home"; };
        Form.OnMailToSupport = [this] { Ran << "mail"; };
        Form.OnSkinsPage = [this] { Ran << "skins"; };
    }
    void ClickAt(QPoint at)
    {
        // sendEvent delivers at once: the link has run and the window has closed by the time
        // ClickAt returns.
        QMouseEvent press(QEvent::MouseButtonPress, at, Form.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(&Form, &press);
    }
    void SkinPicture(Qt::GlobalColor colour)
    {
        // The size of SkinPictureRect, in one colour; JPEG is lossy, so the tests compare a
        // channel with a threshold instead of an exact colour.
        QImage picture(100, 90, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(Folder.File("aboutpel.jpg")), "JPG"));
    }

    TScratchFolder Folder;
    TSplashForm Form { QString::fromStdString(Folder.Path().string()) };
    QStringList Ran;
};

struct TClickCase {
    const char* Name;
    QPoint At;
    const char* Runs; // nullptr: only closes
};

class AboutClicks : public AboutTest, public ::testing::WithParamInterface<TClickCase> { };

TEST_P(AboutClicks, EveryClickClosesTheWindowAndALinkRunsFirst)
{
    Form.show();
    ClickAt(GetParam().At);
    EXPECT_FALSE(Form.isVisible());
    // The whole list is compared, so a second link or a repeated run fails as well.
    EXPECT_EQ(Ran, GetParam().Runs ? QStringList { GetParam().Runs } : QStringList {});
}

// The home page's row covers y 171 to 184 and the mail's 186 to 199, so 176 and 191 fall inside
// them; (330, 120) is just inside the picture, which starts at (322, 114). The point at x 300 is
// in the home page's row but beyond its text.
INSTANTIATE_TEST_SUITE_P(Places, AboutClicks,
    ::testing::Values(TClickCase { "Picture", QPoint(20, 20), nullptr },
        TClickCase { "Version", QPoint(155, 140), nullptr },
        TClickCase { "HomePage", QPoint(160, 176), "home" },
        TClickCase { "RightOfTheHomePage", QPoint(300, 176), nullptr },
        TClickCase { "SupportMail", QPoint(160, 191), "mail" },
        TClickCase { "SkinPicture", QPoint(330, 120), "skins" }),
    [](const auto& info) { return std::string(info.param.Name); });

struct TCursorCase {
    const char* Name;
    QPoint At;
    Qt::CursorShape Shape;
};

class AboutCursor : public AboutTest, public ::testing::WithParamInterface<TCursorCase> { };

TEST_P(AboutCursor, TheHandShowsOverTheLinksAndTheSkinPictureOnly)
{
    Form.show();
    const QPoint at = GetParam().At;
    // A move with no button held, sent straight to the window, so the test does not depend on the
    // real pointer.
    QMouseEvent move(QEvent::MouseMove, at, Form.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Form, &move);
    EXPECT_EQ(Form.cursor().shape(), GetParam().Shape);
}

// The home page's address is about 110 pixels wide in its font: a point well
// to its right is off the link.
INSTANTIATE_TEST_SUITE_P(Places, AboutCursor,
    ::testing::Values(TCursorCase { "Picture", QPoint(20, 20), Qt::ArrowCursor },
        TCursorCase { "Version", QPoint(155, 140), Qt::ArrowCursor },
        TCursorCase { "HomePage", QPoint(160, 176), Qt::PointingHandCursor },
        TCursorCase { "RightOfTheHomePage", QPoint(300, 176), Qt::ArrowCursor },
        TCursorCase { "SupportMail", QPoint(160, 191), Qt::PointingHandCursor },
        TCursorCase { "SkinPicture", QPoint(330, 120), Qt::PointingHandCursor }),
    [](const auto& info) { return std::string(info.param.Name); });

// The game's own addresses fit between the links' left edge and the skin's
// picture.
TEST_F(AboutTest, TheLinksEndBeforeTheSkinPicture)
{
    Form.SetLinks("http://www.korvantix.example/brikavo", "support@korvantix.example");
    EXPECT_LT(Form.HomePageRect().right(), TSplashForm::SkinPictureRect.left());
    EXPECT_LT(Form.SupportMailRect().right(), TSplashForm::SkinPictureRect.left());
    // An empty address would pass the two checks above with a width of 0; this one rules that out.
    EXPECT_GT(Form.HomePageRect().width(), 100) << "the address is shown";
}

// Goes through no file, a red one, a blue one and a deleted one. The window is closed between the
// steps because show() on a visible window raises no new showEvent, and so no reload.
TEST_F(AboutTest, TheSkinPictureIsReloadedAtEachShowingAndKeptWhenTheFileIsGone)
{
    Form.show();
    EXPECT_TRUE(Form.SkinPicture().isNull());
    Form.close();
    SkinPicture(Qt::red);
    Form.show();
    ASSERT_FALSE(Form.SkinPicture().isNull());
    EXPECT_GT(qRed(Form.SkinPicture().pixel(50, 45)), 200);
    Form.close();
    SkinPicture(Qt::blue);
    Form.show();
    EXPECT_GT(qBlue(Form.SkinPicture().pixel(50, 45)), 200);
    Form.close();
    std::filesystem::remove(Folder.File("aboutpel.jpg"));
    Form.show();
    // With the file gone nothing is loaded, so the blue picture remains.
    EXPECT_GT(qBlue(Form.SkinPicture().pixel(50, 45)), 200);
}

TEST_F(AboutTest, ShownAsAboutItReturnsOnceAClickHasClosedIt)
{
    // Queued beforehand, since ShowAsAbout blocks; the timer fires inside its event loop.
    QTimer::singleShot(50, [this] { ClickAt(QPoint(160, 176)); });
    Form.ShowAsAbout();
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Ran, QStringList { "home" });
    // A second showing proves the window can be reused; this click is off the links, so Ran keeps
    // its single entry.
    QTimer::singleShot(50, [this] { ClickAt(QPoint(20, 20)); });
    Form.ShowAsAbout();
    EXPECT_EQ(Ran, QStringList { "home" });
}

} // namespace
