/*
 * Checks that PropertyList carries QVariant trees through its XML and binary forms without
 * changing their kinds, and that bad input gives an invalid variant plus a filled error. Many
 * tests stay in memory with toData and readData; those about files use read and write in a
 * temporary folder or on sample data. The tree from everyKind is the shared input: it is written,
 * read back and compared with value::isEqual, and damaged copies of its bytes serve as bad input.
 */
#include "CommaLocale.h"
#include "PropertyList.h"
#include "TestPaths.h"
#include "Value.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <unistd.h>

namespace {

// A file that cannot be opened and an empty file both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion leaves just this helper, not the calling test. The bytes are flushed and the file
// closed when f goes out of scope, so the content can be read on return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A tree that holds the supported kinds along with their edge values: both ends of the signed
// range, 2^63 as the first integer beyond it, empty containers inside an array, and text outside
// ASCII with characters that XML must escape.
QVariantMap everyKind()
{
    // The data entry gives its length of 3 because its first byte is zero and would otherwise end
    // the literal at once.
    return {
        {QStringLiteral("string"), QStringLiteral("皮肤 & <tags>")},
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("zero"), qint64(0)},
        {QStringLiteral("minusOne"), qint64(-1)},
        {QStringLiteral("min"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("max"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("unsignedMax"), std::numeric_limits<quint64>::max()},
        {QStringLiteral("twoTo63"), quint64(1) << 63},
        {QStringLiteral("real"), 0.1},
        {QStringLiteral("negativeReal"), -2.5},
        {QStringLiteral("huge"), 1e300},
        {QStringLiteral("yes"), true},
        {QStringLiteral("no"), false},
        {QStringLiteral("date"), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC)},
        {QStringLiteral("data"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("array"), QVariantList{1, QStringLiteral("two"), QVariantList{}, QVariantMap{}}},
        {QStringLiteral("dict"), QVariantMap{{QStringLiteral("inner"), QVariantMap{{QStringLiteral("k"), 2.5}}}}},
    };
}

// The parameter is the output format, so one test body covers both forms.
class PropertyListRoundTrip : public testing::TestWithParam<PropertyList::Format>
{
};

} // namespace

TEST_P(PropertyListRoundTrip, KeepsEveryKind)
{
    const QVariantMap original = everyKind();
    const QByteArray bytes = PropertyList::toData(original, GetParam());
    // toData signals failure by an empty array, so going on would test the reader on nothing.
    ASSERT_FALSE(bytes.isEmpty());
    ZVError error;
    const QVariant back = PropertyList::readData(bytes, &error);
    ASSERT_TRUE(value::isDictionary(back)) << error.userInfo().value("message").toString().toStdString();
    EXPECT_TRUE(value::isEqual(back, original)) << value::describe(back).toStdString();

    // Kinds matter as much as values: -1 and the unsigned maximum share their bits.
    const QVariantMap map = back.toMap();
    // The kind needs its own check, since toLongLong would turn the unsigned maximum into -1 too
    // and value::isEqual lets numbers of different kinds be equal.
    EXPECT_EQ(map.value("minusOne").metaType(), QMetaType::fromType<qint64>());
    EXPECT_EQ(map.value("minusOne").toLongLong(), -1);
    EXPECT_EQ(map.value("unsignedMax").metaType(), QMetaType::fromType<quint64>());
    EXPECT_EQ(map.value("twoTo63").toULongLong(), quint64(1) << 63);
    // Two QDateTime values can be equal as instants while one is in local time, so the UTC mark is
    // checked apart.
    EXPECT_EQ(map.value("date").toDateTime().timeSpec(), Qt::UTC);
}

INSTANTIATE_TEST_SUITE_P(Formats, PropertyListRoundTrip,
                         testing::Values(PropertyList::Format::Xml, PropertyList::Format::Binary),
                         [](const testing::TestParamInfo<PropertyList::Format> &info) {
                             // The returned text becomes part of the test's name, where GoogleTest
                             // accepts letters and digits but not blanks or dashes.
                             return info.param == PropertyList::Format::Xml ? "Xml" : "Binary";
                         });

TEST(PropertyList, XmlHasSortedKeys)
{
    QVariantMap map;
    // Inserted out of order on purpose. The expected order goes by character code, so "C" comes
    // before "a", and "a" before the longer "aa".
    for (const char *key : {"b", "aa", "C", "a"})
        map.insert(QString::fromLatin1(key), 1);
    const QByteArray xml = PropertyList::toData(map);
    const qsizetype c = xml.indexOf("<key>C</key>");
    const qsizetype a = xml.indexOf("<key>a</key>");
    const qsizetype aa = xml.indexOf("<key>aa</key>");
    const qsizetype b = xml.indexOf("<key>b</key>");
    // indexOf gives -1 for a missing key. Testing c alone for that is enough, because each later
    // position must be larger than the one before it.
    EXPECT_TRUE(c >= 0 && c < a && a < aa && aa < b) << xml.constData();
}

TEST(PropertyList, BadInputGivesNoneAndAnError)
{
    const QByteArray valid = PropertyList::toData(everyKind());
    const QByteArray binary = PropertyList::toData(everyKind(), PropertyList::Format::Binary);
    // The damaged inputs are cut from valid output, so the cut is their sole defect. A binary list
    // keeps its trailer at the end, which losing 10 bytes breaks. The 5000 nested arrays are well
    // formed and are refused for their depth alone.
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("hello, world")},
        {"half an XML document", valid.left(valid.size() / 2)},
        {"XML without its closing tag", valid.left(valid.lastIndexOf("</plist>"))},
        {"binary header only", QByteArray("bplist00")},
        {"truncated binary", binary.left(binary.size() - 10)},
        {"unknown tag", QByteArray("<plist version=\"1.0\"><foo/></plist>")},
        {"nesting too deep", QByteArray("<plist version=\"1.0\">") + QByteArray("<array>").repeated(5000) +
                                 QByteArray("</array>").repeated(5000) + QByteArray("</plist>")},
    };
    for (const auto &[what, bytes] : cases) {
        // A fresh error for each row, so a message left by the row before cannot satisfy the
        // checks.
        ZVError error;
        EXPECT_TRUE(value::isNone(PropertyList::readData(bytes, &error))) << what;
        EXPECT_EQ(error.domain(), "PropertyList") << what;
        EXPECT_FALSE(error.userInfo().value("message").toString().isEmpty()) << what;
    }

    ZVError error;
    EXPECT_TRUE(value::isNone(PropertyList::read(QStringLiteral("/nonexistent/skin.plist"), &error)));
    // A file that cannot be read has its own code, apart from Malformed for content that cannot be
    // parsed.
    EXPECT_EQ(error.code(), PropertyList::ReadFailed);
}

