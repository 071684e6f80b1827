// Text objects.
#pragma once

#include <string>
#include <string_view>

#include "zolvane/extra.h"

struct _t_ZSTextRec {
  static constexpr std::string_view kKind = "text";

  std::u16string units;
};

namespace host {

std::string TextAsUtf8(ZSConstText text);
void SetTextFromUtf8(ZSText text, std::string_view utf8);

void ProvideTexts();

}  // namespace host
