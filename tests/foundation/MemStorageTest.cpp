/*
 * Checks `VELKMemStorage`, which keeps its bytes in a single block or in a list of nodes and
 * shares them between copies until one is written to. An answerer sets how big a node may get, and
 * the sizes and live blocks that `TestAllocator` notes show when data was allocated, shared or
 * freed. Fixed cases come first; the random test then makes thousands of edits and compares the
 * storages with plain strings.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <random>

#include "foundation/velkmemstorageforms.h"
#include "support/Bytes.h"
#include "support/TestAnswerer.h"

namespace {

using testing::ElementsAre;
using Storage = VELKMemStorage;

constexpr uint32_t kBlockHeader = sizeof(Storage::SingleBlockStorage);
constexpr uint32_t kListHeader = sizeof(Storage::FirstNodeHeader);
constexpr uint32_t kNodeHeader = sizeof(Storage::NormalNodeHeader);

void Append(Storage& storage, std::string_view text) {
  storage.AppendData(text.data(), SizeOf(text));
}

std::string Text(const Storage& storage) {
  std::string text(storage.GetSize(), '?');
  storage.GetData(0, text.data(), SizeOf(text));
  return text;
}

// Does not unshare, so that the operation under test has to.
Storage::iterator At(const Storage& storage, uint32_t offset) {
  Storage::iterator position;
  static_cast<Storage::const_iterator&>(position) = storage.begin();
  if (offset > 0) position.Increment(offset);
  return position;
}

// The pieces that a hash is fed, each followed by "|" or, when it is flagged as the last, by ".".
std::string Pieces(const Storage& storage) {
  std::string pieces;
  const HashCallback note = [](const unsigned char* data, uint32_t length, bool last, void* out) {
    return SizeOf(static_cast<std::string*>(out)->append(data, data + length) += last ? '.' : '|');
  };
  const uint32_t lastAnswer = storage.HashData(note, &pieces);
  // `HashData` passes on the answer of its last callback, here the length so far. An empty storage
  // makes no call and gives 0.
  EXPECT_EQ(lastAnswer, pieces.size());
  return pieces;
}

class MemStorageTest : public testing::Test {
 protected:
  // The first node has room for four bytes. The other nodes have the same limit but a header of
  // their own, hence `kNodeRoom`.
  static constexpr uint32_t kMaxNode = kListHeader + 4;
  static constexpr uint32_t kNodeRoom = kMaxNode - kNodeHeader;

  // A list whose first node holds "abcd", its second only "e"s, and its third "fg".
  void MakeThreeNodes() { Append(storage, "abcd" + middle + "fg"); }

  const std::string middle = std::string(kNodeRoom, 'e');
  // `answerer` uses `allocator` and `storage` uses `answerer`, so they must be made in this order
  // and destroyed in reverse.
  TestAllocator allocator;
  TestAnswerer answerer{allocator, kMaxNode};
  Storage storage{&answerer};
};

TEST_F(MemStorageTest, ABlockGrowsExactlyAndBecomesAListBeyondAPage) {
  const auto page = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
  storage = Storage(VELKMemStorageAllocatorQuestionAnswerer::Create(&allocator, nullptr));
  allocator.sizes.clear();
  EXPECT_EQ(Pieces(storage), "");
  Append(storage, "a"), Append(storage, "bcd"), Append(storage, "e");
  storage.SetLength(page - kBlockHeader);
  // The first byte gets room for four, so "bcd" needs no allocation; "e" then makes it exactly
  // five.
  EXPECT_THAT(allocator.sizes, ElementsAre(kBlockHeader + 4, kBlockHeader + 5, page));

  allocator.sizes.clear();
  Append(storage, "f");
  // The list's header takes more of the page than the block's did. The bytes it displaces and the
  // "f" go to a second node, which is given four bytes to spare.
  EXPECT_THAT(allocator.sizes, ElementsAre(page, kNodeHeader + 4 + kListHeader - kBlockHeader + 1));
  EXPECT_THAT(Text(storage), testing::AllOf(testing::StartsWith("abcde"), testing::EndsWith("f")));
}

TEST_F(MemStorageTest, CopiesShareUntilOneWrites) {
  for (const std::string& text : {std::string("abc"), middle + middle}) {
    Append(storage, text);
    const size_t allocations = allocator.sizes.size();
    Storage copy = storage;
    copy = storage;
    // Cutting to the present size changes nothing and must not unshare.
    copy.Truncate(copy.GetSize());
    EXPECT_EQ(copy.GetWord(), storage.GetWord());
    EXPECT_EQ(allocator.sizes.size(), allocations);

    copy.begin().Write("X", 1);
    EXPECT_EQ(Text(copy)[0], 'X');
    EXPECT_EQ(Text(storage)[0], 'a');
  }
}

TEST_F(MemStorageTest, ReservingSavesRegrowthButLeavesAListAlone) {
  storage.ReserveSpace(10);
  Append(storage, "01234"), Append(storage, "56789");
  // The size asked for is a total, not an addition: ten bytes are already there, so nothing is
  // allocated.
  storage.ReserveSpace(10);
  EXPECT_EQ(allocator.sizes.size(), 1U);

  MakeThreeNodes();
  const Storage copy = storage;
  // A list ignores the request and does not even unshare itself.
  storage.ReserveSpace(1000);
  EXPECT_EQ(storage.GetWord(), copy.GetWord());
}

TEST_F(MemStorageTest, NodesStayWhereTheyAreAndGoWhenTheyAreEmpty) {
  MakeThreeNodes();
  EXPECT_EQ(Pieces(storage), "abcd|" + middle + "|fg.");
  const unsigned char* const second = At(storage, 4).Piece(1).data();
  // Appends the storage to itself, so the source range must stay readable while the list grows.
  storage.AppendData(At(storage, 0), At(storage, storage.GetSize()));
  storage.InsertData(At(storage, 1), "XY", 2);
  storage.RemoveData(At(storage, 0), At(storage, 6));
  // The address is the same as before: the edits around the second node have not moved its bytes.
  EXPECT_EQ(storage.begin().Piece(1).data(), second);
  EXPECT_EQ(Text(storage), middle + "fgabcd" + middle + "fg");

  storage.RemoveData(storage.begin(), storage.end());
  EXPECT_EQ(allocator.LiveBlocks(), 1U);
}

TEST_F(MemStorageTest, PositionsPreferTheStartOfANode) {
  MakeThreeNodes();
  Storage::iterator position = storage.end();
  // Three back from the end is the last "e". One step on is then the start of the third node
  // rather than the end of the second.
  position += -3;
  EXPECT_EQ(*position, 'e');
  EXPECT_GT(position.Compare(At(storage, 4)), 0);
  position += 1;
  EXPECT_EQ(position.Compare(At(storage, 4 + kNodeRoom)), 0);
  EXPECT_EQ((position += 2).Compare(storage.end()), 0);

  storage.RemoveData(At(storage, 0), At(storage, 4));
  position = storage.begin();
  position.Increment(0);
  // The first node is empty here, so `begin` and the start of the second node are the same place
  // in two forms: `Compare` tells them apart, `==` does not.
  EXPECT_NE(position.Compare(storage.begin()), 0);
  EXPECT_EQ(position, storage.begin());
}

TEST_F(MemStorageTest, TheFormsWorkByteByByte) {
  Storage::StorageType word = Storage::SingleBlockStorage::Create(answerer, 0);
  // `AppendByte` may replace the block when it grows, so it is given the word to update, and the
  // block is looked up again for each byte.
  for (const char byte : {'a', 'b', 'c', 'd', 'e', 'f'}) word.AsBlock()->AppendByte(word, byte);
  Storage::SingleBlockStorage& block = *word.AsBlock();
  block.OverWriteByte(block.OverWriteData(1, "BC", 2), 'D');
  EXPECT_EQ(block.GetByte(block.At(3)), 'D');
  // Where one text is the start of the other, a block answers the difference in length: 6 - 3
  // here, and 2 - 4 below.
  EXPECT_EQ(block.CompareData(block.begin(), "aBC", 3), 3);
  EXPECT_EQ(block.CompareData(block.At(4), "efgh", 4), -2);
  block.RemoveRef();

  Append(storage, "abcd" + middle);
  storage.GetWord().AsList()->AppendByte('f');
  EXPECT_EQ(allocator.sizes.back(), kNodeHeader + 5);
  EXPECT_EQ(Pieces(storage), "abcd|" + middle + "|f.");
  // A list answers 1 rather than the difference in length, so callers may rely on the sign alone.
  EXPECT_EQ(storage.CompareData(storage.begin(), "abc", 3), 1);
}

TEST_F(MemStorageTest, SizesThatOverflowAreLackOfMemory) {
  EXPECT_THROW(storage.SetLength(UINT32_MAX), VELKMemoryException);
  Append(storage, "abc");
  // 3 + (UINT32_MAX - 1) would wrap to 1. The check must come before any copying, because the
  // source is just one byte long.
  EXPECT_THROW(storage.AppendData("", UINT32_MAX - 1), VELKMemoryException);
  MakeThreeNodes();
  EXPECT_THROW(storage.AppendData("", UINT32_MAX - 1), VELKMemoryException);
  EXPECT_THROW(storage.InsertData(storage.begin(), "", UINT32_MAX - 1), VELKMemoryException);
}

TEST_F(MemStorageTest, TheAnswererRoundsTemporarySpaceUpAndNeedsAnAllocator) {
  void* block = nullptr;
  uint32_t size = 0;
  VELKMemStorageAllocatorQuestionAnswerer late(nullptr, nullptr);
  EXPECT_THROW(late.GetTempSpace(1, block, size), VELKMemoryException);
  EXPECT_THROW(late.GetNewNode(1, 1, block, size), VELKMemoryException);
  late.SetAllocator(&allocator);
  EXPECT_THROW(late.GetTempSpace(UINT32_MAX, block, size), VELKMemoryException);
  // Sizes go up to the next multiple of 64, even from a multiple: 63 gives 64, but 64 gives 128.
  for (const uint32_t wanted : {0, 63, 64, 100}) {
    late.GetTempSpace(wanted, block, size);
    late.ReleaseTempSpace(block);
  }
  EXPECT_THAT(allocator.sizes, ElementsAre(64, 64, 128, 128));
  EXPECT_EQ(allocator.lastLifeTime, AllocatorBase::LifeTimeCode::Temporary);
}

// Edits a few storages at random, from each other and from themselves, with allocations failing now
// and then, and holds each against a string.
class MemStorageRandomTest : public testing::TestWithParam<uint32_t> {
 protected:
  struct Subject {
    Storage storage;
    std::string model;
  };

  // A random stretch of a subject.
  struct Range {
    Storage::iterator from, to;
    uint32_t offset;
    // A copy of the bytes, taken before the edit, which may change the range they came from.
    std::string text;
  };

  // Includes the limit itself. `UpTo(UpTo(n))` makes short lengths the likelier ones.
  uint32_t UpTo(size_t limit) { return static_cast<uint32_t>(random() % (limit + 1)); }
  Subject& AnySubject() { return subjects[UpTo(subjects.size() - 1)]; }

  Range RangeOf(const Subject& subject) {
    const uint32_t offset = UpTo(subject.model.size());
    const std::string text = subject.model.substr(offset, UpTo(UpTo(200)));
    // `from` is reached backwards from `to`, so that `Decrement` is tried as well.
    Range range{{}, At(subject.storage, offset + SizeOf(text)), offset, text};
    (range.from = range.to).Decrement(SizeOf(text));
    return range;
  }

  std::string AnyText() {
    std::string text(UpTo(UpTo(120)), '\0');
    for (char& byte : text) byte = static_cast<char>(random());
    return text;
  }

  // In each case the storage is edited before the model, so that an exception for lack of memory
  // leaves the model as it was.
  void Edit(Storage& storage, std::string& model, const Range& own) {
    const Range other = RangeOf(AnySubject());
    const std::string text = AnyText();
    const auto inserted = [&](const Storage::iterator& first, const std::string& bytes) {
      model.insert(own.offset, bytes);
      EXPECT_EQ(first, At(storage, own.offset));
      EXPECT_EQ(storage.ComparePartOfData(first, bytes.data(), SizeOf(bytes)), 0);
    };
    const auto overwritten = [&](const Storage::iterator& after, const std::string& bytes) {
      // `replace` stops at the end of the model and then lengthens it: "XYZ" written at 2 of "abc"
      // gives "abXYZ".
      model.replace(own.offset, bytes.size(), bytes);
      EXPECT_EQ(after, At(storage, own.offset + SizeOf(bytes)));
    };
    switch (UpTo(10)) {
      case 0:
        Append(storage, text), model += text;
        return;
      case 1:
        storage.AppendData(other.from, other.to), model += other.text;
        return;
      case 2:
        return inserted(storage.InsertData(own.from, text.data(), SizeOf(text)), text);
      case 3:
        return inserted(storage.InsertData(own.from, other.from, other.to), other.text);
      case 4:
        return overwritten(storage.OverWriteDataWithAppend(own.from, text.data(), SizeOf(text)),
                           text);
      case 5:
        return overwritten(own.offset + other.text.size() <= model.size()
                               ? storage.OverWriteData(own.from, other.from, other.to)
                               : storage.OverWriteDataWithAppend(own.from, other.from, other.to),
                           other.text);
      case 6:
        storage.SetLength(own.offset + SizeOf(text));
        // The position is looked up after `SetLength`, which may have moved the bytes.
        At(storage, own.offset).Write(text.data(), SizeOf(text));
        model = model.substr(0, own.offset) + text;
        return;
      case 7:
        storage.Truncate(own.offset), model.resize(own.offset);
        return;
      case 8:
        return storage.ReserveSpace(UpTo(200));
      default:
        storage.RemoveData(own.from, own.to), model.erase(own.offset, own.text.size());
    }
  }

  void CheckComparisons(const Subject& subject) {
    const Range own = RangeOf(subject);
    const Range other = UpTo(1) == 0 ? own : RangeOf(AnySubject());
    // `CompareData` runs from `own.from` to the end of the storage, not just over `own`.
    const std::string rest = subject.model.substr(own.offset);
    const Storage& storage = subject.storage;
    const int order = Sign(rest.compare(other.text));
    EXPECT_EQ(Sign(storage.CompareData(own.from, other.from, other.to)), order);
    EXPECT_EQ(Sign(storage.CompareData(own.from, other.text.data(), SizeOf(other.text))), order);
    EXPECT_EQ(Sign(storage.ComparePartOfData(own.from, other.text.data(), SizeOf(other.text))),
              Sign(rest.compare(0, other.text.size(), other.text)));
  }

  // Seeded with the node size, so each run repeats the same edits.
  std::mt19937 random{GetParam()};
  TestAllocator allocator;
  TestAnswerer answerer{allocator, GetParam()};
  std::vector<Subject> subjects{3, {Storage(&answerer), ""}};
};

TEST_P(MemStorageRandomTest, AgreesWithAString) {
  for (int step = 0; step < 10000 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    Subject& subject = AnySubject();
    if (UpTo(8) == 0) subject = AnySubject();
    if (UpTo(20) == 0) subject = {Storage(&answerer), ""};
    allocator.FailAllocation(UpTo(3) == 0 ? static_cast<int>(UpTo(5)) : 0);
    try {
      Edit(subject.storage, subject.model, RangeOf(subject));
    } catch (const VELKMemoryException&) {
      // The model has not changed either.
    }
    // All are compared, not just the edited one, because a write to data still shared would show
    // in another storage.
    for (const Subject& each : subjects) ASSERT_EQ(Text(each.storage), each.model);
    CheckComparisons(subject);
  }
}

INSTANTIATE_TEST_SUITE_P(NodeSizes, MemStorageRandomTest,
                         testing::Values(1, kListHeader + 5, kListHeader + 40, UINT32_MAX));

}  // namespace
