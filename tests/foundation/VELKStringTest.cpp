/*
 * Checks VELKString in its UTF-8 and UTF-16 forms against text held as std::wstring with one
 * wchar_t per code point, which needs a 32-bit wchar_t. Make builds strings on an answerer with
 * tiny nodes, so that even short texts cross node borders, and ExpectHolds reads a string back by
 * several routes. On these rest a random test that edits strings and standard strings side by
 * side, and fixed tables for order, malformed input, failed allocations, constructors and short
 * buffers. The last tests cover the free compare, copy and hash functions.
 */
#include "foundation/velkstring.h"

#include <functional>
#include <random>

#include "foundation/velkasciizstr.h"
#include "foundation/velkhashfunc.h"
#include "support/Bytes.h"
#include "support/Iconv.h"
#include "support/TestAnswerer.h"

namespace {

using Encoding = VELKString::Encoding;
using Units = std::vector<unsigned short>;

constexpr Encoding kEncodings[] = {Encoding::UTF8, Encoding::UTF16};
// The top bit of the info word marks UTF-16 and the low bits count code points, so three
// characters in UTF-16 give 0x80000003.
constexpr uint32_t kUTF16InfoWord = 0x80000000;
constexpr uint32_t npos = VELKString::npos;
// Odd, so that UTF-16 units lie across nodes.
constexpr uint32_t kTinyNode = 73;

std::string UTF8(std::wstring_view text) {
  const auto bytes = InUTF8(text);
  return {bytes.begin(), bytes.end()};
}

// Adds the zero that the overloads taking units without a length need to find the end.
Units Terminated(std::wstring_view text) {
  Units units = InUTF16(text);
  units.push_back(0);
  return units;
}

std::wstring Repeat(std::wstring_view text, int times) {
  std::wstring result;
  while (times-- > 0) result += text;
  return result;
}

// What `get` stores in `capacity` bytes at an odd address, with "+" if it says that there is more.
std::string Export(const VELKString& string, decltype(&VELKString::GetUTF8Data) get,
                   uint32_t capacity) {
  // The spare byte in front moves the target to index 1, so UTF-16 units are written unaligned. It
  // also keeps the pointer valid for a capacity of 0.
  std::vector<unsigned char> buffer(capacity + 1);
  // Starts at a value no export can reach, so a call that forgets to store the count does not pass
  // for an empty export.
  uint32_t written = npos;
  const bool whole = (string.*get)(buffer.data() + 1, capacity, written);
  return std::string(buffer.data() + 1, buffer.data() + 1 + written) + (whole ? "" : "+");
}

// Reads the string in every way there is.
void ExpectHolds(const VELKString& string, const std::wstring& text) {
  // The stored length and the counted one must both match. A failed assertion leaves this function
  // only, and the caller goes on.
  ASSERT_EQ(string.length(), text.size());
  ASSERT_EQ(string.CalculateLength(), text.size());
  EXPECT_EQ(string.GetSTLWString(), text);
  EXPECT_EQ(string.GetSTLString(), UTF8(text));
  EXPECT_EQ(Export(string, &VELKString::GetUTF8Data, string.GetMaxUTF8Len()), UTF8(text));
  const auto utf16 = Iconv<char>(text, "UTF-16LE");
  EXPECT_EQ(Export(string, &VELKString::GetUTF16Data, string.GetMaxUTF16Len()),
            std::string(utf16.begin(), utf16.end()));
  // Empty strings can differ in their hash, depending on whether they have an info word, so they
  // are left to a test of their own.
  if (text.empty()) return;
  const uint32_t length = SizeOf(text);
  // The hash covers the length in code points as four bytes and then the UTF-8 text, whatever the
  // encoding of the string, so equal texts hash alike.
  const std::string hashed = std::string(reinterpret_cast<const char*>(&length), 4) + UTF8(text);
  EXPECT_EQ(string.VELKHash(),
            VELKBufferHashFunc(Bytes(hashed.data()), SizeOf(hashed), 1, nullptr));
}

class VELKStringTest : public testing::Test {
 protected:
  // The info word has to be set while the string is still empty: it decides the encoding in which
  // append stores the text.
  VELKString Make(const std::wstring& text, Encoding encoding = Encoding::UTF8) {
    VELKString string(&answerer);
    if (encoding == Encoding::UTF16) string.SetInfoWord(kUTF16InfoWord);
    return string.append(text.data(), SizeOf(text));
  }

