/*
 * Checks that reporting an error accepts a null out parameter, and that a given one goes from null
 * to holding domain, code and user info.
 */
#include "ZVError.h"

#include <gtest/gtest.h>

TEST(ZVError, ReportFillsOnlyARequestedOutParameter)
{
    ZVError::report(nullptr, "InstallSkin", 1001);

    ZVError error;
    EXPECT_TRUE(error.isNull());
    ZVError::report(&error, "LoadSkinErr", 1010, {{QString(), QStringLiteral("皮肤不完整")}});
    EXPECT_EQ(error.domain(), "LoadSkinErr");
    EXPECT_EQ(error.code(), 1010);
    EXPECT_EQ(error.userInfo().value(QString()).toString(), QStringLiteral("皮肤不完整"));
    EXPECT_FALSE(error.isNull());
}
