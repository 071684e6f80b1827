// Text objects.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "zolvane/extra.h"

struct _t_ZSTextRec {
  static constexpr std::string_view kKind = "text";

  std::u16string units = {};
  uint16_t language = 0;
  uint16_t country = 0;

  // The encoded forms that were lent to a plug-in.
  mutable std::map<ZSHostEncoding, std::string> lent = {};
};

namespace host {

std::string TextAsUtf8(ZSConstText text);
void SetTextFromUtf8(ZSText text, std::string_view utf8);

// The entries that make, compare and edit texts, and those that convert them from and to bytes.
void ProvideTexts();
void ProvideTextForms();

}  // namespace host
