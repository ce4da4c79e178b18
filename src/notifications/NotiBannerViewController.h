#pragma once

#include "Color.h"
#include "KeyValueObserving.h"
#include "ZVBannerNode.h"
#include "ZVNotiEditorPage.h"

#include <QSharedPointer>

class QPushButton;
class ZVColorPickerView;

// The editor of the message banner: its picture, the text styles of its title and content,
// the position of the title and content block, its animation style, and the preview stage
// with the sample title over the sample content. Everything is written at once into the
// skin's banner node. Without a banner node the editor is disabled.
class NotiBannerViewController : public ZVNotiEditorPage
{
    Q_OBJECT
    Q_PROPERTY(Color colorTitle READ colorTitle WRITE setColorTitle)
    Q_PROPERTY(Color colorContent READ colorContent WRITE setColorContent)

public:
    // Which text the font panel's choice goes to.
    enum FontTarget { NoFontTarget = 0, TitleFont = 1, ContentFont = 2 };

    // Loads the interface file "NotiBannerViewController".
    explicit NotiBannerViewController(QWidget *parent = nullptr);
    ~NotiBannerViewController() override;

    // Bound to the two colour pickers.
    Color colorTitle() const { return m_colorTitle; }
    void setColorTitle(const Color &color);
    Color colorContent() const { return m_colorContent; }
    void setColorContent(const Color &color);

    QSharedPointer<ZVBannerNode> bannerNode() const { return m_bannerNode; }
    qint64 fontTarget() const { return m_fontTarget; }

    Q_INVOKABLE void awakeFromNib();

    void reset(QObject *sender) override;
    // The title or the content font button: the panel opens on that text's font.
    void fontChangeBtnClick(QObject *sender);
    void changeFont(ZVFontPanel *panel) override;
    void movableView(ZVMovableView *view, Point showViewOrigin) override;

    // "<display name>   <whole points>pt" of a text style's font.
    static QString fontStrFromAttrDict(const QVariantMap &attributes);

    QPushButton *titleFontButton() const { return m_titleFontButton; }
    QPushButton *contentFontButton() const { return m_contentFontButton; }
    ZVColorPickerView *titleColorPicker() const { return m_titleColorPicker; }
    ZVColorPickerView *contentColorPicker() const { return m_contentColorPicker; }

protected:
    QSharedPointer<ZVImageNode> pictureSlot() const override;
    void picturesChanged(const Image &shown) override;
    QObject *animatedNode() const override;
    void tabChangeAtIndex(qint64 index) override;
    void setMarginTextField(QLineEdit *field, int value) override;

private:
    void setBannerNode(const QSharedPointer<ZVBannerNode> &node);
    void reloadCurrentView();
    void buildFontView();
    void buildPositionView();
    void buildShowView();
    void setFontChanged(const Font &font);
    void setTitlePos(const Point &position);
    // Replaces one entry of the title or the content style.
    void setTitleAttribute(const QString &key, const QVariant &value);
    void setContentAttribute(const QString &key, const QVariant &value);

    QSharedPointer<ZVBannerNode> m_bannerNode;
    qint64 m_fontTarget = NoFontTarget;

    Color m_colorTitle;
    bool m_hasColorTitle = false;
    Color m_colorContent;
    bool m_hasColorContent = false;

    KVObservation m_bannerObservation;

    QPushButton *m_titleFontButton = nullptr;
    QPushButton *m_contentFontButton = nullptr;
    ZVColorPickerView *m_titleColorPicker = nullptr;
    ZVColorPickerView *m_contentColorPicker = nullptr;
};
