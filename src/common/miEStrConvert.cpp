// Converting encoded strings through the host, and choosing their encoding.
#include "common/HostOwners.h"
#include "common/PIMain.h"
#include "common/Surrogates.h"
#include "common/miEStrBuffer.h"
#include "zolvane/coretool.h"
#include "zolvane/script.h"
#include "zolvane/view.h"

using namespace estr;

namespace {

constexpr uint32_t kConvertersVersion = 0x50010;
constexpr uint32_t kScriptInterfaceVersion = 0x70000;

constexpr ESChar kBullet = 0x2022;
constexpr ESChar kPDFDocBullet = 0x80;
constexpr ESChar kLastAscii = 0x7F;

// Scratch output for ConvertsExactly. What the host writes here is not read back; the status alone
// counts.
char EStrForceToHostR_cBuf[4092];

// A failed lookup leaves `table` null, so the next call asks again. Once found, the table is kept
// in the global.
bool ImportOnce(HFT& table, const char* name, uint32_t version) {
  if (table == nullptr) table = Core_GetFunctionTable(Core_AtomFromString(name), version);
  return table != nullptr;
}

bool HasConverters() {
  if (gCoreToolHFT == nullptr) gCoreToolVersion = kConvertersVersion;
  return ImportOnce(gCoreToolHFT, "CoreTool", kConvertersVersion);
}

bool HasScriptInterface() {
  return ImportOnce(gZolvScriptInterfaceHFT, "ZolvScriptInterface", kScriptInterfaceVersion);
}

int32_t SizeOf(std::string_view bytes) { return static_cast<int32_t>(bytes.size()); }

void ConvertToUnicode(EStr str) {
  if (str->encoding == kESEUnicodeVariant && Content(str).starts_with(kMark)) {
    return EStrThisIsTheEncoding(str, kESEUnicode);
  }
  // Without converters the record keeps its old encoding and label, so code that needs units
  // afterwards has to test IsUnicode, as ConvertToUnicodeVariant and EStrForceToHostR do.
  if (!HasConverters()) return;
  WithOwners<HostString>([&](HostString& converted) {
    int32_t length = 0;
    auto status = ZSConversionStatus::Done;
    converted.reset(ESHost2UCS(str, ConvertEncodingToPtfm(str->encoding), &length, &status));
    EStrSetBytes(str, converted.get(), kESEUnicode);
  });
}

// OnlyExact leaves the record untouched unless the host reports Done. Anything stores whatever the
// host delivered.
enum class Accept { OnlyExact, Anything };

// Turns a Unicode record into bytes of a host encoding, and labels them `target`. Bytes that the
// target would read as beginning with the mark are not its text: the record keeps its units then.
void ConvertFromUnicode(EStr str, ZSHostEncoding encoding, ESEncoding target, Accept accept) {
  WithOwners<HostString>([&](HostString& converted) {
    int32_t length = 0;
    auto status = ZSConversionStatus::Done;
    converted.reset(ESUCS2Host(str, encoding, &length, &status));
    if (status != ZSConversionStatus::Done && accept == Accept::OnlyExact) return;
    const std::string_view bytes = converted.get();
    // kESEPDFDoc does not count as such a target, so ConvertToPDFText has to look for U+00FE
    // U+00FF itself before it calls.
    if (bytes.starts_with(kMark) && MayBeMarked(target)) return;
    EStrSetBytesWithSize(str, bytes.data(), target, SizeOf(bytes));
  });
}

// Without the host's converters, only ASCII is known to mean the same in every encoding.
void ReduceToPDFDoc(EStr str, ESEncoding target) {
  // The bytes shrink in place. In a two-byte record, character 3 is read from bytes 8 and 9 and
  // written to byte 3, so writing does not overtake reading. U+0041 stays 0x41, U+00E9 becomes
  // 0x80, and a surrogate pair becomes two bullets. The label changes last, because reading
  // characters depends on it.
  const int32_t count = EStrGetCharLen(str);
  for (int32_t index = 0; index < count; ++index) {
    const ESChar character = EStrCharAt(str, index);
    str->bytes[index] = static_cast<char>(character <= kLastAscii ? character : kPDFDocBullet);
  }
  SetLength(str, count);
  str->encoding = target;
}

// Leaves the record in kESEPDFDoc or, where that cannot hold the text exactly, in kESEUnicode. It
// is not labelled kESEPDFText itself, and EStrGetBestEncoding relies on that.
void ConvertToPDFText(EStr str) {
  if (IsPDFText(str)) return;
  if (!HasConverters()) return EStrSetEncoding(str, kESEPDFDoc);
  EStrSetEncoding(str, kESEUnicode);
  // In PDFDocEncoding, U+00FE U+00FF would be read back as the mark.
  if (EStrCharAt(str, 0) == u'þ' && EStrCharAt(str, 1) == u'ÿ') return;
  ConvertFromUnicode(str, kZSEncodingPDFDoc, kESEPDFDoc, Accept::OnlyExact);
}

void ConvertToUnicodeVariant(EStr str) {
  EStrSetEncoding(str, kESEUnicode);
  // Both encodings hold the same units, so a new label is enough. If the step to Unicode failed,
  // the old label must stay, since it still describes the bytes.
  if (IsUnicode(str)) EStrThisIsTheEncoding(str, kESEUnicodeVariant);
}

bool ConvertsExactly(std::string_view units, ZSHostEncoding encoding) {
  auto status = ZSConversionStatus::Done;
  CoreTool_UTF16ToEncoding(encoding, units.data(), SizeOf(units), EStrForceToHostR_cBuf,
                           sizeof EStrForceToHostR_cBuf, &status);
  return status == ZSConversionStatus::Done;
}

ZSHostEncoding GuessEncoding(ConstEStr unicode) {
  if (!HasConverters()) return 0;
  return CoreTool_GuessEncodingOfUTF16(Units(unicode).data(), SizeOf(Units(unicode)));
}

}  // namespace

