#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class ZVProgressIndicator;

// The content of the upload's progress sheet (395 x 137): "正在上传" over the progress bar,
// on the picture "upload_bg".
class ZVUploadIndicatorView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 395;
    static constexpr int kHeight = 137;

    explicit ZVUploadIndicatorView(QWidget *parent = nullptr);

    QImage bgImg() const { return m_bgImg; }
    ZVProgressIndicator *indicator() const { return m_indicator; }
    QLabel *textLabel() const { return m_textLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_bgImg;
    ZVProgressIndicator *m_indicator;
    QLabel *m_textLabel;
};
