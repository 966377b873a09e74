// The options page on the offscreen platform, clicked as a player clicks it.
#include "optionsform.h"

#include <QTest>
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

TEST_F(OptionsFormTest, KeysButtonKeepsTheOptionsAndAsksForTheKeysPage)
{
    Click(Item(QStringLiteral("Landing shadow")));
    Click(Page.KeysButton());
    EXPECT_EQ(Page.result(), QDialog::Accepted);
    EXPECT_TRUE(Page.KeysWanted());
    EXPECT_TRUE(Page.Options().LandingShadow);
}

} // namespace
