#include "AccountTexts.h"
#include "NotificationCenter.h"
#include "ZVProgressIndicator.h"
#include "ZVUploadBgView.h"
#include "ZVUploadIndicatorView.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 80;
}

// Which columns of the bar's middle row show the blue fill.
QString blueColumns(ZVProgressIndicator &bar)
{
    const QImage shot = bar.grab().toImage();
    QString marks;
    for (int x : {3, 20, 40, 160, 170, 280, 295})
        marks.append(isBlue(shot.pixel(x, 6)) ? QLatin1Char('B') : QLatin1Char('.'));
    return marks;
}

void post(const QString &progress)
{
    NotificationCenter::defaultCenter().post(accounttexts::kEditorUpdateProgressBar, nullptr,
                                             {{accounttexts::kProgressKey, progress}});
}

} // namespace

TEST(ProgressSheet, BarFollowsTheUploadsProgress)
{
    ZVProgressIndicator bar;
    bar.resize(300, 12); // fill from x 29, at most (300 - 30) x 97 % wide; right knob from 288
    EXPECT_EQ(blueColumns(bar), QStringLiteral(".......")); // the track only
    EXPECT_FALSE(bar.modified());

    const std::pair<const char *, const char *> steps[] = {
        {"10", "BB....."},   // left knob and first piece
        {"50", "BBBB..."},   // (300 - 30) x 50 % from 29: to 164
        {"100", "BBBBBBB"},  // to 290, and the right knob
        {"abc", "BB....."},  // not a number: 0, but the knob stays
    };
    for (const auto &[progress, expected] : steps) {
        post(QString::fromLatin1(progress));
        EXPECT_EQ(blueColumns(bar), QString::fromLatin1(expected)) << progress;
    }
    EXPECT_EQ(bar.doubleValue(), 0);
    EXPECT_TRUE(bar.modified());
}

TEST(ProgressSheet, FillColumnIsCutNearTheRightEdge)
{
    QImage source(30, 10, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::black);
    for (int y = 0; y < 10; ++y)
        source.setPixel(27, y, qRgb(255, 0, 0)); // 30 - 2 - 1: three points left of the edge
    const QImage column = ZVProgressIndicator::getFillImage(source, 1);
    EXPECT_EQ(column.size(), QSize(1, 10));
    EXPECT_EQ(column.pixel(0, 9), qRgb(255, 0, 0));
}

TEST(ProgressSheet, SmallViews)
{
    ZVUploadIndicatorView sheet;
    EXPECT_EQ(sheet.size(), QSize(395, 137));
    EXPECT_EQ(sheet.textLabel()->text(), QStringLiteral("正在上传"));
    if (const QString out = qEnvironmentVariable("ACCOUNT_TEST_SNAPSHOTS"); !out.isEmpty()) {
        post(QStringLiteral("60"));
        sheet.grab().save(out + QStringLiteral("/progress-sheet.png"));
    }

    ZVUploadBgView dark;
    dark.resize(10, 10);
    EXPECT_EQ(dark.grab().toImage().pixel(5, 5), qRgb(26, 28, 29));
}

