#pragma once

#include "ZVSkinEditorCandiDataSource.h"

// The candidates the check pages show the skin with: the editor's sample (the first page of
// nine for "ce'shi", the first selected, one line, the 16-point system font) with the page's
// own five "苹果", "", "平锅", "平果", "萍果", a running cloud request beside the third cell,
// the page-up button inactive and the page-down button active. Every answer is a constant;
// the font check varies a few.
class ZVCheckCandDataSource : public ZVSkinEditorCandiDataSource
{
public:
    QStringList candidates() override;
    qint32 cloudCandidateStatus() override { return 10; }
    bool pageUp() override { return false; }
};
