// How converters are put together. A step turns one element into none, one or several, and hands
// them to the step that is its template argument:
//
//   using Chain = VELKUnicodeUTF8ToUCS4Encoder<VELKUnicodeCounterEncoder<VELKUnicodeNULLEncoder>>;
//   VELKUnicodeFeed<Chain>(source, sourceEnd, state, count);
//
// Steps hold nothing. The caller's variables (a decoder's state, a count, the destination pointer)
// are given in the order of the steps that use them; each such step takes the first that is left.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct VELKUnicodeNULLClientDataType {};

template <typename Head, typename Tail = VELKUnicodeNULLClientDataType>
struct VELKUnicodeClientDataType {
  Head& head;
  Tail tail;
};

inline VELKUnicodeNULLClientDataType VELKUnicodeClientData() { return {}; }

template <typename Head, typename... Tail>
auto VELKUnicodeClientData(Head& head, Tail&... tail) {
  using List = VELKUnicodeClientDataType<Head, decltype(VELKUnicodeClientData(tail...))>;
  return List{head, VELKUnicodeClientData(tail...)};
}

// What a step does on meeting bad input. When `Report` returns, the step carries on.
struct VELKUnicodeBadInputPolicyIgnore {
  static void Report() {}
};

struct VELKUnicodeBadInputPolicyASSERT : VELKUnicodeBadInputPolicyIgnore {};

struct VELKUnicodeBadInputPolicyThrow {
  // Throws `VELKUnicodeEncoderException`.
  [[noreturn]] static void Report();
};

// The base of a step that takes `In` and may hand on `kFanOut` elements for each.
template <typename In, typename Next, uint32_t kFanOut = 1>
struct VELKUnicodeStep {
  using Input = In;

  // The free units that the destination must have before this step takes an element.
  static constexpr uint32_t kRoom = kFanOut * Next::kRoom;

 protected:
  // Hands on as much of `value` as the next step's unit holds.
  static void Emit(auto value, auto data) {
    Next::Encode(static_cast<typename Next::Input>(value), data);
  }
};

// Ends a chain: stores at the caller's pointer and advances it.
template <typename Unit>
struct VELKUnicodeIteratorOutputEncoder {
  using Input = Unit;
  static constexpr uint32_t kRoom = 1;
  static void Encode(Unit unit, VELKUnicodeClientDataType<Unit*> data) { *data.head++ = unit; }
};

// Ends a chain that only measures.
struct VELKUnicodeNULLEncoder {
  using Input = wchar_t;
  static constexpr uint32_t kRoom = 0;
  static void Encode(wchar_t, VELKUnicodeNULLClientDataType) {}
};

// Widens or truncates to the next step's unit.
template <typename Next>
struct VELKUnicodeCastEncoder : VELKUnicodeStep<wchar_t, Next> {
  static void Encode(wchar_t unit, auto data) { VELKUnicodeCastEncoder::Emit(unit, data); }
};

// Adds one to the caller's count for each element.
template <typename Next>
struct VELKUnicodeCounterEncoder : VELKUnicodeStep<typename Next::Input, Next> {
  static void Encode(typename Next::Input element, auto data) {
    ++data.head;
    Next::Encode(element, data.tail);
  }
};

// Raises the caller's maximum to each code point.
template <typename Next>
struct VELKUnicodeMaximumEncoder : VELKUnicodeStep<wchar_t, Next> {
  static void Encode(wchar_t codePoint, auto data) {
    data.head = std::max(data.head, codePoint);
    Next::Encode(codePoint, data.tail);
  }
};

// Feeds the whole source to a chain. If a step throws, `source` stays at the offending element.
template <typename Chain, typename Source, typename... Variables>
void VELKUnicodeFeed(const Source*& source, const Source* sourceEnd, Variables&... variables) {
  for (; source < sourceEnd; ++source) Chain::Encode(*source, VELKUnicodeClientData(variables...));
}

// The same for a chain that ends in `destination`, and only for as long as that has room.
template <typename Chain, typename Source, typename Unit, typename... Variables>
void VELKUnicodeConvert(const Source*& source, const Source* sourceEnd, Unit*& destination,
                        Unit* destinationEnd, Variables&... variables) {
  constexpr auto kRoom = static_cast<ptrdiff_t>(Chain::kRoom);
  for (; source < sourceEnd && destinationEnd - destination >= kRoom; ++source) {
    Chain::Encode(*source, VELKUnicodeClientData(variables..., destination));
  }
}
