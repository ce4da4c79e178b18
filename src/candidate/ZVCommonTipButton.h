#pragma once

#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "PushButton.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// The borderless push button of the common tip bar: a background picture and a title, both
// centred. The title is white "PingFangSC-Regular" 10 (the system font of 10 points when that
// font is missing) unless changed.
class ZVCommonTipButton : public PushButton
{
    Q_OBJECT
public:
    explicit ZVCommonTipButton(const Rect &frame = Rect());

    // Kept as a copy of the picture.
    Image bgImg() const { return m_bgImg; }
    void setBgImg(const Image &image);
    // None: no title.
    std::optional<QString> titleStr() const { return m_titleStr; }
    void setTitleStr(const std::optional<QString> &title);
    QVariantMap titleAttrDict() const { return m_titleAttrDict; }
    void setTitleAttrDict(const QVariantMap &attributes);

    void setFont(const Font &font);
    void setTextColor(const Color &color);

    // The size of `text` in `font` alone.
    static Size getTextVisibleSize(const QString &text, const Font &font);

    // The picture whole at the middle of the bounds, then the title at the middle, one point
    // lower in "PingFangSC-Regular".
    void drawRect(const Rect &dirtyRect) override;

private:
    void initSetting();

    Image m_bgImg;
    QVariantMap m_titleAttrDict;
    std::optional<QString> m_titleStr;
};
