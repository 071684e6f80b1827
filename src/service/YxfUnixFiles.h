// The exported procedures that work on one open file, or ask about the network. netrova.h describes
// them.
#pragma once

#include "netrova/netrova.h"

struct ifaddrs;

char* imp_YXFGetMediaType(ZSFile file);
char* GetResponseHeader(ZSFile file, const char* name);
int32_t imp_YXFGetResponseStatusCode(ZSFile file);
const YXFRedirectList* imp_YXFGetRedirectList(ZSFile file);
ZSFile AttachClient(ZSFile file, YXFClientId client, void* value);
ZSBool AddRequestHeader(ZSFile file, const char* name, const char* value);
ZSBool AddMultRequestHeaders(ZSFile file, const char* lines);
ZSBool GetCookies(const char* url, char* buffer, uint32_t* size);
ZSBool SetCookie(const char* url, const char* cookie);

ZSBool imp_YXFSchemeIsSupported(const char* url);
int32_t GetConnectedState();
// What `GetConnectedState` answers for a list from getifaddrs.
int32_t ConnectedStateOf(const ifaddrs* interfaces);

// The service keeps no cache, no dates and no time-outs, and it never shuts down.
inline ZSBool GetExpirationDate(ZSFile, ZSTimeRec*) { return false; }
inline ZSBool GetModificationDate(ZSFile, ZSTimeRec*) { return false; }
inline ZSBool GetDate(ZSFile, ZSTimeRec*) { return false; }
inline void SetRetrieveOnlyIfNewer(ZSFile, const ZSTimeRec*) {}
inline ZSBool SetFileTimeouts(ZSFile, const YXFTimeoutData*) { return false; }
inline void imp_YXFShutdown() {}