  // Declared before the answerer that draws on it, and so destroyed after it.
  TestAllocator allocator;
  TestAnswerer answerer{allocator, kTinyNode};
};

class VELKStringModelTest : public VELKStringTest {
 protected:
  // Both members are meant to hold the same text at the end of each edit.
  struct Twin {
    VELKString string;
    std::wstring model;
  };

  // The bound is included, so UpTo(2) picks one of three twins and UpTo(size) may give the
  // position just past the end.
  uint32_t UpTo(size_t most) { return static_cast<uint32_t>(random() % (most + 1)); }

  // The first `variety` letters: two of Latin-1, five of the first plane, seven in all. Now and
  // then a text is longer than a portion.
  std::wstring Text(size_t variety = 7) {
    // One text in 41 has up to 900 letters, the others at most 12.
    std::wstring text(UpTo(UpTo(40) == 0 ? 900 : 12), 0);
    for (wchar_t& letter : text) letter = L"aéĀ中\uFFFD😀\U0010FFFF"[UpTo(variety - 1)];
    return text;
  }

  // Makes the same edit on both sides of `twin`. `other` may be `twin` itself.
  void Edit(Twin& twin, const Twin& other) {
    VELKString& string = twin.string;
    std::wstring& model = twin.model;
    const uint32_t pos = UpTo(model.size());
    const uint32_t otherPos = UpTo(other.model.size());
    const uint32_t count = UpTo(other.model.size() - otherPos);
    // Taken before the edit, because `other` may be `twin` and its model is about to change.
    const std::wstring part = other.model.substr(otherPos, count);
    const auto at = [](auto& in, uint32_t index) {
      auto position = in.begin();
      position.Increment(index);
      return position;
    };
    std::wstring text = Text();
    const wchar_t letter = (text + L"z")[0];

    // Above 1500 letters the step is forced to erase, which keeps the texts bounded. Otherwise 0
    // to 16 is drawn: two of the 17 numbers erase, and two, 15 and 16, reach the default and start
    // afresh in UTF-16.
    switch (model.size() > 1500 ? 12 : UpTo(16)) {
      case 0:
        string.appendUTF8(UTF8(text).c_str());
        model += text;
        break;
      case 1:
        string.appendUTF16(Terminated(text).data());
        model += text;
        break;
      case 2:
        string.append(Terminated(text).data());
        model += text;
        break;
      case 3:
        // This append reads each byte as a Latin-1 character, so only the first two letters will
        // do: é narrows to the single byte E9.
        text = Text(2);
        string.append(std::string(text.begin(), text.end()).c_str());
        model += text;
        break;
      case 4:
        string.append(text.c_str()).append(SizeOf(text), letter);
        model.append(text).append(text.size(), letter);
        break;
      case 5:
        string.append(other.string);
        model += other.model;
        break;
      case 6:
        string.append(at(other.string, otherPos), at(other.string, otherPos + count));
        model += part;
        break;
      case 7:
        // The added 2 can reach past the end of the other string, where both sides must stop at
        // its end.
        string.insert(pos, other.string, otherPos, count + 2);
        model.insert(pos, other.model.substr(otherPos, count + 2));
        break;
      case 8:
        string.insert(pos, Terminated(text).data());
        model.insert(pos, text);
        break;
      case 9:
        string.insert(pos, SizeOf(text), letter);
        // Inserted at the same position as the letters before it, so "yy" ends up in front of
        // them.
        string.insert(at(string, pos), 2, 'y');
        model.insert(pos, text.size(), letter).insert(pos, 2, 'y');
        break;
      case 10: {
        const VELKString::iterator place = at(string, pos);
        string.insert(place, at(other.string, otherPos), at(other.string, otherPos + count));
        model.insert(pos, part);
        break;
      }
      case 11:
      case 12: {
        const uint32_t erased = UpTo(model.size() - pos);
        const VELKString::iterator first = at(string, pos);
        const VELKString::iterator last = at(string, pos + erased);
        // A copy made just before the erasure, which must not change with it.
        const Twin sharer = twin;
        const VELKString::iterator rest = string.erase(first, last);
        model.erase(pos, erased);
        EXPECT_EQ(rest.GetIndex(), pos);
        EXPECT_EQ(std::wstring(rest, string.end()), model.substr(pos));
        ExpectHolds(sharer.string, sharer.model);
        break;
      }
      case 13:
        string.assign(other.string);
        model = other.model;
        break;
      case 14:
        twin = {other.string.substr(otherPos, count), part};
        break;
      default:
        twin = {Make(text, Encoding::UTF16), text};
    }
  }

