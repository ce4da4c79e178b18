#pragma once

#include "ShellTestSupport.h"

#include "Screen.h"
#include "TestClock.h"
#include "TextAttributes.h"
#include "ZVAppDelegate.h"
#include "ZVCandLayerNode.h"
#include "ZVCandViewNode.h"
#include "ZVNotiUtil.h"

#include <memory>

// The open skin is the built-in default skin, as a person who starts a new skin sees it; the
// screens count as ordinary ones unless a test says otherwise.
class OpenDefaultSkin : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        setRetinaScreen(false);
        ASSERT_TRUE(delegate()->openPackage(makePackage(QStringLiteral("check.zvsk"), QStringLiteral("check"))));
    }
    void TearDown() override
    {
        Screen::setBackingScaleFactorForTesting(0);
        ZVNotiUtil::forgetScreenScaleForTesting();
        ShellTest::TearDown();
    }
    static void setRetinaScreen(bool retina)
    {
        Screen::setBackingScaleFactorForTesting(retina ? 2 : 1);
        ZVNotiUtil::forgetScreenScaleForTesting();
    }
    QSharedPointer<ZVCandViewNode> candViewNode() const
    {
        return delegate()->skinObject()->skinData()->candViewNode();
    }
    // Makes the skin's candidates this large, so that its window grows.
    void setCandidateFontSize(double size) const
    {
        const auto layer = candViewNode()->candLayerNode();
        QVariantMap style = layer->style();
        style.insert(TextAttributes::font, QVariant::fromValue(Font::systemFont(size)));
        layer->setStyle(style);
    }
};
