// The string table as the text and list functions of kelUtils.h read it.
#pragma once

#include <utility>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miZStrings.h"
#include "zolvane/view.h"

// The string, cut to fit `bufferSize` bytes. Empty for an unknown number, and null when memory is
// short.
template <int16_t bufferSize>
HostText TextOfString(int32_t stringId) {
  char string[bufferSize] = "";
  if (std::in_range<int16_t>(stringId)) {
    mdGetString(static_cast<StrIDS>(stringId), string, bufferSize);
  }
  HostText text;
  IgnoringErrors([&] {
    text.reset(ZSExtra_NewText());
    ZSExtra_SetTextEncoded(text.get(), string, ZolvView_GetUIEncoding());
  });
  return text;
}
