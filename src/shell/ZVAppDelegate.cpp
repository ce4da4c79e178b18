#include "ZVAppDelegate.h"

ZVAppDelegate *ZVAppDelegate::sharedDelegate()
{
    static ZVAppDelegate *delegate = new ZVAppDelegate;
    return delegate;
}

void ZVAppDelegate::setSkinObject(const QSharedPointer<ZVSKinEditorSkinObject> &value)
{
    assign("skinObject", m_skinObject, value);
}

void ZVAppDelegate::setSrcLoader(const QSharedPointer<ZVSkinEditorSourceLoader> &value)
{
    assign("srcLoader", m_srcLoader, value);
}

void ZVAppDelegate::setSourceTmpPath(const QString &value)
{
    assign("sourceTmpPath", m_sourceTmpPath, value);
}
