#pragma once

#include "GeometryPrinting.h"
#include "SkinBuilder.h"

#include "Geometry.h"
#include "ViewAnimation.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCandidatesView3.h"
#include "ZVCommonTipView.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVPinyinTextView.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>


// The input method's candidate window over three candidates, its Mac engine, and the pictures
// of testSkin().
class MacEngine : public testing::Test
{
protected:
    TestCandidates model;
    TestWindowOwner owner;
    ZVCandidatesView3 *window = newWindow(model, owner);
    QSharedPointer<MemoryPictures> pictures = testPictures();
    QSharedPointer<ZVCandViewNode> skin = testSkin();

    ~MacEngine() override { delete window; }

    static ZVCandidatesView3 *newWindow(TestCandidates &model, TestWindowOwner &owner)
    {
        auto *made = new ZVCandidatesView3(Rect(0, 0, 1, 1));
        made->setDataSource(&model);
        made->setDelegate(&owner);
        return made;
    }
    // The window's Mac engine; a window given no skin yet makes it as an update would.
    ZVMacSkinLayoutEngine &engine()
    {
        if (!window->macSkinEngine())
            window->setMacSkin(nullptr, nullptr);
        return *window->macSkinEngine();
    }
    void setSkin() { window->setMacSkin(skin, pictures); }
    // What the window does after every change, answering the whole rect.
    Rect update()
    {
        const Rect whole = engine().layoutEverything();
        engine().updateView();
        return whole;
    }
};
