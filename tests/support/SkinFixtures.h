/*
 * Builds two kinds of skin on disk, a Mac one described by a property list and a PC one described
 * by ini text, and gives the colours to recognise their parts in a drawn picture. Small helpers
 * return the map nodes for pictures, text styles and layers; writeMacSkin nests them into one tree
 * and writes the image files that the nodes name. writePcSkin writes its images and then a fixed
 * text. After drawing such a skin, a test can read a pixel with colourAt and compare it with a
 * part's constant through sameColour.
 */
#pragma once

// Skin folders written by the tests and benchmarks of the skin loader, the preview renderer and
// the preview tool: every picture is of one colour, so that each part of a drawn window names
// itself by its colour.

#include "PropertyList.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <cstdlib>

namespace skinfixture {

// The colours of the parts.
inline const QColor kBackground(230, 230, 230);
// Also fills the inactive page-down picture, so this grey alone doesn't tell which of the two
// buttons was drawn.
inline const QColor kPageUpInactive(150, 150, 150);
inline const QColor kPageDown(0, 0, 255);
// In the order of the decorations table in writeMacSkin, which picks colour and picture by the
// same index; reorder both together.
inline const QColor kDecorations[] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 200, 200), QColor(200, 0, 200)};
// Shared by the pictures of every humming state, as kGrowl is by the growl states, so colour tells
// the kind of notification but not its type number.
inline const QColor kHumming(255, 160, 0);
inline const QColor kGrowl(120, 60, 0);
inline const QColor kBanner(0, 90, 60);
inline const QColor kPcBackground(250, 240, 220);
inline const QColor kPcSeparator(0x30, 0x70, 0xB0); // "B07030": red in the lowest byte
inline const QColor kPcPassport(200, 40, 40);
inline const QColor kPcMenu(40, 160, 40);
// Element 0 belongs to custom slot 1 and element 1 to slot 2, because slot 0 is hidden and has no
// picture.
inline const QColor kPcCustom[] = {QColor(40, 40, 200), QColor(200, 160, 0)};

// Whether two colours differ by at most 1 in every channel, as drawings are compared.
inline bool sameColour(const QColor &a, const QColor &b)
{
    const auto close = [](int x, int y) { return std::abs(x - y) <= 1; };
    return close(a.red(), b.red()) && close(a.green(), b.green()) && close(a.blue(), b.blue())
           && close(a.alpha(), b.alpha());
}

// The colour of a drawn picture at a point given in points from its top-left corner; `scale`
// pixels per point.
inline QColor colourAt(const QImage &pixels, double scale, double x, double yFromTop)
{
    // The casts cut off the fraction: at scale 2, x = 10.25 reads pixel column 20. The point must
    // lie inside the picture, since pixelColor gives an invalid colour outside it.
    return pixels.pixelColor(int(x * scale), int(yFromTop * scale));
}

// The folder of `path` must exist already, because saving an image doesn't create it; both skin
// writers make theirs first.
inline void writePicture(const QString &path, QSize size, const QColor &color)
{
    QImage pixels(size, QImage::Format_ARGB32);
    pixels.fill(color);
    pixels.save(path, "PNG");
}

// The node for one picture. Without a stretch centre the key is left out altogether instead of
// being written with no value.
inline QVariantMap picture(const QString &name, const QString &stretchCentre = QString())
{
    QVariantMap node{{QStringLiteral("ImgName"), name}};
    if (!stretchCentre.isEmpty())
        node.insert(QStringLiteral("StretchCenter"), stretchCentre);
    return node;
}

// Numbers are stored as text, like the other values of the skin. Bold changes both the font name
// and the style code, so the two always agree.
inline QVariantMap textStyle(int size, const QString &color, bool bold = false)
{
    return {{QStringLiteral("FontName"), bold ? QStringLiteral("DejaVuSans-Bold") : QStringLiteral("DejaVuSans")},
            {QStringLiteral("FontSize"), QString::number(size)},
            {QStringLiteral("FontStyle"), bold ? QStringLiteral("2|0") : QStringLiteral("0|0")},
            {QStringLiteral("FontColor"), color}};
}

// A picture layer: its pictures, alignment code, padding (top, right, bottom, left) and level.
inline QVariantMap imageLayer(const QStringList &names, int align, const QString &padding, int level)
{
    // Keeps the order of `names`, so a picture's position in the list is its index in the
    // component: for the page buttons, index 3 is the inactive one.
    QVariantList component;
    for (const QString &name : names)
        component.append(picture(name));
    return {{QStringLiteral("Level"), QString::number(level)},
            {QStringLiteral("Alignment"), QString::number(align)},
            {QStringLiteral("Padding"), padding},
            {QStringLiteral("Component"), component}};
}

