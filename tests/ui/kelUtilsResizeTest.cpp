/*
 * Checks how the items of a dialog move when the text of one of them gets taller, shorter or
 * empty. The fixture lays out a label with items around it, either directly in the dialog or under
 * a pane, and each test runs on both. Set changes the text through SetTextAndResize, and the tests
 * compare the top and bottom of the items. The label starts 32 high in a dialog 200 high, which
 * gives the expected shifts.
 */
#include <limits>

#include "DialogTest.h"
#include "ui/kelUtils.h"
#include "zolvane/keldialog.h"

namespace {

using namespace KELUtils;

// The label is ten characters wide, and a line is 16 high.
constexpr const char* kOneLine = "short";
constexpr const char* kTwoLines = "takes two lines";
// "this takes" fills the ten characters exactly, and "three lines" would need eleven, so it breaks
// once more.
constexpr const char* kThreeLines = "this takes three lines";

using Span = std::pair<int32_t, int32_t>;

// Only the vertical extent is compared, as top and bottom.
Span SpanOf(const host::Item* item) { return {item->bounds.top, item->bounds.bottom}; }

// Runs on a chain of items, and on a tree.
class Resizing : public DialogTest, public testing::WithParamInterface<bool> {
 protected:
  host::Item* Add(int32_t id, Span span, const char* type = kKELStaticTextType) {
    const ZSRect bounds = {0, span.first, 80, span.second};
    return pane ? host::AddChild(pane, id, type, bounds) : host::AddItem(dialog, id, type, bounds);
  }

  void Set(const char* text, bool allowShrink = true, const int32_t* ignoreList = nullptr) {
    SetTextAndResize(label, Text(text).get(), ignoreList, allowShrink, true);
    EXPECT_EQ(label->text, text);
  }

