#pragma once

#include "ZVSkinEditorCandiDataSource.h"

// The candidates the check pages show the skin with: the canvas's sample (the first page of
// five of nine candidates for "ce'shi", the first selected, one line, the 16-point system font)
// with the candidates "苹果", "", "平锅", "平果", "萍果", a cloud request running beside the
// third cell, and the page-up button inactive. Every answer is a constant; the font check
// varies a few.
class ZVCheckCandDataSource : public ZVSkinEditorCandiDataSource
{
public:
    bool respondsTo(Optional method) const override;

    QStringList candidates() override;
    qint32 cloudCandidateStatus() override { return 10; }
    bool pageUp() override { return false; }
    // The pages as pageUp() and pageDown() tell them, for a window that is captured without
    // turning its pages (the preview renderer's).
    bool hasPreviousPage() override { return pageUp(); }
    bool hasNextPage() override { return pageDown(); }
};
