/*
 * Exercises the shared viewer helpers against host objects that record what is done to them. The
 * rectangle test is pure arithmetic; the others run on the PluginTest fixture, call a helper and
 * then read the record, such as the rectangles drawn on a page view or the items of a menu. Faults
 * are injected with Raising and FailEachAllocation, and Guarded turns a raised error into a code
 * that can be compared.
 */
#include "common/ZVUtils.h"

#include "common/miZStrings.h"
#include "host/Documents.h"
#include "host/Menus.h"
#include "host/PageViews.h"
#include "host/Texts.h"
#include "support/Faults.h"
#include "support/PluginTest.h"

namespace {

using ZVUtilsTest = PluginTest;

constexpr ZSFixed Points(int32_t count) { return count * kZSFixedOne; }

TEST(ZVRectTest, ConvertsWithSaturationAndRounding) {
  ZVRect rect = {-32767, 40000, -40000, 5};
  ZSFixedRect fixed = {};
  ZVRectToFixedRect(&rect, &fixed);
  // 40000 * 65536 is 2,621,440,000, above INT32_MAX, so it saturates instead of wrapping; -32767
  // still fits. The flipped conversion gives the same values with the second and fourth exchanged.
  EXPECT_EQ(fixed, (ZSFixedRect{Points(-32767), INT32_MAX, INT32_MIN, Points(5)}));
  ZVRectToFixedRectWithFlip(&rect, &fixed);
  EXPECT_EQ(fixed, (ZSFixedRect{Points(-32767), Points(5), INT32_MIN, INT32_MAX}));

  // Halves round upwards: -1.5 becomes -1 and 1.5 becomes 2, while 0x17FFF, just under 1.5,
  // becomes 1. INT32_MAX must reach 32768 although adding a half in 32 bits would overflow.
  fixed = {-0x18000, 0x17FFF, INT32_MAX, 0x18000};
  ZSFixedRectRoundToZVRect(&fixed, &rect);
  EXPECT_EQ(rect, (ZVRect{-1, 1, 32768, 2}));

  // Both corners belong to the rectangle, so its edges count as inside.
  EXPECT_TRUE(ZFZVRectPointInRect(&rect, -1, 1) && ZFZVRectPointInRect(&rect, 32768, 2));
  EXPECT_FALSE(ZFZVRectPointInRect(&rect, -2, 1) || ZFZVRectPointInRect(&rect, 0, 3));
}

TEST_F(ZVUtilsTest, PlacesAndFramesAnAnnotation) {
  constexpr ZVColor kRed = {kZSFixedOne, 0, 0};
  constexpr ZVColor kBlue = {0, 0, kZSFixedOne};
  constexpr ZVRect kOnDevice = {20, 40, 60, 100};
  constexpr ZSFixedRect kOnPage = {Points(10), Points(80), Points(30), Points(50)};
  host::PageView view = {.pageHeight = Points(100), .zoom = Points(2), .color = kBlue};
  // Page heights run upwards and device heights downwards. At zoom 2 on a page of 100 points, 80
  // becomes (100 - 80) * 2 = 40 and 50 becomes 100.
  EXPECT_EQ(ZSFixedUserRectToZVDevRect(&view, &kOnPage), kOnDevice);

  host::Document document;
  const PDAnnot annotation = {document.AddDictionary()};
  ZFZVPageViewSetAnnotRect(&view, annotation, &kOnDevice);
  ZFZVPageViewSetAnnotRect(&view, PDAnnot(), &kOnDevice);  // Raises, which is ignored.
  ZFZVPageViewFrameAnnot(&view, annotation, &kRed, 3, false);
  ZFZVPageViewFrameAnnot(&view, annotation, &kRed, 3, true);
  // Drawing at kOnDevice again shows that the stored rectangle maps back without loss. With the
  // last argument true, the requested width of 3 is drawn as 1.
  EXPECT_EQ(view.drawn, (std::vector<host::DrawnRect>{{kOnDevice, kRed, 3, false},
                                                      {kOnDevice, kRed, 1, true}}));

  const Raising fault(ZolvView_DrawRectOutline, kErrGeneral);
  EXPECT_EQ(Guarded([&] { ZFZVPageViewFrameAnnot(&view, annotation, &kRed, 3, false); }),
            kErrGeneral);
  // The page view's own colour has to come back even when drawing raises.
  EXPECT_EQ(view.color, kBlue);
}

TEST_F(ZVUtilsTest, FindsTheViewerOfADocument) {
  host::Document shown, hidden;
  _t_QobDoc bareObjects;
  const host::ViewerDocument viewer(&shown);
  EXPECT_EQ(ZFQobDocGetZVDoc(&shown), &viewer);
  EXPECT_EQ(ZFQobDocGetZVDoc(&hidden), nullptr);
  EXPECT_EQ(ZFQobDocGetZVDoc(&bareObjects), nullptr);
}

TEST_F(ZVUtilsTest, TitlesAndPlacesMenuItems) {
  host::Menu menu;
  const HostText title(ZSExtra_TextFromDocString("Title"));
  for (const AddMenuItemParams& params : {
           AddMenuItemParams{.name = "Näme"},
           AddMenuItemParams{.name = "b", .titleText = title.get(), .position = 1},
           AddMenuItemParams{.titleID = IDS_LANGUAGE, .name = "c", .titleText = title.get()},
           AddMenuItemParams{.titleID = 0x10000 + IDS_LANGUAGE, .name = "d", .position = 9},
       }) {
    PIZVMenuAddMenuItemWithParams(&menu, &params);
  }
  PIZVMenuAddSeparator(&menu, 2);

  std::string shown;
  for (ZVMenuItem item : menu.items) shown += item->name + "=" + item->title + " ";
  // The default position is the front, so "c" lands before "Näme", and position 9 is cut to the
  // end. A title ID wins over a title text, and the name serves when neither is given. The ID of
  // "d" exceeds 16 bits and gives an empty title, not that of its low half.
  EXPECT_EQ(shown, "c=ENU Näme=Näme Netrova:Separator=- b=Title d= ");
}

TEST_F(ZVUtilsTest, MenuItemsCarryTheirOptionsAndProcedures) {
  const ZVExecuteProc count = [](void* data) { ++*static_cast<int*>(data); };
  const ZVPredicateProc isBelowTwo = [](void* n) -> ZSBool { return *static_cast<int*>(n) < 2; };
  const ZVPredicateProc isTwo = [](void* n) -> ZSBool { return *static_cast<int*>(n) == 2; };
  host::Menu menu, submenu;
  int runs = 0;
  const auto icon = reinterpret_cast<ZVIcon>(&runs);
  PIZVMenuAddMenuItemSuper(&menu, "a", kNoTitleID, count, isBelowTwo, isTwo, &submenu, 'A', 5, icon,
                           0, &runs);
  PIZVMenuAddMenuItemEx(&menu, "b", kNoTitleID, count, isBelowTwo, isTwo, &submenu, 'B', 6, 1,
                        &runs);
  PIZVMenuAddMenuItemEx(&menu, "c", kNoTitleID, count, isBelowTwo, isTwo, &submenu, 2, &runs);

  const std::tuple<int8_t, int16_t, ZVIcon> options[] = {{'A', 5, icon}, {'B', 6, nullptr}, {}};
  for (size_t index = 0; index < std::size(options); ++index) {
    const _t_ZVMenuItemRec& item = *menu.items.at(index);
    EXPECT_EQ(std::tuple(item.shortcut, item.flags, item.icon), options[index]);
    EXPECT_EQ(item.submenu, &submenu);
    runs = 0;
    EXPECT_FALSE(item.IsMarked());
    for (int click = 0; click < 3; ++click) item.Choose();
    // The third click finds runs at 2, so isBelowTwo refuses it and the count stays there.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(item.IsMarked());
  }

  const AddMenuItemParams params = {.name = "d", .option = 9, .fourthProc = isTwo};
  PIZVMenuAddMenuItemWithParams(&menu, &params);
  EXPECT_EQ(menu.items[0]->option, 9);
  EXPECT_EQ(menu.items[0]->fourth.procedure, isTwo);
}

TEST_F(ZVUtilsTest, AMenuItemThatCannotBeAddedLeavesNothingBehind) {
  host::Menu menu;
  FailEachAllocation([&] { IgnoringErrors([&] { PIZVMenuAddSeparator(&menu, 0); }); });
  // A single item remains, from the round in which no allocation failed.
  EXPECT_EQ(menu.items.size(), 1U);
  EXPECT_EQ(Guarded([] { PIZVMenuAddSeparator(nullptr, 0); }), kErrBadArgument);
}

TEST_F(ZVUtilsTest, KnowsTheLanguage) {
  for (const std::string language : {"ENU", "CHS", "CHT", "KOR", "JPN"}) {
    setenv("ZOLV_LANG", language.c_str(), true);
    EXPECT_EQ(ZFZVLanguageIsCHS(), language == "CHS");
    EXPECT_EQ(ZFZVLanguageIsCHT(), language == "CHT");
    EXPECT_EQ(ZFZVLanguageIsKOR(), language == "KOR");
    EXPECT_EQ(ZFZVLanguageIsJPN(), language == "JPN");
    EXPECT_EQ(ZFZVLanguageIsCJK(), language != "ENU");
    // As 16.16 fixed numbers these sizes are 10.5 and 12.
    EXPECT_EQ(ZFGetDefaultFontSize(), language == "JPN" ? 0xA8000 : 0xC0000);
  }
}

}  // namespace
