#pragma once

#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "View.h"
#include "ZVCandidateDelegateProtocol.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class ZVCommonTipButton;

// The common tip bar of the candidate window: a title followed by two picture buttons, the
// other button ("oldVer") and the action button ("newVer"), 30 points high. The Mac layout
// engine sets its colours and lays it out from a left offset; a click of a button is told to
// the delegate (1 the action button, 2 the other button). The delegate is not owned; once it is
// destroyed the bar sees none.
class ZVCommonTipView : public View
{
    Q_OBJECT
public:
    static constexpr float kHeight = 30;
    static constexpr qint64 kActionButton = 1;
    static constexpr qint64 kOtherButton = 2;

    explicit ZVCommonTipView(const Rect &frame = Rect());

    ZVCandidateDelegateProtocol *delegate() const { return m_delegate; }
    void setDelegate(ZVCandidateDelegateProtocol *delegate);

    // Lays the bar out from the left offset `offsetX` (the width is only logged): the title at
    // the truncated offset, the two buttons 10 points apart after it, each centred in the
    // height; a button whose title is the empty string is hidden but keeps its place. The
    // bar's frame becomes (0, 0, its width, 30), the bar is shown, and the frame is returned.
    Rect layoutRectWithWidth(float width, float offsetX);

    // What a button's action calls: the button's number (1, 2, or 0 for any other sender) goes
    // to the delegate when it answers buttonInTipViewClick.
    void buttonClick(const View *sender);

    // The title at titlePos() in titleAttrDict(), when there is one.
    void drawRect(const Rect &dirtyRect) override;

    // The text colour of the action button.
    std::optional<Color> skinColor() const { return m_skinColor; }
    void setSkinColor(const std::optional<Color> &color);
    // The text colour of the other button and the colour both buttons' pictures are tinted
    // with; none leaves the pictures as they are.
    std::optional<Color> selectedCandiColor() const { return m_selectedCandiColor; }
    void setSelectedCandiColor(const std::optional<Color> &color);
    // The buttons' pictures before tinting.
    Image otherImg() const { return m_otherImg; }
    void setOtherImg(const Image &image);
    Image actionImg() const { return m_actionImg; }
    void setActionImg(const Image &image);

    // The size of `text` in `font` alone.
    static Size getTextVisibleSize(const QString &text, const Font &font);
    // A picture the application ships, else the installed input method's
    // "Contents/Resources/NAME.tiff" for a plain name; null when neither exists
    // (ZVAppImages::imageByName).
    static Image imageByName(const QString &name);
    // The picture as it is, or silhouetted in selectedCandiColor() when that is set.
    Image copyByImage(const Image &image) const;
    // A new picture of the same pixel (and point) size: the picture's shape filled with the
    // colour (ZVAppImages::copyFilterCGImage).
    static Image copyFilterCGImage(const Image &image, const Color &color);

    ZVCommonTipButton *otherButton() const { return m_otherButton; }
    ZVCommonTipButton *actionButton() const { return m_actionButton; }

    // Plain properties.
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    std::optional<Color> titleColor() const { return m_titleColor; }
    void setTitleColor(const std::optional<Color> &color) { m_titleColor = color; }
    QVariantMap titleAttrDict() const { return m_titleAttrDict; }
    void setTitleAttrDict(const QVariantMap &attributes);
    Point titlePos() const { return m_titlePos; }
    void setTitlePos(Point position);
    // None (unset) is not the empty string: a button with no title set is shown.
    std::optional<QString> actionButtonTitle() const { return m_actionButtonTitle; }
    void setActionButtonTitle(const std::optional<QString> &title) { m_actionButtonTitle = title; }
    std::optional<QString> otherButtonTitle() const { return m_otherButtonTitle; }
    void setOtherButtonTitle(const std::optional<QString> &title) { m_otherButtonTitle = title; }
    bool needCount() const { return m_needCount; }
    void setNeedCount(bool needCount) { m_needCount = needCount; }
    // What kind of tip the bar shows; the window reads it when a button is clicked.
    qint64 tipType() const { return m_tipType; }
    void setTipType(qint64 type);
    float offsetX() const { return m_offsetX; }

private:
    void initSetting();
    ZVCommonTipButton *makeButton(const Image &picture);

    QString m_title;
    std::optional<Color> m_titleColor;
    QVariantMap m_titleAttrDict;
    Point m_titlePos;
    std::optional<QString> m_actionButtonTitle;
    std::optional<QString> m_otherButtonTitle;
    std::optional<Color> m_skinColor;
    std::optional<Color> m_selectedCandiColor;
    Image m_otherImg;
    Image m_actionImg;
    ZVCommonTipButton *m_otherButton = nullptr;
    ZVCommonTipButton *m_actionButton = nullptr;
    float m_selfH = kHeight;
    float m_offsetX = 0;
    GuardedPointer<ZVCandidateDelegateProtocol> m_delegate;
    bool m_needCount = false;
    qint64 m_tipType = 0;
};
