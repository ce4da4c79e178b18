#pragma once

#include <QDialog>

// A sheet: a titled, closable dialog of a fixed content size that is shown window-modal over a
// window and holds one content view, which it lends (the view goes back to no parent when
// another view replaces it). Closing it by its close button ends the sheet like endSheet and
// emits sheetClosed.
class ZVSheetWindow : public QDialog
{
    Q_OBJECT
public:
    ZVSheetWindow(const QSize &contentSize, const QString &title, QWidget *parent = nullptr);

    // Puts `view` into the sheet at its top-left corner, sized to the content size.
    void setContentView(QWidget *view);
    QWidget *contentView() const { return m_content; }
    // Shows the sheet window-modal over `window` (or free-standing without one).
    void beginSheet(QWidget *window);
    void endSheet();

signals:
    void sheetClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *m_content = nullptr;
};
