#include "moduleloader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString ModuleFile = QStringLiteral("libbrikavo_testmodule.so");
const QString BuiltModule = QStringLiteral(BRIKAVO_TEST_MODULE);

class ModuleLoaderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // A folder of its own, holding `file` as the module's name when given.
    QString Folder(const QString& name, const QString& file = {})
    {
        const QString folder = Dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        if (!file.isEmpty()) {
            EXPECT_TRUE(QFile::copy(file, QDir(folder).filePath(ModuleFile)));
        }
        return folder;
    }

    static int Answer(const TModuleSymbol& found) { return reinterpret_cast<int (*)()>(found.Function)(); }

    QTemporaryDir Dir;
};

// The folders are tried in order: a folder without the file, with a file
// that is no library, or with a library that lacks the entry point is
// passed over, and the next one's module is used.
TEST_F(ModuleLoaderTest, TheFirstFolderWhoseModuleHasTheEntryPointIsUsed)
{
    QFile text(Dir.filePath(QStringLiteral("notalibrary.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();
    const QStringList folders { Folder(QStringLiteral("empty")),
        Folder(QStringLiteral("text"), text.fileName()), Folder(QStringLiteral("module"), BuiltModule),
        Folder(QStringLiteral("later"), BuiltModule) };

    const TModuleSymbol found = LoadModuleSymbol(folders, ModuleFile, "BrikavoTestModuleAnswer");
    ASSERT_NE(found.Function, nullptr) << found.Errors.toStdString();
    EXPECT_EQ(Answer(found), 42);
    EXPECT_TRUE(found.Errors.isEmpty());
}

// Nothing found: one line per folder that says why, naming the file tried
// (with ".." resolved, as the installed layout's folder is given).
TEST_F(ModuleLoaderTest, EachFolderThatFailedSaysWhy)
{
    const QString module = Folder(QStringLiteral("module"), BuiltModule);
    const QStringList folders { Folder(QStringLiteral("bin")) + QStringLiteral("/../lib"), module };

    const TModuleSymbol found = LoadModuleSymbol(folders, ModuleFile, "BrikavoNoSuchEntry");
    EXPECT_EQ(found.Function, nullptr);
    const QStringList lines = found.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << found.Errors.toStdString();
    EXPECT_EQ(lines[0], Dir.filePath(QStringLiteral("lib/")) + ModuleFile + QStringLiteral(": no such file"));
    EXPECT_EQ(
        lines[1], QDir(module).filePath(ModuleFile) + QStringLiteral(": no entry point BrikavoNoSuchEntry"));
}

} // namespace
