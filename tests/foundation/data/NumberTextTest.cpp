/*
 * Pins how numtext turns text and QVariant values into reals, integers and flags. One table of
 * texts holds the results expected from five readers, and checkTextCases runs it twice, the second
 * time with a CommaLocale object alive, so a reader that followed the locale's decimal separator
 * would fail there. A second table covers QVariant input, where numbers are cut or clamped to the
 * target type and containers read as zero.
 */
#include "CommaLocale.h"
#include "NumberText.h"
#include "Value.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One text with the result expected from each reader. The columns can disagree: "1e3" is 1000 for
// the real readers but 1 for the integer ones, which stop at the "e".
struct TextCase
{
    const char *text;
    float f;
    double d;
    int i;
    qint64 n;
    bool b;
};

constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kI64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kI64Min = std::numeric_limits<qint64>::min();

// Integers saturate instead of wrapping, and "3.4e39" overflows to infinity as a float while the
// double keeps it. The flag fits a scan that skips blanks, a sign and zeros, then judges one
// character: "  -00y" is true by its "y", "0.1" is false by its point.
const TextCase kTextCases[] = {
    {"  12.5abc", 12.5f, 12.5, 12, 12, true},
    {"\t\n 42", 42, 42, 42, 42, true},
    {"-3.75", -3.75f, -3.75, -3, -3, true},
    {"+7", 7, 7, 7, 7, true},
    {"0.1", 0.1f, 0.1, 0, 0, false},
    {".5", 0.5f, 0.5, 0, 0, false},
    {"5.", 5, 5, 5, 5, true},
    {"1e3", 1000, 1000, 1, 1, true},
    {"2.5E-1x", 0.25f, 0.25, 2, 2, true},
    {"1e", 1, 1, 1, 1, true},
    {"1,5", 1, 1, 1, 1, true},
    {"", 0, 0, 0, 0, false},
    {"abc", 0, 0, 0, 0, false},
    {"-", 0, 0, 0, 0, false},
    {"inf", 0, 0, 0, 0, false},
    {"nan", 0, 0, 0, 0, false},
    {"0x1A", 0, 0, 0, 0, false},
    {"99999999999", 99999999999.0f, 99999999999.0, kIntMax, 99999999999LL, true},
    {"-99999999999999999999", -1e20f, -1e20, kIntMin, kI64Min, true},
    {"99999999999999999999", 1e20f, 1e20, kIntMax, kI64Max, true},
    {"3.4e39", kFloatInf, 3.4e39, 3, 3, true},
    {"-1e400", -kFloatInf, -kInf, -1, -1, true},
    {"1e-400", 0, 0, 1, 1, true},
    {"YES", 0, 0, 0, 0, true},
    {"true", 0, 0, 0, 0, true},
    {"no", 0, 0, 0, 0, false},
    {"  -00y", 0, 0, 0, 0, true},
    {"000", 0, 0, 0, 0, false},
};

void checkTextCases()
{
    for (const TextCase &c : kTextCases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // Compared exactly, without a tolerance, so the readers must round as the compiler does
        // for the literals.
        EXPECT_EQ(numtext::floatValue(text), c.f);
        EXPECT_EQ(numtext::doubleValue(text), c.d);
        EXPECT_EQ(numtext::intValue(text), c.i);
        EXPECT_EQ(numtext::integerValue(text), c.n);
        EXPECT_EQ(numtext::boolValue(text), c.b);
    }
}

} // namespace

TEST(NumberText, ReadsTheLeadingNumber)
{
    checkTextCases();
}

TEST(NumberText, ReadsTheSameUnderACommaDecimalLocale)
{
    // Created before the table runs. With a comma as decimal separator "1,5" would read as 1.5 and
    // "  12.5abc" as 12.
    CommaLocale locale;
    REQUIRE_COMMA_LOCALE(locale);
    checkTextCases();
}

TEST(NumberText, FloatValueIsSinglePrecision)
{
    // Widening a float to double is exact, so the rounding error of 0.1f stays visible; a result
    // computed in double would equal 0.1 and fail the second check.
    const double widened = numtext::floatValue(QStringLiteral("0.1"));
    EXPECT_EQ(widened, double(0.1f));
    EXPECT_NE(widened, 0.1);
}

TEST(NumberText, ValuesConvertAndOtherKindsReadAsZero)
{
    struct Case
    {
        QVariant v;
        int i;
        qint64 n;
        double d;
        bool b;
    };
    // Reals are cut toward zero (-12.7 gives -12), and 2^40 clamps to the int maximum but fits 64
    // bits. Bytes are not text here: QByteArray("5") gives 0.
    const Case cases[] = {
        {QStringLiteral(" 12.7"), 12, 12, 12.7, true},
        {12.7, 12, 12, 12.7, true},
        {-12.7, -12, -12, -12.7, true},
        {true, 1, 1, 1, true},
        {qint64(1) << 40, kIntMax, qint64(1) << 40, 1099511627776.0, true},
        {std::numeric_limits<quint64>::max(), kIntMax, kI64Max, 18446744073709551615.0, true},
        {1e30, kIntMax, kI64Max, 1e30, true},
        {std::nan(""), 0, 0, std::nan(""), true},
        {0.0, 0, 0, 0, false},
        {QVariant(), 0, 0, 0, false},
        {value::null(), 0, 0, 0, false},
        {QVariantMap{{"a", 1}}, 0, 0, 0, false},
        {QVariantList{1}, 0, 0, 0, false},
        {QByteArray("5"), 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(value::describe(c.v).toStdString());
        EXPECT_EQ(numtext::intValue(c.v), c.i);
        EXPECT_EQ(numtext::integerValue(c.v), c.n);
        // NaN is unequal to itself, so an equality check could not pass for that row.
        if (std::isnan(c.d)) {
            EXPECT_TRUE(std::isnan(numtext::doubleValue(c.v)));
        } else {
            EXPECT_EQ(numtext::doubleValue(c.v), c.d);
            EXPECT_EQ(numtext::floatValue(c.v), float(c.d));
        }
        EXPECT_EQ(numtext::boolValue(c.v), c.b);
    }
}
