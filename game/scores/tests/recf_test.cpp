/*
 * Drives the new-record window through its real modal loop and checks the name it returns, its
 * layout and its colours. AskWith queues the steps on timers and then calls AskName, which blocks
 * while the steps type, click and look at the window. The fixture supplies a plain bitmap and a
 * skin made of solid colours, so single pixels can be compared exactly. The last test stands
 * apart: it starts a small script as ScorePost and waits for the file it writes.
 */
#include "recf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QImage Filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Form is built before SetUp writes the bitmap and fills Skin; this works because the picture and
// the skin are taken when the window is shown. The callback returns the fixture's Skin as it is at
// that moment.
class FormRecTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        ASSERT_TRUE(Filled({ 200, 120 }, Qt::darkBlue).save(Folder.filePath("recform.bmp"), "BMP"));
        // Two different colours, so the hover test can tell which picture the button shows.
        Skin.CloseNormal = Filled({ 15, 15 }, Qt::red);
        Skin.CloseHover = Filled({ 15, 15 }, Qt::yellow);
        Skin.Place = { 300, 200 };
        Skin.ClosePlace = { 180, 5 };
        Skin.NamePlace = { 40, 60 };
    }

    // Runs the steps one after another while the window is shown modally;
    // each step runs once the previous one has been handled.
    QString AskWith(std::vector<std::function<void()>> steps)
    {
        // Shared, because each timer holds its own copy of the runner and all copies must advance
        // the same index.
        auto next = std::make_shared<std::size_t>(0);
        auto run = std::make_shared<std::function<void()>>();
        // The step runner reaches itself weakly: it lives as long as this call.
        *run = [this, steps, next, self = std::weak_ptr(run)] {
            // After the closing step one more timer may still be queued; once AskWith has returned
            // the lock fails, so that timer cannot disturb a later call.
            const auto again = self.lock();
            if (!again)
                return;
            if (*next < steps.size()) {
                // The index moves on before the step runs, so a runner entered during the step
                // would go on to the next one.
                steps[(*next)++]();
                QTimer::singleShot(0, Form, *again);
            } else if (Form->isVisible()) {
                Failed = true; // left open after the last step: end the test
                // An empty name would refuse to close and leave the test hanging in the modal
                // loop.
                Form->NameEdit.setText("x");
                Form->close();
            }
        };
        // Queued before AskName, which does not return until the window has closed.
        QTimer::singleShot(0, Form, *run);
        return Form->AskName();
    }

    void PressEnter() { QTest::keyClick(&Form->NameEdit, Qt::Key_Return); }
    void ClickClose() { QTest::mouseClick(&Form->CloseCoolButton, Qt::LeftButton); }

    QTemporaryDir Folder;
    TRecordFormSkin Skin;
    TFormRec* Form = new TFormRec(Folder.path(), [this] { return Skin; });
    bool Failed = false;

    void TearDown() override { delete Form; }
};

// Tries both ways of closing with an empty box. Visibility is read in a step of its own, after the
// key or click has been handled.
TEST_F(FormRecTest, EmptyNameKeepsTheWindowOpenUntilOneCharacterIsTyped)
{
    bool openAfterEnter = false;
    bool openAfterClose = false;
    const QString name = AskWith({
        [this] { Form->NameEdit.clear(); },
        [this] { PressEnter(); },
        [&] { openAfterEnter = Form->isVisible(); },
        [this] { ClickClose(); },
        [&] { openAfterClose = Form->isVisible(); },
        [this] { QTest::keyClicks(&Form->NameEdit, "Z"); },
        [this] { PressEnter(); },
    });
    EXPECT_FALSE(Failed);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(name, "Z");
}

// Only an empty text holds the window open; spaces count as a name and come back untrimmed.
TEST_F(FormRecTest, NameOfSpacesIsTakenAsItIs)
{
    const QString name = AskWith({ [this] { Form->NameEdit.setText("   "); }, [this] { ClickClose(); } });
    EXPECT_FALSE(Failed);
    EXPECT_EQ(name, "   ");
}

TEST_F(FormRecTest, NameBoxTakesTwelveCharactersAtMost)
{
    // Sixteen letters are typed, a to p; the box keeps the first twelve, up to l.
    const QString name = AskWith({ [this] { Form->NameEdit.clear(); },
        [this] { QTest::keyClicks(&Form->NameEdit, "abcdefghijklmnop"); }, [this] { PressEnter(); } });
    EXPECT_EQ(name, "abcdefghijkl");
}

