/*
 * Fetches interface strings from the host's string table, by id or by key. An id becomes a key
 * through miZStrings, and miGetZStringExRaw does the lookup: it acquires the access suite if
 * needed, loads the entry and filters the text. The buffer versions then encode that text for the
 * interface. Lookups by id also hold a StKELResourceContext2, which switches the host's resource
 * access and puts the former one back at the end.
 */
#include "common/miZStrings.h"

#include <algorithm>
#include <string_view>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/mdUtils.h"
#include "common/miUtils.h"
#include "zolvane/access.h"
#include "zolvane/userinterface.h"

// The code below tests these for null before it uses what the suites offer.
HFT sQKAccessSuite;
HFT sUnixHostSuite;

// Indexed by StrIDS, so the order here and the values there must change together.
const char* const miZStrings[] = {
    "$$$IDS_REAL_VERSION",
    "$$$IDS_LANGUAGE",
    "$$$IDS_ABOUT_DESCRIPTION",
    "$$$IDS_ABOUT_DESCRIPTION2",
    "$$$IDS_ABOUT_DESCRIPTION3",
    "$$$IDS_ABOUT_DESCRIPTION4",
    "$$$IDS_ABOUT_DEPENDENCIES",
    "$$$IDS_ABOUT_DEPENDENCIES2",
    "$$$IDS_ABOUT_DEPENDENCIES3",
    "$$$IDS_FULL_NAME",
    "$$$IDS_ABOUT_VERSION",
    "$$$IDS_ABOUT_CREDITS",
    "$$$IDS_ABOUT_LEGAL",
    "$$$IDS_ABOUT_COPYRIGHT",
    "$$$IDS_ABOUT_LEGAL_STUFF",
    "$$$IDS_ABOUT_LEGAL_STUFF2",
    "$$$IDS_ABOUT_LEGAL_STUFF3",
    "$$$IDS_ABOUT_LEGAL_STUFF4",
    "$$$IDS_ABOUT_CREDIT_STUFF",
    "$$$IDS_ABOUT_CREDIT_STUFF2",
    "$$$IDS_ABOUT_CREDIT_STUFF3",
    "$$$IDS_ABOUT_CREDIT_STUFF4",
    "$$$IDS_YXF_NAME",
    "$$$IDS_SSL_CERT_FAILURE",
    "$$$IDS_SSL_VORN_CERT_FAILURE",
    "$$$IDS_UNIX_ABOUT_VERSION",
    "",
};

namespace {

constexpr std::string_view kKeyPrefix = "$$$";

uint16_t StringFilter() {
  constexpr uint16_t kNotRead = 0xFFFF;
  // The preference is read once and kept, so a later change to it has no effect here.
  static uint16_t filter = kNotRead;
  if (filter == kNotRead) {
    filter = static_cast<uint16_t>(ZolvView_GetPrefInt(kZVPrivateSection, "uiStringFilter", 0));
  }
  return filter;
}

}  // namespace

char* mdGetString(StrIDS id, char* buffer, int16_t size) { return miGetZString(id, buffer, size); }

char* miGetZString(StrIDS id, char* buffer, int16_t size) {
  // Lives until the function returns, and so covers the whole lookup.
  const StKELResourceContext2 context;
  const char* key = miGetZStringTagName(id);
  return key != nullptr ? miGetZStringRaw(key, buffer, size) : nullptr;
}

void miGetZStringEx(StrIDS id, ZSText text) {
  const StKELResourceContext2 context;
  if (const char* key = miGetZStringTagName(id)) miGetZStringExRaw(key, text);
}

char* miGetZStringRaw(const char* key, char* buffer, int16_t size) {
  if (size < 1) return nullptr;
  // If anything below raises before the copy, the buffer is already a valid empty string.
  buffer[0] = '\0';
  HostText text;
  IgnoringErrors([&] {
    text.reset(ZSExtra_NewText());
    miGetZStringExRaw(key, text.get());
    // Bytes in the interface's encoding, where FE FF are two letters and not a mark.
    const std::string_view encoded = ZSExtra_GetEncoded(text.get(), ZolvView_GetUIEncoding());
    *std::copy_n(encoded.data(), std::min<size_t>(encoded.size(), size - 1), buffer) = '\0';
  });
  // An empty string is reported as null, the same as a failed lookup.
  return buffer[0] != '\0' ? buffer : nullptr;
}

void miGetZStringExRaw(const char* key, ZSText text) {
  if (text == nullptr) return;
  IgnoringErrors([&] {
    // Emptied first, so a lookup that fails does not leave the old contents to pass for a result.
    ZSExtra_MakeTextEmpty(text);
    AcquireZStringSuites();
    if (sQKAccessSuite != nullptr) {
      ZSModule access = QKAccess_GetPluginAccess(ZolvViewQuenlark_GetPluginRef());
      ZolvViewUserInterface_LoadStringTableEntry(access, key, text);
    }
    ZSExtra_FilterUIText(text, StringFilter());
  });
}

void miAddZString(const char* key, ZSConstText text) {
  IgnoringErrors([&] { ZolvViewUserInterface_AddStringTableEntry(key, text); });
}

StrIDS miGetZStringID(const char* key) {
  // Comparison starts behind the prefix, so "IDS_FULL_NAME" finds its entry. An unknown key gives
  // kmiZStringSize, for which miGetZStringTagName answers null.
  int16_t id = 0;
  while (id < kmiZStringSize && miStrcmp(miZStrings[id] + kKeyPrefix.size(), key) != 0) ++id;
  return static_cast<StrIDS>(id);
}

const char* miGetZStringTagName(StrIDS id) {
  return id >= 0 && id < kmiZStringSize ? miZStrings[id] : nullptr;
}

void AcquireZStringSuites() {
  // Repeated calls acquire once, which matches the single release below.
  if (sQKAccessSuite != nullptr) return;
  SuiteBroker_AcquireSuite(QKAccessTable::kName, kQKAccessSuiteVersion, &sQKAccessSuite);
}

void ReleaseZStringSuites() {
  if (sQKAccessSuite == nullptr || ZolvViewQuenlark_GetSuiteBroker() == nullptr) return;
  SuiteBroker_ReleaseSuite(QKAccessTable::kName, kQKAccessSuiteVersion);
  // Lets a later lookup acquire the suite again.
  sQKAccessSuite = nullptr;
}

StKELResourceContext2::StKELResourceContext2(const void* /*document*/, ZSModule module)
    : resourceHandle(ResourceHandleOrDefault(module)) {
  // The old access must be saved before the switch below. Contexts can nest, provided they end in
  // reverse order, as local variables do.
  ZolvViewQuenlark_GetResourceAccess(ZolvViewQuenlark_GetPluginRef(), &savedAccess);
  if (sUnixHostSuite != nullptr) {
    savedParent = UnixHost_GetParentWidget();
    UnixHost_SetParentWidget(Unix_GetAppWidget());
  }
  ZolvViewQuenlark_SetResourceAccess(ZolvViewQuenlark_GetPluginRef(), resourceHandle);
}

StKELResourceContext2::~StKELResourceContext2() {
  ZolvViewQuenlark_SetResourceAccess(ZolvViewQuenlark_GetPluginRef(), savedAccess);
  // savedParent is filled just when the constructor found the suite, so the suite must not come or
  // go while a context lives.
  if (sUnixHostSuite != nullptr) UnixHost_SetParentWidget(savedParent);
}
