#pragma once

#include "ZVSkinData.h"

// The editor's handle on the open skin: the skin data plus one text-hidden switch for all
// growl states and one for all humming states (written as every state's "Hidden" on save).
class ZVSKinEditorSkinObject : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(bool growlTextHidden READ growlTextHidden WRITE setGrowlTextHidden)
    Q_PROPERTY(bool hummingTextHidden READ hummingTextHidden WRITE setHummingTextHidden)
    Q_PROPERTY(QSharedPointer<ZVSkinData> skinData READ skinData WRITE setSkinData)
public:
    ZVSKinEditorSkinObject();
    // The switches start from the states in slot 0 (false when slot 0 is empty).
    explicit ZVSKinEditorSkinObject(const QSharedPointer<ZVSkinData> &skinData);

    bool growlTextHidden() const { return m_growlTextHidden; }
    void setGrowlTextHidden(bool value);
    bool hummingTextHidden() const { return m_hummingTextHidden; }
    void setHummingTextHidden(bool value);
    QSharedPointer<ZVSkinData> skinData() const { return m_skinData; }
    void setSkinData(const QSharedPointer<ZVSkinData> &value);

    QSharedPointer<ZVSKinEditorSkinObject> copy() const { return shallowCopy(*this); }

private:
    bool m_growlTextHidden = false;
    bool m_hummingTextHidden = false;
    QSharedPointer<ZVSkinData> m_skinData;
};
