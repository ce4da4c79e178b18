#include "PcEngineFixture.h"

#include "TextAttributes.h"

#include <QPointer>

#include <cstring>

namespace {

Size sizeOf(const QSharedPointer<AnimationFrames> &frames)
{
    return frames ? frames->size() : Size();
}

QColor pixelOf(const QSharedPointer<AnimationFrames> &frames, int x, int yFromTop)
{
    return frames->frames().first().image().qimage().pixelColor(x, yFromTop);
}

Font fontOf(const QVariantMap &style)
{
    return style.value(TextAttributes::font).value<Font>();
}

} // namespace

TEST_F(PcEngine, TakingASkinStacksTheViewsAndMakesTheSkinsButtons)
{
    folder.picture("pp.png", 10, 12, Qt::red);
    folder.picture("c0.png", 8, 8, Qt::green);
    folder.picture("c2.png", 6, 6, Qt::blue);
    const QByteArray ini = plainDisplay()
        + plainSchemeH1("passport_display=1\npassport=pp.png\npassport_align=0,0,0,0,0,0,0,0,3,0\n"
                        "custom_cnt=3\n"
                        "custom0_display=1\ncustom0=c0.png\ncustom0_align=0,0,0,0,0,0,0,0,1,2\n"
                        "custom2_display=1\ncustom2=c2.png ; note\ncustom2_align=0,0,0,0,0,0,0,0,9,1\n");
    setSkin(ini);

    ZVAnimImageBtn *passport = engine().customBtnWithIndex(2);
    ZVAnimImageBtn *menu = engine().customBtnWithIndex(3);
    ZVAnimImageBtn *custom0 = engine().customBtnWithIndex(4);
    ZVAnimImageBtn *custom2 = engine().customBtnWithIndex(6);
    ASSERT_TRUE(passport && menu && custom0 && custom2);
    EXPECT_EQ(engine().customBtnWithIndex(5), nullptr); // custom1 is not shown
    for (qint64 index : {-1, 0, 1, 256, 300})
        EXPECT_EQ(engine().customBtnWithIndex(index), nullptr) << index;
    EXPECT_EQ(engine().rectOfCustomBtnWithIndex(300), Rect());
    EXPECT_EQ(engine().rectOfCustomBtnWithIndex(-1), Rect());

    // The passport and the menu always, then the shown custom slots in slot order.
    EXPECT_EQ(window->adorningViews(), (QList<View *>{passport, menu, custom0, custom2}));
    // From the back: background, page-down, page-up, candidates, the buttons in the order they
    // were made, composition line; the tip bar stays in front.
    EXPECT_EQ(window->subviews(),
              (QList<View *>{window->bgView(), window->pageDownBtn(), window->pageUpBtn(), window->candisView(),
                             passport, menu, custom0, custom2, window->pinyinView(), window->comTipView()}));

    EXPECT_FALSE(passport->isHidden());
    EXPECT_EQ(passport->maxImageSize(), Size(10, 12));
    EXPECT_FALSE(passport->inactiveAniFrames()); // no fallback to the normal look
    EXPECT_TRUE(menu->isHidden());
    EXPECT_FALSE(menu->aniFrames());
    EXPECT_EQ(custom2->maxImageSize(), Size(6, 6));

    // Every skin gets new buttons; the previous ones leave the window.
    QPointer<ZVAnimImageBtn> oldPassport = passport;
    setSkin(ini);
    EXPECT_FALSE(oldPassport);
    EXPECT_EQ(window->adorningViews().size(), 4);
    EXPECT_EQ(window->subviews().size(), 10);

    // Releasing leaves no button and no picture source, and keeps the setting.
    engine().releaseSkinResource();
    EXPECT_TRUE(window->adorningViews().isEmpty());
    EXPECT_EQ(engine().customBtnWithIndex(2), nullptr);
    EXPECT_EQ(engine().customBtnWithIndex(4), nullptr);
    EXPECT_FALSE(engine().sourceLoader());
    EXPECT_STREQ(engine().pcSkinCandi().m_skinid, "pc1");
}

