// The real main window on the offscreen platform, in a copy of the program
// folder: keys become clicks on the skin's painted buttons and reach the field
// through the button set, as a player's clicks do.
#include "hostilearchives.h"
#include "mainformfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

TEST_F(MainFormTest, StartButtonClickedThroughItsSurfaceStartsAGame)
{
    EXPECT_EQ(Form->Field().GetState(), psStopped);
    ClickStart();
    EXPECT_EQ(Form->Field().GetState(), psPlaying);
}

// The pointer rests on Start while it is clicked: the spot now holds End, and
// the hint says so instead of keeping "Start playing"; ending the game turns
// it back.
TEST_F(MainFormTest, TheHintFollowsTheButtonUnderARestingPointer)
{
    const TSkinLayout& l = Form->Skin().SkinLayout();
    const QPoint start(l.ButtonsX + l.StartX + 8, l.ButtonsY + l.StartY + 8);
    QWidget* surface = Form->childAt(start);
    ASSERT_NE(surface, nullptr);
    ClickStart();
    ASSERT_EQ(Form->Field().GetState(), psPlaying);
    EXPECT_EQ(surface->toolTip(), QStringLiteral("End playing"));
    Form->ClickAt(start.x(), start.y());
    Settle();
    ASSERT_EQ(Form->Field().GetState(), psStopped);
    EXPECT_EQ(surface->toolTip(), QStringLiteral("Start playing"));
}

TEST_F(MainFormTest, ArrowKeysMoveTheFigureThroughThePaintedButtons)
{
    ClickStart();
    const int x = Form->Field().Values().FigX;
    Press(Qt::Key_Left);
    EXPECT_EQ(Form->Field().Values().FigX, x - 1);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(Form->Field().Values().FigX, x + 1);
}

// A paused field accepts no move: the key's click lands on a button that is
// not active, and its release runs nothing.
TEST_F(MainFormTest, ArrowKeysDoNothingWhilePaused)
{
    ClickStart();
    Press(Qt::Key_P);
    ASSERT_EQ(Form->Field().GetState(), psPaused);
    const int x = Form->Field().Values().FigX;
    Press(Qt::Key_Left);
    EXPECT_EQ(Form->Field().Values().FigX, x);
    Press(Qt::Key_P);
    EXPECT_EQ(Form->Field().GetState(), psPlaying);
}

TEST_F(MainFormTest, DownKeyDropsTheBarOntoTheBottomRow)
{
    ClickStart();
    Press(Qt::Key_Down);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && Form->Commands().DropActive)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    int filled = 0;
    for (int c = 0; c < 12; ++c)
        filled += Form->Field().Grid().Cell(c, 21);
    EXPECT_EQ(filled, 4);
}

TEST_F(MainFormTest, ClosingDuringPlayAsksAndNoPlaysOn)
{
    ClickStart();
    Dialogs.Answer = false;
    EXPECT_FALSE(Form->close());
    ASSERT_EQ(Dialogs.Questions.size(), 1U);
    EXPECT_EQ(Dialogs.Questions[0], "Do you really want to quit?");
    EXPECT_EQ(Form->Field().GetState(), psPlaying);
}

// The close and minimize buttons show their hover pictures while the pointer
// is on them; moving over the window's picture puts the normal ones back.
TEST_F(MainFormTest, MovingOverTheWindowsPictureUnhoversTheImageButtons)
{
    const TSkinLayout& l = Form->Skin().SkinLayout();
    // A point where only the window's own picture lies, between the field
    // and the button surfaces.
    const QPoint picture(l.FieldX + 12 * 17 + 4, l.ButtonsY - 4);
    const auto* under = qobject_cast<QLabel*>(Form->childAt(picture));
    ASSERT_TRUE(under && under->pixmap().size() == Form->size())
        << "the point must lie on the window's picture";
    for (const QPoint button : { QPoint(l.CloseX, l.CloseY), QPoint(l.MinimizeX, l.MinimizeY) }) {
        const QRect area(button, QSize(12, 12));
        const QImage normal = Form->grab(area).toImage();
        QTest::mouseMove(Form.get(), button + QPoint(6, 6));
        Settle();
        EXPECT_NE(Form->grab(area).toImage(), normal)
            << "no hover picture at " << button.x() << "," << button.y();
        QTest::mouseMove(Form.get(), picture);
        Settle();
        EXPECT_EQ(Form->grab(area).toImage(), normal)
            << "still hovered at " << button.x() << "," << button.y();
    }
}

} // namespace

namespace {

// The start's settings (on a first run the whole file, with this start's
// picture) are written once the event loop runs, not while the window is
// shown and dressed: the window does not wait for the disk.
class StartSettingsTest : public MainFormTest {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.Ready()); }
};

TEST_F(StartSettingsTest, AreWrittenOnceTheEventLoopRuns)
{
    const QString path = Folder.File("brikavo.cfg");
    ASSERT_TRUE(QFile::remove(path));
    OpenForm();
    EXPECT_FALSE(QFile::exists(path)) << "written before the event loop ran";
    Settle();
    TSettings written;
    ASSERT_TRUE(ReadSettingsFile(path.toStdString(), written).Ok());
    const TSettings& current = Form->Field().Settings().Current();
    EXPECT_EQ(FormatSettings(written), FormatSettings(current));
    EXPECT_FALSE(current.BackgroundFile.empty());
    EXPECT_TRUE(QFile::exists(Folder.File(QString::fromStdString(current.BackgroundFile))));
    EXPECT_EQ(current.SkinFile, Folder.File("Skins/standard.pel").toStdString());
}