// Found by fuzz_plist: libplist ends the process when asked for a dictionary key whose UTF-16
// text holds a zero character, so such a list is refused first. The character in a text value
// is harmless and still reads.
TEST(PropertyList, KeyWithAZeroCharacterIsRefusedAndTextWithOneReads)
{
    ZVError error;
    EXPECT_TRUE(value::isNone(
        PropertyList::readData(readFile(testpaths::dataDir() + "/plist/key-with-zero-character.bplist"), &error)));
    EXPECT_EQ(error.domain(), "PropertyList");
    EXPECT_EQ(error.code(), PropertyList::Malformed);

    const QVariant text = PropertyList::readData(readFile(testpaths::dataDir() + "/plist/text-with-zero-character.bplist"));
    // The length is passed because fromUtf16 would otherwise stop at the zero and give just "a".
    EXPECT_EQ(text.toMap().value("k").toString(), QString::fromUtf16(u"a\0b", 3));
}

// A binary date far beyond the seconds libplist keeps (found by fuzz_skin_description in a
// skin's author information): it reads, and the date read is written again in both forms.
TEST(PropertyList, DateBeyondTheKeptRangeReadsAsOneThatWritesAgain)
{
    ZVError error;
    const QVariant date = PropertyList::readData(readFile(testpaths::dataDir() + "/plist/date-beyond-range.bplist"), &error);
    // Ends the test if no date was read, since the loop below writes that value again.
    ASSERT_EQ(date.metaType(), QMetaType::fromType<QDateTime>()) << error.userInfo().value("message").toString().toStdString();
    for (const PropertyList::Format format : {PropertyList::Format::Xml, PropertyList::Format::Binary}) {
        const QByteArray bytes = PropertyList::toData(QVariantMap{{QStringLiteral("d"), date}}, format);
        ASSERT_FALSE(bytes.isEmpty());
        // Equality can be exact here: the date was already brought into the kept range by the
        // first read, so a further trip has nothing left to change.
        EXPECT_EQ(PropertyList::readData(bytes).toMap().value("d"), date);
    }
}

