/*
 * Checks a printf-like formatter against a table of expected texts, once under the normal locale
 * and once with the C library switched to decimal commas. The table stores calls rather than
 * results, so the second pass formats everything again under the changed locale. Both tests share
 * the same expectations, which makes any dependence on the locale show up as a failing case.
 */
#include "CFormat.h"
#include "CommaLocale.h"
#include "Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// Arguments differ in number and type from case to case, so each call is wrapped in a function
// without parameters. It also delays the formatting until the check runs.
struct FormatCase
{
    const char *what;
    std::function<QString()> format;
    const char *expected;
};

const std::vector<FormatCase> &formatCases()
{
    // Ties go to the even digit: 0.125 is exact in binary and gives 0.12, 0.375 gives 0.38. 1.005
    // is stored slightly below its decimal value, so it gives 1.00. Mismatched arguments have
    // fixed results too: a missing one leaves nothing, text given to a number format is printed as
    // it is, and 2.9 under %d becomes 2.
    static const std::vector<FormatCase> cases = {
        // Reals round the exact binary value half to even, as glibc does.
        {"%.0f 2.5", [] { return cformat("%.0f", 2.5); }, "2"},
        {"%.0f 1.5", [] { return cformat("%.0f", 1.5); }, "2"},
        {"%.0f 0.5", [] { return cformat("%.0f", 0.5); }, "0"},
        {"%.0f -2.5", [] { return cformat("%.0f", -2.5); }, "-2"},
        {"%.0f 3.5", [] { return cformat("%.0f", 3.5); }, "4"},
        {"%.2f 0.125", [] { return cformat("%.2f", 0.125); }, "0.12"},
        {"%.2f 0.375", [] { return cformat("%.2f", 0.375); }, "0.38"},
        {"%.2f 1.005", [] { return cformat("%.2f", 1.005); }, "1.00"},
        {"%f", [] { return cformat("%f", 1.0); }, "1.000000"},
        {"%.2f no grouping", [] { return cformat("%.2f", 1234567.891); }, "1234567.89"},
        {"%.1f float", [] { return cformat("%.1f", 0.25f); }, "0.2"},
        {"%8.3f", [] { return cformat("%8.3f|%-8.3f|%08.3f", 3.14159, 3.14159, -3.14159); },
         "   3.142|3.142   |-003.142"},
        {"%+.1f", [] { return cformat("%+.1f % .1f", 1.0, 1.0); }, "+1.0  1.0"},
        {"%#.0f", [] { return cformat("%#.0f", 2.0); }, "2."},
        {"%5.1f -0", [] { return cformat("%5.1f", -0.0); }, " -0.0"},
        {"inf nan", [] { return cformat("%.0f %f %F %05f", HUGE_VAL, std::nan(""), -HUGE_VAL, HUGE_VAL); },
         "inf nan -INF   inf"},
        {"%e", [] { return cformat("%e|%.2E", 12345.678, 0.000123); }, "1.234568e+04|1.23E-04"},
        {"%g", [] { return cformat("%g %g %g %g %g", 0.0001, 1e-5, 100000.0, 1e6, 0.0); },
         "0.0001 1e-05 100000 1e+06 0"},
        {"%.3g", [] { return cformat("%.3g %#.3g %.0g %G", 3.14159, 1.0, 25.0, 1e-10); }, "3.14 1.00 2e+01 1E-10"},
        {"%d", [] { return cformat("%d|%5d|%-5d|%05d|%+d|%.3d", 42, 42, 42, -42, 5, 7); },
         "42|   42|42   |-0042|+5|007"},
        {"%ld min", [] { return cformat("%ld", std::numeric_limits<qint64>::min()); }, "-9223372036854775808"},
        {"%lu max", [] { return cformat("%lu", std::numeric_limits<quint64>::max()); }, "18446744073709551615"},
        {"%u of -1", [] { return cformat("%u %lu %hhu", -1, -1, -1); }, "4294967295 18446744073709551615 255"},
        {"%.0u", [] { return cformat("[%.0u][%.0u][%.0d]", 0u, 5u, 0); }, "[][5][]"},
        {"%x", [] { return cformat("%x %#X %08x %#o %o", 255, 255, 0xbeef, 8, 8); }, "ff 0XFF 0000beef 010 10"},
        {"%s", [] { return cformat("%s|%s|%s|%.2s|%5s|%-3s|", "abc", QStringLiteral("皮肤"), QByteArray("字节"), "abcdef", "ab", "a"); },
         "abc|皮肤|字节|ab|   ab|a  |"},
        {"%@", [] { return cformat("%@ %@ %@ %@ %@ %@", QStringLiteral("名"), QVariant(1.5), value::null(), QVariant(), QVariant(true), 3); },
         "名 1.5 <null> (null) 1 3"},
        {"%c", [] { return cformat("%c.%@", 'a' + 2, QStringLiteral("x")); }, "c.x"},
        {"%%", [] { return cformat("100%% %d%%", 5); }, "100% 5%"},
        {"log line", [] { return cformat("%s %d : %@ = %@", "-[ZVSkin load]", 12, QStringLiteral("path"), QStringLiteral("/a")); },
         "-[ZVSkin load] 12 : path = /a"},
        {"missing argument", [] { return cformat("%d-%d", 1); }, "1-"},
        {"text for a number", [] { return cformat("%d|%.1f", QStringLiteral("7x"), QStringLiteral("y")); }, "7x|y"},
        {"real for an integer", [] { return cformat("%d", 2.9); }, "2"},
        {"formatFixed", [] { return formatFixed(0.125, 2) + u' ' + formatFixed(2.5, 0); }, "0.12 2"},
    };
    return cases;
}

void checkFormatCases()
{
    // EXPECT_EQ lets the loop go on after a failure, and the label names the case. The expected
    // text is decoded as UTF-8 because some cases contain Chinese characters.
    for (const FormatCase &c : formatCases())
        EXPECT_EQ(c.format(), QString::fromUtf8(c.expected)) << c.what;
}

} // namespace

TEST(CFormat, FormatsLikePrintfInTheCLocale)
{
    checkFormatCases();
}

TEST(CFormat, FormatsTheSameUnderACommaDecimalLocale)
{
    // The destructor restores the previous locale on every way out, including the skip and a
    // failed assertion.
    CommaLocale locale;
    // GTEST_SKIP returns from the function it stands in, so this check has to be in the test body
    // itself.
    REQUIRE_COMMA_LOCALE(locale);
    char buf[16];
    // snprintf serves as a probe: without a comma in its output, the second pass would only repeat
    // the first test.
    std::snprintf(buf, sizeof buf, "%.2f", 1.5);
    ASSERT_STREQ(buf, "1,50") << "the locale switch did not take effect";
    checkFormatCases();
}
