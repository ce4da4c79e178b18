/*
 * Times ZVReadSkinSettingAtPath on a generated skin.ini, as UTF-8 with a byte order mark and as
 * GB18030. Both runs start from the same text, which is encoded, written to a temporary folder and
 * closed before the timed loop; each iteration then reads that folder from the start.
 */
#include "ZVSkinSetting.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A skin of about 200 lines: the fixed sections and 46 custom buttons of four lines each.
QString skinIniText()
{
    QString text = QStringLiteral("[General]\nskin_id=bench\n"
                                  "[Display]\nfont_size=16\nfont_ch=黑体\nfont_en=Arial\n"
                                  "pinyin_color=0562B9\nzhongwen_color=0082E5\n"
                                  "zhongwen_first_color=FF0000\n"
                                  "[Scheme_H1]\npic=背景.png\nlayout_horizontal=1,3,32\n"
                                  "layout_vertical=0,33,11\npinyin_marge=4,4,10,30\n"
                                  "zhongwen_marge=6,7,10,8\nseparator=B7B7B7,1,1 ; line\n"
                                  "anchor=5,7\ncustom_cnt=46\n");
    // The number of buttons has to agree with custom_cnt above. With 18 fixed lines and 46 times 4
    // the text has 202 lines. The last two alignment values vary with the button: number 10 ends
    // in 2,1.
    for (int i = 0; i < 46; ++i) {
        const QString n = QString::number(i);
        text += QStringLiteral("custom%1_display=1\ncustom%1=按钮%1.png ; picture\n"
                               "custom%1_align=1,2,3,4,1,0,0,2,%2,%3\n; button %1\n")
                    .arg(n, QString::number(i % 9 + 1), QString::number(i % 3));
    }
    return text;
}

void readSkinIni(benchmark::State &state, bool gb18030)
{
    QTemporaryDir dir;
    const QString text = skinIniText();
    const QByteArray bytes = gb18030 ? QByteArray(QStringEncoder("GB18030").encode(text))
                                     : "\xEF\xBB\xBF" + text.toUtf8();
    QFile file(dir.filePath(QStringLiteral("skin.ini")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write skin.ini");
        return;
    }
    // Hands the buffered bytes to the system; before this the reader could find a shorter file.
    file.close();
    state.counters["lines"] = double(text.count(QLatin1Char('\n')));
    for (auto _ : state) {
        auto setting = ZVReadSkinSettingAtPath(dir.path());
        benchmark::DoNotOptimize(setting->m_schemeH1.m_buttons[49].m_pic[0]);
    }
}

void BM_ReadSkinIniUtf8(benchmark::State &state)
{
    readSkinIni(state, false);
}

void BM_ReadSkinIniGB18030(benchmark::State &state)
{
    readSkinIni(state, true);
}

BENCHMARK(BM_ReadSkinIniUtf8);
BENCHMARK(BM_ReadSkinIniGB18030);

} // namespace
