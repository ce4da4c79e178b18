/*
 * Checks the text helpers for splitting, length and comparison with small tables and single calls.
 * Both orderings are covered: one that compares digit runs as numbers and one that ignores case.
 */
#include "TextUtil.h"

#include <gtest/gtest.h>

TEST(TextUtil, SplitKeepsEmptyParts)
{
    // A text with n separators gives n + 1 parts, so "10," has an empty second part and an empty
    // text still gives one part.
    const std::pair<const char *, QStringList> cases[] = {
        {"", {""}},
        {"10,", {"10", ""}},
        {",", {"", ""}},
        {"1,2,3", {"1", "2", "3"}},
        {"a,,b", {"a", "", "b"}},
        {"no separator", {"no separator"}},
    };
    for (const auto &[s, parts] : cases)
        EXPECT_EQ(text::split(QString::fromUtf8(s), QStringLiteral(",")), parts) << s;
    EXPECT_EQ(text::split(QStringLiteral("Bold|Italic"), QStringLiteral("|")), QStringList({"Bold", "Italic"}));
    // An empty separator leaves the text whole instead of splitting it into characters.
    EXPECT_EQ(text::split(QStringLiteral("ab"), QString()), QStringList({"ab"}));
}

TEST(TextUtil, LengthCountsUtf16Units)
{
    EXPECT_EQ(text::length(QStringLiteral("皮肤")), 2);
    EXPECT_EQ(text::length(QString::fromUtf8("a\xF0\x9F\x98\x80")), 3); // a + one surrogate pair
}

TEST(TextUtil, NumericCompareTakesDigitRunsByValue)
{
    struct Case
    {
        const char *a;
        const char *b;
        int sign;
    };
    // "2.10" is above "2.9" because 10 is above 9, though plain text order says the opposite. The
    // longest digit runs do not fit 64 bits, so they cannot be compared by parsing them into an
    // integer.
    const Case cases[] = {
        {"2.10", "2.9", 1},
        {"2.9.1", "2.9", 1},
        {"2.9", "2.9", 0},
        {"1.0.0", "1.0.0", 0},
        {"a10", "a9", 1},
        {"abc", "abd", -1},
        {"", "a", -1},
        {"10", "9", 1},
        {"100000000000000000000000", "99999999999999999999999", 1},
        {"1.2a", "1.2b", -1},
    };
    for (const Case &c : cases) {
        const int r = text::numericCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Reduced to -1, 0 or 1, so the size of the result does not matter here. The swapped call
        // must give the opposite sign, as sorting needs.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        const int back = text::numericCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(TextUtil, CaseInsensitiveComparison)
{
    EXPECT_TRUE(text::equalsIgnoringCase(QStringLiteral("Skin.PLIST"), QStringLiteral("skin.plist")));
    EXPECT_FALSE(text::equalsIgnoringCase(QStringLiteral("skin.plist"), QStringLiteral("skin.ini")));
    EXPECT_EQ(text::compareIgnoringCase(QStringLiteral("ABC"), QStringLiteral("abd")), -1);
    EXPECT_EQ(text::compareIgnoringCase(QStringLiteral("b"), QStringLiteral("A")), 1);
}
