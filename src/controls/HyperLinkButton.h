#pragma once

#include <QAbstractButton>
#include <QString>

// A link: its title in the accent blue, underlined while the pointer is over it (also when
// disabled); a click opens `urlstring` in the default browser, or the input method's home
// page (the user default "HyperLinkDefaultURL") when the interface file gives none.
class HyperLinkButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString urlstring READ theURLString WRITE setTheURLString)

public:
    explicit HyperLinkButton(QWidget *parent = nullptr);

    QString theURLString() const;
    void setTheURLString(const QString &url) { m_theURLString = url; }
    static QString defaultURLString();

    // Underlined or not; the button then sizes itself to its title.
    void updateButtonTitle(bool underline);
    bool isUnderlined() const { return m_underlined; }

    void openURL();
    // Hands the address to the desktop without waiting for the browser.
    static void openUrlWithUrlString(const QString &url);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_theURLString;
    bool m_underlined = false;
};