// A skin the window cannot be dressed in: the chosen one gives way to the
// standard skin with one message; without any skin the window (which would
// have no picture, no buttons and no way to close it) is not left on the
// screen, and the game ends with the reason.
class FirstSkinTest : public MainFormTest {
protected:
    // The window opens in the test, after the skin was broken; the messages
    // are the test's to look at. A window that found no skin has queued the
    // program's end, and once delivered it ends every event loop started
    // after it until the application's own loop runs again (a dialog's exec
    // in the next test would return at once). So it is delivered here, then
    // the application's loop runs once and is ended, which clears it.
    void TearDown() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents();
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        QCoreApplication::exec();
    }
    void SetUp() override
    {
        ASSERT_TRUE(Folder.Ready());
        QFile junk(Folder.File("broken.pel"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not an archive");
        junk.close();
        QFile settings(Folder.File("brikavo.cfg"));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        QByteArray text = settings.readAll();
        settings.close();
        text.replace(Folder.File("Skins/standard.pel").toUtf8(), Folder.File("broken.pel").toUtf8());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(text);
    }

    void Start() { OpenForm(); }
};

TEST_F(FirstSkinTest, ABrokenChosenSkinGivesWayToTheStandardOne)
{
    Start();
    EXPECT_EQ(Form->width(), 400);
    EXPECT_TRUE(Form->isVisible());
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_NE(Dialogs.Errors[0].find("broken.pel"), std::string::npos) << Dialogs.Errors[0];
    EXPECT_NE(Dialogs.Errors[0].find("standard skin is used instead"), std::string::npos);
    EXPECT_EQ(Form->Field().Settings().Current().SkinFile, Folder.File("Skins/standard.pel").toStdString());
}

TEST_F(FirstSkinTest, WithoutAnySkinTheWindowGoesAndOneMessageSaysWhy)
{
    ASSERT_TRUE(QFile::remove(Folder.File("Skins")));
    ASSERT_TRUE(QDir(Folder.Path()).mkdir(QStringLiteral("Skins")));
    ASSERT_TRUE(QFile::copy(Folder.File("broken.pel"), Folder.File("Skins/standard.pel")));
    Start();
    EXPECT_FALSE(Form->isVisible());
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_NE(Dialogs.Errors[0].find("cannot start without a skin"), std::string::npos) << Dialogs.Errors[0];
}

// A picture set and a skin that carry more than pictures and skin parts: the
// game starts with both, and the player reads one message for each that
// names the archive and what was left out; the set's pictures and the skin
// work as they are.
class HostileArchiveTest : public MainFormTest {
protected:
    void TearDown() override { Form.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(Folder.Ready());
        ASSERT_TRUE(WriteHostilePictureSet(Folder.File("odd.lpc"), "code"));
        ASSERT_TRUE(WriteHostileSkin(Folder.File("odd.pel"), "code"));
        QFile settings(Folder.File("brikavo.cfg"));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        QByteArray text = settings.readAll();
        settings.close();
        text.replace(Folder.File("Skins/standard.pel").toUtf8(), Folder.File("odd.pel").toUtf8());
        text.replace(Folder.File("PICTURES/standard.lpc").toUtf8(), Folder.File("odd.lpc").toUtf8());
        text.replace("1.jpg<=BackgroundFile", "9.jpg<=BackgroundFile");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(text);
    }
};

TEST_F(HostileArchiveTest, EachArchiveIsNamedOnceAndWorksWithoutItsExtras)
{
    OpenForm();
    Settle();
    EXPECT_EQ(Form->width(), 400) << "the skin's own parts were not used";
    EXPECT_EQ(Form->Field().Settings().Current().SkinFile, Folder.File("odd.pel").toStdString());
    EXPECT_EQ(Form->Field().Settings().Current().BackgroundLPCFile, Folder.File("odd.lpc").toStdString());
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    ASSERT_EQ(Dialogs.Notices.size(), 1u);
    const std::pair<std::string, std::string> messages[]
        = { { Dialogs.Errors[0], "odd.lpc" }, { Dialogs.Notices[0], "odd.pel" } };
    for (const auto& [text, archive] : messages) {
        EXPECT_NE(text.find(archive), std::string::npos) << text;
        for (const QString& name : HostileMemberNames().mid(0, 10))
            EXPECT_NE(text.find(name.toStdString()), std::string::npos)
                << name.toStdString() << " in " << text;
    }
    const auto read = [this](const char* name) {
        QFile file(Folder.File(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const char* name : { "libbrikavo_sound.so", "libbrikavo_gamepad.so", "libunrar.so" })
        EXPECT_NE(read(name), QByteArray("code")) << name;
    EXPECT_FALSE(read("options.cfg").contains("KindSymbols=1"));
    EXPECT_FALSE(read("records.tbl").contains("Cheater"));
    for (const char* name : { "restore.gsv", "keys.cfg", "sendqueue.txt", "save/game1.gsv", "100.jpg" })
        EXPECT_FALSE(QFile::exists(Folder.File(name))) << name;
}

} // namespace
