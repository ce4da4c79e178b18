#pragma once

#include "Image.h"
#include "ZVFacadeViewLevelObj.h"
#include "ZVImageLayerNode.h"
#include "ZVPageObservations.h"
#include "ZVPicturePair.h"
#include "ZVSettingsPage.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <memory>

struct Notification;
class ZVRelativePositionView;
namespace Ui {
class ZVCharViewController;
}

// The decorative picture page: the decorative picture chosen in the element list ("kSkinCharChange"
// names its entry). Two tabs: its picture well pair and its relative position (the alignment
// grid and the paddings). Between two choices the page stops following the old layer and
// follows the new one.
class ZVCharViewController : public ZVSettingsPage
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVImageLayerNode> imageNode READ imageNode)
    Q_PROPERTY(QSharedPointer<ZVImageNode> picNode READ picNode)
    Q_PROPERTY(Image normalPic READ normalPic WRITE setNormalPic)
    Q_PROPERTY(Image biggerPic READ biggerPic WRITE setBiggerPic)
    Q_PROPERTY(QString normalPicName READ normalPicName WRITE setNormalPicName)
    Q_PROPERTY(QString biggerPicName READ biggerPicName WRITE setBiggerPicName)

public:
    // The built-in decorative picture.
    static const QString kDefaultNormalName; // "chars_def.png"
    static const QString kDefaultRetinaName; // "chars_def@2x.png"

    explicit ZVCharViewController(QWidget *parent = nullptr);
    ~ZVCharViewController() override;

    QSharedPointer<ZVImageLayerNode> imageNode() const { return m_imageNode; }
    QSharedPointer<ZVImageNode> picNode() const { return m_picNode; }
    ZVFacadeViewLevelObj *selectObj() const { return m_selectObj; }

    Image normalPic() const { return m_pair.normalPic(); }
    void setNormalPic(const Image &picture) { m_pair.setPic(false, picture); }
    Image biggerPic() const { return m_pair.biggerPic(); }
    void setBiggerPic(const Image &picture) { m_pair.setPic(true, picture); }
    QString normalPicName() const { return m_pair.normalPicName(); }
    void setNormalPicName(const QString &name) { m_pair.setPicName(false, name); }
    QString biggerPicName() const { return m_pair.biggerPicName(); }
    void setBiggerPicName(const QString &name) { m_pair.setPicName(true, name); }

    // "kSkinCharChange": follows the layer of the entry, `charNodesArr[charIndex]` of the open
    // skin (an index that names no layer leaves the page as it was).
    void setCharSelect(const Notification &notification);
    void updateImageName() { m_pair.updateImageName(); }

    ZVRelativePositionView *positionSettings() const;

private:
    void addObservers();
    void removeObservers();
    void modelChanged(const QString &path, const KVChange &change);

    std::unique_ptr<Ui::ZVCharViewController> m_ui;
    ZVPageObservations m_bindDict;
    QSharedPointer<ZVImageLayerNode> m_imageNode;
    QSharedPointer<ZVImageNode> m_picNode;
    QPointer<ZVFacadeViewLevelObj> m_selectObj;
    ZVPicturePair m_pair;
};
