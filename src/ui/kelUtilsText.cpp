#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miUtils.h"
#include "ui/KELEntries.h"
#include "ui/kelUtils.h"
#include "ui/kelUtilsStrings.h"

namespace {

constexpr ZSUTF16 kEmptyText[] = {0};
constexpr int16_t kLongStringSize = 4096;
constexpr int32_t kSpareUnits = 2;

// Null when the text is, or cannot be converted.
HostBlock<ZSUTF16> UnitsToShow(ZSConstText text) {
  if (text == nullptr) return nullptr;
  HostText duplicate;
  HostBlock<ZSUTF16> units;
  IgnoringErrors([&] {
    duplicate.reset(ZSExtra_DuplicateText(text));
    if (!duplicate) return;
    ZSExtra_TransformTextInPlace(duplicate.get());
    units.reset(static_cast<ZSUTF16*>(ZSExtra_GetUnicodeCopy(duplicate.get(), kZSUTF16Host)));
  });
  return units;
}

template <typename Ref>
void SetText(KELHandle<Ref> target, ZSConstText text) {
  if (target == nullptr) return;
  const HostBlock<ZSUTF16> units = UnitsToShow(text);
  IgnoringErrors(
      [&] { KELSuiteOf<Ref>::SetTextUnicode(target, units ? units.get() : kEmptyText); });
}

template <typename Ref>
void GetText(KELHandle<Ref> source, ZSText text) {
  HostBlock<ZSUTF16> units;
  const ZSErrorCode error = Guarded([&] {
    ZSExtra_MakeTextEmpty(text);
    const int32_t length = source != nullptr ? KELSuiteOf<Ref>::GetTextLength(source) : 0;
    if (length == 0) return;
    const int32_t capacity = length + kSpareUnits;
    units.reset(static_cast<ZSUTF16*>(ZSSureCalloc(capacity, sizeof(ZSUTF16))));
    KELSuiteOf<Ref>::GetTextUnicode(source, units.get(), capacity);
    ZSExtra_SetTextUnicode(text, units.get(), kZSUTF16Host);
  });
  if (error != kErrNone) IgnoringErrors([&] { ZSExtra_SetTextFromDocString(text, ""); });
}

template <typename Ref>
void SetTextByNumber(KELHandle<Ref> target, int32_t stringId) {
  if (target == nullptr) return;
  SetText(target, TextOfString<kLongStringSize>(stringId).get());
}

}  // namespace

namespace KELUtils {

void SetZSText(IKELDialog dialog, ZSConstText text) { SetText(dialog, text); }
void SetZSText(IKELItem item, ZSConstText text) { SetText(item, text); }
void SetZSText(IKELEntry entry, ZSConstText text) { SetText(entry, text); }
void SetZSText(IKELListEntry entry, ZSConstText text) { SetText(entry, text); }

void GetZSText(IKELDialog dialog, ZSText text) { GetText(dialog, text); }
void GetZSText(IKELItem item, ZSText text) { GetText(item, text); }
void GetZSText(IKELEntry entry, ZSText text) { GetText(entry, text); }
void GetZSText(IKELListEntry entry, ZSText text) { GetText(entry, text); }

void SetDialogText(IKELDialog dialog, int32_t stringId) { SetTextByNumber(dialog, stringId); }
void SetItemText(IKELItem item, int32_t stringId) { SetTextByNumber(item, stringId); }

}  // namespace KELUtils
