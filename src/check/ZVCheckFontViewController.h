#pragma once

#include "ZVCheckScalePage.h"

#include <QList>
#include <QSharedPointer>

class View;
class ZVCheckFontCandDataSource;
class ZVCheckLabelView;
class ZVSkinEditorCandiView;

// The font check: the skin's candidate window four times, one above the other, with the
// candidate font at 18, 24 and 36 points and with a long sentence as the first candidate in
// the skin's own size, each labelled on its left; the four exist for the 1x and for the "@2x"
// pictures, in two scroll views of which one is on screen. Their samples differ in their page
// buttons: the 24-point window cannot page up, the 36-point one cannot page down.
class ZVCheckFontViewController : public ZVCheckScalePage
{
    Q_OBJECT

public:
    // The four rows, top to bottom.
    enum Row { Size18 = 0, Size24 = 1, Size36 = 2, LongSentence = 3 };

    // Loads the interface file "ZVCheckFontViewController".
    explicit ZVCheckFontViewController(QWidget *parent = nullptr);
    ~ZVCheckFontViewController() override;

    Q_INVOKABLE void awakeFromNib();

    // Shows the open skin again in all eight windows and lays them out.
    void loadCandViews();

    // A label of the page: `text` at 18 points at (15, 0), as large as the text and 5 wider.
    static ZVCheckLabelView *newLabelWithStr(const QString &text);

    ZVSkinEditorCandiView *candiView(bool retina, Row row) const;
    ZVCheckLabelView *label(bool retina, Row row) const;
    // The documents of the two scroll views, which hold the windows and the labels.
    View *checkNormalView() const { return m_checkNormalView; }
    View *checkRetinaView() const { return m_checkRetinaView; }
    double originalWidth() const { return m_originalWidth; }

private:
    void buildCandViews();
    void resetCandViews();
    void updateCandViews();
    void adjustCandViewsFrame();
    // The labels of a scale stay 15 points from the visible left edge, over the windows.
    void viewDidScroll(bool retina);

    QList<QSharedPointer<ZVCheckFontCandDataSource>> m_dataSources;
    QList<ZVSkinEditorCandiView *> m_normalViews;
    QList<ZVSkinEditorCandiView *> m_retinaViews;
    QList<ZVCheckLabelView *> m_normalLabels;
    QList<ZVCheckLabelView *> m_retinaLabels;
    View *m_checkNormalView = nullptr;
    View *m_checkRetinaView = nullptr;
    double m_originalWidth = 0;
};
