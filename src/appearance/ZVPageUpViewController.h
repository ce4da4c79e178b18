#pragma once

#include "Image.h"
#include "ZVImageLayerNode.h"
#include "ZVPageObservations.h"
#include "ZVSettingsPage.h"

#include <QSharedPointer>
#include <QString>

#include <array>
#include <memory>

class QLabel;
class ZVDragDropView;
class ZVRelativePositionView;
namespace Ui {
class ZVPageUpViewController;
}

// The page-up button's page (and, as ZVPageDownViewController, the page-down button's): the
// button layer's four state pictures (normal, hover, active, disabled), each a well pair, the
// switch to the input method's default pictures, and its relative position. The page remembers
// the names the wells showed, so that switching the defaults off again brings the user's
// pictures back; it forgets them when another skin is opened. A layer with fewer than four
// pictures leaves the wells of the missing states empty and inert.
class ZVPageUpViewController : public ZVSettingsPage
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVImageLayerNode> imageNode READ imageNode)
    Q_PROPERTY(QSharedPointer<ZVImageNode> normalNode READ normalNode)
    Q_PROPERTY(QSharedPointer<ZVImageNode> hoverNode READ hoverNode)
    Q_PROPERTY(QSharedPointer<ZVImageNode> activeNode READ activeNode)
    Q_PROPERTY(QSharedPointer<ZVImageNode> noEnableNode READ noEnableNode)
    Q_PROPERTY(bool checkBoxState READ checkBoxState)
    Q_PROPERTY(Image normalPic READ normalPic WRITE setNormalPic)
    Q_PROPERTY(Image normalRetinaPic READ normalRetinaPic WRITE setNormalRetinaPic)
    Q_PROPERTY(QString normalPicName READ normalPicName WRITE setNormalPicName)
    Q_PROPERTY(QString normalRetinaPicName READ normalRetinaPicName WRITE setNormalRetinaPicName)
    Q_PROPERTY(Image hoverPic READ hoverPic WRITE setHoverPic)
    Q_PROPERTY(Image hoverRetinaPic READ hoverRetinaPic WRITE setHoverRetinaPic)
    Q_PROPERTY(QString hoverPicName READ hoverPicName WRITE setHoverPicName)
    Q_PROPERTY(QString hoverRetinaPicName READ hoverRetinaPicName WRITE setHoverRetinaPicName)
    Q_PROPERTY(Image activePic READ activePic WRITE setActivePic)
    Q_PROPERTY(Image activeRetinaPic READ activeRetinaPic WRITE setActiveRetinaPic)
    Q_PROPERTY(QString activePicName READ activePicName WRITE setActivePicName)
    Q_PROPERTY(QString activeRetinaPicName READ activeRetinaPicName WRITE setActiveRetinaPicName)
    Q_PROPERTY(Image noEnablePic READ noEnablePic WRITE setNoEnablePic)
    Q_PROPERTY(Image noEnableRetinaPic READ noEnableRetinaPic WRITE setNoEnableRetinaPic)
    Q_PROPERTY(QString noEnablePicName READ noEnablePicName WRITE setNoEnablePicName)
    Q_PROPERTY(QString noEnableRetinaPicName READ noEnableRetinaPicName WRITE setNoEnableRetinaPicName)

