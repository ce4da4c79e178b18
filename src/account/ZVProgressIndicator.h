#pragma once

#include <QImage>
#include <QWidget>

struct Notification;
class QPainter;

// The upload's picture-drawn progress bar (12 points high). It follows "kEditorUpdateProgressBar"
// by itself: the user info's "progress" text is the value, out of 100. Until the first notice
// only the empty track shows.
class ZVProgressIndicator : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMaxValue = 100;

    explicit ZVProgressIndicator(QWidget *parent = nullptr);
    ~ZVProgressIndicator() override;

    double doubleValue() const { return m_value; }
    double maxValue() const { return kMaxValue; }
    bool modified() const { return m_modified; }

    QImage bgBar() const { return m_bgBar; }
    QImage leftKnob() const { return m_leftKnob; }
    QImage rightKnob() const { return m_rightKnob; }
    QImage blueBar() const { return m_blueBar; }
    QImage fillPart() const { return m_fillPart; }

    void updatePos(const Notification &notification);
    // A picture `width` wide and as high as `image`, copied from the strip that ends two points
    // before the picture's right edge.
    static QImage getFillImage(const QImage &image, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setUp();
    // Rectangles below are in y-up view coordinates, as the bar is laid out.
    void drawImage(QPainter &painter, const QImage &image, const QRectF &yUpRect) const;
    void drawFillImage(QPainter &painter, const QImage &image, double progress, const QRectF &wholeRect) const;

    QImage m_bgBar;
    QImage m_leftKnob;
    QImage m_rightKnob;
    QImage m_blueBar;
    QImage m_fillPart;
    double m_value = 0;
    bool m_modified = false;
};
