/*
 * Builds a picture layer in two stages: the base class reads its entries from the dictionary, then
 * this constructor reads alignment, padding and the pictures. A layer built from a dictionary has
 * at least one picture, because four placeholders stand in when none is given; a
 * default-constructed layer has none.
 */
#include "ZVImageLayerNode.h"

#include "NumberText.h"
#include "Value.h"

namespace {
// Lists of nodes are viewed as sequences (the undo manager's property walk).
const int listRegistered = qRegisterMetaType<QList<QSharedPointer<ZVImageNode>>>();
}

ZVImageLayerNode::ZVImageLayerNode() = default;

ZVImageLayerNode::ZVImageLayerNode(const QVariant &dataDict)
    : ZVSkinLayerNode(dataDict)
{
    const QVariantMap dict = dataDict.toMap();
    m_align = static_cast<int>(numtext::integerValue(dict.value(QStringLiteral("Alignment"))));
    m_padding = ZVSkinPadding::fromEntry(dict.value(QStringLiteral("Padding")));
    for (const QVariant &component : dict.value(QStringLiteral("Component")).toList()) {
        // Skipped entries leave no gap, so a picture's index counts only the dictionaries before
        // it.
        if (!value::isDictionary(component))
            continue;
        auto picture = QSharedPointer<ZVImageNode>::create(component);
        m_imageNodes.append(picture);
        // Overwritten on each pass, so the last picture decides. A last name of "bg.png" has 6
        // characters and gives false, whatever the earlier names were.
        m_isDefaultImg = picture->imgName().size() < 4;
    }
    if (m_imageNodes.isEmpty()) {
        // Four matches the number of button states, so code that indexes by state finds a picture
        // for each. Every pass creates a separate node, so editing one placeholder leaves the
        // others alone.
        for (int i = 0; i < 4; ++i)
            m_imageNodes.append(QSharedPointer<ZVImageNode>::create(placeholderPictureDict()));
        m_isDefaultImg = false;
    }
}

QVariantMap ZVImageLayerNode::placeholderPictureDict()
{
    return {{QStringLiteral("ImgName"), QString(QLatin1String(""))},
            {QStringLiteral("ScalSize"), QStringLiteral("0,0")},
            {QStringLiteral("StretchCenter"), QStringLiteral("0,0,0,0")},
            {QStringLiteral("StretchTypeH"), QStringLiteral("0")},
            {QStringLiteral("StretchTypeV"), QStringLiteral("0")}};
}

void ZVImageLayerNode::setAlign(int value)
{
    assign("align", m_align, value);
}

void ZVImageLayerNode::setPadding(const QSharedPointer<ZVSkinPadding> &value)
{
    assign("padding", m_padding, value);
}

void ZVImageLayerNode::setImageNodes(const QList<QSharedPointer<ZVImageNode>> &value)
{
    assign("imageNodes", m_imageNodes, value);
}

void ZVImageLayerNode::setIsDefaultImg(bool value)
{
    assign("isDefaultImg", m_isDefaultImg, value);
}
