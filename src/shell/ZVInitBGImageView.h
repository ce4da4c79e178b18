#pragma once

#include <QWidget>

#include <functional>

// The start window's background picture ("init_bg"). A skin package dropped on it is handed to
// the drop handler: a drag is taken when its first file's name ends with "zvsk".
class ZVInitBGImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ZVInitBGImageView(QWidget *parent = nullptr);

    void setDropHandler(std::function<void(const QString &)> handler) { m_dropHandler = std::move(handler); }
    // Whether a drag of these files is taken.
    static bool acceptsDraggedFiles(const QStringList &paths);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::function<void(const QString &)> m_dropHandler;
};