// All three calls use the same Form, so the text left by one showing is what the next one offers.
TEST_F(FormRecTest, SecondRecordOffersTheNameTypedForTheFirst)
{
    EXPECT_EQ(AskWith({ [this] { PressEnter(); } }), "noname");
    AskWith({ [this] { Form->NameEdit.setText("Vera"); }, [this] { PressEnter(); } });
    EXPECT_EQ(AskWith({ [this] { PressEnter(); } }), "Vera");
}

TEST_F(FormRecTest, ShowingPlacesTheWindowAndItsPartsFromTheSkin)
{
    QRect geometry, close, name;
    QSize picture;
    // The geometry is read inside a step, while the window is shown, because the skin is applied
    // at showing. The window's size comes from the bitmap and the button's from its 15 by 15
    // picture.
    AskWith({ [&] {
                 geometry = Form->geometry();
                 close = Form->CloseCoolButton.geometry();
                 name = Form->NameEdit.geometry();
                 picture = Form->RecImage.pixmap().size();
             },
        [this] { PressEnter(); } });
    EXPECT_EQ(geometry.topLeft(), QPoint(300, 200));
    EXPECT_EQ(geometry.size(), QSize(200, 120));
    EXPECT_EQ(picture, QSize(200, 120));
    EXPECT_EQ(close, QRect(180, 5, 15, 15));
    EXPECT_EQ(name.topLeft(), QPoint(40, 60));
}

// The name box is white Arial 8 on black (its colours are set when the
// window is first shown).
TEST_F(FormRecTest, TheNameBoxIsWhiteArialOnBlack)
{
    EXPECT_EQ(Form->NameEdit.font().family(), "Arial");
    EXPECT_EQ(Form->NameEdit.font().pointSize(), 8);
    QImage box;
    AskWith({ [&] { box = Form->NameEdit.grab().toImage(); }, [this] { PressEnter(); } });
    ASSERT_FALSE(box.isNull());
    // Right of the text, inside the frame: the background.
    EXPECT_EQ(QColor(box.pixel(box.width() - 6, box.height() / 2)), QColor(Qt::black));
    int white = 0;
    // Counts only pure white pixels in the left half, where the name starts; blended edge pixels
    // do not count, so one fully white pixel is enough.
    for (int x = 0; x < box.width() / 2; ++x)
        for (int y = 0; y < box.height(); ++y)
            white += box.pixel(x, y) == QColor(Qt::white).rgb() ? 1 : 0;
    EXPECT_GT(white, 0) << "the name is drawn in white";
}

TEST_F(FormRecTest, CloseButtonShowsItsHoverPictureUntilThePointerMovesOverThePicture)
{
    QRgb onButton = 0, backOnPicture = 0;
    AskWith({ [this] {
                 QTest::mouseMove(&Form->CloseCoolButton, { 5, 5 });
             },
        [&] { onButton = Form->CloseCoolButton.Glyph().pixel(1, 1); },
        [this] {
            // Sent straight to the picture's label: a move there is what brings the button's
            // normal picture back.
            QMouseEvent move(
                QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&Form->RecImage, &move);
        },
        [&] { backOnPicture = Form->CloseCoolButton.Glyph().pixel(1, 1); }, [this] { PressEnter(); } });
    EXPECT_EQ(onButton, QColor(Qt::yellow).rgb());
    EXPECT_EQ(backOnPicture, QColor(Qt::red).rgb());
}

TEST(StartScorePostTest, StartsTheProgramOfTheFolderInThatFolderWithoutArguments)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath("ScorePost");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Writes the working folder and the number of arguments. The relative file name makes the
    // marker land in the folder the program was started in.
    script.write("#!/bin/sh\necho \"$PWD|$#\" > started.txt\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    StartScorePost(folder.path());
    const QString marker = folder.filePath("started.txt");
    QElapsedTimer waited;
    waited.start();
    // StartScorePost does not wait, so the marker is polled for up to 60 seconds. Its size is
    // tested, not its existence, because the shell creates the file empty before echo fills it.
    while (!QFileInfo(marker).size() && waited.elapsed() < 60000)
        QThread::msleep(20);
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // The shell may report the folder with symbolic links resolved, hence the canonical path; "|0"
    // means no arguments.
    EXPECT_EQ(
        QString::fromUtf8(started.readAll()).trimmed(), QFileInfo(folder.path()).canonicalFilePath() + "|0");
}

} // namespace
