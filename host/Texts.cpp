#include "host/Texts.h"

#include "host/GlibOwners.h"
#include "host/Heap.h"
#include "host/Tables.h"

namespace host {

std::string TextAsUtf8(ZSConstText text) {
  const std::u16string& units = Live(text).units;
  const GlibString utf8(g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(units.c_str()), -1,
                                        nullptr, nullptr, nullptr));
  return utf8 ? utf8.get() : "";
}

void SetTextFromUtf8(ZSText text, std::string_view utf8) {
  const std::unique_ptr<gunichar2, FreedBy<g_free>> units(
      g_utf8_to_utf16(std::string(utf8).c_str(), -1, nullptr, nullptr, nullptr));
  Live(text).units = units ? reinterpret_cast<const char16_t*>(units.get()) : u"";
}

void ProvideTexts() {
  Provide(ZSExtra_NewText, [] { return New<_t_ZSTextRec>(); });
  Provide(ZSExtra_DestroyText, Delete<_t_ZSTextRec>);
}

}  // namespace host
