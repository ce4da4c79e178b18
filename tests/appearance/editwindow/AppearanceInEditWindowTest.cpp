#include "AppServices.h"
#include "ShellTestSupport.h"

#include "AppearanceTestSupport.h"
#include "ZVAppDelegate.h"
#include "ZVCandViewNode.h"
#include "ZVDataControl.h"
#include "ZVEditWindowController.h"
#include "ZVElementListModel.h"
#include "ZVElementTableView.h"
#include "ZVFacadeView.h"
#include "ZVFacadeViewController.h"
#include "ZVFacadeViewLevelObj.h"
#include "ZVPageUpViewController.h"
#include "ZVStateButton.h"
#include "ZVUndoStack.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using appearancetest::outlet;

// The editor's real windows with the application's pages, the dialogs answered by script.
class AppearanceInTheEditWindow : public ShellTest
{
protected:
    void SetUp() override
    {
        appservices::install();
        ShellTest::SetUp(); // the recording services take the place of the real ones
    }
    ZVFacadeViewController *page() const
    {
        return qobject_cast<ZVFacadeViewController *>(delegate()->editWindowController()->page(0));
    }
    QString title() const { return delegate()->editWindow()->windowTitle(); }
    int rowOf(qint64 type) const
    {
        const auto &entries = page()->elementsController()->arrangedObjects();
        for (int row = 0; row < entries.size(); ++row) {
            if (entries.at(row)->type() == type)
                return row;
        }
        return -1;
    }
    void clickRow(int row) const
    {
        ZVElementTableView *table = page()->elmentsTableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(page()->elementsController()->index(row)).center());
    }
    // A package dragged in and dropped on the page.
    void drop(const QString &package) const
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(package)});
        auto *backdrop = outlet<ZVFacadeView>(page(), "facadeView");
        QDragEnterEvent enter(QPoint(20, 600), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(backdrop, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(20, 600), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(backdrop, &dropped);
    }
};

TEST_F(AppearanceInTheEditWindow, TheFirstTabEditsTheSkin)
{
    delegate()->creatNewSkin();
    ASSERT_TRUE(delegate()->isEditing());
    ASSERT_TRUE(page());
    EXPECT_TRUE(page()->isVisible());
    EXPECT_EQ(page()->candViewNode(), delegate()->skinObject()->skinData()->candViewNode());
    ASSERT_GE(page()->elementsController()->rowCount(), 4);

    // The page-up button's page, and an edit that marks the document.
    clickRow(rowOf(ZVElementPageUp));
    ASSERT_TRUE(page()->pageUpViewController());
    EXPECT_TRUE(page()->pageUpViewController()->isVisible());
    appearancetest::enter(outlet<ZVDataControl>(page()->pageUpViewController(), "topPadding"), 17);
    EXPECT_EQ(delegate()->skinObject()->skinData()->candViewNode()->pageUpNode()->padding()->topPadding(), 17);
    EXPECT_EQ(title(), QStringLiteral("未命名.zvsk — 已编辑"));
    // The sidebar's back button takes it back.
    QTest::mouseClick(outlet<ZVStateBtn>(page(), "backBtn"), Qt::LeftButton);
    EXPECT_NE(delegate()->skinObject()->skinData()->candViewNode()->pageUpNode()->padding()->topPadding(), 17);
    EXPECT_EQ(title(), QStringLiteral("未命名.zvsk"));
}

TEST_F(AppearanceInTheEditWindow, APackageDroppedOnThePageOpensThroughTheOpenPath)
{
    delegate()->creatNewSkin();
    ASSERT_TRUE(page());
    const auto before = delegate()->skinObject();
    const QString workFolder = delegate()->sourceTmpPath();
    // (Made first: the package writer marks the document saved.)
    const QString package = makePackage(QStringLiteral("dropped.zvsk"), QStringLiteral("落下"));
    const QString damaged = makeDamagedPackage(QStringLiteral("damaged.zvsk"));

    // A damaged package: the question, then the alert, and the open skin stays as it was and
    // stays undoable.
    dialogs.saveAnswers.push_back(ZVShellDialogs::SaveAnswer::DontSave);
    drop(damaged);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("您所选择的皮肤文件已损坏，请检查皮肤文件")});
    EXPECT_EQ(delegate()->skinObject(), before);
    EXPECT_EQ(delegate()->sourceTmpPath(), workFolder);
    const qsizetype depth = ZVUndoStack::sharedInstance()->count();
    before->skinData()->candViewNode()->bgNode()->setLevel(9);
    EXPECT_GT(ZVUndoStack::sharedInstance()->count(), depth);

    // A good package, on a modified document: the save question first, then the package.
    dialogs.saveAnswers.push_back(ZVShellDialogs::SaveAnswer::DontSave);
    drop(package);
    EXPECT_EQ(dialogs.questions,
              (QStringList{QStringLiteral("是否保存当前皮肤文件？"), QStringLiteral("是否保存对当前皮肤文件的修改？")}));
    EXPECT_EQ(delegate()->saveSkinPath(), package);
    EXPECT_NE(delegate()->skinObject(), before);
    EXPECT_EQ(page()->candViewNode(), delegate()->skinObject()->skinData()->candViewNode());

    // Anything else dragged over the page is refused.
    QMimeData text;
    text.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(20, 600), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(outlet<ZVFacadeView>(page(), "facadeView"), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
