#pragma once

#include "Image.h"
#include "ZVBindableView.h"
#include "ZVDragDropImageView.h"

#include <QList>
#include <QString>

class ZVImageLockView;

// The picture well pair of a picture slot: a 1x well, a 2x well and the lock between them
// that shows whether the two form a valid pair (the larger exactly twice the smaller in pixel
// width and height; one picture alone counts as valid). An imported picture gets a new name
// in the skin and is announced with "kSkinEndoterSaveImageToTmpPath" so the application
// delegate copies it into the work folder; once the pair is consistent, the names and
// pictures reach the page through the bindings (the smaller picture always in the 1x slot).
// Values that come from the page are never written back.
//
// An interface file sets `backgroundImgName` before `type` (which builds the wells), then the
// "_bind_" attributes of the four picture properties.
class ZVDragDropView : public ZVBindableView, public ZVDragDropDelegate
{
    Q_OBJECT
    Q_PROPERTY(QList<Image> imgArr READ imgArr WRITE setImgArr)
    Q_PROPERTY(QString backgroundImgName READ backgroundImgName WRITE setBackgroundImgName)
    Q_PROPERTY(qint64 type READ type WRITE setType)
    Q_PROPERTY(Image normalPic READ normalPic WRITE setNormalPic)
    Q_PROPERTY(Image biggerPic READ biggerPic WRITE setBiggerPic)
    Q_PROPERTY(QString normalPicName READ normalPicName WRITE setNormalPicName)
    Q_PROPERTY(QString biggerPicName READ biggerPicName WRITE setBiggerPicName)
    Q_PROPERTY(bool sizeMatched READ sizeMatched WRITE setSizeMatched)
    Q_PROPERTY(bool hasAddImg READ hasAddImg WRITE setHasAddImg)
    Q_PROPERTY(bool disable READ disable WRITE setDisable)

public:
    explicit ZVDragDropView(QWidget *parent = nullptr);

    // The pictures present at the last check, 1x first.
    QList<Image> imgArr() const { return m_imgArr; }
    void setImgArr(const QList<Image> &pictures);
    QString backgroundImgName() const { return m_backgroundImgName; }
    void setBackgroundImgName(const QString &name);
    // 1 side by side, 2 stacked: builds the wells and the lock.
    qint64 type() const { return m_type; }
    void setType(qint64 type);
    // From the page: a null picture only drops the stored one (the page resets the well);
    // another is shown and checked, never published back.
    Image normalPic() const { return m_normalPic; }
    void setNormalPic(const Image &picture);
    Image biggerPic() const { return m_biggerPic; }
    void setBiggerPic(const Image &picture);
    QString normalPicName() const { return m_normalPicName; }
    void setNormalPicName(const QString &name);
    QString biggerPicName() const { return m_biggerPicName; }
    void setBiggerPicName(const QString &name);
    bool sizeMatched() const { return m_sizeMatched; }
    void setSizeMatched(bool matched);
    // Forwarded to both wells; reading gives false.
    bool hasAddImg() const { return false; }
    void setHasAddImg(bool hasAddImg);
    bool disable() const { return false; }
    void setDisable(bool disable);

    // Both wells empty, lock 0; nothing is published.
    void resetCurrentView();
    // 1 resets the 1x well, 2 the 2x well; then the check.
    void resetViewByType(qint64 type);
    // Checks the pictures present, sizes them and, unless `initial`, publishes a consistent
    // pair; answers whether the pair is consistent.
    bool checkImageMatchedWithInitial(bool initial);
    static bool picMatch(const Image &a, const Image &b);

    void dragIn(ZVDragDropImageView *well, QObject *source) override;
    void dragOut(ZVDragDropImageView *well) override;

    // The name an imported file gets (uniquefilename::fromPath): the current absolute time
    // and the file's extension, never the same twice; null for no path.
    static QString fileNameByPath(const QString &path);

    ZVDragDropImageView *normalWell() const { return m_normalWell; }
    ZVDragDropImageView *biggerWell() const { return m_biggerWell; }
    ZVImageLockView *lockView() const { return m_lockView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutWells();
    void setDragDropViewDisplayInfo();
    void resizeDragedInImageWithFlage(bool consistent);
    void publishPair(ZVDragDropImageView *first);

    QList<Image> m_imgArr;
    QString m_backgroundImgName;
    qint64 m_type = 0;
    Image m_normalPic;
    Image m_biggerPic;
    QString m_normalPicName;
    QString m_biggerPicName;
    bool m_sizeMatched = false;
    bool m_hasAddImg = false;
    ZVDragDropImageView *m_normalWell = nullptr;
    ZVDragDropImageView *m_biggerWell = nullptr;
    ZVImageLockView *m_lockView = nullptr;
};
