#pragma once

#include "Geometry.h"
#include "ZVModelObject.h"

#include <QString>
#include <QVariant>

// One stretchable picture of a skin: its file name, size, nine-part centre and stretch types,
// and the 1x and "@2x" file names the editor draws and saves.
class ZVImageNode : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(QString imgName READ imgName WRITE setImgName)
    Q_PROPERTY(Size scalSize READ scalSize WRITE setScalSize)
    Q_PROPERTY(Rect stretchCenter READ stretchCenter WRITE setStretchCenter)
    Q_PROPERTY(int stretchTypeH READ stretchTypeH WRITE setStretchTypeH)
    Q_PROPERTY(int stretchTypeV READ stretchTypeV WRITE setStretchTypeV)
    Q_PROPERTY(QString seNormalImageName READ seNormalImageName WRITE setSeNormalImageName)
    Q_PROPERTY(QString seRetinaImageName READ seRetinaImageName WRITE setSeRetinaImageName)
public:
    ZVImageNode();
    // From a picture dictionary ("ImgName", "ScalSize", "StretchCenter", "StretchTypeH",
    // "StretchTypeV"). The name's 1x and "@2x" forms are kept only when those files exist in
    // the skin folder of ZVSkinPathHelper, except for a built-in default picture (a base name
    // ending in "_def"), whose two names are taken as they are. A name that is not a plain
    // file name is no picture at all (and is noted in the run log).
    explicit ZVImageNode(const QVariant &dataDict);
    // A picture with only its name set.
    static QSharedPointer<ZVImageNode> withImageName(const QString &name);

    // Empty (null) strings stand for "no name".
    QString imgName() const { return m_imgName; }
    void setImgName(const QString &value);
    Size scalSize() const { return m_scalSize; }
    void setScalSize(const Size &value);
    Rect stretchCenter() const { return m_stretchCenter; }
    void setStretchCenter(const Rect &value);
    int stretchTypeH() const { return m_stretchTypeH; }
    void setStretchTypeH(int value);
    int stretchTypeV() const { return m_stretchTypeV; }
    void setStretchTypeV(int value);
    QString seNormalImageName() const { return m_seNormalImageName; }
    void setSeNormalImageName(const QString &value);
    QString seRetinaImageName() const { return m_seRetinaImageName; }
    void setSeRetinaImageName(const QString &value);

    QSharedPointer<ZVImageNode> copy() const { return shallowCopy(*this); }

    static constexpr qint64 kLogType = 52;

private:
    void takeFileNames(const QVariant &name);

    QString m_imgName;
    Size m_scalSize;
    Rect m_stretchCenter;
    int m_stretchTypeH = 0;
    int m_stretchTypeV = 0;
    QString m_seNormalImageName;
    QString m_seRetinaImageName;
};
