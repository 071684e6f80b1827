/*
 * Provides the entries that make, compare and edit text objects. A text is held as UTF-16 units,
 * and edits work on those directly, while bytes are converted on the way in and out. Most edits
 * change `units` alone and leave the language, the country and the lent forms as they are;
 * emptying or copying a text replaces the whole record.
 */
#include "host/Texts.h"

#include <glib.h>

#include "host/Encodings.h"
#include "host/Heap.h"
#include "host/Tables.h"

namespace host {
namespace {

// A null operand counts as empty. The answer is a copy, so a text may be appended to itself or be
// its own replacement.
std::u16string UnitsOrNone(ZSConstText text) { return text != nullptr ? Live(text).units : u""; }

std::u16string FromUtf8(std::string_view utf8) { return Decode(utf8, kZSEncodingUTF8).string; }

template <typename Integer>
ZSText TextFromNumber(Integer value) {
  return New<_t_ZSTextRec>(FromUtf8(std::to_string(value)));
}

std::u16string LowerCase(ZSConstText text) {
  std::u16string units = Live(text).units;
  // Works on single units, so letters outside the Basic Multilingual Plane, which take two, keep
  // their case.
  for (char16_t& unit : units) unit = static_cast<char16_t>(g_unichar_tolower(unit));
  return units;
}

void ReplaceAll(ZSText text, std::u16string_view from, std::u16string_view to) {
  std::u16string_view rest = Live(text).units;
  // An empty `from` would be found at the front again and again, and the loop would never end.
  if (from.empty()) return;
  std::u16string replaced;
  // Goes from left to right and does not search what it has put in: replacing "aa" by "b" turns
  // "aaa" into "ba".
  for (size_t at; (at = rest.find(from)) != rest.npos; rest.remove_prefix(at + from.size())) {
    replaced.append(rest.substr(0, at)).append(to);
  }
  // Assigned only now, because `rest` has been a view of the old units until here.
  text->units = replaced.append(rest);
}

// Every filter brackets the text, which shows a translator what came from a string table.
void FilterUIText(ZSText text, uint16_t filter) {
  // Filter 0 and an empty text change nothing. Filtering twice brackets twice: "Open" becomes
  // "[[Open]]".
  std::u16string& units = Live(text).units;
  if (filter != 0 && !units.empty()) units = u'[' + units + u']';
}

}  // namespace

std::string TextAsUtf8(ZSConstText text) {
  return Encode(Live(text).units, kZSEncodingUTF8).string;
}

void SetTextFromUtf8(ZSText text, std::string_view utf8) { Live(text).units = FromUtf8(utf8); }

void ProvideTexts() {
  Provide(ZSExtra_NewText, [] { return New<_t_ZSTextRec>(); });
  Provide(ZSExtra_DestroyText, Delete<_t_ZSTextRec>);
  Provide(ZSExtra_DuplicateText, [](ZSConstText text) { return New<_t_ZSTextRec>(Live(text)); });
  Provide(ZSExtra_TextFromInt32, TextFromNumber<int32_t>);
  Provide(ZSExtra_TextFromUInt32, TextFromNumber<uint32_t>);

  Provide(ZSExtra_IsTextEmpty,
          [](ZSConstText text) -> ZSBool { return text == nullptr || Live(text).units.empty(); });
  // The order is that of the lower-case units, not of any locale: "B" comes after "a" here, but
  // before it in the case-sensitive comparison.
  Provide(ZSExtra_CompareTexts,
          [](ZSConstText a, ZSConstText b) { return LowerCase(a).compare(LowerCase(b)); });
  Provide(ZSExtra_CompareTextsCaseSensitive,
          [](ZSConstText a, ZSConstText b) { return Live(a).units.compare(Live(b).units); });
  Provide(ZSExtra_GetBestEncoding, [](ZSConstText text, ZSHostEncoding preferred) {
    return BestEncoding(Live(text).units, preferred);
  });

  // Drops the lent forms as well, so pointers from GetEncoded end here.
  Provide(ZSExtra_MakeTextEmpty, [](ZSText text) { Live(text) = {}; });
  Provide(ZSExtra_CopyText, [](ZSText text, ZSConstText source) { Live(text) = Live(source); });
  Provide(ZSExtra_AppendText,
          [](ZSText text, ZSConstText tail) { Live(text).units += UnitsOrNone(tail); });
  Provide(ZSExtra_ReplaceText, [](ZSText text, ZSConstText from, ZSConstText to) {
    ReplaceAll(text, UnitsOrNone(from), UnitsOrNone(to));
  });
  Provide(ZSExtra_ReplaceAscii, [](ZSText text, const char* from, ZSConstText to) {
    ReplaceAll(text, FromUtf8(from), UnitsOrNone(to));
  });
  Provide(ZSExtra_SetLanguageCode, [](ZSText text, uint16_t code) { Live(text).language = code; });
  Provide(ZSExtra_SetCountryCode, [](ZSText text, uint16_t code) { Live(text).country = code; });
  // The dialog manager breaks lines at line feeds alone.
  Provide(ZSExtra_TransformTextInPlace, [](ZSText text) { ReplaceAll(text, u"\r\n", u"\n"); });
  Provide(ZSExtra_FilterUIText, FilterUIText);
}

}  // namespace host
