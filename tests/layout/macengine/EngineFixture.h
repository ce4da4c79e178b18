#pragma once

#include "SkinBuilder.h"
#include "TestCandiWindow.h"

#include "Geometry.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const Rect &r, std::ostream *os) { *os << describe(r).toStdString(); }
inline void PrintTo(const Point &p, std::ostream *os) { *os << describe(p).toStdString(); }
inline void PrintTo(const Size &s, std::ostream *os) { *os << describe(s).toStdString(); }

// A window over three candidates, its engine, and the pictures of testSkin().
class MacEngine : public testing::Test
{
protected:
    TestCandidates model;
    TestCandiWindow *window = new TestCandiWindow(&model);
    QSharedPointer<MemoryPictures> pictures = testPictures();
    QSharedPointer<ZVCandViewNode> skin = testSkin();

    ~MacEngine() override { delete window; }

    ZVMacSkinLayoutEngine &engine() { return window->engine; }
    void setSkin() { window->setMacSkin(skin, pictures); }
};
