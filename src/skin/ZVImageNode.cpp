/*
 * Parses one picture entry and works out which image files stand behind its name. The constructor
 * passes the name to takeFileNames, which rejects unusable names, then fills the 1x and "@2x"
 * names separately, depending on the skin folder. Size, centre and stretch types are read
 * regardless of what happened to the name. The setters later change one property each and do not
 * look at the files again.
 */
#include "ZVImageNode.h"

#include "NumberText.h"
#include "PathText.h"
#include "Value.h"
#include "ZVLogManager.h"
#include "ZVSkinPathHelper.h"
#include "ZVSkinProtocolValueTransformer.h"

ZVImageNode::ZVImageNode() = default;

ZVImageNode::ZVImageNode(const QVariant &dataDict)
{
    const QVariantMap dict = dataDict.toMap();
    takeFileNames(dict.value(QStringLiteral("ImgName")));
    m_scalSize = ZVSkinProtocolValueTransformer::sizeFormString(dict.value(QStringLiteral("ScalSize")));
    m_stretchCenter = ZVSkinProtocolValueTransformer::rectFromString(dict.value(QStringLiteral("StretchCenter")));
    m_stretchTypeH = numtext::intValue(dict.value(QStringLiteral("StretchTypeH")));
    m_stretchTypeV = numtext::intValue(dict.value(QStringLiteral("StretchTypeV")));
}

QSharedPointer<ZVImageNode> ZVImageNode::withImageName(const QString &name)
{
    // Sets the field directly on the new node. takeFileNames is not run, so the 1x and "@2x" names
    // stay null and the disk is not consulted.
    auto node = QSharedPointer<ZVImageNode>::create();
    node->m_imgName = name;
    return node;
}

void ZVImageNode::takeFileNames(const QVariant &name)
{
    // Leaves all three names null, as they are in a new node.
    if (!value::isString(name) || name.toString().isEmpty())
        return;
    const QString normal = name.toString();
    // The name is later looked up within the skin folder, so it has to be a plain file name before
    // any lookup. A rejected one leaves all three names null.
    if (!pathtext::isPlainFileName(normal)) {
        ZVLogManager::sharedInstance().recordRunLogP5("ZVImageNode::takeFileNames", __LINE__,
                                                      QStringLiteral("ignored picture name"), normal,
                                                      kLogType);
        return;
    }
    const QString retina = pathtext::retinaTwin(normal);
    // Kept even when neither file exists, so imgName can be set while both file names are null.
    m_imgName = normal;
    // Built-in defaults return before the existence checks, because their files need not be in the
    // skin folder. "arrow_def.png", for example, gets both names without a lookup.
    if (pathtext::baseName(normal).endsWith(QLatin1String("_def"))) {
        m_seNormalImageName = normal;
        m_seRetinaImageName = retina;
        return;
    }
    const ZVSkinPathHelper &helper = ZVSkinPathHelper::defaultHelper();
    // The two files are tested independently: a skin with only the "@2x" file ends with a null 1x
    // name and a set "@2x" name.
    if (helper.fileExistInSkin(normal))
        m_seNormalImageName = normal;
    if (helper.fileExistInSkin(retina))
        m_seRetinaImageName = retina;
}

void ZVImageNode::setImgName(const QString &value)
{
    assign("imgName", m_imgName, value);
}

void ZVImageNode::setScalSize(const Size &value)
{
    assign("scalSize", m_scalSize, value);
}

void ZVImageNode::setStretchCenter(const Rect &value)
{
    assign("stretchCenter", m_stretchCenter, value);
}

void ZVImageNode::setStretchTypeH(int value)
{
    assign("stretchTypeH", m_stretchTypeH, value);
}

void ZVImageNode::setStretchTypeV(int value)
{
    assign("stretchTypeV", m_stretchTypeV, value);
}

void ZVImageNode::setSeNormalImageName(const QString &value)
{
    assign("seNormalImageName", m_seNormalImageName, value);
}

void ZVImageNode::setSeRetinaImageName(const QString &value)
{
    assign("seRetinaImageName", m_seRetinaImageName, value);
}