TEST_F(PcEngine, SingleLineModeNeedsAnExistingSchemeH2PictureOfFourCharacters)
{
    folder.picture("h2bg.png", 50, 20, Qt::gray);
    folder.picture("a.p", 50, 20, Qt::gray);
    struct Case
    {
        bool singleLine;
        QByteArray h2Picture;
        int mode;
    };
    const Case cases[] = {
        {false, "h2bg.png", 0},
        {true, "h2bg.png", 1},
        {true, "a.p", 0},      // too short, though the file exists
        {true, "gone.png", 0}, // no such file
        {true, "", 0},
    };
    for (const Case &c : cases) {
        model.single = c.singleLine;
        setSkin(plainDisplay() + plainSchemeH1()
                + "[Scheme_H2]\nzhongwen_pic=" + c.h2Picture + "\nzhongwen_layout_horizontal=0,5,5\n");
        EXPECT_EQ(engine().currentDisplayMode(), c.mode) << c.h2Picture.constData();
        EXPECT_EQ(engine().bgImgSize(), c.mode == 1 ? Size(50, 20) : Size(40, 30));
        // The separator is the normal scheme's, and there is none in single-line mode.
        EXPECT_EQ(window->bgView()->sepLineColor().has_value(), c.mode == 0);
    }
}

TEST_F(PcEngine, HiddenPageSlotsGetArrowsDrawnToTheFontSize)
{
    struct Case
    {
        int fontSize;
        Size arrow;
    };
    for (const Case c : {Case{16, Size(12, 16)}, Case{15, Size(12, 15)}, Case{13, Size(10, 13)}}) {
        setSkin(plainDisplay(c.fontSize) + plainSchemeH1());
        for (ZVAnimImageBtn *button : {window->pageUpBtn(), window->pageDownBtn()}) {
            EXPECT_EQ(sizeOf(button->aniFrames()), c.arrow) << c.fontSize;
            EXPECT_EQ(sizeOf(button->inactiveAniFrames()), c.arrow) << c.fontSize;
            EXPECT_FALSE(button->pressAniFrames());
            EXPECT_FALSE(button->hoverAniFrames());
        }
    }

    // In the candidates' colour (red in the lowest byte), the inactive ones at alpha 97/255.
    const Color cand = Color::calibratedRGB(0, double(128.0f / 255.0f), 1, 1);
    EXPECT_EQ(engine().pageUpDownColor(), cand);
    ASSERT_TRUE(engine().pageUpDownDisabledColor());
    EXPECT_EQ(engine().pageUpDownDisabledColor()->alphaComponent(), 0.3803921639919281);
    const QSharedPointer<AnimationFrames> up = window->pageUpBtn()->aniFrames();
    const QSharedPointer<AnimationFrames> down = window->pageDownBtn()->aniFrames();
    // 10 x 13: the tips touch the left and the right edge at mid-height.
    EXPECT_EQ(pixelOf(up, 1, 6), QColor(0, 128, 255));
    EXPECT_EQ(pixelOf(up, 8, 6).alpha(), 0);
    EXPECT_EQ(pixelOf(down, 8, 6), QColor(0, 128, 255));
    EXPECT_EQ(pixelOf(down, 1, 6).alpha(), 0);
    EXPECT_EQ(pixelOf(window->pageUpBtn()->inactiveAniFrames(), 1, 6).alpha(), 97);
}

TEST_F(PcEngine, ShownPageSlotsTakeTheSkinsPictures)
{
    folder.picture("up.png", 9, 11, Qt::red);
    folder.picture("upx.png", 9, 11, Qt::gray);
    folder.picture("upd.png", 9, 11, Qt::darkRed);
    folder.picture("dn.png", 7, 11, Qt::blue);
    setSkin(plainDisplay()
            + plainSchemeH1("pageup_display=1\npageup=up.png,upx.png\npageup_down=upd.png\n"
                            "pagedown_display=1\npagedown=dn.png\n"));
    ZVAnimImageBtn *up = window->pageUpBtn();
    ZVAnimImageBtn *down = window->pageDownBtn();
    EXPECT_EQ(sizeOf(up->aniFrames()), Size(9, 11));
    ASSERT_TRUE(up->inactiveAniFrames() && up->pressAniFrames());
    EXPECT_EQ(pixelOf(up->inactiveAniFrames(), 4, 4), QColor(Qt::gray));
    EXPECT_EQ(pixelOf(up->pressAniFrames(), 4, 4), QColor(Qt::darkRed));
    // Without an inactive picture the normal one stands in; without a pressed one there is none.
    EXPECT_EQ(down->inactiveAniFrames(), down->aniFrames());
    EXPECT_FALSE(down->pressAniFrames());
}

