#pragma once

#include "Image.h"

#include <QWidget>

class ZVCustomTabButton;
class ZVImageView;

class ZVCustomTabButtonDelegate
{
public:
    virtual ~ZVCustomTabButtonDelegate() = default;
    virtual void buttonClicked(ZVCustomTabButton *button) = 0;
};

// One tab of a ZVCustomTabBar: its normal or its active picture (image views tagged 0 and 1,
// each at the origin at its picture's size, exactly one of them visible). A mouse-down makes
// it active and tells the delegate.
class ZVCustomTabButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString normalImageName READ normalImageName WRITE setNormalImageName)
    Q_PROPERTY(QString activeImageName READ activeImageName WRITE setActiveImageName)

public:
    explicit ZVCustomTabButton(QWidget *parent = nullptr);

    Image normalImage() const { return m_normalImage; }
    void setNormalImage(const Image &image);
    Image activeImage() const { return m_activeImage; }
    void setActiveImage(const Image &image);
    // Pictures from the application's resources folder, by file name (".png" may be left off).
    QString normalImageName() const { return m_normalImageName; }
    void setNormalImageName(const QString &name);
    QString activeImageName() const { return m_activeImageName; }
    void setActiveImageName(const QString &name);

    ZVCustomTabButtonDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVCustomTabButtonDelegate *delegate) { m_delegate = delegate; }

    void setNormal();
    void setActive();
    bool isActive() const;
    // The image view of tag 0 (normal) or 1 (active).
    ZVImageView *imageView(int tag) const;

    Q_INVOKABLE void awakeFromNib();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildImageView(int tag);
    void placeImageView(int tag);

    Image m_normalImage;
    Image m_activeImage;
    QString m_normalImageName;
    QString m_activeImageName;
    ZVCustomTabButtonDelegate *m_delegate = nullptr;
    ZVImageView *m_views[2] = {nullptr, nullptr};
};