public:
    // The four states in the order of the layer's pictures.
    enum State { Normal = 0, Hover = 1, Active = 2, Disabled = 3 };
    static constexpr int kStateCount = 4;

    explicit ZVPageUpViewController(QWidget *parent = nullptr);
    ~ZVPageUpViewController() override;

    QSharedPointer<ZVImageLayerNode> imageNode() const { return m_imageNode; }
    // A state's picture node; none when the layer has no picture at that position.
    QSharedPointer<ZVImageNode> stateNode(int state) const { return m_states[state].node; }
    QSharedPointer<ZVImageNode> normalNode() const { return stateNode(Normal); }
    QSharedPointer<ZVImageNode> hoverNode() const { return stateNode(Hover); }
    QSharedPointer<ZVImageNode> activeNode() const { return stateNode(Active); }
    QSharedPointer<ZVImageNode> noEnableNode() const { return stateNode(Disabled); }

    // The pictures and names the wells show and the page remembers.
    Image picture(int state, bool retina) const;
    QString pictureName(int state, bool retina) const;
    void setPicture(int state, bool retina, const Image &picture);
    void setPictureName(int state, bool retina, const QString &name);

    Image normalPic() const { return picture(Normal, false); }
    void setNormalPic(const Image &p) { setPicture(Normal, false, p); }
    Image normalRetinaPic() const { return picture(Normal, true); }
    void setNormalRetinaPic(const Image &p) { setPicture(Normal, true, p); }
    QString normalPicName() const { return pictureName(Normal, false); }
    void setNormalPicName(const QString &n) { setPictureName(Normal, false, n); }
    QString normalRetinaPicName() const { return pictureName(Normal, true); }
    void setNormalRetinaPicName(const QString &n) { setPictureName(Normal, true, n); }
    Image hoverPic() const { return picture(Hover, false); }
    void setHoverPic(const Image &p) { setPicture(Hover, false, p); }
    Image hoverRetinaPic() const { return picture(Hover, true); }
    void setHoverRetinaPic(const Image &p) { setPicture(Hover, true, p); }
    QString hoverPicName() const { return pictureName(Hover, false); }
    void setHoverPicName(const QString &n) { setPictureName(Hover, false, n); }
    QString hoverRetinaPicName() const { return pictureName(Hover, true); }
    void setHoverRetinaPicName(const QString &n) { setPictureName(Hover, true, n); }
    Image activePic() const { return picture(Active, false); }
    void setActivePic(const Image &p) { setPicture(Active, false, p); }
    Image activeRetinaPic() const { return picture(Active, true); }
    void setActiveRetinaPic(const Image &p) { setPicture(Active, true, p); }
    QString activePicName() const { return pictureName(Active, false); }
    void setActivePicName(const QString &n) { setPictureName(Active, false, n); }
    QString activeRetinaPicName() const { return pictureName(Active, true); }
    void setActiveRetinaPicName(const QString &n) { setPictureName(Active, true, n); }
    Image noEnablePic() const { return picture(Disabled, false); }
    void setNoEnablePic(const Image &p) { setPicture(Disabled, false, p); }
    Image noEnableRetinaPic() const { return picture(Disabled, true); }
    void setNoEnableRetinaPic(const Image &p) { setPicture(Disabled, true, p); }
    QString noEnablePicName() const { return pictureName(Disabled, false); }
    void setNoEnablePicName(const QString &n) { setPictureName(Disabled, false, n); }
    QString noEnableRetinaPicName() const { return pictureName(Disabled, true); }
    void setNoEnableRetinaPicName(const QString &n) { setPictureName(Disabled, true, n); }

    // True when no state has a 1x or "@2x" name that is not empty.
    bool checkBoxState() const;
    void initCheckBoxState();
    void buildImportImgView();
    // Dims the captions and disables the wells while the defaults are on.
    void setImgSettingViewWithCheck();
    // Defaults on: every name and drawn name goes empty; off: the remembered names go back.
    void reSetImgSettingView();
    // The check box was clicked: one undo step.
    void setCheckBox();
    // Chooses the name a state draws from its two names.
    void updateImageName(const QSharedPointer<ZVImageNode> &node);

    ZVRelativePositionView *positionSettings() const;

protected:
    // The page of another button layer: its key under the candidate window node, and whether
    // a name's "@2x" form keeps the 1x name drawn (the page-up page's rule).
    ZVPageUpViewController(const QString &layerKey, bool keepsDrawnTwin, QWidget *parent);

private:
    struct StateView
    {
        QSharedPointer<ZVImageNode> node;
        Image picture[2];
        QString name[2];
        ZVDragDropView *wells = nullptr;
        QLabel *caption = nullptr;
    };

    void setup();
    void takeLayer(const QSharedPointer<ZVImageLayerNode> &layer);
    void addObservers();
    void removeObservers();
    void modelChanged(const QString &path, const KVChange &change);
    void namesChanged(int state, bool retina, const QVariant &value);
    QString rootPath() const;

    std::unique_ptr<Ui::ZVPageUpViewController> m_ui;
    const QString m_layerKey;
    const bool m_keepsDrawnTwin;
    ZVPageObservations m_bindDict;
    QSharedPointer<ZVImageLayerNode> m_imageNode;
    std::array<StateView, kStateCount> m_states;
    // The layer while the page itself rewrites the names (the check box).
    QObject *m_pageUpDownObj = nullptr;
};