TEST(PropertyList, ReadsAndWritesRealsUnderACommaDecimalLocale)
{
    CommaLocale locale;
    REQUIRE_COMMA_LOCALE(locale);
    // Under this locale a number parser that follows it would stop at the point and give 0 and -1
    // instead of 0.5 and -125.
    const QVariant read = PropertyList::readData("<plist version=\"1.0\"><array><real>0.5</real>"
                                                 "<real>-1.25e2</real></array></plist>");
    EXPECT_TRUE(value::isEqual(read, QVariantList{0.5, -125.0})) << value::describe(read).toStdString();
    const QByteArray xml = PropertyList::toData(QVariantList{0.5});
    // The written text is checked itself, because a writer and a reader that both used a comma
    // would agree with each other.
    EXPECT_TRUE(xml.contains("<real>0.5</real>")) << xml.constData();
}

TEST(PropertyList, WriteReplacesTheFileAtomically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("skin.plist");
    const QString keep = dir.filePath("keep");
    writeFile(path, "old");
    // A hard link keeps the old file reachable: a write through a temporary file and a rename
    // leaves it alone, a write in place would change it too.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(keep).constData()), 0);

    ASSERT_TRUE(PropertyList::write(path, everyKind()));
    EXPECT_TRUE(value::isEqual(PropertyList::read(path), everyKind()));
    EXPECT_EQ(readFile(keep), QByteArray("old"));
    // The exact listing also shows that no temporary file stays behind after the rename.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), QStringList({"keep", "skin.plist"}));
}

TEST(PropertyList, ValueWithoutAPlistKindIsNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("active.plist");
    writeFile(path, "old");
    // The value without a plist kind sits in a dictionary, in an array and at the top. One such
    // leaf makes the whole tree fail instead of being left out.
    for (const QVariant &bad : {QVariant(QVariantMap{{"slot", value::null()}}), QVariant(QVariantList{QVariant()}),
                                QVariant()}) {
        EXPECT_TRUE(PropertyList::toData(bad).isEmpty());
        ZVError error;
        EXPECT_FALSE(PropertyList::write(path, bad, PropertyList::Format::Xml, &error));
        EXPECT_EQ(error.code(), PropertyList::Unsupported);
    }
    // Checked after the three failed writes: the value is refused before the existing file is
    // replaced.
    EXPECT_EQ(readFile(path), QByteArray("old"));

    ZVError error;
    // The empty dictionary is a valid list, so the missing folder, which write does not create, is
    // what fails here.
    EXPECT_FALSE(PropertyList::write(dir.filePath("missing/folder.plist"), QVariantMap(), PropertyList::Format::Xml, &error));
    EXPECT_EQ(error.code(), PropertyList::WriteFailed);
}

TEST(PropertyList, CorpusReadsOrIsRefused)
{
    REQUIRE_CORPUS();
    const QDir data(testpaths::corpusDir() + "/libplist/test/data");
    // These three must be refused. The other files may read or fail, but a failure has to carry
    // the PropertyList domain.
    const QStringList refused{"malformed_dict.bplist", "recursion.bplist", "invalid_tag.plist"};
    const QStringList files = data.entryList({"*.plist", "*.bplist"}, QDir::Files, QDir::Name);
    // Without this an empty folder would let the loop pass without testing a file.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        ZVError error;
        const QVariant v = PropertyList::read(data.filePath(name), &error);
        if (value::isNone(v)) {
            EXPECT_EQ(error.domain(), "PropertyList") << name.toStdString();
        }
        if (refused.contains(name)) {
            EXPECT_TRUE(value::isNone(v)) << name.toStdString();
        }
    }

    for (const char *pair : {"order", "signed", "unsigned", "signedunsigned"}) {
        const QVariant xml = PropertyList::read(data.filePath(QString::fromLatin1(pair) + ".plist"));
        const QVariant binary = PropertyList::read(data.filePath(QString::fromLatin1(pair) + ".bplist"));
        // Needed before the comparison, because value::isEqual holds two invalid variants equal
        // and two failed reads would pass.
        EXPECT_FALSE(value::isNone(xml)) << pair;
        EXPECT_TRUE(value::isEqual(xml, binary)) << pair;
    }

    // -1 and the unsigned maximum stand side by side, so a reader that ignored the sign would give
    // the same number twice.
    const QVariantList expected{qint64(-1), std::numeric_limits<quint64>::max(), std::numeric_limits<qint64>::max(),
                                std::numeric_limits<qint64>::min(), quint64(1) << 63};
    EXPECT_TRUE(value::isEqual(PropertyList::read(data.filePath("signedunsigned.bplist")), expected));
}
