#pragma once

#include <QSharedPointer>
#include <QWidget>

class QAbstractButton;
class ScrollHost;
class ZVCandViewNode;
class ZVCheckSkinLayoutSourceLoader;
class ZVCheckTipLabel;

// What the edge check and the font check share: the skin shown twice, from its 1x pictures in
// the normal scroll view and from its "@2x" pictures in the Retina one, only one of them on
// screen; the two buttons that slide between them, and the label naming the scale shown.
class ZVCheckScalePage : public QWidget
{
    Q_OBJECT

public:
    // The picture sources of the two scales (forRetina false and true).
    QSharedPointer<ZVCheckSkinLayoutSourceLoader> normalSource() const { return m_normalSource; }
    QSharedPointer<ZVCheckSkinLayoutSourceLoader> retinaSource() const { return m_retinaSource; }

    ScrollHost *normalScrollView() const { return m_normalScrollView; }
    ScrollHost *retinaScrollView() const { return m_retinaScrollView; }
    QAbstractButton *checkNormalBtn() const { return m_checkNormalBtn; }
    QAbstractButton *checkRetinaBtn() const { return m_checkRetinaBtn; }
    ZVCheckTipLabel *tipLabel() const { return m_tipLabel; }
    // The Retina scroll view is the one on screen.
    bool isRetinaShown() const;

    // The action of both switch buttons: slides to the other scale and shows it.
    void screenChanged(QObject *sender);

protected:
    // `slideInset`: how much of the scroll view off screen stays in sight after a slide.
    ZVCheckScalePage(double slideInset, QWidget *parent);

    // Finds the shared pieces by their names once setupUi() has made them and gives the
    // buttons their arrows and their action.
    void takeScaleOutlets();
    // Moves the Retina scroll view off screen to the right, as far as a slide moves it.
    void placeRetinaScrollViewAside();

    // The buttons and the label for the scale shown; subclasses add their own part.
    virtual void showCheckView(bool retina);
    // Both scroll views slide by their width less the inset (left to show Retina) over
    // 0.5 s; `didSwitch` runs once they stand.
    void switchScrollViewAnimated(bool retina);
    virtual void didSwitch(bool retina);

    // The open skin's candidate window node, or null.
    static QSharedPointer<ZVCandViewNode> currentCandViewNode();

private:
    const double m_slideInset;
    QSharedPointer<ZVCheckSkinLayoutSourceLoader> m_normalSource;
    QSharedPointer<ZVCheckSkinLayoutSourceLoader> m_retinaSource;
    ScrollHost *m_normalScrollView = nullptr;
    ScrollHost *m_retinaScrollView = nullptr;
    QAbstractButton *m_checkNormalBtn = nullptr;
    QAbstractButton *m_checkRetinaBtn = nullptr;
    ZVCheckTipLabel *m_tipLabel = nullptr;
};
