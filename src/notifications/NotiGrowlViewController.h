#pragma once

#include "Color.h"
#include "KeyValueObserving.h"
#include "ZVGrowlStateNode.h"
#include "ZVNotiEditorPage.h"
#include "ZVShowTextView.h"

#include <QList>
#include <QSharedPointer>
#include <QVariantList>

class QPushButton;
class SENotiTableView;
class ZVColorPickerView;
class ZVStateArrayController;

// The editor of the growl notification's states (the input-state hint shown as a banner): the
// list of the skin's states, four settings tabs (import picture, text style, text position,
// animation style) and the preview stage with the selected state's picture and sample text.
// Everything the user does is written at once into the state nodes of the open skin.
// NotiHummingViewController is the same editor for the humming states.
class NotiGrowlViewController : public ZVNotiEditorPage, public ZVShowTextViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(Color color READ color WRITE setColor)

public:
    // Loads the interface file "NotiGrowlViewController".
    explicit NotiGrowlViewController(QWidget *parent = nullptr);
    ~NotiGrowlViewController() override;

    // Bound to the colour picker: a different colour becomes the current state's text colour.
    Color color() const { return m_color; }
    void setColor(const Color &color);

    // The listed states (the non-empty slots in slot order), the selected one and its index.
    QList<QSharedPointer<ZVGrowlStateNode>> stateList() const { return m_stateList; }
    QSharedPointer<ZVGrowlStateNode> currentState() const { return m_currentState; }
    qint64 selectIndex() const { return m_selectIndex; }

    Q_INVOKABLE void awakeFromNib();

    void reset(QObject *sender) override;
    void shareBGButtonClick();
    void fontChangeBtnClick();
    // The font panel's choice.
    void changeFont(ZVFontPanel *panel) override;
    void showTextView(ZVShowTextView *view, bool selected) override;
    void movableView(ZVMovableView *view, Point showViewOrigin) override;

    // The pieces of the page, as the interface file names them.
    SENotiTableView *tableView() const { return m_tableView; }
    ZVStateArrayController *modeArrayController() const { return m_modeArrayController; }
    QPushButton *fontButton() const { return m_fontButton; }
    ZVColorPickerView *colorPicker() const { return m_colorPicker; }
    QLineEdit *cursorUpTextField() const;
    QLineEdit *cursorLeftTextField() const;
    QPushButton *shareBGButton() const { return m_shareBGButton; }
    ZVShowTextView *showTextCheckBox() const { return m_showTextView; }

protected:
    // For the humming editor, which loads its own interface file and then takeOutlets().
    NotiGrowlViewController(bool humming, QWidget *parent);
    // Finds the pieces by name once setupUi() has made them, then wakes the tree.
    void takeOutlets();

    QSharedPointer<ZVImageNode> pictureSlot() const override;
    void picturesChanged(const Image &shown) override;
    QObject *animatedNode() const override;
    void tabChangeAtIndex(qint64 index) override;
    void setMarginTextField(QLineEdit *field, int value) override;

private:
    bool textHidden() const;

    void setGrowlNodes(const QVariantList &states);
    void tableViewSelectionDidChange();
    void setTextHidden(bool hidden);
    void reloadCurrentView();
    void buildImportImgView();
    void buildFontView();
    void buildPositionView();
    void fillPositionFields();
    void buildShowView();
    Font getCurrentFont() const;
    void setCurrentFont(const Font &font);
    void reloadList();
    // The cached picture of a state type, for this editor's kind.
    Image cachedImage(qint64 type) const;
    void setCachedImage(const Image &image, qint64 type);
    void setTextPos(const Point &position);
    void setCursorOffset(const Point &offset);

    bool m_humming = false;
    QVariantList m_stateArray;
    QList<QSharedPointer<ZVGrowlStateNode>> m_stateList;
    qint64 m_selectIndex = 0;
    QSharedPointer<ZVGrowlStateNode> m_currentState;
    bool m_needRefill = true;

    Color m_color;
    bool m_hasColor = false;

    KVObservation m_statesObservation;
    KVObservation m_hiddenObservation;

    ZVStateArrayController *m_modeArrayController = nullptr;

    SENotiTableView *m_tableView = nullptr;
    QPushButton *m_fontButton = nullptr;
    ZVColorPickerView *m_colorPicker = nullptr;
    QPushButton *m_shareBGButton = nullptr;
    ZVShowTextView *m_showTextView = nullptr;
};
