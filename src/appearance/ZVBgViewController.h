#pragma once

#include "Geometry.h"
#include "Image.h"
#include "ZVBGLayerNode.h"
#include "ZVDataControl.h"
#include "ZVPageObservations.h"
#include "ZVPicturePair.h"
#include "ZVSettingsPage.h"

#include <QSharedPointer>
#include <QString>

#include <memory>

class ZVShadowAdjustViewController;
namespace Ui {
class ZVBgViewController;
}

// The background page: the candidate window's background layer (`bgNode`). Four tabs: the
// picture well pair of its 1x and "@2x" pictures, the nine-part stretch (the stretch editor,
// four edge steppers and the two stretch types), the layer's shadow, and the cursor offset.
// The page's properties mirror the model and are bound to the well pair and the stretch
// editor; the page writes the model from its setters and from the steppers.
class ZVBgViewController : public ZVSettingsPage, public ZVDataControlDelegate
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVBGLayerNode> bgNode READ bgNode WRITE setBgNode)
    Q_PROPERTY(Image normalPic READ normalPic WRITE setNormalPic)
    Q_PROPERTY(Image biggerPic READ biggerPic WRITE setBiggerPic)
    Q_PROPERTY(QString normalPicName READ normalPicName WRITE setNormalPicName)
    Q_PROPERTY(QString biggerPicName READ biggerPicName WRITE setBiggerPicName)
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName)
    Q_PROPERTY(Image image READ image WRITE setImage)
    Q_PROPERTY(Point cursorOffset READ cursorOffset WRITE setCursorOffset)
    Q_PROPERTY(Rect stretchRect READ stretchRect WRITE setStretchRect)
    Q_PROPERTY(qint64 typeVIndex READ typeVIndex WRITE setTypeVIndex)
    Q_PROPERTY(qint64 typeHIndex READ typeHIndex WRITE setTypeHIndex)

public:
    // The built-in background and the stretch centre used with it.
    static const QString kDefaultNormalName; // "skin_def.png"
    static const QString kDefaultRetinaName; // "skin_def@2x.png"
    static const Rect kDefaultCenter;        // 7, 5, 46, 22

    explicit ZVBgViewController(QWidget *parent = nullptr);
    ~ZVBgViewController() override;

    QSharedPointer<ZVBGLayerNode> bgNode() const { return m_bgNode; }
    void setBgNode(const QSharedPointer<ZVBGLayerNode> &node);

    // The pair the wells show. A name or a picture that the well pair publishes is written to
    // the node's 1x or "@2x" name and decides the picture drawn (updateImageName); a cleared
    // name with no other name puts the built-in default back.
    Image normalPic() const { return m_pair.normalPic(); }
    void setNormalPic(const Image &picture) { m_pair.setPic(false, picture); }
    Image biggerPic() const { return m_pair.biggerPic(); }
    void setBiggerPic(const Image &picture) { m_pair.setPic(true, picture); }
    QString normalPicName() const { return m_pair.normalPicName(); }
    void setNormalPicName(const QString &name) { m_pair.setPicName(false, name); }
    QString biggerPicName() const { return m_pair.biggerPicName(); }
    void setBiggerPicName(const QString &name) { m_pair.setPicName(true, name); }

    // The name of the picture drawn and that picture, shown by the stretch editor.
    QString imageName() const { return m_imageName; }
    void setImageName(const QString &name);
    Image image() const { return m_image; }
    void setImage(const Image &picture);

    Point cursorOffset() const { return m_cursorOffset; }
    void setCursorOffset(const Point &offset);
    // The stretch centre, held inside the picture and written to the node when it differs.
    // Without a picture (its file does not load) the centre is only shown, neither held nor
    // written.
    Rect stretchRect() const { return m_stretchRect; }
    void setStretchRect(const Rect &rect);
    qint64 typeVIndex() const { return m_typeVIndex; }
    void setTypeVIndex(qint64 index);
    qint64 typeHIndex() const { return m_typeHIndex; }
    void setTypeHIndex(qint64 index);

    // Chooses the picture drawn from the node's names and shows it.
    void updateImageName() { m_pair.updateImageName(); }
    void buildImportImgView();
    void setUp9Stretch();
    void setPaddingValue();

    // Tags 1 and 2: the cursor offset's y and x, held to -1000..1000. Tags 3 to 6: the left,
    // right, lower and upper edge of the stretch centre; a negative edge is refused.
    void setPading(ZVDataControl *control, qint64 value) override;
    void setStretchTypeV(int index);
    void setStretchTypeH(int index);

    ZVShadowAdjustViewController *shadowPage() const { return m_shadowPage; }

private:
    void addObservers();
    void removeObservers();
    void modelChanged(const QString &path, const KVChange &change);
    void refreshForNewNode();
    QSharedPointer<ZVImageNode> pictureNode() const;
    void resetStretchCenter();
    void showStretchEdges();
    qint64 tagOf(const ZVDataControl *control) const;

    std::unique_ptr<Ui::ZVBgViewController> m_ui;
    ZVPageObservations m_bindDict;
    ZVShadowAdjustViewController *m_shadowPage = nullptr;
    QSharedPointer<ZVBGLayerNode> m_bgNode;
    ZVPicturePair m_pair;
    QString m_imageName;
    Image m_image;
    Point m_cursorOffset;
    Rect m_stretchRect;
    qint64 m_typeVIndex = 0;
    qint64 m_typeHIndex = 0;
};
