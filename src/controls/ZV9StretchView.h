#pragma once

#include "Geometry.h"
#include "Image.h"
#include "ZVBindableView.h"

class QTimer;
class ZVImageView;
class ZVPictureButton;

// The nine-part stretch editor of the background page: the picture on a dotted backdrop with
// two horizontal and two vertical lines over it that the user drags to choose the centre
// rectangle that stretches. Bindable: `image` and `stretchRect` (in the picture's own points,
// origin at its lower-left corner). A drag of the lines is one undo step. Two buttons switch
// to a play view that shows how nine-part stretching works and back.
class ZV9StretchView : public ZVBindableView
{
    Q_OBJECT
    Q_PROPERTY(Image image READ image WRITE setImage)
    Q_PROPERTY(Rect stretchRect READ stretchRect WRITE setStretchRect)

public:
    enum Line { None = 0, Lower = 1, Upper = 2, Left = 3, Right = 4 };

    explicit ZV9StretchView(QWidget *parent = nullptr);

    Image image() const { return m_image; }
    // A picture larger than the view is shown scaled down to fit with 10 points to spare.
    void setImage(const Image &image);
    Rect stretchRect() const { return m_stretchRect; }
    // Parts outside the picture are replaced by the picture's whole extent on that axis.
    void setStretchRect(const Rect &rect);

    // The picture as drawn and its scale from picture points to drawn points.
    Image legalImage() const { return m_legalImage; }
    double factor() const { return m_factor; }
    // The lines, in drawn points from the drawn picture's lower-left corner.
    double lowerLine() const { return m_lower; }
    double upperLine() const { return m_upper; }
    double leftLine() const { return m_left; }
    double rightLine() const { return m_right; }
    int selectedLine() const { return m_selectedLine; }
    int hoveredLine() const { return m_hoveredLine; }
    // Lower-left corner of the drawn picture in the view (y up).
    Point pictureOrigin() const;
    // The line within less than 2 points of a point in drawn-picture coordinates: left,
    // right, lower, upper in this order; None when there is none.
    int determineDragLine(Point p) const;

    bool isPlayMode() const { return m_playMode; }
    ZVPictureButton *playButton() const { return m_playButton; }
    ZVPictureButton *editButton() const { return m_editButton; }
    void modeChanged(QObject *sender);

    // The 4 x 4 tile of the backdrop pattern.
    static Image backgroundImage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Image getLegalImage(const Image &image, Size size);
    void placeLines();
    void layoutSubviews();
    Point pointInImage(const QPointF &widgetPoint) const;
    void dragTo(Point p);

    Image m_image;
    Rect m_stretchRect;
    Image m_legalImage;
    double m_factor = 1.0;
    double m_lower = 0, m_upper = 0, m_left = 0, m_right = 0;
    int m_selectedLine = None;
    int m_hoveredLine = None;
    bool m_playMode = false;
    bool m_segmentOpen = false;
    ZVImageView *m_playView = nullptr;
    QTimer *m_playTimer = nullptr;
    int m_playFrame = 0;
    ZVPictureButton *m_playButton = nullptr;
    ZVPictureButton *m_editButton = nullptr;
};