TEST_F(PcEngine, BackgroundBordersThatDoNotFitAreCut)
{
    struct Case
    {
        QByteArray horizontal;
        QByteArray vertical;
        Rect centre;
        int scaleType;
    };
    const Case cases[] = {
        {"0,10,10", "0,10,10", Rect(10, 10, 20, 10), 0},
        {"1,30,20", "0,5,5", Rect(20, 5, 10, 20), 2}, // both fit, their sum does not
        {"0,41,5", "1,-3,5", Rect(0, 5, 35, 25), 1},  // beyond the picture or negative: 0
        {"0,5,5", "0,10,25", Rect(5, 20, 30, 5), 0},   // top 10 + bottom 25 on 30
    };
    for (const Case &c : cases) {
        setSkin(plainDisplay() + "[Scheme_H1]\npic=bg.png\nlayout_horizontal=" + c.horizontal
                + "\nlayout_vertical=" + c.vertical + "\n");
        const QSharedPointer<AnimationFrames> frames = window->bgView()->aniFrames();
        ASSERT_TRUE(frames);
        EXPECT_EQ(frames->centerRect(), c.centre) << c.horizontal.constData() << " " << c.vertical.constData();
        EXPECT_EQ(frames->scaleTpye(), c.scaleType);
    }
}

TEST_F(PcEngine, TheAnchorComesFromTheSchemeOrTheSingleLinePicturesTopEdge)
{
    setSkin(plainDisplay() + plainSchemeH1());
    EXPECT_EQ(engine().anchorPoint(), Point(-5, 7));

    // Single-line: the first opaque row between the side borders, measured from the top.
    model.single = true;
    folder.picture("h2bg.png", 60, 30, Qt::gray, 6);
    const QByteArray h2 = "[Scheme_H2]\nzhongwen_pic=h2bg.png\nzhongwen_layout_horizontal=0,5,5\n"
                          "zhongwen_marge=3,3,12,3\n";
    setSkin(plainDisplay() + plainSchemeH1() + h2);
    ASSERT_EQ(engine().currentDisplayMode(), 1);
    EXPECT_EQ(engine().anchorPoint(), Point(-12, 5));

    // A single-line picture that exists but does not decode: no first frame.
    folder.file("h2bg.png", "not a picture");
    setSkin(plainDisplay() + plainSchemeH1() + h2);
    ASSERT_EQ(engine().currentDisplayMode(), 1);
    EXPECT_EQ(engine().anchorPoint(), Point(0, -1));
    EXPECT_FALSE(window->bgView()->aniFrames());
}

