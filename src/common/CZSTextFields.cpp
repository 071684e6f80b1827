// Taking fields out of texts.
#include "common/CZSText.h"
#include "common/Guard.h"
#include "common/miUtils.h"
#include "zolvane/coretool.h"

namespace {

int32_t ByteOffset(const ZSUTF16* first, const ZSUTF16* at) {
  return static_cast<int32_t>((at - first) * kUnitSize);
}

// Calls `keep` for each unit of the field at `at`, and answers the comma or terminator after it.
template <typename Keep>
const ZSUTF16* ScanField(const ZSUTF16* at, const Keep& keep) {
  for (bool quoted = false; *at != 0 && (quoted || *at != u','); ++at) {
    if (*at == u'"') {
      quoted = !quoted;
    } else if (*at != u'\\') {
      keep(*at);
    } else if (at[1] != 0) {
      ++at;
    }
  }
  return at;
}

}  // namespace

int32_t CZSText::snarf(int32_t start, const CZSText& from, const CZSText& to, CZSText& out) const {
  out.erase();
  const ZSUTF16* first = units();
  const ZSUTF16* end = first + utf16len(first);
  if (start < 0 || start >= ByteOffset(first, end)) return 0;

  const ZSUTF16* field = first + start / kUnitSize;
  if (!from.isEmpty()) {
    field = CoreTool_FindUTF16Substring(field, from.units());
    if (field == nullptr) return 0;
    field += from.charLen();
  }
  const ZSUTF16* closing = to.isEmpty() ? nullptr : CoreTool_FindUTF16Substring(field, to.units());
  out.setUnits(field, (closing != nullptr ? closing : end) - field);
  return ByteOffset(first, closing != nullptr ? closing + to.charLen() : end);
}

bool CZSText::snarfEntry(uint32_t* position, CZSText& out, ZSBool) const {
  out.erase();
  const ZSUTF16* first = units();
  if (*position >= utf16bytelen(first)) return false;

  const ZSUTF16* start = first + *position / kUnitSize;
  while (*start != 0 && miUCSIsSpace(*start)) ++start;
  const ZSUTF16* end = ScanField(start, [](ZSUTF16) {});

  auto* field = static_cast<ZSUTF16*>(ZSSureMalloc((end - start + 1) * kUnitSize));
  WhileOwning<HostBlock<ZSUTF16>>(field, [&] {
    size_t count = 0;
    ScanField(start, [&](ZSUTF16 unit) { field[count++] = unit; });
    while (count > 0 && miUCSIsSpace(field[count - 1])) --count;
    if (count > 0) out.setUnits(field, count);
  });
  *position = ByteOffset(first, *end == u',' ? end + 1 : end);
  return !out.isEmpty();
}