void EStrSetEncoding(EStr str, ESEncoding target) {
  if (str->encoding == target) return;
  // Zero makes EStrHash compute the hash anew.
  str->hash = 0;
  if (EStrIsNull(str)) return Clear(str, target);
  switch (target) {
    case kESEUnicode:
      return ConvertToUnicode(str);
    case kESEUnicodeVariant:
      return ConvertToUnicodeVariant(str);
    case kESEPDFText:
      return ConvertToPDFText(str);
    case kESEBest:
      // EStrForceToHost calls back here with kESEUnicode, which leads to ConvertToUnicode, so the
      // two functions do not call each other without end.
      return EStrForceToHost(str, EStrGetBestESEEncoding(str));
    default:
      return EStrForceToHost(str, target);
  }
}

void EStrForceToHost(EStr str, ESEncoding target) {
  if (str->encoding == target) return;
  const ZSHostEncoding encoding = ConvertEncodingToPtfm(target);
  EStrSetEncoding(str, kESEUnicode);
  if (!HasConverters()) {
    if (encoding == kZSEncodingPDFDoc) ReduceToPDFDoc(str, target);
    return;
  }
  // Puts bullets in place of what the target lacks. The bullet itself is not tested, hence
  // Accept::Anything below.
  EStrForceToHostR(str, 0, EStrGetCharLen(str), encoding);
  // The variant holds the units themselves.
  if (target == kESEUnicodeVariant) return EStrThisIsTheEncoding(str, target);
  ConvertFromUnicode(str, encoding, target, Accept::Anything);
}

// The host says only whether a range converts, so the culprits are found by halving.
void EStrForceToHostR(EStr str, int32_t from, int32_t to, ZSHostEncoding encoding) {
  // The range counts units behind the mark and excludes `to`. It is clamped on each call because
  // an earlier replacement may have shortened the record.
  from = std::max(from, 0);
  to = std::min(to, EStrGetCharLen(str));
  if (from >= to || !IsUnicode(str)) return;
  const int32_t count = to - from;
  if (ConvertsExactly(Units(str).substr(from * kUnitSize, count * kUnitSize), encoding)) return;
  const bool isPair = count == 2 && IsHighSurrogate(EStrCharAt(str, from)) &&
                      IsLowSurrogate(EStrCharAt(str, from + 1));
  if (count == 1 || isPair) {
    // The low surrogate goes first, then the bullet overwrites the high one, so the pair leaves a
    // single character.
    if (isPair) EStrRemoveCharAt(str, from + 1);
    return EStrReplaceChar(str, kBullet, from);
  }

  // Take A, high, low, B with a pair that does not convert. The middle, 2, is a low surrogate and
  // moves to 3, so B is tested alone. The range 0 to 3 then splits at 1, the pair becomes one
  // bullet, and A • B remains. With two units the middle must not move: the first half would be
  // the whole range again, and the recursion would not end.
  int32_t middle = from + count / 2;
  // Neither half of a surrogate pair converts alone.
  if (count > 2 && IsLowSurrogate(EStrCharAt(str, middle))) ++middle;
  // A pair that becomes one bullet moves what follows it, so the second half goes first.
  EStrForceToHostR(str, middle, to, encoding);
  EStrForceToHostR(str, from, middle, encoding);
}

