// "skin.ini" files through the two fronts the PC skins are read by: CMacIniParse (each
// getter, into buffers of exact sizes so that a write past one shows) and
// ZVReadSkinSettingAtPath. Every input is tried as it is and, taken as text, in each encoding
// the reader takes: UTF-8 with its mark, UTF-16 little-endian with its mark and GB18030.

#include "CMacIniParse.h"
#include "FuzzSupport.h"
#include "ZVSkinSetting.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <vector>

using fuzzsupport::require;

namespace {

// The text in GB18030; the few private-use characters the C library cannot encode are left out.
QByteArray gb18030(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    iconv_t converter = iconv_open("GB18030", "UTF-8");
    if (converter == iconv_t(-1))
        fuzzsupport::fail("no GB18030 converter");
    QByteArray out(utf8.size() * 4 + 4, '\0');
    char *in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char *next = out.data();
    size_t room = size_t(out.size());
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &next, &room) == size_t(-1)) {
        // Skips the character it stopped at: its lead byte and the continuation bytes.
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (uchar(*in) & 0xC0) == 0x80);
    }
    iconv_close(converter);
    out.truncate(next - out.data());
    return out;
}

QByteArray utf16WithMark(const QString &text)
{
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

bool isTerminated(const char *text, std::size_t bytes)
{
    return std::memchr(text, '\0', bytes) != nullptr;
}

void checkSetting(const _ZVSkinSetting &setting)
{
    require(isTerminated(setting.m_skinid, kZVSkinTextBytes), "an unterminated skin id");
    require(isTerminated(setting.m_display.m_chFontName, kZVSkinTextBytes)
                && isTerminated(setting.m_display.m_enFontName, kZVSkinTextBytes),
            "an unterminated font name");
    require(setting.m_display.m_fontSize >= 1 && setting.m_display.m_fontSize <= kZVMaxFontSize,
            "a font size out of range");
    for (const _ZVSkinSchemeH1 *scheme : {&setting.m_schemeH1, &setting.m_schemeH2.candSkinScheme}) {
        require(isTerminated(scheme->m_pic, kZVSkinTextBytes), "an unterminated picture name");
        require(scheme->m_totalBtnCount <= uint64_t(kZVButtonSlotCount), "more buttons than slots");
        for (const _ZVButton &button : scheme->m_buttons) {
            for (const char *text : {button.m_pic, button.m_doPic, button.m_hoverPic, button.m_inPic,
                                     button.m_upPic, button.m_inactivePic})
                require(isTerminated(text, kZVSkinTextBytes), "an unterminated button picture name");
        }
    }
}

// The sections and keys the skins use; the dictionary brings the fuzzer to them.
constexpr const char *kSections[] = {"General", "Display", "Scheme_H1", "Scheme_H2"};
constexpr const char *kKeys[] = {"skin_id", "font_size", "pinyin_color", "pic", "layout_horizontal",
                                 "pinyin_marge", "separator", "anchor", "custom_cnt", "pageup",
                                 "pageup_align", "custom0", "transparent_color"};
constexpr std::size_t kBufferLengths[] = {0, 1, 7, 255};

void queryEveryGetter(const CMacIniParse &ini)
{
    for (const char *section : kSections) {
        for (const char *key : kKeys) {
            for (std::size_t length : kBufferLengths) {
                std::vector<char> out(length + 1);
                if (ini.GetValue(section, key, out.data(), length))
                    require(isTerminated(out.data(), length + 1), "GetValue left its output unterminated");
                std::vector<char> first(length + 1), second(length + 1);
                if (ini.Get2_Value(section, key, first.data(), length, second.data(), length))
                    require(isTerminated(first.data(), length + 1) && isTerminated(second.data(), length + 1),
                            "Get2_Value left its output unterminated");
            }
            int32_t i[10];
            int64_t l = 0;
            double d = 0;
            uint32_t h = 0;
            ini.GetInt(section, key, i);
            ini.GetLong(section, key, &l);
            ini.GetDouble(section, key, &d);
            ini.GetHex(section, key, &h);
            ini.Get2_Int(section, key, &i[0], &i[1]);
            ini.Get3_Int(section, key, &i[0], &i[1], &i[2]);
            ini.Get4_Int(section, key, &i[0], &i[1], &i[2], &i[3]);
            ini.Get10_Int(section, key, i);
            ini.GetHex_RGB(section, key, &i[0], &i[1], &i[2]);
            ini.Get_RGB_and_2Int(section, key, &i[0], &i[1], &i[2], &i[3], &i[4]);
        }
    }
}

// Reads the file as the settings reader does; `everyGetter` also asks each getter, which
// depends on the entries only, not on the encoding they came in.
void readFile(const QString &folder, const QByteArray &bytes, bool everyGetter)
{
    const QString path = folder + QStringLiteral("/skin.ini");
    fuzzsupport::writeFile(path, bytes);
    CMacIniParse ini;
    if (ini.Init(path) && everyGetter)
        queryEveryGetter(ini);
    const std::unique_ptr<_ZVSkinSetting> setting = ZVReadSkinSettingAtPath(folder);
    require(setting != nullptr, "no setting");
    checkSetting(*setting);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fuzzsupport::scratchFolder();
    const QByteArray raw = fuzzsupport::bytes(data, size);
    readFile(folder, raw, true);
    const QString text = QString::fromUtf8(raw);
    readFile(folder, QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8(), false);
    readFile(folder, utf16WithMark(text), false);
    readFile(folder, gb18030(text), false);
    return 0;
}
