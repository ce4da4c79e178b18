/*
 * Turns INI text into one flat map and answers typed lookups from it. ParseIni_ToMap fills the map
 * line by line under names of the form "[section]key", and find builds the same form from the
 * caller's two strings. The number and colour getters reach the map through readTyped and
 * GetValue, so they see text with comments cut, while Get2_Value calls GetValue itself and keeps
 * them. The scanning helpers move a cursor p past what they read, which lets the next field start
 * there. The map has to be filled, by Init or by a derived class calling ParseIni_ToMap, before a
 * lookup can find anything.
 */
#include "CIniparse.h"

#include "NumberText.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// The white space that the C library's number readers skip in the "C" locale.
bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads an optionally signed decimal integer at p as scanf "%d" does: blanks skipped, digits
// taken while they last, the value saturated to 32 bits. False when no digit follows the sign.
bool readInt32(std::string_view s, std::size_t &p, int32_t *out)
{
    while (p < s.size() && isCSpace(s[p]))
        ++p;
    bool negative = false;
    // The sign is consumed even when no digit follows, so on failure p may have moved while *out
    // stays untouched.
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        negative = s[p++] == '-';
    if (p >= s.size() || !isDigit(s[p]))
        return false;
    // This is 2147483649, one more than the magnitude of the lowest int32_t. Capping there keeps a
    // long run of digits from overflowing the 64-bit product, yet "-2147483648" still comes
    // through exactly; "99999999999" sticks at the cap and is clamped to 2147483647.
    constexpr int64_t kBeyond = int64_t(std::numeric_limits<int32_t>::max()) + 2;
    int64_t magnitude = 0;
    for (; p < s.size() && isDigit(s[p]); ++p)
        magnitude = std::min(magnitude * 10 + (s[p] - '0'), kBeyond);
    *out = int32_t(std::clamp<int64_t>(negative ? -magnitude : magnitude,
                                       std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
    return true;
}

// Reads a hexadecimal number at p as scanf "%x" does: blanks, a sign, an optional "0x" before a
// hex digit; the magnitude saturates at 32 bits and a minus negates it modulo 2^32.
bool readHex(std::string_view s, std::size_t &p, uint32_t *out)
{
    while (p < s.size() && isCSpace(s[p]))
        ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        negative = s[p++] == '-';
    // The prefix is skipped only with a hex digit behind it: "0x1F" gives 31, while "0xg" reads
    // the plain "0" and leaves p on the "x".
    if (p + 2 < s.size() && s[p] == '0' && (s[p + 1] == 'x' || s[p + 1] == 'X')
        && hexDigit(s[p + 2]) >= 0)
        p += 2;
    if (p >= s.size() || hexDigit(s[p]) < 0)
        return false;
    uint64_t value = 0;
    // The cap after every digit keeps value * 16 + 15 well inside 64 bits. "-1" ends as
    // 0xFFFFFFFF.
    for (; p < s.size() && hexDigit(s[p]) >= 0; ++p)
        value = std::min<uint64_t>(value * 16 + unsigned(hexDigit(s[p])), 0xFFFFFFFFu);
    *out = negative ? uint32_t(0u - uint32_t(value)) : uint32_t(value);
    return true;
}

// scanf "%d,%d,..." over n integers: answers how many were read.
int scanInts(std::string_view s, std::size_t p, int32_t *const *outs, int n)
{
    int count = 0;
    // A comma must follow the digits directly, while blanks after it are skipped by readInt32: "1,
    // 2 ,3" stops after two. Outputs that are not reached keep what the caller put there.
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            if (p >= s.size() || s[p] != ',')
                break;
            ++p;
        }
        if (!readInt32(s, p, outs[i]))
            break;
        ++count;
    }
    return count;
}

// Takes red from the low byte and ignores the top one: 0x112233 gives red 0x33, green 0x22 and
// blue 0x11.
void splitRgb(uint32_t v, int32_t *red, int32_t *green, int32_t *blue)
{
    *red = int32_t(v & 0xFF);
    *green = int32_t((v >> 8) & 0xFF);
    *blue = int32_t((v >> 16) & 0xFF);
}

// An empty view may have no data at all (a null pointer, which memcpy must never get), so
// the bytes go through copy_n, which copies nothing for a count of 0.
void copyOut(std::string_view text, char *out, std::size_t outLength)
{
    const std::size_t n = std::min(text.size(), outLength);
    std::copy_n(text.data(), n, out);
    out[n] = '\0';
}

} // namespace

void CIniparse::Release()
{
    m_map.clear();
}

int CIniparse::Get_FileType(const QString &path)
{
    Release();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileTypeUnreadable;
    const QByteArray head = file.read(2);
    if (head.size() < 2)
        return FileTypeUnreadable;
    // The casts matter where char is signed: there a 0xFF byte would compare as -1 and match no
    // mark.
    if (uchar(head[0]) == 0xFF && uchar(head[1]) == 0xFE)
        return FileTypeUtf16LE;
    if (uchar(head[0]) == 0xEF && uchar(head[1]) == 0xBB)
        return FileTypeUtf8;
    return FileTypeGB18030;
}

