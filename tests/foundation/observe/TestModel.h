/*
 * Provides model objects whose Qt properties tests can read, write and walk through by name. Each
 * setter hands its key, its field and the new value to assign(), so the key must stay equal to the
 * name in Q_PROPERTY. Nodes link to each other through child, which lets a key path run over
 * several objects.
 */
#pragma once

#include "KVDictionary.h"
#include "KVObject.h"

#include <QEnableSharedFromThis>
#include <QSharedPointer>
#include <QVariantMap>

// A small model node with one property of each kind that key paths step through or end at.
class TestNode : public KVObject, public QEnableSharedFromThis<TestNode>
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(qint64 level READ level WRITE setLevel)
    Q_PROPERTY(QVariant image READ image WRITE setImage)
    Q_PROPERTY(QVariantMap style READ style WRITE setStyle)
    Q_PROPERTY(QSharedPointer<TestNode> child READ child WRITE setChild)
    Q_PROPERTY(QSharedPointer<KVDictionary> info READ info WRITE setInfo)
    Q_PROPERTY(QObject *view READ view WRITE setView)
    Q_PROPERTY(QString title READ title)

public:
    // Fills the fields directly, so building a node does not go through assign(). The node is
    // created inside a shared pointer, which sharedFromThis() needs in order to work.
    static QSharedPointer<TestNode> make(const QString &name,
                                         QSharedPointer<TestNode> child = nullptr)
    {
        auto node = QSharedPointer<TestNode>::create();
        node->m_name = name;
        node->m_child = std::move(child);
        return node;
    }

    QString name() const { return m_name; }
    void setName(const QString &v) { assign("name", m_name, v); }
    qint64 level() const { return m_level; }
    void setLevel(qint64 v) { assign("level", m_level, v); }
    QVariant image() const { return m_image; }
    void setImage(const QVariant &v) { assign("image", m_image, v); }
    QVariantMap style() const { return m_style; }
    void setStyle(const QVariantMap &v) { assign("style", m_style, v); }
    QSharedPointer<TestNode> child() const { return m_child; }
    void setChild(const QSharedPointer<TestNode> &v) { assign("child", m_child, v); }
    QSharedPointer<KVDictionary> info() const { return m_info; }
    void setInfo(const QSharedPointer<KVDictionary> &v) { assign("info", m_info, v); }
    QObject *view() const { return m_view; }
    void setView(QObject *v) { assign("view", m_view, v); }
    // Has no setter and always gives the same text, which makes it the read-only property.
    QString title() const { return QStringLiteral("title"); }

private:
    QString m_name;
    qint64 m_level = 0;
    QVariant m_image;
    QVariantMap m_style;
    // A strong reference: a chain of children that led back to its start would never be freed.
    QSharedPointer<TestNode> m_child;
    QSharedPointer<KVDictionary> m_info;
    // Not owned: whoever sets the view must keep it alive for as long as it is used through the
    // node.
    QObject *m_view = nullptr;
};

// Adds two properties of its own to the inherited ones. It needs its own Q_OBJECT so that its
// meta-object lists them.
class DerivedNode : public TestNode
{
    Q_OBJECT
    Q_PROPERTY(bool flag READ flag WRITE setFlag)
    Q_PROPERTY(double ratio READ ratio WRITE setRatio)

public:
    bool flag() const { return m_flag; }
    void setFlag(bool v) { assign("flag", m_flag, v); }
    double ratio() const { return m_ratio; }
    void setRatio(double v) { assign("ratio", m_ratio, v); }

private:
    bool m_flag = false;
    double m_ratio = 0;
};