// The choices a test can vary in writeMacSkin; the defaults give a skin with a shadow, decorations
// and six states of each notification kind. Change a single field to test one effect.
struct MacSkin
{
    // The second decoration takes its height from this one plus 16, so it stays taller than any
    // background: 60 against the default 44.
    QSize background{160, 44};
    bool shadow = true;
    int fontSize = 14;
    // Top-left, middle-right (taller than the background, so shown top-right), bottom-left,
    // top-centre.
    bool decorations = true;
    QSize humming{40, 40};
    QSize growl{100, 50};
    QSize banner{280, 70};
    // States are numbered from 0, so 6 gives types 0 to 5; 0 writes an empty list and no pictures.
    int hummingStates = 6;
    int growlStates = 6;
    // Written as given, without a check against the two counts above; the default 3 is among the
    // types 0 to 5.
    qint64 defaultNotification = 3;
};

// A Mac skin in folder/"Skin": "skin.plist" and its pictures. Page-up and page-down buttons of
// 8 x 10 (the inactive page-up picture grey, the page-down picture blue), the notification
// states with their texts hidden, so that their pictures show plain.
inline void writeMacSkin(const QString &folder, const MacSkin &skin = MacSkin())
{
    // The folder is made before anything is written, as the pictures and the property list all go
    // straight into it.
    const QDir dir(QDir(folder).filePath(QStringLiteral("Skin")));
    QDir().mkpath(dir.path());
    const auto file = [&](const QString &name) { return dir.filePath(name); };

    writePicture(file(QStringLiteral("skin.png")), skin.background, kBackground);
    QVariantMap trunk{{QStringLiteral("Level"), QStringLiteral("0")},
                      {QStringLiteral("ImgNode"), picture(QStringLiteral("skin.png"), QStringLiteral("10,10,20,10"))},
                      {QStringLiteral("CurOffset"), QStringLiteral("0,0")}};
    // With the shadow off the whole entry is absent, which is a different case for a reader than
    // an entry whose "Available" is 0.
    if (skin.shadow)
        trunk.insert(QStringLiteral("Shadow"), QVariantMap{{QStringLiteral("Available"), QStringLiteral("1")},
                                                           {QStringLiteral("Radius"), QStringLiteral("3")},
                                                           {QStringLiteral("Offset"), QStringLiteral("0,-2")},
                                                           {QStringLiteral("Color"), QStringLiteral("0,0,0,0.50")}});
    // The right padding of 26 keeps text clear of the page buttons, which take 8 of width plus 4
    // of padding, 12 in all. The hot style differs in both colour and weight.
    const QVariantMap font{{QStringLiteral("Level"), QStringLiteral("3")},
                           {QStringLiteral("Padding"), QStringLiteral("6,26,6,10")},
                           {QStringLiteral("Style"), textStyle(skin.fontSize, QStringLiteral("0,0,0,1"))},
                           {QStringLiteral("HotStyle"), textStyle(skin.fontSize, QStringLiteral("200,0,0,1"), true)}};
    const QStringList up{"pageup_0.png", "pageup_1.png", "pageup_2.png", "pageup_3.png"};
    const QStringList down{"pagedown_0.png", "pagedown_1.png", "pagedown_2.png", "pagedown_3.png"};
    // Pictures 0 to 2 of a button share one colour, orange for page-up and blue for page-down;
    // only picture 3 is grey.
    for (int i = 0; i < 4; ++i) {
        writePicture(file(up[i]), QSize(8, 10), i == 3 ? kPageUpInactive : QColor(255, 128, 0));
        writePicture(file(down[i]), QSize(8, 10), i == 3 ? kPageUpInactive : kPageDown);
    }
    // The tens digit of an alignment code is the row and the units digit the column, as the
    // decorations below show. So 13 puts page-up at the top right, 4 from the top and right edges,
    // and 33 puts page-down at the bottom right, 4 from the right and bottom edges.
    QVariantMap skinInfo{{QStringLiteral("TrunkImageInfo"), trunk},
                         {QStringLiteral("FontSetting"), font},
                         {QStringLiteral("PageUpInfo"), imageLayer(up, 13, QStringLiteral("4,4,0,0"), 1)},
                         {QStringLiteral("PageDownInfo"), imageLayer(down, 33, QStringLiteral("0,4,4,0"), 2)}};
    if (skin.decorations) {
        const struct
        {
            const char *name;
            QSize size;
            int align;
            const char *padding;
        } decorations[] = {
            {"chars_0.png", QSize(8, 8), 11, "2,0,0,2"},
            {"chars_1.png", QSize(6, skin.background.height() + 16), 23, "0,16,0,0"},
            {"chars_2.png", QSize(8, 8), 31, "0,0,2,2"},
            {"chars_3.png", QSize(8, 6), 12, "1,0,0,0"},
        };
        // All four layers share level 4, above the text at 3, the buttons at 1 and 2 and the trunk
        // at 0.
        QVariantList layers;
        for (int i = 0; i < 4; ++i) {
            writePicture(file(QString::fromLatin1(decorations[i].name)), decorations[i].size, kDecorations[i]);
            layers.append(imageLayer({QString::fromLatin1(decorations[i].name)}, decorations[i].align,
                                     QString::fromLatin1(decorations[i].padding), 4));
        }
        skinInfo.insert(QStringLiteral("Characterization"), layers);
    }

    // Writes the picture files as well as returning the list, so each node's name, such as
    // humming_0.png, has its file. The type number is both the suffix of the name and the "Type"
    // value.
    const auto states = [&](const QString &kind, int count, QSize size, const QColor &color) {
        QVariantList list;
        for (int type = 0; type < count; ++type) {
            const QString name = QStringLiteral("%1_%2.png").arg(kind).arg(type);
            writePicture(file(name), size, color);
            list.append(QVariantMap{{QStringLiteral("Type"), QString::number(type)},
                                    {QStringLiteral("Hidden"), QStringLiteral("1")},
                                    {QStringLiteral("TextPos"), QStringLiteral("10,10")},
                                    {QStringLiteral("TextAttr"), textStyle(12, QStringLiteral("255,255,255,1"))},
                                    {QStringLiteral("ImgNode"), picture(name)}});
        }
        return list;
    };
    writePicture(file(QStringLiteral("banner.png")), skin.banner, kBanner);
    const QVariantMap notifications{
        {QStringLiteral("HummingNotif"), states(QStringLiteral("humming"), skin.hummingStates, skin.humming, kHumming)},
        {QStringLiteral("GrowlNotif"), states(QStringLiteral("growl"), skin.growlStates, skin.growl, kGrowl)},
        {QStringLiteral("BannerNotif"), QVariantMap{{QStringLiteral("TitlePos"), QStringLiteral("10,10")},
                                                    {QStringLiteral("TitleAttr"), textStyle(12, QStringLiteral("255,255,255,1"))},
                                                    {QStringLiteral("ContentAttr"), textStyle(11, QStringLiteral("255,255,255,1"))},
                                                    {QStringLiteral("ImgNode"), picture(QStringLiteral("banner.png"))}}},
        {QStringLiteral("AuthorSpecifiedNotification"), QString::number(skin.defaultNotification)}};
    // Comes after the pictures, so every file the list names has been dealt with before the list
    // itself appears.
    PropertyList::write(file(QStringLiteral("skin.plist")),
                        QVariantMap{{QStringLiteral("SkinInfo"), skinInfo},
                                    {QStringLiteral("NotificationInfo"), notifications},
                                    {QStringLiteral("AdditionalInfo"),
                                     QVariantMap{{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")},
                                                 {QStringLiteral("SkinName"), QStringLiteral("色块")},
                                                 {QStringLiteral("AssignedSkinID"), QStringLiteral("fixture-1")}}}});
}

// A PC skin in the folder itself: "skin.ini" (UTF-8 with a byte-order mark) and its pictures. A
// 120 x 70 background with 20-point borders, both separators, drawn page arrows, the passport
// and menu buttons in the window's top-right cell, custom slot 0 hidden, and custom slots 1 and 2
// on the candidate grid.
inline void writePcSkin(const QString &folder)
{
    const QDir dir(folder);
    QDir().mkpath(folder);
    writePicture(dir.filePath(QStringLiteral("bg.png")), QSize(120, 70), kPcBackground);
    writePicture(dir.filePath(QStringLiteral("pp.png")), QSize(16, 16), kPcPassport);
    writePicture(dir.filePath(QStringLiteral("menu.png")), QSize(16, 16), kPcMenu);
    writePicture(dir.filePath(QStringLiteral("c1.png")), QSize(12, 12), kPcCustom[0]);
    writePicture(dir.filePath(QStringLiteral("c2.png")), QSize(12, 12), kPcCustom[1]);
    QFile ini(dir.filePath(QStringLiteral("skin.ini")));
    // If the file can't be opened, the folder is left with its pictures but no skin.ini, and the
    // caller isn't told.
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Colours have red in the lowest byte, so 0000C8 is a red of 200. custom_cnt counts the hidden
    // slot 0 as well, hence 3 for two visible slots. The file is closed when `ini` goes out of
    // scope, so a caller can read it once this function returns.
    ini.write("\xEF\xBB\xBF"
              "[General]\nskin_id=fixture-pc\n"
              "[Display]\nfont_size=16\npinyin_color=800000\nzhongwen_color=000000\nzhongwen_first_color=0000C8\n"
              "[Scheme_H1]\npic=bg.png\nlayout_horizontal=0,20,20\nlayout_vertical=0,20,20\n"
              "pinyin_marge=6,4,12,30\nzhongwen_marge=6,8,12,10\nseparator=B07030,8,8\nseparator2=B07030,8,8\n"
              "passport_display=1\npassport=pp.png\npassport_align=6,0,0,8,1,0,2,0,3,0\n"
              "menu_display=1\nmenu=menu.png\nmenu_align=6,0,0,28,1,0,2,0,3,0\n"
              "custom_cnt=3\n"
              "custom0_display=0\n"
              "custom1_display=1\ncustom1=c1.png\ncustom1_align=0,0,0,0,0,0,0,0,6,2\n"
              "custom2_display=1\ncustom2=c2.png\ncustom2_align=2,0,4,0,1,0,1,0,1,2\n");
}

} // namespace skinfixture
