/*
 * The test observes a candidate text view's styles while its font size and colours are changed in
 * two ways: through setters and through keys. Two lists collect what observers hear, one the sizes
 * of the normal style's font and one the names of the other keys, so both the notifications and
 * their order are checked.
 */
#include "Font.h"
#include "KeyValueCoding.h"
#include "KeyValueObserving.h"
#include "TextAttributes.h"
#include "ZVCandTextView.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CandidateTextStyles, AreReachableByKeyPathAndAnnounceEveryChange)
{
    ZVCandTextView view;
    view.setCandiStyle({{TextAttributes::font, QVariant::fromValue(Font::named(QStringLiteral("DejaVuSans"), 16))},
                        {TextAttributes::foregroundColor, QVariant::fromValue(Color::black())}},
                       {{TextAttributes::foregroundColor, QVariant::fromValue(Color::white())}});

    // The font is observed by a path into the style map, so replacing the map must be announced to
    // an observer of one of its entries.
    QList<double> sizesHeard;
    QStringList keysHeard;
    KVObservation font = kvo::observe(&view, QStringLiteral("candsAttr.") + TextAttributes::font, KVONew,
                                      [&sizesHeard](const KVChange &c) { sizesHeard.append(c.newValue.value<Font>().pointSize()); });
    std::vector<KVObservation> keys;
    for (const char *key : {"onSelectedCandsAttr", "candiColor", "selectedCandiColor", "fontSize"}) {
        const QString name = QString::fromLatin1(key);
        keys.push_back(kvo::observe(&view, name, KVONew, [&keysHeard, name](const KVChange &) { keysHeard.append(name); }));
    }

    // The vernier's path: a new size replaces the font of both styles, and says so.
    view.setFontSize(24);
    EXPECT_EQ(sizesHeard, QList<double>{24});
    // The colour keys are observed as well; a new size leaves the colours alone, so they must stay
    // silent.
    EXPECT_EQ(keysHeard, (QStringList{"onSelectedCandsAttr", "fontSize"}));
    EXPECT_EQ(kvc::valueForKeyPath(&view, QStringLiteral("candsAttr.NSFont")).value<Font>().pointSize(), 24);

    // The canvas's path: by key path into the style, and the colours by key.
    keysHeard.clear();
    ASSERT_TRUE(kvc::setValueForKeyPath(&view, QStringLiteral("candsAttr.NSFont"),
                                        QVariant::fromValue(Font::named(QStringLiteral("DejaVuSans"), 30))));
    EXPECT_EQ(sizesHeard, (QList<double>{24, 30}));
    // A font written straight into the style also changes what fontSize() reports.
    EXPECT_DOUBLE_EQ(view.fontSize(), 30);
    const Color red = Color::deviceRGB(1, 0, 0);
    ASSERT_TRUE(kvc::setValueForKey(&view, QStringLiteral("selectedCandiColor"), QVariant::fromValue(red)));
    EXPECT_EQ(view.selectedCandiColor(), red);
    // The list was cleared before the font was written, so it holds the names from both writes,
    // the font and the colour.
    EXPECT_EQ(keysHeard, (QStringList{"fontSize", "onSelectedCandsAttr", "selectedCandiColor"}));
}
