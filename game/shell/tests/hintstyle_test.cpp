/*
 * Checks how hints are broken into lines and which colours they are shown in. The wrapping is
 * judged by font metrics and by the words that come back, not by fixed break places, so another
 * font may move the breaks without failing the test.
 */
#include "hintstyle.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>
#include <QToolTip>

namespace {

// Every line of a wrapped hint fits the width unless it is one word alone,
// and no word is lost or reordered.
TEST(HintStyle, WrapsAtSpacesWithinTheWidth)
{
    const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), 9));
    const QStringList hints = {
        QStringLiteral("Close"),
        QStringLiteral("Send your results to global best score table"),
        QStringLiteral("Start playing"),
        QStringLiteral("Averyveryverylongsinglewordthatcannotbebroken at all"),
        QStringLiteral("  spaced   out  words "),
    };
    for (const QString& hint : hints) {
        const QString wrapped = THintStyle::WrapHint(hint, metrics, THintStyle::MaxHintWidth);
        for (const QString& line : wrapped.split(QLatin1Char('\n'))) {
            // A line without a space is a single word, which may be wider than the limit because
            // words are not split.
            if (line.contains(QLatin1Char(' '))) {
                EXPECT_LE(metrics.horizontalAdvance(line), THintStyle::MaxHintWidth) << line.toStdString();
            }
            EXPECT_FALSE(line.isEmpty()) << hint.toStdString();
        }
        EXPECT_EQ(wrapped.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
            hint.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    // The loop would also pass if every hint fitted on one line; this hint has to be broken.
    EXPECT_TRUE(THintStyle::WrapHint(
        QStringLiteral("Send your results to global best score table"), metrics, THintStyle::MaxHintWidth)
                    .contains(QLatin1Char('\n')));
    EXPECT_EQ(THintStyle::WrapHint(QString(), metrics, THintStyle::MaxHintWidth), QString());
}

TEST(HintStyle, HintsAreBlackOnWhite)
{
    // Install comes first, since the tooltip palette is shared by the whole process.
    THintStyle::Install();
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(Qt::white));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), QColor(Qt::black));
}

} // namespace
