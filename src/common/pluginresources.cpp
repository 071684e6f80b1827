// The plug-in's own resources: its English texts and the layout of the proxy panel.
#include "common/StringTableBuilder.h"
#include "common/plugin.h"

namespace {

constexpr std::array<StringTableEntry, 0> kNoStrings = {};

// An ampersand marks the next letter as the keyboard mnemonic.
constexpr StringTableEntry kEnglishStrings[] = {
    {"/Dialogs/YXF/Preferences", u"Preferences"},
    {"/Dialogs/YXF/ProxySettings/Direct", u"&Direct connection to Internet."},
    {"/Dialogs/YXF/ProxySettings/Port", u"Po&rt:"},
    {"/Dialogs/YXF/ProxySettings/Manu", u"&Manual proxy configuration."},
    {"/Dialogs/YXF/ProxySettings/Proxy", u"Pro&xy:"},
    {"IDS_SSL_VORN_CERT_FAILURE",
     u"SSL Error!!!. Try <zolvpro -installCertificate %s %d> on command line or refer help."},
    {"IDS_ABOUT_CREDIT_STUFF4", u""},
    {"IDS_ABOUT_CREDIT_STUFF3", u""},
    {"IDS_ABOUT_CREDIT_STUFF2", u""},
    {"IDS_ABOUT_CREDIT_STUFF", u""},
    {"IDS_ABOUT_CREDITS", u"&Credits"},
    {"IDS_LANGUAGE", u"ENU"},
    {"IDS_REAL_VERSION", u"B10"},
    {"IDS_FULL_NAME", u"Netrova Internet Access"},
    {"IDS_ABOUT_DEPENDENCIES3", u""},
    {"IDS_ABOUT_DEPENDENCIES2", u""},
    {"IDS_ABOUT_DEPENDENCIES", u"None"},
    {"IDS_YXF_NAME", u"Proxy Settings"},
    {"IDS_SSL_CERT_FAILURE",
     u"SSL Error!!!. Try <zolvshow -installCertificate %s %d> on command line or refer help."},
    {"IDS_UNIX_ABOUT_VERSION", u"7.0.8 May  7 2006"},
    {"IDS_ABOUT_VERSION", u"Netrova Version 5.0"},
    {"/Dialogs/YXF/ConfigureProx", u"Configure Proxy to Access the Internet"},
    {"IDS_ABOUT_LEGAL", u"&Legal"},
    {"IDS_ABOUT_DESCRIPTION4", u""},
    {"IDS_ABOUT_DESCRIPTION3", u""},
    {"IDS_ABOUT_DESCRIPTION2", u""},
    {"IDS_ABOUT_DESCRIPTION", u"Gives other plug-ins access to documents and data on the network."},
    {"/Dialogs/YXF/ProxySettings", u"Proxy S&ettings Dialog"},
    {"IDS_ABOUT_LEGAL_STUFF4", u""},
    {"IDS_ABOUT_LEGAL_STUFF3", u""},
    {"IDS_ABOUT_LEGAL_STUFF2", u""},
    {"IDS_ABOUT_LEGAL_STUFF", u""},
    {"IDS_ABOUT_COPYRIGHT", u"Copyright © the authors of Netrova.\nAll rights reserved."},
};

}  // namespace

extern "C" ZOLV_EXPORT constexpr auto _RefValue00000005 = BuildStringTable<kNoStrings>();
extern "C" ZOLV_EXPORT constexpr auto _RefValue00000006 = BuildStringTable<kEnglishStrings>();
extern "C" ZOLV_EXPORT constexpr char _RefValue00000008[] =
    "dialog( name: '$$$/Dialogs/YXF/Preferences', target_id: 'prxy', margin_height: 0, "
    "margin_width: 0)\n"
    "{\n"
    "\tcluster(name: '$$$/Dialogs/YXF/ConfigureProx', dwidth: gPrefsPanelWidth, align_children: "
    "align_left)\n"
    "\t{\n"
    "\t\tradio(item_id: 'rdbd', name:'$$$/Dialogs/YXF/ProxySettings/Direct', group_id: 'prdx');\n"
    "\t\tradio(item_id: 'rdbp', name:'$$$/Dialogs/YXF/ProxySettings/Manu', group_id: 'prdx');\n"
    "\t\t\tview(align_children: align_row)\n"
    "\t\t\t{\n"
    "\t\t\t\tstatic_text(item_id: 'stpx', name:'$$$/Dialogs/YXF/ProxySettings/Proxy');\n"
    "\t\t\t\tedit_text(item_id: 'edpx', width: max_char_width() * 12);\n"
    "\t\t\t\tstatic_text(item_id: 'stpt', name:'$$$/Dialogs/YXF/ProxySettings/Port');\n"
    "\t\t\t\tedit_text(item_id: 'edpt', numeric: true, width: max_char_width() * 3);\n"
    "\t\t\t}\n"
    "\t}\n"
    "}\n";

constexpr LocalResourceRow kRows[] = {
    LOCAL_RESOURCE_ROW(10000, "ZDCT", _RefValue00000005),
    LOCAL_RESOURCE_ROW(10001, "ZDCT", _RefValue00000006),
    LOCAL_RESOURCE_ROW(10101, "LYOT", _RefValue00000008),
};

constexpr std::span<const LocalResourceRow> _resourceData = kRows;
