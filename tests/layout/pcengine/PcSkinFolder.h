#pragma once

// A PC skin folder written by a test: "skin.ini" and pictures in a private temporary folder,
// and the keys of a plain skin. Shared by the PC engine tests, the candidate window tests and
// the layout benchmark.

#include "ZVSkinSetting.h"
#include "ZVSkinSourceLoader.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSharedPointer>
#include <QTemporaryDir>

#include <memory>

// A skin folder: "skin.ini" and pictures written into a private temporary folder.
class PcSkinFolder
{
public:
    QString path() const { return m_dir.path(); }

    // An opaque picture of one colour; the first `clearTopRows` rows are transparent.
    void picture(const QString &name, int width, int height, QColor color, int clearTopRows = 0) const
    {
        QImage pixels(width, height, QImage::Format_ARGB32);
        pixels.fill(color);
        for (int y = 0; y < clearTopRows && y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.setPixelColor(x, y, Qt::transparent);
        pixels.save(m_dir.filePath(name), "PNG");
    }
    void file(const QString &name, const QByteArray &bytes) const
    {
        QFile out(m_dir.filePath(name));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(bytes);
    }
    // Written as UTF-8 with a byte-order mark, so that Chinese names read as they stand.
    void ini(const QByteArray &text) const { file(QStringLiteral("skin.ini"), "\xEF\xBB\xBF" + text); }

    std::unique_ptr<_ZVSkinSetting> setting() const { return ZVReadSkinSettingAtPath(path()); }
    QSharedPointer<ZVSkinSourceLoader> source() const
    {
        auto loader = QSharedPointer<ZVSkinSourceLoader>::create();
        loader->setPathToSkin(path());
        return loader;
    }

private:
    QTemporaryDir m_dir;
};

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
