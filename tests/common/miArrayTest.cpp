/*
 * Exercises the growable array of pointers: its capacity steps, placement by callback, behaviour
 * when memory runs out, and sorting. Plain numbers are cast to pointers, so items can be compared
 * without owning anything.
 */
#include "common/miArray.h"

#include <algorithm>
#include <random>

#include "support/PluginTest.h"

namespace {

using Numbers = std::vector<uintptr_t>;

ArrayItem Item(uintptr_t number) { return reinterpret_cast<ArrayItem>(number); }

class ArrayTest : public PluginTest {
 protected:
  ~ArrayTest() override { ArrayDelete(array); }

  void Add(const Numbers& numbers) {
    for (const uintptr_t number : numbers) ArrayAddItem(array, Item(number));
  }

  Numbers Contents() const {
    Numbers numbers;
    for (int16_t index = 0; index < ArrayGetCount(array); ++index) {
      numbers.push_back(reinterpret_cast<uintptr_t>(ArrayGetItem(array, index)));
    }
    return numbers;
  }

  Array array = ArrayNew(nullptr);
};

TEST_F(ArrayTest, GrowsAndShrinksInStepsOfEight) {
  Add({1, 2, 3, 4, 5, 6, 7, 8, 1});
  EXPECT_EQ(array->capacity, 16);
  for (int deleted = 0; deleted < 5; ++deleted) ArrayDeleteItem(array, 1);
  EXPECT_EQ(array->capacity, 8);
  EXPECT_EQ(Contents(), (Numbers{1, 7, 8, 1}));
  EXPECT_EQ(ArrayGetItemIndex(array, Item(1)), 0);
  EXPECT_EQ(ArrayGetItemIndex(array, Item(8)), 2);
  EXPECT_EQ(ArrayGetItemIndex(array, Item(2)), -1);
}

TEST_F(ArrayTest, ACallbackPlacesNewItems) {
  // The fixture deletes whatever array it holds at the end, so the first one must go before it is
  // replaced.
  ArrayDelete(array);
  array = ArrayNew([](Array, ArrayItem item) -> int16_t { return item == Item(9) ? 99 : 0; });
  Add({1, 2, 3});
  // The callback's index 99 lies beyond the end and is cut to 3; index 0 puts each earlier item in
  // front.
  EXPECT_EQ(ArrayAddItem(array, Item(9)), 3);
  EXPECT_EQ(Contents(), (Numbers{3, 2, 1, 9}));
}

TEST_F(ArrayTest, RaisesWhenItsCapacityCannotGrow) {
  const Numbers most(32759, 7);
  Add(most);
  // The step after 32760 is 32768, one more than int16_t holds.
  EXPECT_EQ(Guarded([&] { ArrayAddItem(array, Item(8)); }), kErrBareNoMemory);
  EXPECT_EQ(Contents(), most);
}

TEST_F(ArrayTest, ADeleteThatCannotShrinkKeepsTheLargerBlock) {
  Add({1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Eight items still keep a capacity of 16; the next delete leaves seven and tries to shrink.
  ArrayDeleteItem(array, 0);
  host::FailAllocation(1);
  EXPECT_EQ(Guarded([&] { ArrayDeleteItem(array, 0); }), kErrNone);
  EXPECT_FALSE(host::AllocationFailureIsPending()) << "no shrink was tried";
  EXPECT_EQ(Contents(), (Numbers{3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(array->capacity, 16);

  // The shrink that failed is tried again here and succeeds.
  ArrayDeleteItem(array, 0);
  EXPECT_EQ(array->capacity, 8);
  EXPECT_EQ(Contents(), (Numbers{4, 5, 6, 7, 8, 9}));
}

TEST_F(ArrayTest, SortsNumbersOfAnyCount) {
  std::mt19937 random(1);
  Numbers expected;
  for (int count = 0; count <= 120; ++count) {
    ArraySort(array, ArrayCompareUnsignedLongs, nullptr);
    std::ranges::sort(expected);
    ASSERT_EQ(Contents(), expected);
    // Shuffling and adding one number per round gives unsorted input of each length from 0 to 120;
    // the fixed seed makes failures repeatable.
    std::shuffle(array->items, array->items + count, random);
    expected.push_back(random());
    Add({expected.back()});
  }
}

TEST_F(ArrayTest, SortsStrings) {
  char pear[] = "pear", apple[] = "apple", fig[] = "fig";
  for (char* fruit : {pear, apple, fig}) ArrayAddItem(array, fruit);
  ArraySort(array, ArrayCompareStrings, nullptr);
  EXPECT_EQ(std::vector(array->items, array->items + 3),
            (std::vector<ArrayItem>{apple, fig, pear}));
  // The sign is opposite to strcmp: 1 means that the first string belongs first.
  EXPECT_EQ(ArrayCompareStrings(nullptr, apple, pear), 1);
  EXPECT_EQ(ArrayCompareStrings(nullptr, fig, fig), 0);
}

}  // namespace
