/*
 * Fixes the rules for the QVariant values the other data code passes around: which kind a value
 * is, when two are equal and how one is written in a log. The null object from value::null is a
 * real value, while a default QVariant means that there is none, and the tests keep the two apart
 * in kind, equality and text. Equality is checked in both directions, through nested containers
 * and for object pointers.
 */
#include "Value.h"

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>

TEST(Value, NullObjectIsAValueAndNoneIsNot)
{
    const QVariant null = value::null();
    const QVariant none;
    EXPECT_TRUE(value::isNull(null));
    EXPECT_FALSE(value::isNone(null));
    // The null object is a valid variant, so isValid alone cannot tell it from other values.
    EXPECT_TRUE(null.isValid());
    EXPECT_TRUE(value::isNone(none));
    EXPECT_FALSE(value::isNull(none));

    // The null object must survive containers as itself.
    const QVariantList states{null, QStringLiteral("a"), null};
    EXPECT_TRUE(value::isNull(QVariant(states).toList().at(2)));
}

TEST(Value, KindTests)
{
    EXPECT_TRUE(value::isString(QStringLiteral("x")));
    EXPECT_FALSE(value::isString(QByteArray("x")));
    EXPECT_TRUE(value::isData(QByteArray("x")));
    // A flag counts as a number too, but not the other way round: isBool(1) is false below.
    for (const QVariant &n : {QVariant(1), QVariant(qint64(-1)), QVariant(quint64(1)), QVariant(1.5), QVariant(true)})
        EXPECT_TRUE(value::isNumber(n)) << n.typeName();
    EXPECT_FALSE(value::isNumber(QStringLiteral("1")));
    EXPECT_FALSE(value::isNumber(value::null()));
    EXPECT_TRUE(value::isBool(true));
    EXPECT_FALSE(value::isBool(1));
    EXPECT_TRUE(value::isDictionary(QVariantMap()));
    EXPECT_TRUE(value::isArray(QVariantList()));
    EXPECT_TRUE(value::isDate(QDateTime::currentDateTimeUtc()));
}

TEST(Value, EqualityFollowsObjectRules)
{
    QObject a;
    QObject b;
    const auto shared = QSharedPointer<QObject>::create();
    const auto sharedOther = QSharedPointer<QObject>::create();
    // The two maps hold the same numbers in different types, 1 against 1.0 and 1.0 against a
    // 64-bit 1, so they are equal just when the number rule is applied inside nested containers as
    // well.
    const QVariantMap map{{"k", 1}, {"n", QVariantList{1.0, QStringLiteral("s")}}};
    const QVariantMap sameMap{{"k", 1.0}, {"n", QVariantList{qint64(1), QStringLiteral("s")}}};

    struct Case
    {
        QVariant left;
        QVariant right;
        bool equal;
        const char *what;
    };
    // Several rows catch a careless conversion: 0.5 equals 0 once cut to an integer, and -1 equals
    // the unsigned maximum once both are cast to 64 unsigned bits. 2^63 is exact as a double, so
    // that pair is equal, while 0.1f widened to double is not 0.1. Pointers, plain or shared, are
    // equal by identity and not by content.
    const Case cases[] = {
        {value::null(), value::null(), true, "null with null"},
        {value::null(), QVariant(), false, "null with none"},
        {QVariant(), QVariant(), true, "none with none"},
        {QVariant(), QStringLiteral(""), false, "none with empty string"},
        {value::null(), QStringLiteral(""), false, "null with empty string"},
        {QStringLiteral("皮肤"), QStringLiteral("皮肤"), true, "strings by content"},
        {QStringLiteral("1"), 1, false, "string with number"},
        {1, 1.0, true, "integer with real"},
        {true, 1, true, "flag with integer"},
        {0.5, 0, false, "fraction with integer"},
        {qint64(-1), std::numeric_limits<quint64>::max(), false, "-1 with unsigned max"},
        {quint64(1) << 63, 9223372036854775808.0, true, "2^63 unsigned with real"},
        {double(0.1f), 0.1, false, "float 0.1 with double 0.1"},
        {QVariant::fromValue(map), QVariant::fromValue(sameMap), true, "dictionaries deep"},
        {QVariantMap{{"k", 1}}, QVariantMap{{"j", 1}}, false, "dictionaries with other keys"},
        {QVariantList{1, 2}, QVariantList{1}, false, "arrays of other lengths"},
        {QByteArray("ab"), QByteArray("ab"), true, "data by content"},
        {QVariant::fromValue(&a), QVariant::fromValue(&a), true, "same object"},
        {QVariant::fromValue(&a), QVariant::fromValue(&b), false, "other object"},
        {QVariant::fromValue(shared), QVariant::fromValue(shared), true, "same shared object"},
        {QVariant::fromValue(shared), QVariant::fromValue(sharedOther), false, "other shared object"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(value::isEqual(c.left, c.right), c.equal) << c.what;
        // A comparison that converts its right side to the type of the left could pass one way and
        // fail the other.
        EXPECT_EQ(value::isEqual(c.right, c.left), c.equal) << c.what << " (swapped)";
    }
}

TEST(Value, DescribeGivesLogTexts)
{
    // Flags print as 1 and 0, and reals in short form, 0.1 without its rounding tail. The null
    // object gives "<null>" and an invalid variant "(null)", so a log tells them apart.
    const std::pair<QVariant, const char *> cases[] = {
        {QVariant(42), "42"},
        {QVariant(qint64(std::numeric_limits<qint64>::min())), "-9223372036854775808"},
        {QVariant(true), "1"},
        {QVariant(false), "0"},
        {QVariant(0.1), "0.1"},
        {QVariant(2.5), "2.5"},
        {QVariant(QStringLiteral("text")), "text"},
        {value::null(), "<null>"},
        {QVariant(), "(null)"},
    };
    for (const auto &[v, expected] : cases)
        EXPECT_EQ(value::describe(v), QString::fromUtf8(expected)) << expected;
}
