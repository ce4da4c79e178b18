#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// A small reader of "skin.ini" files. The text is handled as bytes (UTF-8 or ASCII): section
// and key names compare byte for byte, case-sensitively, and values are handed out as bytes.
// Every entry is kept under "[" + section + "]" + key with the value text as the file gives it.
//
// Output buffers: a getter that writes text takes a buffer of at least outLength + 1 bytes and
// always terminates what it wrote. A null section, key or output makes a getter answer false.
class CIniparse
{
public:
    // Codes answered by Get_FileType.
    enum FileType {
        FileTypeUtf16LE = 101,   // starts with FF FE
        FileTypeGB18030 = 102,   // no known mark
        FileTypeUtf8 = 103,      // starts with EF BB
        FileTypeUnreadable = 104 // cannot be read, or fewer than two bytes
    };

    // Limits of the format, in bytes.
    static constexpr std::size_t kMaxLineBytes = 1023;
    static constexpr std::size_t kMaxSectionBytes = 200;
    static constexpr std::size_t kMaxKeyBytes = 100;
    static constexpr std::size_t kMaxValueBytes = 492;
    static constexpr std::size_t kMaxHandedOutBytes = 511;
    static constexpr std::size_t kMaxTypedValueBytes = 250;
    static constexpr std::size_t kMaxPairValueBytes = 500;

    CIniparse() = default;
    ~CIniparse() { Release(); }
    CIniparse(const CIniparse &) = delete;
    CIniparse &operator=(const CIniparse &) = delete;

    // Forgets everything read so far.
    void Release();

    // Classifies the file by its first two bytes; empties the reader.
    int Get_FileType(const QString &path);

    // Reads the whole file; false (and an empty reader) when it cannot be read. A file without
    // usable lines still answers true. Replaces whatever an earlier Init read.
    bool Init(const QString &path);

    // The stored value, at most kMaxHandedOutBytes; unless keepComments, cut at its first ";" or
    // "#" and stripped of trailing spaces; then at most outLength bytes go to out.
    bool GetValue(const char *section, const char *key, char *out, std::size_t outLength,
                  bool keepComments) const;

    // The leading number of the value as atoi, atol and atof read it, but independent of the
    // locale and saturating (see numtext); true when the entry exists. The output is left
    // alone when it does not.
    bool GetInt(const char *section, const char *key, int32_t *out) const;
    bool GetLong(const char *section, const char *key, int64_t *out) const;
    bool GetDouble(const char *section, const char *key, double *out) const;
    // Hexadecimal as scanf "%x" reads it; 0 when the value starts with no hex digit. Sets *out
    // to 0 first; true when the entry exists.
    bool GetHex(const char *section, const char *key, uint32_t *out) const;

    // Comma-separated integers as scanf "%d,%d,..." reads them. Every output is set to 0 first
    // and keeps what was read; true only when all of them were read.
    bool Get2_Int(const char *section, const char *key, int32_t *a, int32_t *b) const;
    bool Get3_Int(const char *section, const char *key, int32_t *a, int32_t *b, int32_t *c) const;
    bool Get4_Int(const char *section, const char *key, int32_t *a, int32_t *b, int32_t *c,
                  int32_t *d) const;
    bool Get10_Int(const char *section, const char *key, int32_t out[10]) const;

    // A hexadecimal colour with red in the lowest byte (FF0000 is blue); each component 0..255.
    // Outputs set to 0 first; true when the entry exists.
    bool GetHex_RGB(const char *section, const char *key, int32_t *red, int32_t *green,
                    int32_t *blue) const;
    // "colour,int,int". Outputs set to 0 first; true only when the colour itself parsed, so a
    // value such as "none" or "xyz,1,2" does not count as given.
    bool Get_RGB_and_2Int(const char *section, const char *key, int32_t *red, int32_t *green,
                          int32_t *blue, int32_t *first, int32_t *second) const;

    // The value with comments kept, split at its first comma: the text before it to first, the
    // text after it (empty without a comma) to second when second is given. Not trimmed.
    bool Get2_Value(const char *section, const char *key, char *first, std::size_t firstLength,
                    char *second, std::size_t secondLength) const;

    // Number of entries read (for inspection and tests).
    std::size_t entryCount() const { return m_map.size(); }

protected:
    // Parses UTF-8 text held in memory into the map.
    void ParseIni_ToMap(const QByteArray &text);

private:
    const std::string *find(const char *section, const char *key) const;
    bool readTyped(const char *section, const char *key, std::string *value) const;

    std::map<std::string, std::string> m_map;
};
