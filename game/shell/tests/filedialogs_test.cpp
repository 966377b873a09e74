// The real file and folder dialogs, answered the way a player answers them:
// a path typed into the name box, then Open or Save. Whatever folder the
// choice leads to, the process's working folder stays where it was, because
// the skin's and the picture set's files are opened there by bare name.
#include "filedialogs.h"

#include "testfiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

enum class TKind { Open, Save, Folder };

struct TDialogCase {
    const char* Name;
    TKind Kind;
    const char* Typed; // relative to the scratch folder's "elsewhere"
    const char* Chosen; // what the dialog returns, relative likewise; "" for a cancel
    bool Cancel = false;
};

class FileDialogs : public ::testing::TestWithParam<TDialogCase> {
protected:
    FileDialogs()
    {
        std::filesystem::create_directories(Scratch.Path() / "work");
        std::filesystem::create_directories(Scratch.Path() / "elsewhere/deeper");
        for (const char* name : { "elsewhere/old.gsv", "elsewhere/deeper/game.GSV" })
            QFile(Path(name)).open(QIODevice::WriteOnly);
        Before = QDir::currentPath();
        QDir::setCurrent(Path("work"));
    }
    ~FileDialogs() override { QDir::setCurrent(Before); }

    [[nodiscard]] QString Path(const char* name) const { return QString::fromStdString(Scratch.File(name)); }

    // Types into the open dialog's name box and presses its default button
    // (or cancels), as soon as the dialog runs.
    // Keeps the file type shown, as the player reads it. A dialog or
    // question still open seconds later fails the test instead of hanging it.
    void AnswerWith(const QString& typed, bool cancel)
    {
        QTimer::singleShot(5000, &Watch, [] {
            while (QWidget* open = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "still open: " << open->windowTitle().toStdString();
                open->close();
            }
        });
        QTimer::singleShot(0, [this, typed, cancel] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no file dialog is open";
            if (const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                ShownType = types->currentText();
            if (cancel) {
                dialog->reject();
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The name box has the keys, as when the dialog opens for a player.
            QApplication::setActiveWindow(dialog);
            name->setFocus();
            name->selectAll();
            name->insert(typed);
            QMetaObject::invokeMethod(dialog, "accept"); // the Open or Save button
        });
    }

    TScratchFolder Scratch;
    QString Before;
    QString ShownType;
    QObject Watch; // the watchdog's timer goes with the test
};

TEST_P(FileDialogs, AChoiceInAnotherFolderLeavesTheWorkingFolderAlone)
{
    const TDialogCase& c = GetParam();
    const QString elsewhere = Path("elsewhere");
    AnswerWith(QDir(elsewhere).filePath(QString::fromLatin1(c.Typed)), c.Cancel);

    TQtFileDialogs dialogs;
    const TFileDialogRequest request { QStringLiteral("Please select a file of stored game."),
        QStringLiteral("Stakko saved file (*.gsv)"), QStringLiteral("*.gsv"), QStringLiteral("gsv"),
        elsewhere, QStringLiteral("old.gsv"), false };
    QString chosen;
    switch (c.Kind) {
    case TKind::Open:
        chosen = dialogs.OpenFile(nullptr, request);
        break;
    case TKind::Save:
        chosen = dialogs.SaveFile(nullptr, request);
        break;
    case TKind::Folder:
        chosen = dialogs.ChooseFolder(nullptr, QStringLiteral("Select sound folder"), elsewhere);
        break;
    }

    const QString expected
        = *c.Chosen ? QDir::cleanPath(QDir(elsewhere).filePath(QString::fromLatin1(c.Chosen))) : QString();
    EXPECT_EQ(QDir::cleanPath(chosen), expected);
    EXPECT_EQ(QDir::currentPath(), Path("work"));
    if (c.Kind != TKind::Folder) {
        EXPECT_EQ(ShownType, request.FilterName) << "the file type is shown as the menu names it";
    }
    EXPECT_EQ(QDir(Path("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {})
        << "a dialog left something in the working folder";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileDialogs,
    ::testing::Values(
        TDialogCase { "OpenInAnotherFolder", TKind::Open, "deeper/game.GSV", "deeper/game.GSV" },
        TDialogCase { "SaveAddsTheExtension", TKind::Save, "deeper/new", "deeper/new.gsv" },
        TDialogCase { "SaveUnderATypedExtension", TKind::Save, "deeper/new.gsv", "deeper/new.gsv" },
        TDialogCase { "CancelledOpen", TKind::Open, "deeper/game.GSV", "", true },
        TDialogCase { "Folder", TKind::Folder, "deeper", "deeper" }),
    [](const auto& info) { return std::string(info.param.Name); });

// Qt matches the filter's patterns; the dialog shows the description alone.
TEST(FileDialogFilter, ThePatternMatchesUpperAndLowerCase)
{
    TFileDialogRequest request;
    request.FilterName = QStringLiteral("Brikavo SKIN (*.pel)");
    request.Pattern = QStringLiteral("*.pel");
    EXPECT_EQ(QtFilter(request), QStringLiteral("Brikavo SKIN (*.pel) (*.pel *.PEL)"));
}

} // namespace
