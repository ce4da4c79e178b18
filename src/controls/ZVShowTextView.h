#pragma once

#include <QWidget>

class QLabel;
class ZVImageView;
class ZVShowTextView;

class ZVShowTextViewDelegate
{
public:
    virtual ~ZVShowTextViewDelegate() = default;
    virtual bool answersShowTextView() const { return true; }
    virtual void showTextView(ZVShowTextView *view, bool selected) = 0;
};

// The check box "显示默认提示文字" of the growl and humming editors with a separator line
// above it. A click asks the delegate for the opposite state; only setSelected() changes it.
class ZVShowTextView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVShowTextView(QWidget *parent = nullptr);

    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);

    ZVShowTextViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVShowTextViewDelegate *delegate) { m_delegate = delegate; }

    QLabel *label() const { return m_label; }
    ZVImageView *selectedBox() const { return m_selectedBox; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    bool m_isSelected = false;
    ZVImageView *m_unSelectedBox = nullptr;
    ZVImageView *m_selectedBox = nullptr;
    QLabel *m_label = nullptr;
    ZVImageView *m_separator = nullptr;
    ZVShowTextViewDelegate *m_delegate = nullptr;
};
