/*
 * These tests pin down how skin settings files are read, from raw bytes to typed values. The
 * IniReader tests feed text to CIniparse and check its line rules, length limits and number
 * getters; the MacIniReader tests do the same for CMacIniParse with UTF-16, GB18030 and UTF-8
 * files. Both write a file through the fixture, call Init on it and then query entries, and a
 * later Init on the same parser replaces what it held. The last tests call the decoders directly
 * and compare them with reference tables.
 */
#include "CIniparse.h"
#include "CMacIniParse.h"
#include "IniFixture.h"
#include "IniTextDecoder.h"

#include <QDirIterator>
#include <QStringEncoder>

#include "TestPaths.h"

#include <string>
#include <vector>

namespace {

class IniReader : public IniFixture
{
protected:
    bool load(const QByteArray &text)
    {
        return m_ini.Init(write(QStringLiteral("skin.ini"), text));
    }

    // The value with comments cut, or "<none>" when the entry does not exist.
    std::string value(const char *section, const char *key, bool keepComments = false) const
    {
        // The getter is given the length without the terminating zero, so the buffer is one byte
        // larger.
        char buffer[CIniparse::kMaxHandedOutBytes + 1];
        if (!m_ini.GetValue(section, key, buffer, CIniparse::kMaxHandedOutBytes, keepComments))
            return "<none>";
        return buffer;
    }

