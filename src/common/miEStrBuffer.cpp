#include "common/miEStrBuffer.h"

#include <cstring>
#include <functional>

#include "common/HostOwners.h"

namespace {

constexpr size_t kCapacityStep = 32;
constexpr size_t kLargestUnshrunkCapacity = 128;
constexpr size_t kLargestCapacity = INT32_MAX / kCapacityStep * kCapacityStep;
// New content is given room for a mark and a terminator as well.
constexpr size_t kSpareForNewContent = kMarkSize + kUnitSize;

size_t CapacityFor(size_t wanted, size_t capacity) {
  if (capacity == 0) return wanted;
  if (capacity > kLargestUnshrunkCapacity && wanted <= capacity / 2) return wanted;
  while (capacity < wanted) capacity = std::min(2 * capacity, kLargestCapacity);
  return capacity;
}

// Leaves a capacity above `needed`. That may be less than the content takes.
void Reserve(EStr str, size_t needed) {
  if (needed >= kLargestCapacity) RaiseError(kErrBareNoMemory);
  const size_t wanted = needed / kCapacityStep * kCapacityStep + kCapacityStep;
  const auto capacity = static_cast<int32_t>(CapacityFor(wanted, str->capacity));
  if (capacity == str->capacity) return;
  str->bytes = static_cast<char*>(ZSSureRealloc(str->bytes, capacity));
  str->capacity = capacity;
}

// Calls `use` with the bytes, or with a copy where changing the record would disturb them.
template <typename Use>
void WithBytesApart(ConstEStr str, std::string_view bytes, const Use& use) {
  const std::less<> before;
  if (bytes.empty() || before(bytes.data(), str->bytes) ||
      !before(bytes.data(), str->bytes + str->capacity)) {
    return use(bytes);
  }
  WithOwners<HostString>([&](HostString& copy) {
    copy.reset(static_cast<char*>(ZSSureMalloc(bytes.size())));
    use({copy.get(), bytes.copy(copy.get(), bytes.size())});
  });
}

void StoreBehind(EStr str, std::string_view prefix, std::string_view bytes, ESEncoding encoding) {
  WithBytesApart(str, bytes, [&](std::string_view source) {
    Reserve(str, source.size() + kSpareForNewContent);
    std::ranges::copy(source, std::ranges::copy(prefix, str->bytes).out);
    estr::SetLength(str, prefix.size() + source.size());
    str->encoding = encoding;
  });
}

}  // namespace

namespace estr {

size_t Find(std::string_view bytes, std::string_view sought, size_t start, size_t step) {
  for (size_t from = start; from <= bytes.size();) {
    // Unlike the search of `string_view`, this one takes linear time whatever the text.
    const void* hit =
        memmem(bytes.data() + from, bytes.size() - from, sought.data(), sought.size());
    if (hit == nullptr) break;
    const size_t position = static_cast<const char*>(hit) - bytes.data();
    if ((position - start) % step == 0) return position;
    from = position + 1;
  }
  return std::string_view::npos;
}

void SetLength(EStr str, size_t length) {
  // Any bytes may begin like a mark, and are then read in pairs: so the zeros fill a whole pair.
  // Capacities are even, which leaves room for the third.
  std::fill_n(str->bytes + length, kUnitSize + length % kUnitSize, '\0');
  str->length = static_cast<int32_t>(length);
  str->hash = 0;
}

void Store(EStr str, std::string_view bytes, ESEncoding encoding) {
  StoreBehind(str, "", bytes, encoding);
}

void StoreUnits(EStr str, std::string_view units, ESEncoding encoding) {
  StoreBehind(str, kMark, units, encoding);
}

void Clear(EStr str, ESEncoding encoding) {
  Store(str, IsTwoByte(encoding) ? kMark : "", encoding == kESEPDFText ? kESEPDFDoc : encoding);
}

void Splice(EStr str, size_t position, size_t count, std::string_view bytes) {
  WithBytesApart(str, bytes, [&](std::string_view source) {
    const size_t length = str->length - count + source.size();
    if (source.size() > count) Reserve(str, length + CharacterSize(str));
    const std::string_view tail = Content(str).substr(position + count);
    if (source.size() != count) {
      std::memmove(str->bytes + position + source.size(), tail.data(), tail.size());
    }
    source.copy(str->bytes + position, source.size());
    SetLength(str, length);
  });
}

}  // namespace estr

void EStrCheckImpl(EStr str, int32_t needed) {
  if (needed < 0) RaiseError(kErrBadArgument);
  Reserve(str, needed);
  const size_t room = str->capacity - kUnitSize;
  if (static_cast<size_t>(str->length) > room) estr::SetLength(str, room);
}

void EStrSetSize(EStr str, int32_t size, ZSBool zeroFill) {
  if (size < 0) RaiseError(kErrBadArgument);
  Reserve(str, size + kUnitSize);
  if (zeroFill) std::fill_n(str->bytes, size, '\0');
  estr::SetLength(str, size);
}

EStr EStrNewSizeImpl(int32_t size, ESEncoding encoding) {
  if (size < 0) RaiseError(kErrBadArgument);
  return estr::NewFilledBy([&](EStr str) {
    Reserve(str, size + kSpareForNewContent);
    if (encoding == kESEUnicode) std::ranges::copy(kMark, str->bytes);
    str->encoding = encoding;
    str->length = size;
  });
}
