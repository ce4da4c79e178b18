#pragma once

// An editor candidate window showing the sample skin.

#include "AppearanceFixture.h"
#include "AppearanceTestSupport.h"
#include "ZVSkinEditorCandiView.h"

#include <gtest/gtest.h>

// A window as the canvas makes it: 400 x 500, no room for the shadow's length.
class EditorCandiView : public testing::Test
{
protected:
    ZVSkinEditorCandiView *view = new ZVSkinEditorCandiView(Rect(0, 0, 400, 500));
    QSharedPointer<PagingSample> sample = QSharedPointer<PagingSample>::create();
    QSharedPointer<SkinPictures> pictures = samplePictures();

    EditorCandiView()
    {
        view->setDisableShadowLengthPadding(true);
        view->setCandiDataSource(sample);
    }
    ~EditorCandiView() override { delete view; }

    Rect show(const QSharedPointer<ZVCandViewNode> &skin)
    {
        view->showSkin(skin, pictures);
        return view->updateView();
    }
};
