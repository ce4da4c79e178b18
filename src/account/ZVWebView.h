#pragma once

#include <QWebEngineView>

// The web view of the publish sheet. Its editing keys (Ctrl with X, C, V, Z, A and the redo
// key) belong to the page shown: the engine claims them before any shortcut of the editor is
// looked at, so Ctrl-Z in the site's form undoes typing in the form, never an edit of the skin.
// Every other key goes to the page as usual. Nothing can be dropped on it.
class ZVWebView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit ZVWebView(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};
