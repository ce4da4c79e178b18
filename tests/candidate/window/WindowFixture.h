#pragma once

// The input method's candidate window over the model and owner fakes, with the skin model of
// the engine tests (Mac skins) or a "skin.ini" folder written by the test (PC skins). Time
// runs on a TestClock.

#include "GeometryPrinting.h"
#include "../../layout/macengine/SkinBuilder.h"
#include "../../layout/pcengine/PcSkinFolder.h"

#include "Geometry.h"
#include "TestClock.h"
#include "ZVCandidatesView3.h"

#include <QColor>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>


class CandidateWindow : public testing::Test
{
protected:
    std::unique_ptr<TestClock> clock = TestClock::install();
    TestCandidates model;
    TestWindowOwner owner;
    ZVCandidatesView3 *window = newWindow();
    QSharedPointer<MemoryPictures> pictures = testPictures();
    QSharedPointer<ZVCandViewNode> skin = testSkin();
    PcSkinFolder pcFolder;

    CandidateWindow() { pcFolder.picture(QStringLiteral("bg.png"), 200, 40, QColor(230, 230, 230)); }
    ~CandidateWindow() override
    {
        delete window;
        // The set-up's Info.plist read hands its answer to the clock: let it arrive first.
        QThreadPool::globalInstance()->waitForDone();
    }

    ZVCandidatesView3 *newWindow()
    {
        auto *made = new ZVCandidatesView3(Rect(0, 0, 1, 1));
        made->setDataSource(&model);
        made->setDelegate(&owner);
        return made;
    }
    void setMacSkin() { window->setMacSkin(skin, pictures); }
    // A 200 x 40 background with 10-point borders, the default margins and a separator, and
    // the scheme keys given.
    void setPcSkin(const QByteArray &buttons = QByteArray())
    {
        pcFolder.ini(plainDisplay() + plainSchemeH1(buttons));
        window->setPcSkin(*pcFolder.setting(), pcFolder.source());
    }
};
