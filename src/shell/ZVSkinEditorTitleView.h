#pragma once

#include <QFont>
#include <QSizeF>
#include <QWidget>

// The edit window's backdrop: the dark content area, the title bar picture "win_head" over
// the title bar and toolbar, and the window's title, with the part after the document's
// extension (" — 已编辑") in a darker grey. It lies below every other child of the window and
// follows the window's size.
class ZVSkinEditorTitleView : public QWidget
{
    Q_OBJECT
public:
    explicit ZVSkinEditorTitleView(QWidget *window);

    // The height of the title bar and toolbar: the window's height less the content view's.
    void setContentView(QWidget *contentView) { m_contentView = contentView; }
    double titleBarHeight() const;

    // Draws `text` in `rect` (Qt coordinates of this view): centred while it fits in the width
    // less 65, else from 65 points in, truncated at the end.
    void drawString(QPainter &painter, const QString &text, const QRectF &rect) const;
    // The width and height `text` takes in `font`.
    static QSizeF getTextVisibleSize(const QString &text, const QFont &font);
    // The title's font: the system font at 13 pixels.
    static QFont titleFont();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_contentView = nullptr;
};
