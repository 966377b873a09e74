// The options page on the offscreen platform, clicked as a player clicks it.
#include "optionsform.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

class OptionsFormTest : public testing::Test {
protected:
    void Click(const QRect& box) { QTest::mouseClick(&Page, Qt::LeftButton, Qt::NoModifier, box.center()); }
    // The place of the item with that text.
    [[nodiscard]] QRect Item(const QString& text) const
    {
        for (std::size_t i = 0; i < Page.Items().size(); ++i)
            if (Page.Items()[i].Text == text)
                return Page.ItemBox(i);
        ADD_FAILURE() << "no item " << text.toStdString();
        return {};
    }

    TOptionsForm Page { TGameOptions {}, TKeysFormLook {} };
};

// Every option has a place of its own on the page, inside it, and none
// overlaps another or the buttons.
TEST_F(OptionsFormTest, EveryItemHasAPlaceOfItsOwn)
{
    QRegion taken;
    for (std::size_t i = 0; i < Page.Items().size(); ++i) {
        const QRect box = Page.ItemBox(i);
        EXPECT_TRUE(Page.rect().contains(box)) << i;
        EXPECT_FALSE(taken.intersects(box)) << Page.Items()[i].Text.toStdString();
        taken += box;
    }
    for (const QRect& button :
        { Page.ModernButton(), Page.KeysButton(), Page.OkButton(), Page.CancelButton() }) {
        EXPECT_TRUE(Page.rect().contains(button));
        EXPECT_FALSE(taken.intersects(button));
        taken += button;
    }
}

TEST_F(OptionsFormTest, ClicksTurnOptionsOnAndModernTurnsOnTheFive)
{
    Click(Item(QStringLiteral("Marks on the figures (colour-blind aid)")));
    EXPECT_TRUE(Page.Options().KindSymbols);
    Click(Item(QStringLiteral("Keep the game in progress between runs")));
    EXPECT_FALSE(Page.Options().KeepGameInProgress);
    Click(Item(QStringLiteral("2x")));
    EXPECT_EQ(Page.Options().WindowScale, 2);
    Click(Item(QStringLiteral("3x")));
    EXPECT_EQ(Page.Options().WindowScale, 3);
    // Full screen is one of the sizes: choosing it, or another size after
    // it, leaves one chosen.
    Click(Item(QStringLiteral("Full screen")));
    EXPECT_TRUE(Page.Options().FullScreen);
    Click(Item(QStringLiteral("2x")));
    EXPECT_FALSE(Page.Options().FullScreen);
    EXPECT_EQ(Page.Options().WindowScale, 2);

    EXPECT_FALSE(IsModernPreset(Page.Options()));
    Click(Page.ModernButton());
    EXPECT_TRUE(IsModernPreset(Page.Options()));
    EXPECT_TRUE(Page.Options().KindSymbols);
    EXPECT_FALSE(Page.Options().KeepGameInProgress);
}

// The languages are one choice: a click picks one and leaves the others.
TEST_F(OptionsFormTest, ALanguageClickPicksThatLanguageAlone)
{
    EXPECT_EQ(Page.Options().Language, "system");
    for (const auto& [text, code] :
        { std::pair { "Deutsch", "de" }, std::pair { "Español", "es" }, std::pair { "English", "en" },
            std::pair { "System", "system" }, std::pair { "Français", "fr" } }) {
        Click(Item(QString::fromUtf8(text)));
        EXPECT_EQ(Page.Options().Language, code) << text;
    }
    // A language item has no size, as full screen has none: picking one
    // leaves the window size as it was.
    EXPECT_EQ(Page.Options().WindowScale, 1);
    EXPECT_FALSE(Page.Options().FullScreen);
    Click(Item(QStringLiteral("Full screen")));
    Click(Item(QStringLiteral("Deutsch")));
    EXPECT_TRUE(Page.Options().FullScreen);
    EXPECT_EQ(Page.Options().Language, "de");
}

// A translator whose texts are far longer than the page's places, as a
// wordy language's may be.
class TWordyTranslator final : public QTranslator {
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        const QString text = QString::fromUtf8(source);
        if (text == QLatin1String("Landing shadow") || text == QLatin1String("Cancel"))
            return text + QStringLiteral(" and a great many more words that no place of the page can hold");
        return {};
    }
    bool isEmpty() const override { return false; }
};

// A text longer than its place is cut short with "..." inside its box and
// shown whole as the tool tip there; the texts that fit are not touched.
TEST(OptionsFormFit, ALongTranslationIsElidedWithTheWholeTextInTheTooltip)
{
    TWordyTranslator wordy;
    QCoreApplication::installTranslator(&wordy);
    TOptionsForm page { TGameOptions {}, TKeysFormLook {} };
    page.show();
    (void)page.grab();
    QCoreApplication::removeTranslator(&wordy);
    const auto& elided = page.ElidedTexts();
    ASSERT_EQ(elided.size(), 2u);
    for (const auto& [box, text] : elided) {
        EXPECT_TRUE(text.endsWith(QStringLiteral("no place of the page can hold"))) << text.toStdString();
        EXPECT_TRUE(page.rect().contains(box));
        QHelpEvent help(QEvent::ToolTip, box.center(), page.mapToGlobal(box.center()));
        QCoreApplication::sendEvent(&page, &help);
        EXPECT_EQ(QToolTip::text(), text);
    }
    EXPECT_TRUE(elided[0].first.intersects(page.ItemBox(1)));
    EXPECT_TRUE(page.CancelButton().contains(elided[1].first));
    QToolTip::hideText();
}

TEST_F(OptionsFormTest, KeysButtonKeepsTheOptionsAndAsksForTheKeysPage)

{
    Click(Item(QStringLiteral("Landing shadow")));
    Click(Page.KeysButton());
    EXPECT_EQ(Page.result(), QDialog::Accepted);
    EXPECT_TRUE(Page.KeysWanted());
    EXPECT_TRUE(Page.Options().LandingShadow);
}

} // namespace