  void ExpectSameAnswers(const Twin& left, const Twin& right) {
    // Only signs are compared, since the size of a result differs between the two classes. The
    // standard side compares whole code points.
    const int order = Sign(left.model.compare(right.model));
    EXPECT_EQ(Sign(left.string.compare(right.string)), order);
    EXPECT_EQ(Sign(left.string.compare(right.model.c_str())), order);
    // Here the bytes are read as UTF-8, unlike in append, where they are Latin-1.
    EXPECT_EQ(Sign(left.string.compare(UTF8(right.model).c_str())), order);
    EXPECT_EQ(Sign(left.string.compare(Terminated(right.model).data())), order);

    const uint32_t pos = UpTo(left.model.size());
    const uint32_t rightPos = UpTo(right.model.size());
    const uint32_t count = UpTo(3);
    EXPECT_EQ(Sign(left.string.compare(pos, 2, right.string, rightPos, count)),
              Sign(left.model.compare(pos, 2, right.model, rightPos, count)));
    // May be empty, in which case both sides find it at `pos`. A miss in the model narrows from 64
    // bits to 0xFFFFFFFF, which has to equal the string's own npos.
    const std::wstring needle = right.model.substr(rightPos, count);
    EXPECT_EQ(left.string.find(Make(needle, kEncodings[UpTo(1)]), pos),
              static_cast<uint32_t>(left.model.find(needle, pos)));
    EXPECT_EQ(left.string.find(0xFFFD, pos), static_cast<uint32_t>(left.model.find(0xFFFD, pos)));
    // A miss gives the end iterator, whose index is the size, so the model's npos is capped to
    // that.
    EXPECT_EQ(left.string.findex(L'😀', pos).GetIndex(),
              std::min(left.model.find(L'😀', pos), left.model.size()));
  }

