#pragma once

#include "PcTestWindow.h"

#include "Geometry.h"

#include <QByteArray>
#include <QColor>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const Rect &r, std::ostream *os) { *os << describe(r).toStdString(); }
inline void PrintTo(const Point &p, std::ostream *os) { *os << describe(p).toStdString(); }
inline void PrintTo(const Size &s, std::ostream *os) { *os << describe(s).toStdString(); }
QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor &c, std::ostream *os) { *os << c.name(QColor::HexArgb).toStdString(); }
QT_END_NAMESPACE

// The scheme keys of a plain skin: background "bg.png" with 10-point borders, the default
// margins, a grey separator 1 point from each side, the anchor (5, 7), no buttons.
inline QByteArray plainSchemeH1(const QByteArray &extra = QByteArray())
{
    return "[Scheme_H1]\n"
           "pic=bg.png\n"
           "layout_horizontal=0,10,10\n"
           "layout_vertical=0,10,10\n"
           "pinyin_marge=4,4,10,30\n"
           "zhongwen_marge=6,7,10,8\n"
           "separator=B7B7B7,1,1\n"
           "anchor=5,7\n"
           + extra;
}

inline QByteArray plainDisplay(int fontSize = 16)
{
    return "[General]\nskin_id=pc1\n"
           "[Display]\nfont_size="
           + QByteArray::number(fontSize)
           + "\n"
             "pinyin_color=000080\n"
             "zhongwen_color=FF8000\n"
             "zhongwen_first_color=0000FF\n";
}

// A window over three candidates, its engine, and a skin folder with a 40 x 30 background.
class PcEngine : public testing::Test
{
protected:
    PcCandidates model;
    PcTestWindow *window = new PcTestWindow(&model);
    PcSkinFolder folder;

    PcEngine() { folder.picture("bg.png", 40, 30, QColor(230, 230, 230)); }
    ~PcEngine() override { delete window; }

    ZVPCSkinLayoutEngine &engine() { return window->engine; }
    // Reads the folder's "skin.ini" and gives the window the skin.
    void setSkin(const QByteArray &ini)
    {
        folder.ini(ini);
        window->setPcSkin(*folder.setting(), folder.source());
    }
    void setSkin(const _ZVSkinSetting &setting) { window->setPcSkin(setting, folder.source()); }
};