    CIniparse m_ini;
};

struct LineCase {
    const char *name;
    QByteArray text;
    const char *section;
    const char *key;
    std::string value;        // comments cut; "<none>" for no entry
    std::string keptComments; // as Get2_Value sees it before the comma
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Failures then show the case name instead of raw bytes.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniLineRules : public IniReader, public ::testing::WithParamInterface<LineCase>
{
};

// Each text is read through two getters that treat comments differently. For "skin_id = m12 ;
// note" GetValue returns "m12", while Get2_Value keeps the comment and returns "m12 ; note". Both
// must agree on whether the entry exists.
TEST_P(IniLineRules, Value)
{
    const LineCase &c = GetParam();
    ASSERT_TRUE(load(c.text));
    EXPECT_EQ(value(c.section, c.key), c.value);
    char first[CIniparse::kMaxPairValueBytes + 1];
    char second[CIniparse::kMaxPairValueBytes + 1];
    const bool found = m_ini.Get2_Value(c.section, c.key, first, CIniparse::kMaxPairValueBytes,
                                        second, CIniparse::kMaxPairValueBytes);
    EXPECT_EQ(found ? std::string(first) : std::string("<none>"), c.keptComments);
}

// Some outcomes are easy to break. In "pic=[a].bmp" the brackets open section "a", so the
// following "k=v" belongs there and "pic" gets no entry, whereas "x]y[z" closes before it opens
// and stays a value. In "font size=12" the key ends at its first blank. The text with a zero byte
// needs its length of 14 spelled out, because a plain literal would end at that byte. The case
// names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    CIniparse, IniLineRules,
    ::testing::Values(
        LineCase{"CommentCutTrailingSpaceTrimmed", "[General]\nskin_id = m12 ; note\n", "General",
                 "skin_id", "m12", "m12 ; note"},
        LineCase{"HashComment", "[S]\nk=a b # c;d\n", "S", "k", "a b", "a b # c;d"},
        LineCase{"HeaderWithSurroundingText", "  [Display] ; comment\nfont size=12\n", "Display",
                 "font", "12", "12"},
        LineCase{"BracketsInsideValueAfterClose", "[S]\npic=x]y[z\n", "S", "pic", "x]y[z",
                 "x]y[z"},
        LineCase{"BracketsInValueMakeAHeader", "[S]\npic=[a].bmp\nk=v\n", "a", "k", "v", "v"},
        LineCase{"BracketsInValueLeaveNoEntry", "[S]\npic=[a].bmp\n", "S", "pic", "<none>",
                 "<none>"},
        LineCase{"HeaderIsNotTrimmed", "[ Display ]\nk=v\n", "Display", "k", "<none>", "<none>"},
        LineCase{"HeaderKeepsItsSpaces", "[ Display ]\nk=v\n", " Display ", "k", "v", "v"},
        LineCase{"CommentBeforeCloseIsNoHeader", "[S]\n[T ; x]\nk=v\n", "S", "k", "v", "v"},
        LineCase{"KeysBeforeAnySectionIgnored", "k=v\n[S]\nj=w\n", "S", "k", "<none>", "<none>"},
        LineCase{"EmptyValueExists", "[S]\nk=\nj=w\n", "S", "k", "", ""},
        LineCase{"EqualsAtEndOfFileGivesNoEntry", "[S]\nk=", "S", "k", "<none>", "<none>"},
        LineCase{"LastLineWithoutFeedKept", "[S]\nk=v", "S", "k", "v", "v"},
        LineCase{"LineEndsAndBlanksTrimmed", "[S]\n\tk \t=\t v w \t\r\n", "S", "k", "v w", "v w"},
        LineCase{"CommentedLine", "[S]\n;k=v\n", "S", "k", "<none>", "<none>"},
        LineCase{"CommentBeforeEquals", "[S]\nk;x=v\n", "S", "k;x", "<none>", "<none>"},
        LineCase{"LaterDuplicateWins", "[S]\nk=first\n[T]\nk=t\n[S]\nk=second\n", "S", "k",
                 "second", "second"},
        LineCase{"CaseSensitive", "[S]\nKey=v\n", "S", "key", "<none>", "<none>"},
        LineCase{"ZeroByteEndsLine", QByteArray("[S]\nk=a\0b\nj=w\n", 14), "S", "k", "a", "a"},
        LineCase{"ValueCutAtLimit", "[S]\nk=" + QByteArray(600, 'v') + "\n", "S", "k",
                 std::string(CIniparse::kMaxValueBytes, 'v'),
                 std::string(CIniparse::kMaxValueBytes, 'v')}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(IniReader, LongLineTailIsNeverParsedAsALine)
{
    // The tail starts exactly where one read of a line ends.
    const QByteArray head = "long=";
    // "long=" and its filler together fill exactly kMaxLineBytes, so "evil=1" begins where a
    // second read of the same line would begin. If the rest of an overlong line were not skipped,
    // it would turn up as an entry.
    const QByteArray text = "[S]\n" + head + QByteArray(int(CIniparse::kMaxLineBytes) - head.size(), 'a')
        + "evil=1\n" + "after=2\n" + "huge=" + QByteArray(3000, 'b') + "[X]\nlast=3\n";
    ASSERT_TRUE(load(text));
    EXPECT_EQ(value("S", "evil"), "<none>");
    EXPECT_EQ(value("S", "long"), std::string(CIniparse::kMaxValueBytes, 'a'));
    EXPECT_EQ(value("S", "after"), "2");
    // "[X]" ends the line of 3000 filler bytes, so it is not taken as a header and "last" still
    // belongs to section S.
    EXPECT_EQ(value("S", "last"), "3");
    EXPECT_EQ(value("X", "last"), "<none>");
}

// The getters return whether the entry exists or, for the lists, whether all numbers were read.
// What they leave in the outputs on failure differs between them, so the outputs start with values
// that no expected result shares.
TEST_F(IniReader, TypedGetters)
{
    ASSERT_TRUE(load("[N]\n"
                     "int= -42abc\n"
                     "big=99999999999\n"
                     "real=2.5e1x\n"
                     "hex=ff8000 ; orange\n"
                     "prefixed=0x1F\n"
                     "nothex=zz\n"
                     "four=1,2,x,4\n"
                     "three=3,4\n"
                     "pair= 5, 6\n"
                     "spacebeforecomma=5 ,6\n"
                     "ten=1,2,3,4,5,6,7,8,9,10\n"));
    int32_t i = 7;
    // Reading stops at the first character that is no part of the number, so "-42abc" gives -42.
    EXPECT_TRUE(m_ini.GetInt("N", "int", &i));
    EXPECT_EQ(i, -42);
    // 99999999999 does not fit in 32 bits and is held at the upper limit instead of wrapping.
    // GetLong below returns it whole.
    EXPECT_TRUE(m_ini.GetInt("N", "big", &i));
    EXPECT_EQ(i, INT32_MAX);
    i = 7;
    // A missing entry leaves the integer untouched, so a caller can put its default there
    // beforehand. GetHex behaves differently and writes 0.
    EXPECT_FALSE(m_ini.GetInt("N", "missing", &i));
    EXPECT_EQ(i, 7);
    int64_t l = 0;
    EXPECT_TRUE(m_ini.GetLong("N", "big", &l));
    EXPECT_EQ(l, 99999999999);
    double d = 0;
    EXPECT_TRUE(m_ini.GetDouble("N", "real", &d));
    EXPECT_EQ(d, 25.0);

    uint32_t h = 9;
    EXPECT_TRUE(m_ini.GetHex("N", "hex", &h));
    EXPECT_EQ(h, 0xFF8000u);
    EXPECT_TRUE(m_ini.GetHex("N", "prefixed", &h));
    EXPECT_EQ(h, 0x1Fu);
    // True means only that the entry exists. "zz" has no hex digit and still counts as success,
    // with the value 0.
    EXPECT_TRUE(m_ini.GetHex("N", "nothex", &h));
    EXPECT_EQ(h, 0u);
    h = 9;
    EXPECT_FALSE(m_ini.GetHex("N", "missing", &h));
    EXPECT_EQ(h, 0u);

    int32_t a = 9, b = 9, c = 9, e = 9;
    // Reading a list ends at the first item that is no number: "1,2,x,4" gives 1 and 2, and the 4
    // after the "x" is not reached. The remaining outputs are set to 0, not left at 9.
    EXPECT_FALSE(m_ini.Get4_Int("N", "four", &a, &b, &c, &e));
    EXPECT_EQ((std::vector<int32_t>{a, b, c, e}), (std::vector<int32_t>{1, 2, 0, 0}));
    EXPECT_FALSE(m_ini.Get3_Int("N", "three", &a, &b, &c));
    EXPECT_EQ((std::vector<int32_t>{a, b, c}), (std::vector<int32_t>{3, 4, 0}));
    // A blank after the comma is skipped, but one before it ends the list: "5, 6" gives both
    // numbers, "5 ,6" only the 5.
    EXPECT_TRUE(m_ini.Get2_Int("N", "pair", &a, &b));
    EXPECT_EQ((std::vector<int32_t>{a, b}), (std::vector<int32_t>{5, 6}));
    EXPECT_FALSE(m_ini.Get2_Int("N", "spacebeforecomma", &a, &b));
    EXPECT_EQ((std::vector<int32_t>{a, b}), (std::vector<int32_t>{5, 0}));
    EXPECT_FALSE(m_ini.Get2_Int("N", "missing", &a, &b));
    EXPECT_EQ((std::vector<int32_t>{a, b}), (std::vector<int32_t>{0, 0}));
    int32_t ten[10];
    EXPECT_TRUE(m_ini.Get10_Int("N", "ten", ten));
    EXPECT_EQ(ten[0], 1);
    EXPECT_EQ(ten[9], 10);
}

TEST_F(IniReader, PairSplitsAtTheFirstComma)
{
    ASSERT_TRUE(load("[S]\npair=a.png,b.png,c ; kept\nalone=a.png\nempty=\n"));
    struct {
        const char *key;
        // The limit applies to each part separately and does not count the terminating zero: with
        // 3, "a.png" becomes "a.p" and the second part becomes "b.p".
        std::size_t length;
        std::string first, second;
    } cases[] = {{"pair", 100, "a.png", "b.png,c ; kept"},
                 {"pair", 3, "a.p", "b.p"},
                 // No comma: the second part is empty (a null text handed to memcpy once).
                 {"alone", 100, "a.png", ""},
                 {"empty", 100, "", ""}};
    for (const auto &c : cases) {
        // The buffers are filled with "x" and sized to the byte, so the expected texts appear only
        // if the getter writes the terminating zero itself, even for an empty second part.
        std::vector<char> first(c.length + 1, 'x'), second(c.length + 1, 'x');
        EXPECT_TRUE(m_ini.Get2_Value("S", c.key, first.data(), c.length, second.data(), c.length)) << c.key;
        EXPECT_EQ(std::string(first.data()), c.first) << c.key;
        EXPECT_EQ(std::string(second.data()), c.second) << c.key;
    }
}

struct ColorCase {
    const char *value;
    bool parsed; // only for the colour-and-two-integers form
    int32_t red, green, blue, first, second;
};

void PrintTo(const ColorCase &c, std::ostream *os)
{
    *os << '"' << c.value << '"';
}

class IniColors : public IniReader, public ::testing::WithParamInterface<ColorCase>
{
};

// The digits are read as one number whose lowest byte is red, the reverse of the usual web order.
// "FF8000" therefore gives red 0x00, green 0x80 = 128 and blue 0xFF = 255.
TEST_P(IniColors, RedInTheLowestByte)
{
    const ColorCase &c = GetParam();
    ASSERT_TRUE(load(QByteArray("[S]\nk=") + c.value + "\n"));
    int32_t r = -1, g = -1, b = -1, first = -1, second = -1;
    // This succeeds for "none" and for the empty value too, because the entry exists; the
    // components are then 0. The -1 above makes sure they were really written.
    EXPECT_TRUE(m_ini.GetHex_RGB("S", "k", &r, &g, &b));
    EXPECT_EQ((std::vector<int32_t>{r, g, b}), (std::vector<int32_t>{c.red, c.green, c.blue}));
    // The colour must have at least one hex digit, but the two integers may be absent: "0000FF"
    // succeeds with both at 0, while "xyz,1,2" fails despite its integers.
    EXPECT_EQ(m_ini.Get_RGB_and_2Int("S", "k", &r, &g, &b, &first, &second), c.parsed);
    if (c.parsed) {
        EXPECT_EQ((std::vector<int32_t>{r, g, b, first, second}),
                  (std::vector<int32_t>{c.red, c.green, c.blue, c.first, c.second}));
    }
}

// In "FF000000" the set bits lie above the three colour bytes and are dropped, so all components
// are 0.
INSTANTIATE_TEST_SUITE_P(
    CIniparse, IniColors,
    ::testing::Values(ColorCase{"0000FF", true, 255, 0, 0, 0, 0},
                      ColorCase{"FF", true, 255, 0, 0, 0, 0},
                      ColorCase{"FF0000", true, 0, 0, 255, 0, 0},
                      ColorCase{"FF8000,3,4", true, 0, 128, 255, 3, 4},
                      // More than six digits: each component stays a byte.
                      ColorCase{"FF000000", true, 0, 0, 0, 0, 0},
                      ColorCase{"FFFFFFFF", true, 255, 255, 255, 0, 0},
                      ColorCase{"none", false, 0, 0, 0, 0, 0},
                      ColorCase{"xyz,1,2", false, 0, 0, 0, 0, 0},
                      ColorCase{"", false, 0, 0, 0, 0, 0}));

TEST_F(IniReader, FileTypeAndUnreadableFiles)
{
    // Two bytes are enough to decide: FF FE means UTF-16, EF BB already means UTF-8, and other
    // text counts as GB18030. A file of one byte is unreadable, like a missing file or a folder.
    EXPECT_EQ(m_ini.Get_FileType(write("a.ini", "\xFF\xFE[")), CIniparse::FileTypeUtf16LE);
    EXPECT_EQ(m_ini.Get_FileType(write("b.ini", "\xEF\xBB")), CIniparse::FileTypeUtf8);
    EXPECT_EQ(m_ini.Get_FileType(write("c.ini", "[S]")), CIniparse::FileTypeGB18030);
    EXPECT_EQ(m_ini.Get_FileType(write("d.ini", "[")), CIniparse::FileTypeUnreadable);
    EXPECT_EQ(m_ini.Get_FileType(folder() + "/missing.ini"), CIniparse::FileTypeUnreadable);
    EXPECT_EQ(m_ini.Get_FileType(folder()), CIniparse::FileTypeUnreadable);

    // A successful load comes first so that the failed Init has something to clear. Entries of the
    // previous file must not survive it.
    ASSERT_TRUE(load("[S]\nk=v\n"));
    EXPECT_FALSE(m_ini.Init(folder() + "/missing.ini"));
    EXPECT_EQ(m_ini.entryCount(), 0u);
}

// One text in the three encodings a skin may be saved in.
const QString kChineseIni = QStringLiteral(
    "[Display]\nfont_ch=黑体 ; 中文\n[Scheme_H1]\npic=背景图片.png\npageup=上一页.png,灰色.png\n");

// The encoder writes no byte-order mark by default, so it is put in front by hand. Naming the
// little-endian form keeps the bytes the same on every host.
QByteArray utf16WithMark(const QString &text)
{
    return "\xFF\xFE" + QStringEncoder(QStringConverter::Utf16LE).encode(text);
}

QByteArray encoded(const QString &text, const char *encoding)
{
    QStringEncoder encoder(encoding);
    // The encoder is invalid when Qt does not know the name. ASSERT_TRUE cannot be used in a
    // function that returns a value, so the failure is recorded and the test goes on.
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

class MacIniReader : public IniFixture
{
protected:
    std::string value(const char *section, const char *key, bool keepComments = false) const
    {
        char buffer[CIniparse::kMaxHandedOutBytes + 1];
        if (!m_ini.GetValue(section, key, buffer, CIniparse::kMaxHandedOutBytes, keepComments))
            return "<none>";
        return buffer;
    }

    CMacIniParse m_ini;
};

TEST_F(MacIniReader, SameEntriesFromEveryEncoding)
{
    const QByteArray utf16 = utf16WithMark(kChineseIni);
    const QByteArray gb = encoded(kChineseIni, "GB18030");
    // If the GB18030 bytes equalled the UTF-8 ones, the loop below would not exercise that
    // decoding at all.
    ASSERT_NE(gb, kChineseIni.toUtf8());
    const QByteArray utf8 = "\xEF\xBB\xBF" + kChineseIni.toUtf8();
    for (const QByteArray &bytes : {utf16, gb, utf8}) {
        ASSERT_TRUE(m_ini.Init(write("skin.ini", bytes)));
        // The same parser object takes all three files in turn, and the count stays at 3 instead
        // of adding up.
        EXPECT_EQ(m_ini.entryCount(), 3u);
        EXPECT_EQ(value("Display", "font_ch"), "黑体");
        EXPECT_EQ(value("Scheme_H1", "pic"), "背景图片.png");
        // GetValue does not split at the comma; both file names come back as one value.
        EXPECT_EQ(value("Scheme_H1", "pageup", true), "上一页.png,灰色.png");
    }
}

struct EncodingCase {
    const char *name;
    QByteArray bytes;
    bool readable;
    const char *value; // of [S]k
};

void PrintTo(const EncodingCase &c, std::ostream *os)
{
    *os << c.name;
}

class MacIniEncodings : public MacIniReader, public ::testing::WithParamInterface<EncodingCase>
{
};

// One undecodable character makes the whole file fail: Init returns false and no entries remain,
// even from the lines before it.
TEST_P(MacIniEncodings, Decoding)
{
    const EncodingCase &c = GetParam();
    EXPECT_EQ(m_ini.Init(write("skin.ini", c.bytes)), c.readable);
    if (!c.readable) {
        EXPECT_EQ(m_ini.entryCount(), 0u);
    }
    EXPECT_EQ(value("S", "k"), c.value);
}

// The four-byte case holds two codes, which become U+20000 and U+0080 in UTF-8. The odd UTF-16
// text ends in half a unit. The lone surrogate is 0xD800 followed by a line feed where its second
// half is needed; mid(2) removes the extra byte-order mark so that only the line feed is joined
// on. The length of 17 carries the text past its zero byte.
INSTANTIATE_TEST_SUITE_P(
    CMacIniParse, MacIniEncodings,
    ::testing::Values(
        EncodingCase{"PlainAsciiWithoutMark", "[S]\nk=v\n", true, "v"},
        EncodingCase{"ZeroByteEndsUnmarkedText", QByteArray("[S]\nk=v\n\0[T]\nk=w\n", 17), true, "v"},
        EncodingCase{"FourByteGB18030", "[S]\nk=\x95\x32\x82\x36\x81\x30\x81\x30\n", true,
                     "\xF0\xA0\x80\x80\xC2\x80"},
        EncodingCase{"InvalidGB18030", "[S]\nk=\x81\xFF\n", false, "<none>"},
        EncodingCase{"TruncatedGB18030", "[S]\nk=\x81", false, "<none>"},
        EncodingCase{"Utf16", utf16WithMark("[S]\nk=v\n"), true, "v"},
        EncodingCase{"OddUtf16", utf16WithMark("[S]\nk=v\n") + "x", false, "<none>"},
        EncodingCase{"LoneSurrogateUtf16",
                     utf16WithMark("[S]\nk=") + QByteArray("\x00\xD8", 2) + utf16WithMark("\n").mid(2),
                     false, "<none>"},
        EncodingCase{"TooShort", "[", false, "<none>"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MacIniReader, NothingWrittenToTheTemporaryFolder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray before = qgetenv("TMPDIR");
    // From here on anything that asks for the temporary folder through TMPDIR lands in this
    // directory, where a stray file would show up.
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    {
        // The inner block closes the file, so its bytes are on disk before the parser runs.
        QFile other(temp.filePath("tmp.ini"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("someone else's file");
    }
    // Both conversions and a failing one are run, since a leftover file could come from any of
    // these paths.
    EXPECT_TRUE(m_ini.Init(write("a.ini", utf16WithMark(kChineseIni))));
    EXPECT_TRUE(m_ini.Init(write("b.ini", encoded(kChineseIni, "GB18030"))));
    EXPECT_FALSE(m_ini.Init(write("c.ini", "[S]\nk=\x81\xFF\n")));
    qputenv("TMPDIR", before);

    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("tmp.ini")});
    // The name list alone would miss a "tmp.ini" that was overwritten in place, so the content is
    // compared too.
    QFile other(temp.filePath("tmp.ini"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "someone else's file");
}

// Other projects' parser test files: every one reads without harm, and the common rules give
// the expected entries of the plain one.
TEST_F(MacIniReader, CorpusFiles)
{
    REQUIRE_CORPUS();
    const QString root = testpaths::corpusDir() + QStringLiteral("/ini-edge-cases");
    QDirIterator it(root, {QStringLiteral("*.ini")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        // The result is ignored on purpose: a file may be refused, the parser only has to return.
        m_ini.Init(path);
        ++files;
    }
    // A wrong or empty folder would otherwise let the loop pass without reading anything.
    EXPECT_GT(files, 0);

    ASSERT_TRUE(m_ini.Init(root + QStringLiteral("/inih/normal.ini")));
    const struct {
        const char *section, *key, *value;
    } expected[] = {
        {"section1", "one", "This is a test"},
        {"section1", "two", "1234"},
        {" section 2 ", "happy", "4"},
        {" section 2 ", "sad", ""},
        {"comment_test", "test1", "1"},
        {"comment_test", "test4", "4"},
        {"comment_test", "test;3", "<none>"},
        {"comment_test", "test5", "<none>"},
        {"comment_test", "test7", ""},
        {"colon_tests", "Content-Type:", "<none>"},
        {"colon_tests", "funny1", "equals"}, // the name ends at its first blank
        {"colon_tests", "funny3", "two = equals"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(value(e.section, e.key), e.value) << e.section << " " << e.key;

    // A byte-order mark before the first header does no harm.
    ASSERT_TRUE(m_ini.Init(root + QStringLiteral("/inih/bom.ini")));
    EXPECT_EQ(value("bom_section", "bom_name"), "bom_value");
}

TEST(IniTextDecoder, Utf16Sample)
{
    REQUIRE_CORPUS();
    const QString dir = testpaths::corpusDir() + QStringLiteral("/text-encodings/libiconv/");
    QFile in(dir + QStringLiteral("UTF-16LE-snippet")), out(dir + QStringLiteral("UTF-16LE-snippet.UTF-8"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadOnly));
    // The result is optional and is tested before it is dereferenced. The comparison is byte for
    // byte, with no normalising of either side.
    const auto decoded = initext::utf8FromUtf16LE(in.readAll());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, out.readAll());
}

// The expected bytes are worked out by hand here, so that the decoder is not checked against
// itself. U+4E2D takes the three-byte branch: 4 gives E4, 0x38 gives B8 and 0x2D gives AD. The
// argument is not checked, so it must be a valid code point.
QByteArray utf8Of(char32_t c)
{
    QByteArray out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// The whole GB18030 table of the basic plane, four-byte codes included, and both ends of the
// supplementary range.
TEST(IniTextDecoder, GB18030Table)
{
    REQUIRE_CORPUS();
    QFile table(testpaths::corpusDir() + QStringLiteral("/text-encodings/libiconv/GB18030-BMP.TXT"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    int lines = 0, fourByte = 0, wrong = 0;
    while (!table.atEnd()) {
        // Each line holds the GB18030 bytes and the code point, separated by a tab; mid(2) below
        // cuts the two-character prefix of both.
        const QList<QByteArray> fields = table.readLine().trimmed().split('\t');
        ASSERT_EQ(fields.size(), 2);
        const QByteArray bytes = QByteArray::fromHex(fields[0].mid(2));
        const char32_t expected = char32_t(fields[1].mid(2).toUInt(nullptr, 16));
        const auto decoded = initext::utf8FromGB18030(bytes);
        // The counter goes up only on a mismatch, because the right side of the && is not
        // evaluated otherwise. All mismatches are counted, but only the first ten are reported, so
        // a broken table does not flood the output.
        if ((!decoded || *decoded != utf8Of(expected)) && ++wrong <= 10)
            ADD_FAILURE() << fields[0].constData() << " decoded wrongly";
        fourByte += bytes.size() == 4;
        ++lines;
    }
    EXPECT_EQ(wrong, 0);
    // The basic plane has 65536 code points, of which 2048 are surrogates, leaving 63488. The
    // fixed counts catch a truncated table, which would otherwise pass without a mismatch.
    EXPECT_EQ(lines, 63488);
    EXPECT_EQ(fourByte, 39420);

    // Two four-byte codes stand in one input, so this also checks that decoding goes on correctly
    // after the first.
    const auto supplementary = initext::utf8FromGB18030(QByteArray::fromHex("90308130E3329A35"));
    ASSERT_TRUE(supplementary);
    EXPECT_EQ(*supplementary, utf8Of(0x10000) + utf8Of(0x10FFFF));
}

} // namespace
