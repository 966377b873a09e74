#include "screenscale.h"

#include <gtest/gtest.h>

// A fractional factor would sample the pixel art unevenly (some pixels one
// screen pixel wide, others two); it is rounded down to a whole one.
TEST(WholeScaleFactor, RoundsFractionsDownAndKeepsTheRest)
{
    const struct {
        const char* Value;
        const char* Expected;
    } cases[] = {
        { "2", "2" },
        { "1", "1" },
        { "1.5", "1" },
        { "2.75", "2" },
        { "3.0", "3.0" },
        { "0.5", "1" },
        { "", "" },
        { "big", "big" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeScaleFactor(QString::fromLatin1(c.Value)), QString::fromLatin1(c.Expected)) << c.Value;
}
