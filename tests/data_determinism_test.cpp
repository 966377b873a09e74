// Generating the data twice must give the same bytes, and the same bytes the
// build put in the program folder: a rebuild never changes a shipped file.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString Source = BRIKAVO_SOURCE_DIR;
const QString App = BRIKAVO_APPDIR;
const QString Stage = BRIKAVO_DATASTAGE;
const QString Datagen = BRIKAVO_DATAGEN;
const QString Icons = BRIKAVO_ICONDIR;

// Maps each file below root to the SHA-256 of its content. EXPECT is used because the ASSERT
// macros need a function that returns void; a file that does not open is reported and the walk
// goes on.
std::map<QString, QByteArray> Hashes(const QString& root)
{
    std::map<QString, QByteArray> hashes;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        // Keyed by the path relative to root, so that trees in different folders can be compared
        // entry by entry.
        hashes[QDir(root).relativeFilePath(path)]
            = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return hashes;
}

struct TGeneration {
    const char* Name;
    QStringList Args; // %1 stands for the output folder
    QString Built; // where the build put the same output
};

// GoogleTest finds this overload by its name and uses it to print the parameter; otherwise it
// would fall back to dumping the bytes of the struct.
void PrintTo(const TGeneration& g, std::ostream* out)
{
    *out << g.Name;
}

class Determinism : public testing::TestWithParam<TGeneration> { };

// Has to return void for the ASSERT macros, which leave only this function and not the calling
// test.
void Generate(const TGeneration& g, const QString& out)
{
    QStringList args;
    // replace changes the string in place, so it works on a copy and the shared parameter keeps
    // its %1 for the second run.
    for (const QString& a : g.Args)
        args << QString(a).replace("%1", out);
    QProcess process;
    process.start(Datagen, args);
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

TEST_P(Determinism, TwoRunsAndTheBuildGiveTheSameBytes)
{
    QTemporaryDir first, second;
    Generate(GetParam(), first.path());
    Generate(GetParam(), second.path());
    const auto a = Hashes(first.path());
    const auto b = Hashes(second.path());
    // Two empty maps would compare equal, so a generator that writes nothing must fail here.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    const auto built = Hashes(GetParam().Built);
    // Goes from the generated files to the built ones: each generated file must be in the build
    // output, while further files there are allowed.
    for (const auto& [name, hash] : a) {
        const auto found = built.find(name);
        ASSERT_NE(found, built.end()) << qPrintable(name) << " is not in the build output";
        EXPECT_EQ(found->second, hash) << qPrintable(name) << " differs from the build output";
    }
}

// The last argument names each case after its Name, which must therefore be unique and hold only
// characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(EveryStep, Determinism,
    testing::Values(
        TGeneration { "Figures", { "figures", Source + "/data/figures", "%1" }, App + "/FIGURES" },
        TGeneration { "Sounds", { "sounds", "%1" }, App + "/SOUND" },
        TGeneration { "StandardSkin",
            { "skin", "standard", Source + "/data/skins/standard/params.cfg", "%1" },
            Stage + "/Skins/standard" },
        TGeneration { "AuroraSkin", { "skin", "aurora", Source + "/data/skins/aurora/params.cfg", "%1" },
            Stage + "/Skins/aurora" },
        TGeneration { "DesktopIcons", { "icons", "%1" }, Icons }),
    [](const testing::TestParamInfo<TGeneration>& info) { return std::string(info.param.Name); });

// The pictures step writes into two places; compare each with its own.
TEST(Determinism, PictureSetsAndBackgrounds)
{
    QTemporaryDir stage, app, again;
    for (const QString& out : { stage.path(), again.path() }) {
        QProcess process;
        // Each run gets its own stage folder but both share app, so the stage output is compared
        // between runs and the app output, as the second run leaves it, with the build.
        process.start(Datagen, { "pictures", out + "/stage", app.path() });
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0);
    }
    EXPECT_EQ(Hashes(stage.path() + "/stage"), Hashes(again.path() + "/stage"));
    EXPECT_EQ(Hashes(stage.path() + "/stage"), Hashes(Stage + "/PICTURES"));
    // Hashes the whole program folder, because the generated paths are relative to its root.
    const auto built = Hashes(App);
    for (const auto& [name, hash] : Hashes(app.path())) {
        const auto found = built.find(name);
        ASSERT_NE(found, built.end()) << qPrintable(name);
        EXPECT_EQ(found->second, hash) << qPrintable(name);
    }
}

} // namespace