bool CIniparse::Init(const QString &path)
{
    Release();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    // readAll reports no failure itself, so the error state tells a broken read from an empty file
    // before anything is parsed.
    if (file.error() != QFile::NoError)
        return false;
    ParseIni_ToMap(text);
    return true;
}

void CIniparse::ParseIni_ToMap(const QByteArray &text)
{
    const std::string_view all(text.constData(), std::size_t(text.size()));
    std::string section;
    bool inSection = false;
    std::size_t pos = 0;
    while (pos < all.size()) {
        // One read takes a line with its line feed, at most kMaxLineBytes. The rest of a longer
        // line is dropped so that its tail can never pass for a header or an entry.
        const std::size_t limit = std::min(all.size(), pos + kMaxLineBytes);
        std::size_t end = pos;
        while (end < limit && all[end] != '\n')
            ++end;
        std::size_t lineEnd = end;
        std::size_t next = end;
        if (end < limit) {
            lineEnd = next = end + 1;
        } else if (end < all.size()) {
            // The search starts at end because the feed may be the very next byte: a line of
            // exactly 1023 bytes plus its feed keeps all its text.
            const std::size_t feed = all.find('\n', end);
            next = feed == std::string_view::npos ? all.size() : feed + 1;
        }
        std::string_view line = all.substr(pos, lineEnd - pos);
        pos = next;
        // C string handling ends a line at its first zero byte.
        line = line.substr(0, std::min(line.size(), line.find('\0')));

        // A header needs at least one byte between the brackets, so "[]" is none, and a comment
        // mark may only come after the "]". Bytes before the "[" do not matter, which lets a
        // header on the first line follow a byte-order mark.
        const std::size_t open = line.find('[');
        const std::size_t close = line.find(']');
        if (open != std::string_view::npos && close != std::string_view::npos
            && close >= open + 2 && line.find_first_of(";#") > close) {
            section.assign(line.substr(open, std::min(close - open + 1, kMaxSectionBytes)));
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;

        const std::size_t equals = line.find('=');
        // Without a comment mark the search gives npos, which is never below equals. "a;b=1" is
        // skipped, but "a=1;b" is stored whole and GetValue cuts it later.
        if (equals == std::string_view::npos || line.find_first_of(";#") < equals)
            continue;
        const std::size_t keyStart = line.find_first_not_of(" \t");
        if (keyStart == equals)
            continue;
        // The "=" itself bounds this search, so keyEnd is always found. The name ends at its first
        // blank: "my key=5" is stored under "my".
        const std::size_t keyEnd = line.find_first_of(" \t=", keyStart);
        // The line still holds its feed here, so "key=" followed by a line feed is stored with an
        // empty value, while "key=" as the last bytes of the text is skipped.
        if (equals + 1 == line.size())
            continue;
        std::size_t valueStart = line.find_first_not_of(" \t", equals + 1);
        if (valueStart == std::string_view::npos)
            valueStart = line.size();
        std::size_t valueEnd = line.size();
        while (valueEnd > valueStart
               && std::string_view("\n\r \t").find(line[valueEnd - 1]) != std::string_view::npos)
            --valueEnd;
        const std::string_view key = line.substr(keyStart, std::min(keyEnd - keyStart, kMaxKeyBytes));
        const std::string_view value =
            line.substr(valueStart, std::min(valueEnd - valueStart, kMaxValueBytes));
        // A name that occurs again overwrites the earlier value, so the last one in the text wins.
        m_map[section + std::string(key)] = std::string(value);
    }
}

// The result points into the map and must not be used after Release. Null means no such entry,
// whereas an empty value gives a pointer to an empty string.
const std::string *CIniparse::find(const char *section, const char *key) const
{
    if (!section || !key)
        return nullptr;
    std::string name;
    name.reserve(std::strlen(section) + std::strlen(key) + 2);
    name += '[';
    name += section;
    name += ']';
    name += key;
    const auto it = m_map.find(name);
    return it == m_map.end() ? nullptr : &it->second;
}

bool CIniparse::GetValue(const char *section, const char *key, char *out, std::size_t outLength,
                         bool keepComments) const
{
    const std::string *stored = find(section, key);
    if (!stored || !out)
        return false;
    std::string_view value(*stored);
    // Parsed values have at most 492 bytes, so this limit of 511 shortens none of them.
    value = value.substr(0, std::min(value.size(), kMaxHandedOutBytes));
    if (!keepComments) {
        value = value.substr(0, std::min(value.size(), value.find_first_of(";#")));
        // Cutting the comment exposes the spaces before it: "12 ; wide" becomes "12 " and then
        // "12".
        while (!value.empty() && value.back() == ' ')
            value.remove_suffix(1);
    }
    copyOut(value, out, outLength);
    return true;
}

bool CIniparse::readTyped(const char *section, const char *key, std::string *value) const
{
    char buffer[kMaxTypedValueBytes + 1];
    if (!GetValue(section, key, buffer, kMaxTypedValueBytes, false))
        return false;
    value->assign(buffer);
    return true;
}

// The answer depends on the entry alone, so text without a number still gives true and whatever
// numtext makes of it.
bool CIniparse::GetInt(const char *section, const char *key, int32_t *out) const
{
    std::string value;
    if (!out || !readTyped(section, key, &value))
        return false;
    *out = numtext::intValue(QString::fromUtf8(value.data(), qsizetype(value.size())));
    return true;
}

bool CIniparse::GetLong(const char *section, const char *key, int64_t *out) const
{
    std::string value;
    if (!out || !readTyped(section, key, &value))
        return false;
    *out = numtext::integerValue(QString::fromUtf8(value.data(), qsizetype(value.size())));
    return true;
}

bool CIniparse::GetDouble(const char *section, const char *key, double *out) const
{
    std::string value;
    if (!out || !readTyped(section, key, &value))
        return false;
    *out = numtext::doubleValue(QString::fromUtf8(value.data(), qsizetype(value.size())));
    return true;
}

bool CIniparse::GetHex(const char *section, const char *key, uint32_t *out) const
{
    if (!section || !key || !out)
        return false;
    *out = 0;
    std::string value;
    if (!readTyped(section, key, &value))
        return false;
    std::size_t p = 0;
    // The result can be ignored because a failed read leaves the 0 set above.
    readHex(value, p, out);
    return true;
}

bool CIniparse::Get2_Int(const char *section, const char *key, int32_t *a, int32_t *b) const
{
    if (!section || !key || !a || !b)
        return false;
    *a = *b = 0;
    std::string value;
    int32_t *outs[] = {a, b};
    // Both outputs are already 0, so "7" leaves 7 and 0 and answers false. Text after the last
    // wanted number is not looked at: "1,2,3" answers true.
    return readTyped(section, key, &value) && scanInts(value, 0, outs, 2) == 2;
}

bool CIniparse::Get3_Int(const char *section, const char *key, int32_t *a, int32_t *b,
                         int32_t *c) const
{
    if (!section || !key || !a || !b || !c)
        return false;
    *a = *b = *c = 0;
    std::string value;
    int32_t *outs[] = {a, b, c};
    return readTyped(section, key, &value) && scanInts(value, 0, outs, 3) == 3;
}

bool CIniparse::Get4_Int(const char *section, const char *key, int32_t *a, int32_t *b,
                         int32_t *c, int32_t *d) const
{
    if (!section || !key || !a || !b || !c || !d)
        return false;
    *a = *b = *c = *d = 0;
    std::string value;
    int32_t *outs[] = {a, b, c, d};
    return readTyped(section, key, &value) && scanInts(value, 0, outs, 4) == 4;
}

bool CIniparse::Get10_Int(const char *section, const char *key, int32_t out[10]) const
{
    if (!section || !key || !out)
        return false;
    // scanInts takes pointers to its outputs, so the array gets one pointer per element.
    int32_t *outs[10];
    for (int i = 0; i < 10; ++i) {
        out[i] = 0;
        outs[i] = &out[i];
    }
    std::string value;
    return readTyped(section, key, &value) && scanInts(value, 0, outs, 10) == 10;
}

bool CIniparse::GetHex_RGB(const char *section, const char *key, int32_t *red, int32_t *green,
                           int32_t *blue) const
{
    if (!section || !key || !red || !green || !blue)
        return false;
    *red = *green = *blue = 0;
    std::string value;
    if (!readTyped(section, key, &value))
        return false;
    std::size_t p = 0;
    uint32_t v = 0;
    // A value without a hex digit leaves v at 0, so the colour comes out black and the answer is
    // still true.
    readHex(value, p, &v);
    splitRgb(v, red, green, blue);
    return true;
}

bool CIniparse::Get_RGB_and_2Int(const char *section, const char *key, int32_t *red,
                                 int32_t *green, int32_t *blue, int32_t *first,
                                 int32_t *second) const
{
    if (!section || !key || !red || !green || !blue || !first || !second)
        return false;
    *red = *green = *blue = *first = *second = 0;
    std::string value;
    if (!readTyped(section, key, &value))
        return false;
    std::size_t p = 0;
    uint32_t v = 0;
    if (!readHex(value, p, &v))
        return false;
    splitRgb(v, red, green, blue);
    // For "FF0000,3,4" p stops on the comma at 6 and the scan starts at 7. Integers that are
    // missing stay 0 without changing the answer.
    if (p < value.size() && value[p] == ',') {
        int32_t *outs[] = {first, second};
        scanInts(value, p + 1, outs, 2);
    }
    return true;
}

bool CIniparse::Get2_Value(const char *section, const char *key, char *first,
                           std::size_t firstLength, char *second, std::size_t secondLength) const
{
    // GetValue checks only the local buffer, so first needs its own test.
    if (!first)
        return false;
    char buffer[kMaxPairValueBytes + 1];
    if (!GetValue(section, key, buffer, kMaxPairValueBytes, true))
        return false;
    const std::string_view value(buffer);
    // Later commas stay in the second part: "a,b,c" gives "a" and "b,c".
    const std::size_t comma = value.find(',');
    copyOut(value.substr(0, std::min(comma, value.size())), first, firstLength);
    if (second)
        copyOut(comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1),
                second, secondLength);
    return true;
}