// The script decides just whether to leave Unicode; the encoding tried is that of the user
// interface. If the result is still not exact, the record stays in Unicode with its bullets.
void EStrSetEncodingWithPDScript(EStr str, ZSScript script) {
  EStrSetEncoding(str, kESEUnicode);
  if (script == kZSScriptUnicode || script == kZSScriptNone || !HasConverters()) return;
  const ZSHostEncoding encoding = ZolvView_GetUIEncoding();
  EStrForceToHostR(str, 0, EStrGetCharLen(str), encoding);
  ConvertFromUnicode(str, encoding, kESEDefault, Accept::OnlyExact);
}

// Changes the label alone. The bytes must already be valid in `encoding`.
void EStrThisIsTheEncoding(EStr str, ESEncoding encoding) {
  str->encoding = encoding;
  str->hash = 0;
}

// The first host call measures, the second fills. The caller owns the block, and `length` includes
// the terminator: 3 converted bytes give 4.
char* ESUCS2Host(ConstEStr str, ZSHostEncoding encoding, int32_t* length,
                 ZSConversionStatus* status) {
  const std::string_view units = Units(str);
  const int32_t size =
      CoreTool_UTF16ToEncoding(encoding, units.data(), SizeOf(units), nullptr, 0, nullptr);
  return WithOwners<HostString>([&](HostString& block) {
    *length = size + 1;
    block.reset(static_cast<char*>(ZSSureCalloc(*length, 1)));
    CoreTool_UTF16ToEncoding(encoding, units.data(), SizeOf(units), block.get(), *length, status);
    block.get()[size] = '\0';
    return block.release();
  });
}

// The caller owns the block, which holds the mark, the units and a two-byte terminator. Unlike in
// ESUCS2Host, `length` leaves the terminator out: two letters that become 4 bytes of units give a
// length of 6 in a block of 8.
char* ESHost2UCS(ConstEStr str, ZSHostEncoding encoding, int32_t* length,
                 ZSConversionStatus* status) {
  const int32_t size =
      CoreTool_EncodingToUTF16(encoding, str->bytes, str->length, nullptr, 0, nullptr);
  return WithOwners<HostString>([&](HostString& block) {
    *length = size + SizeOf(kMark);
    block.reset(static_cast<char*>(ZSSureCalloc(*length + kUnitSize, 1)));
    char* units = std::ranges::copy(kMark, block.get()).out;
    CoreTool_EncodingToUTF16(encoding, str->bytes, str->length, units,
                             size + static_cast<int32_t>(kUnitSize), status);
    std::fill_n(units + size, kUnitSize, '\0');
    return block.release();
  });
}

ESEncoding EStrGetBestESEEncoding(ConstEStr str) {
  // A record in another encoding than these two keeps it without its text being examined.
  if (!IsUnicode(str) && str->encoding != kESEPDFDoc) return str->encoding;
  if (!HasScriptInterface()) return kESEDefault;
  return ConvertPtfmToEncoding(AsUnicode(str, GuessEncoding));
}

// The answer may differ from `preferred`; InFittingEncoding compares the two to learn whether the
// text fits. The record itself stays as it is, since AsUnicode reads from a copy where needed.
ESEncoding EStrGetBestEncodingWithPref(ConstEStr str, ESEncoding preferred) {
  if (preferred == kESEBest) return EStrGetBestESEEncoding(str);
  if (!HasScriptInterface()) return kESEDefault;
  return ConvertPtfmToEncoding(AsUnicode(str, [&](ConstEStr unicode) {
    return ZolvScriptInterface_GuessEncodingOfUTF16(Units(unicode).data(), SizeOf(Units(unicode)),
                                                    ConvertEncodingToPtfm(preferred));
  }));
}

// Converts the record itself, not a copy. The answer is 0 if PDFDocEncoding holds the text, and
// otherwise the host's guess from the units.
ZSHostEncoding EStrGetBestEncoding(EStr str) {
  EStrSetEncoding(str, kESEPDFText);
  return str->encoding == kESEPDFDoc ? 0 : GuessEncoding(str);
}