TEST_F(PcEngine, WithoutABackgroundEverythingElseStillComesFromTheNewSkin)
{
    folder.picture("up.png", 9, 11, Qt::red);
    folder.picture("pp.png", 10, 12, Qt::red);
    setSkin(plainDisplay(16) + plainSchemeH1("pageup_display=1\npageup=up.png\n"));
    ASSERT_EQ(sizeOf(window->pageUpBtn()->aniFrames()), Size(9, 11));

    const QByteArray noBackground = "[General]\nskin_id=pc2\n[Display]\nfont_size=20\nzhongwen_color=0000FF\n"
                                    "[Scheme_H1]\npic=missing.png\nanchor=2,3\n"
                                    "passport_display=1\npassport=pp.png\n";
    setSkin(noBackground);
    EXPECT_FALSE(window->bgView()->aniFrames());
    EXPECT_EQ(engine().bgImgSize(), Size());
    EXPECT_EQ(sizeOf(window->pageUpBtn()->aniFrames()), Size(15, 20)); // this skin's arrow
    EXPECT_EQ(engine().pageUpDownColor(), Color::calibratedRGB(1, 0, 0, 1));
    EXPECT_EQ(engine().skinFont().pointSize(), 20);
    EXPECT_EQ(engine().anchorPoint(), Point(-2, 3));
    ASSERT_TRUE(engine().customBtnWithIndex(2));
    EXPECT_EQ(engine().customBtnWithIndex(2)->maxImageSize(), Size(10, 12));

    EXPECT_FALSE(engine().initEverything());

    // The window shows the candidates alone.
    const Rect whole = update();
    EXPECT_GT(whole.size.width, 0);
    EXPECT_FALSE(window->candisView()->isHidden());
}

TEST_F(PcEngine, FontsAreMatchedByNameAndTheUsersFontWins)
{
    struct Case
    {
        QByteArray name;
        const char *font;
    };
    const Case cases[] = {
        {"", "LucidaGrande"}, {"黑体", "Hei"}, {"Arial", "Helvetica"}, {"arial", "LucidaGrande"}};
    for (const Case &c : cases) {
        setSkin("[Display]\nfont_size=18\nfont_ch=" + c.name + "\n" + plainSchemeH1());
        EXPECT_EQ(engine().skinFont().fontName(), QString::fromLatin1(c.font)) << c.name.constData();
        EXPECT_EQ(engine().skinFont().pointSize(), 18);
        EXPECT_EQ(fontOf(window->pinyinView()->strAttr()), engine().skinFont());
        EXPECT_EQ(fontOf(window->candisView()->candsAttr()), engine().skinFont());
    }

    model.userFont = Font::named(QStringLiteral("DejaVuSans-Bold"), 22);
    setSkin(plainDisplay() + plainSchemeH1());
    EXPECT_EQ(engine().skinFont().fontName(), QStringLiteral("LucidaGrande"));
    EXPECT_EQ(fontOf(window->pinyinView()->strAttr()), model.userFont);
    EXPECT_EQ(fontOf(window->candisView()->candsAttr()), model.userFont);
}

TEST_F(PcEngine, AHandMadeSettingCannotReachPastItsTables)
{
    auto setting = std::make_unique<_ZVSkinSetting>();
    ZVDefaultSkinSetting(*setting);
    _ZVSkinSchemeH1 &h1 = setting->m_schemeH1;
    std::strcpy(h1.m_pic, "bg.png");
    // A negative size read elsewhere and held unsigned, more slots than there are, every slot
    // shown with a picture name that is no text or has no end.
    setting->m_display.m_fontSize = uint64_t(int64_t(-5));
    h1.m_totalBtnCount = 100000;
    for (_ZVButton &button : h1.m_buttons) {
        button.m_display = true;
        button.m_base.m_subWindow = 2;
        button.m_base.m_direction = 6;
        std::memset(button.m_pic, 'a', sizeof button.m_pic);
        std::strcpy(button.m_inactivePic, "\xff\xfe.png");
    }
    setSkin(*setting);

    EXPECT_EQ(sizeOf(window->pageUpBtn()->aniFrames()), Size());  // no picture by that name
    EXPECT_EQ(window->adorningViews().size(), 2 + 252);             // slots 4 to 255, no more
    EXPECT_EQ(engine().customBtnWithIndex(255)->maxImageSize(), Size());
    EXPECT_FALSE(window->pageUpBtn()->inactiveAniFrames());
    const Rect whole = update();
    EXPECT_GT(whole.size.width, 0);

    // The page arrows of the wrapped-around size are drawn at the default size.
    for (_ZVButton &button : h1.m_buttons)
        button.m_display = false;
    setSkin(*setting);
    EXPECT_EQ(sizeOf(window->pageUpBtn()->aniFrames()), Size(12, 16));
    EXPECT_EQ(engine().skinFont().pointSize(), 16);
}