  // The members are initialized in this order, and Add reads pane, so pane has to come first. It
  // is null when the items form a chain.
  host::Item* pane = GetParam() ? host::AddPane(dialog) : nullptr;
  host::Item* above = Add(5, {0, 16});
  host::Item* frame = Add(6, {18, 100}, kKELFrameType);
  host::Item* label = Add(7, {20, 52});
  host::Item* below = Add(8, {60, 76});
};

INSTANTIATE_TEST_SUITE_P(In, Resizing, testing::Bool(),
                         [](const auto& test) { return test.param ? "Tree" : "Chain"; });

TEST_P(Resizing, ALongerTextPushesDownWhatIsBelowAndFreeToMove) {
  const host::Item* touching = Add(9, {52, 58});
  const host::Item* pinned = Add(10, {80, 32767});
  const host::Item* ignored = Add(11, {80, 90});
  const host::Item* nameless = Add(0, {80, 90});
  // The list ends at the 0. So 11 is ignored, while the 8 after it isn't and the item below still
  // moves; 99 matches no item.
  constexpr int32_t kIgnored[] = {99, 11, 0, 8};

  Set(kThreeLines, false, kIgnored);

  EXPECT_EQ(SpanOf(above), Span(0, 16));
  // Three lines take 48 instead of 32, a shift of 16. The frame begins above the old bottom of the
  // label at 52, so only its bottom moves, from 100 to 116.
  EXPECT_EQ(SpanOf(frame), Span(18, 116));
  EXPECT_EQ(SpanOf(label), Span(20, 68));
  EXPECT_EQ(SpanOf(touching), Span(68, 74));
  EXPECT_EQ(SpanOf(below), Span(76, 92));
  // A bottom at 32767 stays there while the top moves, so the item gets shorter.
  EXPECT_EQ(SpanOf(pinned), Span(96, 32767));
  EXPECT_EQ(SpanOf(ignored), Span(80, 90));
  EXPECT_EQ(SpanOf(nameless), Span(80, 90));
  EXPECT_EQ(dialog->bounds.Height(), 216);
  EXPECT_TRUE(dialog->updating);
}

TEST_P(Resizing, AGroupMovesOnlyInATreeAndItsMemberOnce) {
  host::Item* group = Add(9, {80, 98}, kKELItemGroupType);
  host::Item* member = Add(10, {82, 96});
  if (pane != nullptr) host::SetParent(member, group);
  dialog->updating = false;

  SetTextAndResize(label, Text(kThreeLines).get(), nullptr, false, false);

  EXPECT_EQ(group->bounds.top, pane != nullptr ? 96 : 80);
  // In a tree the group moves too and contains the member, which must still be shifted by 16 only
  // once, not by 32.
  EXPECT_EQ(SpanOf(member), Span(98, 112));
  // With the last argument false the dialog keeps its height, although its items have moved, and
  // updating is left off.
  EXPECT_EQ(dialog->bounds.Height(), 200);
  EXPECT_FALSE(dialog->updating);
}

TEST_P(Resizing, TheLayoutShrinksOnlyWhenAllowed) {
  // Without leave to shrink, one line and even the empty text keep the height of 32. Only the
  // visibility follows the text, and it comes back after the empty one.
  for (const char* text : {kOneLine, kTwoLines, "", kTwoLines}) {
    Set(text, false);
    EXPECT_EQ(label->visible, *text != '\0');
    EXPECT_EQ(SpanOf(label), Span(20, 52));
    EXPECT_EQ(SpanOf(below), Span(60, 76));
  }

  Set(kOneLine);
  EXPECT_EQ(SpanOf(label), Span(20, 36));
  EXPECT_EQ(SpanOf(below), Span(44, 60));
  EXPECT_EQ(dialog->bounds.Height(), 184);
}

TEST_P(Resizing, AnEmptyTextClosesTheGapToTheNextItem) {
  const host::Item* further = Add(9, {80, 90});
  const host::Item* overlapping = Add(10, {30, 55});
  Set("");
  EXPECT_FALSE(label->visible);
  // The shift is 40: the height of 32 plus the gap of 8 to the item below, which takes the place
  // of the label at 20.
  EXPECT_EQ(SpanOf(below), Span(20, 36));
  EXPECT_EQ(SpanOf(further), Span(40, 50));
  EXPECT_EQ(SpanOf(frame), Span(18, 60));
  // The top lies above the old bottom and stays. The bottom would go to 55 - 40 = 15, above the
  // top, so it stops at 30.
  EXPECT_EQ(SpanOf(overlapping), Span(30, 30));
  EXPECT_EQ(dialog->bounds.Height(), 160);
}

TEST_P(Resizing, AnItemAtTheOldBottomMovesByTheChangeInHeight) {
  host::Item* touching = Add(9, {52, 58});
  struct Case {
    const char* text;
    Span label, touching, below, frame;
  };
  const Case cases[] = {
      {"", {20, 52}, {20, 26}, {28, 44}, {18, 68}},
      {kOneLine, {20, 36}, {36, 42}, {44, 60}, {18, 84}},
      {kThreeLines, {20, 68}, {68, 74}, {76, 92}, {18, 116}},
  };
  const ZSRect dialogBounds = dialog->bounds;
  for (const Case& expected : cases) {
    // Each case starts from the same layout, since shifts would otherwise add up.
    dialog->bounds = dialogBounds;
    for (auto [item, span] : {std::pair{label, Span(20, 52)},
                              {touching, {52, 58}},
                              {below, {60, 76}},
                              {frame, {18, 100}}}) {
      item->bounds = {0, span.first, 80, span.second};
    }

    Set(expected.text);

    EXPECT_EQ(SpanOf(above), Span(0, 16)) << expected.text;
    EXPECT_EQ(SpanOf(label), expected.label) << expected.text;
    EXPECT_EQ(SpanOf(touching), expected.touching) << expected.text;
    EXPECT_EQ(SpanOf(below), expected.below) << expected.text;
    EXPECT_EQ(SpanOf(frame), expected.frame) << expected.text;
    EXPECT_EQ(dialog->bounds.Height(), expected.frame.second + 100) << expected.text;
  }
}

TEST_P(Resizing, ATextTooTallToMeasureGetsTheTallestHeight) {
  constexpr int32_t kTallest = std::numeric_limits<int16_t>::max();
  const host::Item* pinned = Add(9, {80, 32767});
  std::string words;
  // Each pair of words fills a line, and 2100 lines of 16 make 33600, more than the 32767 that a
  // height can be.
  for (int line = 0; line < 2100; ++line) words += "word word ";

  Set(words.c_str());

  EXPECT_EQ(SpanOf(label), Span(20, 20 + kTallest));
  const int32_t delta = 20 + kTallest - 52;
  EXPECT_EQ(SpanOf(below), Span(60 + delta, 76 + delta));
  // The top moves by 32735 to 32815, past the fixed bottom of 32767, so the bottom is pulled along
  // and the item has no height left.
  EXPECT_EQ(SpanOf(pinned), Span(80 + delta, 80 + delta));
  EXPECT_EQ(dialog->bounds.Height(), 200 + delta);
}

TEST_P(Resizing, ANullTextInTheLastItemGivesUpItsHeight) {
  // No item follows whose gap could be closed, so the dialog loses just the 16 of this item.
  SetTextAndResize(below, nullptr, nullptr, true, true);
  EXPECT_EQ(dialog->bounds.Height(), 184);
}

TEST_P(Resizing, UpdatingComesBackOnWhenMovingRaises) {
  const HostText text = Text(kThreeLines);
  // A chain and a tree fail at different calls while moving; with both set to raise, each layout
  // meets its own.
  const Raising chainFault(KELDialog_GetNextItem, kErrNoMemory);
  const Raising treeFault(UITVisualObject_SetProperty, kErrNoMemory);

  EXPECT_EQ(Guarded([&] { SetTextAndResize(label, text.get(), nullptr, true, true); }),
            kErrNoMemory);
  EXPECT_TRUE(dialog->updating);
  // The items are moved before the text is set, so the label still has its old, empty text.
  EXPECT_EQ(label->text, "");
}

TEST_P(Resizing, WhatCannotBeMeasuredHasNoHeight) {
  const HostText text = Text("two\nparagraphs");
  const int failures = FailEachAllocation([&] {
    // The height starts at 5 in each run, so neither of the expected results, 32 and 0, can be
    // left over from before.
    label->bounds.bottom = 25;
    ResizeItemToFitText(label, text.get());
    EXPECT_EQ(label->bounds.Height(), host::AllocationFailureIsPending() ? 32 : 0);
  });
  EXPECT_GT(failures, 0);
}

}  // namespace
