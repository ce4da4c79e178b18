#pragma once

#include "KVObject.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSourceLoader.h"

#include <QSharedPointer>
#include <QString>

// The application's delegate: holder of the shared document state that pages and loaders
// reach by key path ("skinObject.skinData...."). Every property is observable.
class ZVAppDelegate : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVSKinEditorSkinObject> skinObject READ skinObject WRITE setSkinObject)
    Q_PROPERTY(QSharedPointer<ZVSkinEditorSourceLoader> srcLoader READ srcLoader WRITE setSrcLoader)
    Q_PROPERTY(QString sourceTmpPath READ sourceTmpPath WRITE setSourceTmpPath)
public:
    // The one delegate of the running editor.
    static ZVAppDelegate *sharedDelegate();

    // The open skin; set only by the editor skin loader.
    QSharedPointer<ZVSKinEditorSkinObject> skinObject() const { return m_skinObject; }
    void setSkinObject(const QSharedPointer<ZVSKinEditorSkinObject> &value);
    // The editor's picture source of the open skin, or null before a skin is loaded.
    QSharedPointer<ZVSkinEditorSourceLoader> srcLoader() const { return m_srcLoader; }
    void setSrcLoader(const QSharedPointer<ZVSkinEditorSourceLoader> &value);
    // The current work folder.
    QString sourceTmpPath() const { return m_sourceTmpPath; }
    void setSourceTmpPath(const QString &value);

private:
    ZVAppDelegate() = default;

    QSharedPointer<ZVSKinEditorSkinObject> m_skinObject;
    QSharedPointer<ZVSkinEditorSourceLoader> m_srcLoader;
    QString m_sourceTmpPath;
};
