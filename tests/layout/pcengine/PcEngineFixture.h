#pragma once

#include "GeometryPrinting.h"
#include "../../support/CandidateWindowFakes.h"
#include "PcSkinFolder.h"

#include "Geometry.h"
#include "ViewAnimation.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCandidatesView3.h"
#include "ZVCommonTipView.h"
#include "ZVPCSkinLayoutEngine.h"
#include "ZVPinyinTextView.h"

#include <QByteArray>
#include <QColor>

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor &c, std::ostream *os) { *os << c.name(QColor::HexArgb).toStdString(); }
QT_END_NAMESPACE

// The input method's candidate window over three candidates (with a composition line), and a
// skin folder with a 40 x 30 background; the window's PC engine exists once a skin was given.
class PcEngine : public testing::Test
{
protected:
    TestCandidates model;
    ZVCandidatesView3 *window = newWindow();
    PcSkinFolder folder;

    PcEngine()
    {
        model.single = false;
        folder.picture("bg.png", 40, 30, QColor(230, 230, 230));
    }
    ~PcEngine() override { delete window; }

    ZVCandidatesView3 *newWindow()
    {
        auto *made = new ZVCandidatesView3(Rect(0, 0, 1, 1));
        made->setDataSource(&model);
        return made;
    }
    ZVPCSkinLayoutEngine &engine() { return *window->pcSkinEngine(); }
    // Reads the folder's "skin.ini" and gives the window the skin.
    void setSkin(const QByteArray &ini)
    {
        folder.ini(ini);
        window->setPcSkin(*folder.setting(), folder.source());
    }
    void setSkin(const _ZVSkinSetting &setting) { window->setPcSkin(setting, folder.source()); }
    // What the window does after every change, answering the whole rect.
    Rect update()
    {
        const Rect whole = engine().layoutEverything();
        engine().updateView();
        return whole;
    }
};
