// The resources of the language module that the tests load.
#include "common/StringTableBuilder.h"
#include "common/plugin.h"

namespace {

constexpr StringTableEntry kGermanStrings[] = {
    {"IDS_LANGUAGE", u"DEU"},
    {"IDS_YXF_NAME", u"Einstellungen für den Proxy"},
    {"IDS_ABOUT_CREDITS", u"&Dank && Grü&ße &&&!&"},
};

// The id of a named resource is GLib's hash of a string.
constexpr int32_t IdOf(std::string_view name) {
  uint32_t hash = 0;
  for (const char byte : name) hash = hash * 31 + byte;
  return static_cast<int32_t>(hash);
}

}  // namespace

extern "C" ZOLV_EXPORT constexpr auto kStrings = BuildStringTable<kGermanStrings>();
extern "C" ZOLV_EXPORT constexpr char kFlag[] = "black\0red\0gold";

constexpr LocalResourceRow kRows[] = {
    LOCAL_RESOURCE_ROW(10001, "ZDCT", kStrings),
    LOCAL_RESOURCE_ROW(IdOf("flag.PNG"), "PNGI", kFlag),
    LOCAL_RESOURCE_ROW(IdOf("flags.bundle"), "BNDL", kFlag),
    LOCAL_RESOURCE_ROW(IdOf("flag.gif"), "PNGI", kFlag),
};

constexpr std::span<const LocalResourceRow> _resourceData = kRows;
