/*
 * Builds a check box row from two stacked pictures, a label and a separator, placed at fixed
 * positions. A left-button release only passes the wanted state to the delegate. The row changes
 * when setSelected() is called, which shows or hides the upper picture.
 */
#include "ZVShowTextView.h"

#include "ZVColorHelper.h"
#include "ZVControlColors.h"
#include "ZVControlPictures.h"
#include "ZVImageView.h"
#include "ZVYUp.h"

#include <QLabel>
#include <QMouseEvent>

ZVShowTextView::ZVShowTextView(QWidget *parent) : QWidget(parent)
{
    m_unSelectedBox = new ZVImageView(this);
    m_unSelectedBox->setImage(controlpictures::imageNamed(QStringLiteral("noti_checkbox_unselected")));
    m_selectedBox = new ZVImageView(this);
    m_selectedBox->setImage(controlpictures::imageNamed(QStringLiteral("noti_checkbox_selected")));
    m_selectedBox->hide();

    m_label = new QLabel(QStringLiteral("显示默认提示文字"), this);
    QFont font = m_label->font();
    font.setPixelSize(12);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    // Lets a click on the words reach mouseReleaseEvent() of this view.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_separator = new ZVImageView(this);
    m_separator->setImage(colorhelper::imageWithSize(controlcolors::rgb255(34, 36, 37), Size{268, 1}));
    resize(268, 35);
    // A hidden widget gets its resize event only when shown, so the children are placed here
    // directly.
    layoutSubviews();
}

void ZVShowTextView::layoutSubviews()
{
    // Both boxes use the unselected picture's size, so the selected one lies exactly over the
    // other.
    const Size box = m_unSelectedBox->image().size();
    yup::setFrame(m_unSelectedBox, Rect(25, 8, box.width, box.height));
    yup::setFrame(m_selectedBox, Rect(25, 8, box.width, box.height));
    const QSize text = m_label->fontMetrics().size(Qt::TextSingleLine, m_label->text());
    yup::setFrame(m_label, Rect(52, 10, text.width() + 5, text.height()));
    yup::setFrame(m_separator, Rect(0, 34, 268, 1));
}

void ZVShowTextView::setSelected(bool selected)
{
    m_isSelected = selected;
    // The unselected box stays visible underneath. The delegate is not told, so it can call this
    // from showTextView().
    m_selectedBox->setVisible(selected);
    update();
}

void ZVShowTextView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_delegate && m_delegate->answersShowTextView())
        m_delegate->showTextView(this, !m_isSelected);
}

void ZVShowTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}