  // The fixed seed and the plain modulo in UpTo repeat the same edits in each run, so the step
  // number in the trace is enough to find a failure again.
  std::mt19937 random{20240607};
};

TEST_F(VELKStringModelTest, RandomEditsMatchAStandardString) {
  std::vector<Twin> twins(3, Twin{Make(L""), L""});
  for (int step = 0; step < 2000 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    Twin& edited = twins[UpTo(2)];
    const Twin& other = twins[UpTo(2)];
    Edit(edited, other);
    // All three are read again, not just the edited one, so that an edit leaking into a string
    // that shares its text is noticed.
    for (const Twin& twin : twins) ExpectHolds(twin.string, twin.model);
    ExpectSameAnswers(edited, other);
  }
}

TEST_F(VELKStringTest, OrdersByCodePointInEveryPairOfEncodings) {
  const std::wstring stem = Repeat(L"é中😀", 400);
  // Has to stay in ascending order, as the expected result is the order of the positions. U+FFFD
  // before 😀 is the telling pair: in UTF-16 units 😀 begins with D83D, which is less than FFFD, so
  // comparing units would turn them round.
  const std::wstring ascending[] = {L"",         L"a", L"ab",     stem, stem + L"a",
                                    stem + L"Ā", L"Ā", L"\uFFFD", L"😀"};
  for (const std::wstring& left : ascending) {
    for (const std::wstring& right : ascending) {
      const int order = Sign(static_cast<int>(&left - &right));
      for (const Encoding encoding : kEncodings) {
        const VELKString string = Make(left, encoding);
        EXPECT_EQ(Sign(string.compare(Make(right, Encoding::UTF8))), order);
        EXPECT_EQ(Sign(string.compare(Make(right, Encoding::UTF16))), order);
        EXPECT_EQ(Sign(string.compare(UTF8(right).c_str())), order);
        EXPECT_EQ(Sign(string.compare(Terminated(right).data())), order);
      }
    }
  }
  EXPECT_TRUE(Make(L"a") < Make(L"Ā", Encoding::UTF16) && Make(L"a") != Make(L"b"));
  // The result carries a distance, not just a sign: here the difference in length, 0 - 3, and
  // below it that of the first unequal characters, 'c' - 'f'.
  EXPECT_EQ(Make(L"").compare(Make(L"abc")), -3);
  EXPECT_EQ(Make(L"abc").compare(L"abf"), -3);
}

TEST_F(VELKStringTest, DropsMalformedTextAndWhatItsEncodingCannotHold) {
  // Only 'a' and the one proper pair, D83D DE00, survive. The lone halves go, including the high
  // one right before the pair and the one at the end.
  const Units broken = {0xD83D, 'a', 0xDE00, 0xD83D, 0xD83D, 0xDE00, 0xD83D};
  for (const Encoding encoding : kEncodings) {
    // Dropped are a stray continuation byte, a lead byte without its tail, an overlong zero, a
    // surrogate, a value above 10FFFF, the byte FF and a sequence cut short. The 'h' after the
    // lone C3 must not be swallowed with it.
    ExpectHolds(
        Make(L"", encoding)
            .appendUTF8("\x80g\xC3h\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80\xFF\xC3\xA9\xE2\x82"),
        L"ghé");
    ExpectHolds(Make(L"", encoding).appendUTF16(broken.data(), SizeOf(broken)), L"a😀");
    ExpectHolds(Make(L"", encoding).append(broken.data(), SizeOf(broken)), L"a😀");
    ExpectHolds(Make(L"<>", encoding).insert(1, broken.data(), SizeOf(broken)), L"<a😀>");
    // As 32 bits, -0x2800 is FFFFD800. Negative values are dropped in both encodings.
    ExpectHolds(Make({'a', -0x2800, 'b'}, encoding).append(3, -1), L"ab");
    // Comparing does not skip malformed text as appending does, so "a" followed by a lone lead
    // byte is not equal to "a".
    EXPECT_NE(Make(L"é", encoding).compare("\xE9"), 0);
    EXPECT_NE(Make(L"a", encoding).compare("a\xC3"), 0);
    EXPECT_NE(Make(L"a", encoding).compare(Units{'a', 0xD83D, 0}.data()), 0);
  }
  // UTF-8 nodes do hold 0x110000 and a lone surrogate that come in as wchar_t. They are lost only
  // on the way into UTF-16.
  const VELKString beyondUTF16 = Make({'A', 0x110000, 0xD800, 'B'});
  EXPECT_EQ(beyondUTF16.size(), 4U);
  ExpectHolds(Make(L"", Encoding::UTF16).append(beyondUTF16), L"AB");
  ExpectHolds(Make(beyondUTF16.GetSTLWString(), Encoding::UTF16), L"AB");
}

TEST_F(VELKStringTest, AFailedAllocationLeavesThePreviousText) {
  const std::wstring added = Repeat(L"é中😀", 150);
  const Units units = Terminated(added);
  const VELKString source = Make(added);
  const std::function<void(VELKString&)> edits[] = {
      [&](VELKString& string) { string.appendUTF8((UTF8(added) + "\xFFmore").c_str()); },
      [&](VELKString& string) { string.append(source); },
      [&](VELKString& string) { string.insert(1, source, 0, npos); },
      [&](VELKString& string) { string.insert(1, units.data()); },
      [&](VELKString& string) { string.insert(1, 400, L'😀'); },
      [&](VELKString& string) { string.assign(400, L'中'); },
  };
  for (const std::wstring& text : {std::wstring(), std::wstring(L"ab"), Repeat(L"xy", 40)}) {
    for (const Encoding encoding : kEncodings) {
      for (const auto& edit : edits) {
        // When shared, `before` holds the same text as the string being edited; otherwise it is
        // built separately and serves only for its hash.
        for (const bool shared : {false, true}) {
          int thrown = 0;
          const int failed = allocator.FailEachAllocation([&] {
            // Takes the pending failure off while the strings are built. It is put back just
            // before the edit, so that the edit is what fails.
            const int nth = allocator.FailAllocation(0);
            VELKString string = Make(text, encoding);
            const VELKString before = shared ? string : Make(text, encoding);
            allocator.FailAllocation(nth);
            try {
              edit(string);
            } catch (const VELKMemoryException&) {
              ++thrown;
              ExpectHolds(string, text);
              EXPECT_EQ(string.VELKHash(), before.VELKHash());
            }
          });
          // Needs more than one failure, so that some strike after the edit has already obtained
          // memory. The next check makes sure that each one surfaced as an exception.
          EXPECT_GT(failed, 1);
          EXPECT_EQ(thrown, failed);
        }
      }
    }
  }

  VELKString string = Make(L"ab");
  // A count of 1 << 30 is itself the second highest bit of the info word and leaves no room for a
  // length beside the flags.
  EXPECT_THROW(string.append(1U << 30, 'x'), VELKMemoryException);
  ExpectHolds(string, L"ab");
}

TEST_F(VELKStringTest, ConstructorsChooseTheEncodingAndNeedAnAllocator) {
  // Must come before the next line, as it expects that no default allocator is set.
  EXPECT_THROW(VELKString("a"), VELKMemoryException);
  VELKStringSetDefaultAllocator(&TestAllocator::Immortal());

  const Units wide = Terminated(L"aĀc");
  const VELKString utf16(wide.data(), &answerer);
  const Units pairs = Terminated(L"😀a\U0010FFFF");
  const Units broken = {0xDE00, 'a', 0xD83D, 0};
  // The info word shows encoding and count at once. Constructing from units gives UTF-16, while
  // substr, a range of iterators and assignment from units give UTF-8 even when a UTF-16 string is
  // involved; insert and assign with a count keep what is there. Lengths passed in count units, so
  // 3 units of "😀a…" are 2 characters. A zero in first place empties the string, a later one
  // within the length is kept.
  const struct {
    VELKString string;
    std::wstring text;
    uint32_t infoWord;
  } cases[] = {
      {VELKString(), L"", 0},
      {VELKString("A\xE9"), L"Aé", 2},
      {VELKString("a\0bc", 3), {L"a\0b", 3}, 3},
      {VELKString("\0abc", 4), L"", 0},
      {VELKString(L"😀"), L"😀", 1},
      {VELKString(L"😀bc", 2), L"😀b", 2},
      {VELKString(wide.data()), L"aĀc", kUTF16InfoWord + 3},
      {VELKString(wide.data(), 0), L"", kUTF16InfoWord},
      {VELKString(&wide.back(), 5), L"", 0},
      {VELKString(static_cast<const unsigned short*>(nullptr), 0), L"", 0},
      {VELKString(static_cast<const char*>(nullptr), 0), L"", 0},
      {VELKString(static_cast<const wchar_t*>(nullptr), 0), L"", 0},
      {utf16, L"aĀc", kUTF16InfoWord + 3},
      {VELKString(pairs.data()), L"😀a\U0010FFFF", kUTF16InfoWord + 3},
      {VELKString(pairs.data(), 3), L"😀a", kUTF16InfoWord + 2},
      {VELKString(pairs.data(), &answerer), L"😀a\U0010FFFF", kUTF16InfoWord + 3},
      {VELKString(broken.data()), L"a", kUTF16InfoWord + 1},
      {VELKString().append(pairs.data()), L"😀a\U0010FFFF", 3},
      {VELKString(utf16.begin(), utf16.end()), L"aĀc", 3},
      {utf16.substr(2, npos - 1), L"c", 1},
      {utf16.substr(3, 5), L"", 0},
      {VELKString().appendUTF16(wide.data()), L"aĀc", 3},
      {VELKString(utf16).insert(1, Make(L"x"), 0, 1), L"axĀc", kUTF16InfoWord + 4},
      {VELKString(utf16) = wide.data(), L"aĀc", 3},
      {Make(L"", Encoding::UTF16).assign(2, 'z'), L"zz", kUTF16InfoWord + 2},
  };
  for (const auto& [string, text, infoWord] : cases) {
    ExpectHolds(string, text);
    EXPECT_EQ(string.GetInfoWord(), infoWord) << UTF8(text);
  }
  EXPECT_EQ(StrLenW(wide.data(), 2), 2U);
  EXPECT_EQ(StrLenW(wide.data(), 9), 3U);
}

TEST_F(VELKStringTest, AnEmptyStringMayOrMayNotHaveAnInfoWord) {
  const uint32_t zero = 0;
  VELKString string = Make(L"", Encoding::UTF16);
  // With an info word, an empty string hashes its length, four zero bytes. After the full erase
  // below, the hash is plain 0, although the two kinds compare equal.
  EXPECT_EQ(string.VELKHash(), Lookup2Hash(&zero, sizeof zero, 1));
  EXPECT_EQ(string, Make(L""));

  string.SetInfoWord(0xC0000000);
  // The two high bits survive the append, and the length 2 is added beneath them.
  EXPECT_EQ(string.append("ab").GetInfoWord(), 0xC0000002);
  EXPECT_EQ(string.erase().GetIndex(), 0U);
  EXPECT_EQ(string.append(string.size(), 'x').append("").VELKHash(), 0U);
}

TEST_F(VELKStringTest, CopyingReadingAndConvertingAllocateNothing) {
  const std::wstring text = Repeat(L"é😀", 500);
  const VELKString utf8 = Make(text);
  const VELKString utf16 = Make(text, Encoding::UTF16);
  // Forgets the allocations made while building, so that whatever is logged from here on comes
  // from copying, reading or comparing across encodings.
  allocator.sizes.clear();
  ExpectHolds(VELKString(utf8), text);
  ExpectHolds(VELKString(utf16), text);
  EXPECT_EQ(utf8, utf16);
  EXPECT_TRUE(allocator.sizes.empty());
}

TEST_F(VELKStringTest, AShortBufferGetsWholeCodePoints) {
  using namespace std::string_literals;
  const VELKString utf8 = Make(L"a😀é");
  const VELKString utf16 = Make(L"a😀é", Encoding::UTF16);
  // Going from UTF-16 to UTF-8, a character is written only while 6 bytes are free. So 5 bytes
  // take nothing, 7 take "a" and then 😀 with exactly 6 left, and 11 take all. The other directions
  // use the true size: 😀 needs 4 bytes, so UTF-16 output stops after "a" at 5 and includes it at
  // 6.
  const struct {
    const VELKString& string;
    uint32_t capacity;
    std::string asUTF8;
    std::string asUTF16;
  } cases[] = {
      {utf8, 0, "+", "+"},
      {utf8, 1, "a+", "+"},
      {utf8, 4, "a+", "a\0+"s},
      {utf8, 5, "a😀+", "a\0+"s},
      {utf8, 6, "a😀+", "a\0\x3D\xD8\0\xDE+"s},
      {utf8, 7, "a😀é", "a\0\x3D\xD8\0\xDE+"s},
      {utf16, 1, "+", "+"},
      {utf16, 5, "+", "a\0+"s},
      {utf16, 7, "a😀+", "a\0\x3D\xD8\0\xDE+"s},
      {utf16, 11, "a😀é", "a\0\x3D\xD8\0\xDE\xE9\0"s},
  };
  for (const auto& [string, capacity, asUTF8, asUTF16] : cases) {
    EXPECT_EQ(Export(string, &VELKString::GetUTF8Data, capacity), asUTF8) << capacity;
    EXPECT_EQ(Export(string, &VELKString::GetUTF16Data, capacity), asUTF16) << capacity;
  }
  // The bounds are 6 and 4 bytes for each of the three characters, not the true sizes of 7 and 8.
  EXPECT_EQ(utf16.GetMaxUTF8Len(), 18U);
  EXPECT_EQ(utf8.GetMaxUTF16Len(), 12U);
  // Truncation keeps the low byte: Ł is U+0141, which leaves 41, 'A'.
  EXPECT_EQ(Make(L"ŁB").GetTruncatedSTLString(), "AB");
}

TEST_F(VELKStringTest, TheFreeComparesAgreeOnEveryKindOfText) {
  // Folding goes to upper case: '[' is 5B and comes after 'A', 41, though before 'a', 61. It
  // covers ASCII letters only, so E9 and C9 stay apart, and the last row catches folding by merely
  // subtracting 20, which would turn "{`" into "[@".
  const struct {
    const char* left;
    const char* right;
    int exact, folded, exactTwo, foldedTwo;
  } cases[] = {
      {"", "", 0, 0, 0, 0},     {"", "a", -1, -1, -1, -1},  {"ab", "abc", -1, -1, 0, 0},
      {"ab", "a", 1, 1, 1, 1},  {"azc", "AZC", 1, 0, 1, 0}, {"AZd", "azc", -1, 1, -1, 0},
      {"[", "a", -1, 1, -1, 1}, {"\xE9", "z", 1, 1, 1, 1},  {"\xE9", "\xC9", 1, 1, 1, 1},
      {"{`", "[@", 1, 1, 1, 1},
  };
  for (const auto& [left, rightText, exact, folded, exactTwo, foldedTwo] : cases) {
    SCOPED_TRACE(std::string(left) + " against " + rightText);
    const unsigned char* right = Bytes(rightText);
    const VELKString string = Make(L"", Encoding::UTF16).append(left);
    DynamicArray<unsigned short> array(&allocator, 4, 4);
    for (const wchar_t character : string) array.Append(static_cast<unsigned short>(character));

    EXPECT_EQ(VELKStrCmp(Bytes(left), right), exact);
    EXPECT_EQ(VELKStrCmp(string, right), exact);
    EXPECT_EQ(VELKStrCmp(array, right), exact);
    EXPECT_EQ(VELKStrICmp(Bytes(left), right), folded);
    EXPECT_EQ(VELKStrICmp(string, right), folded);
    EXPECT_EQ(VELKStrICmp(string, Make(L"").append(rightText)), folded);
    EXPECT_EQ(VELKStrICmp(array, right), folded);
    EXPECT_EQ(VELKStrNCmp(Bytes(left), right, 2), exactTwo);
    EXPECT_EQ(VELKStrNCmp(string, right, 2), exactTwo);
    EXPECT_EQ(VELKStrNICmp(Bytes(left), right, 2), foldedTwo);
    EXPECT_EQ(VELKStrNICmp(string, right, 2), foldedTwo);
    EXPECT_EQ(VELKStrNCmp(Bytes(left), right, 0), 0);
  }

  const VELKString string = Make(L"ŁbcĀ");
  // Ł is 0x141 and must count as greater than FF. Cut down to a byte it would be 'A' and come out
  // smaller.
  EXPECT_EQ(VELKStrICmp(string, Bytes("\xFF")), 1);
  EXPECT_EQ(VELKStrCmp(string.findex('b', 0), string.findex(L'Ā', 0), Bytes("bc")), 0);
  DynamicArray<unsigned short> array(&allocator, 4, 4);
  for (const unsigned short unit : InUTF16(L"ŁbcĀ")) array.Append(unit);
  EXPECT_EQ(VELKStrCmp(array, Bytes("\xFF")), 1);
  EXPECT_EQ(VELKStrICmp(array, 1, 2, Bytes("BC")), 0);
}

TEST_F(VELKStringTest, ByteStringsAreCopiedAndLowered) {
  unsigned char* copy = CopyASCIIZStringToAllocatedBuffer(&allocator, Bytes("@AbZ[\xC9"));
  VELKStrLwr(copy);
  EXPECT_STREQ(reinterpret_cast<char*>(copy), "@abz[\xC9");
  // Six characters and the zero, in a single allocation that the caller has to release.
  EXPECT_EQ(allocator.sizes, std::vector<uint32_t>{7});
  allocator.GeneralDeAllocateMemory(copy);
}

TEST(VELKHashTest, AResetHashOfADoublesBytesIsTheDoublesHash) {
  const double value = 1.1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  VELKIncrementalHash hash(1);
  // These three bytes must leave no trace: Reset discards them and starts again with the seed 9.
  hash.PushData(bytes, 3);
  hash.Reset(9);
  // Yields 0 as long as more data is to come; the hash appears only with the final part. The split
  // into 5 and 3 bytes must not affect it.
  EXPECT_EQ(VELKIncrementalHashFunc(bytes, 5, false, &hash), 0U);
  EXPECT_EQ(VELKIncrementalHashFunc(bytes + 5, 3, true, &hash), VELKHashDouble(value, 9));
}

}  // namespace
