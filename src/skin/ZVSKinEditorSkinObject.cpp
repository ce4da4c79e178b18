/*
 * Wraps the open skin and takes its two text switches from the first growl and humming states.
 * After construction the switches stand alone: setting one does not touch the states, and
 * replacing the skin data does not reread them.
 */
#include "ZVSKinEditorSkinObject.h"

ZVSKinEditorSkinObject::ZVSKinEditorSkinObject() = default;

ZVSKinEditorSkinObject::ZVSKinEditorSkinObject(const QSharedPointer<ZVSkinData> &skinData)
    : m_skinData(skinData)
{
    if (!skinData)
        return;
    // An empty slot 0 gives null, so the switch keeps its false default even if other slots hold
    // states.
    if (const auto growl = skinData->growlState(0))
        m_growlTextHidden = growl->textHidden();
    if (const auto humming = skinData->hummingState(0))
        m_hummingTextHidden = humming->textHidden();
}

void ZVSKinEditorSkinObject::setGrowlTextHidden(bool value)
{
    assign("growlTextHidden", m_growlTextHidden, value);
}

void ZVSKinEditorSkinObject::setHummingTextHidden(bool value)
{
    assign("hummingTextHidden", m_hummingTextHidden, value);
}

void ZVSKinEditorSkinObject::setSkinData(const QSharedPointer<ZVSkinData> &value)
{
    assign("skinData", m_skinData, value);
}
