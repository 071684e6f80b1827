// The tables that Netrova serves to other plug-ins. Every header in this folder compiles as C and
// as C++.
//
// Ask the host for NETROVA_TABLE_NAME at NETROVA_TABLE_VERSION, and view the answer as a
// `const NetrovaTable*`. Call `Initialize` before anything that touches files, clients or logins.
//
// Conventions of every slot, unless it says otherwise:
//  - It is called on the GUI thread, and may be called from a done procedure or a login callback.
//  - It does not raise host errors.
//  - It copies the texts that it is given.
//  - A text that it answers comes from the host heap, and the caller frees it.
//  - A file is one opened on this file system. For any other, the slot does nothing and answers 0.
#pragma once

#include "netrova/errors.h"
#include "netrova/opendata.h"
#include "netrova/url.h"
#include "zolvane/filesystem.h"

#define NETROVA_TABLE_NAME "Netrova"
#define NETROVA_TABLE_VERSION 0x70500
#define YXF_INFO_TABLE_NAME "YXFInfo"
#define YXF_INFO_TABLE_VERSION 0x10000
#define YXF_FILE_SYSTEM_NAME "YXF_FileSystem"

// The selector of a member of `NetrovaTable`.
#define NETROVA_SELECTOR(member) (offsetof(NetrovaTable, member) / sizeof(ZSProc))

typedef int32_t YXFClientId;
enum { kYXFNoClient = -1 };

// Completes a `ReadAsync`. Fewer bytes than asked for, with error 0, mean that the data has ended.
// It may close the file, run the main loop or raise, but a read started inside it is refused.
typedef void (*YXFReadDoneProc)(ZSFile file, void* buffer, int32_t offset, int32_t count,
                                int32_t bytesDone, ZSErrorCode error, void* clientData);

// Asks for a login after a 401 answer from `server`, the host of the response that asked. To give
// one, store a user name and a password from the host heap; to decline, leave either null. The
// service frees whatever is stored, also a user name without a password or the reverse. A login
// given here serves its realm only at the scheme, host and port of the response that asked, and
// only for the callback's own scheme, except that one given for Basic also answers Digest.
// `refusals` counts the file's 401 answers in a row, this one included, and `prompts` the earlier
// calls for the file. It may close the file, delete the client, run the main loop or raise. Its
// result is ignored.
typedef ZSBool (*YXFLoginProc)(const char* server, const char* realm, char** user, char** password,
                               int32_t refusals, int32_t prompts, void* clientValue);

typedef struct YXFTimeoutData {
  uint32_t size;
  uint32_t* connectTimeouts;  // Ended by 0; may be null.
  uint32_t requestTimeout;
} YXFTimeoutData;
ZOLV_ASSERT_SIZE(YXFTimeoutData, 12);

// The file's own URL, then the absolute URL of each redirect that there was room for, then null.
enum { kYXFMaxRedirectEntries = 10 };
typedef struct YXFRedirectList {
  const char* urls[kYXFMaxRedirectEntries + 1];
} YXFRedirectList;
ZOLV_ASSERT_SIZE(YXFRedirectList, 44);

enum { kYXFNoInterface = 0, kYXFInterfacesDown = 1, kYXFInterfaceUp = 2 };

// The size of an RFC 1123 date with its terminator.
enum { kYXFRFC1123Size = 30 };

typedef struct NetrovaTable {
  ZSProc unused;

  // 1. The file system, for the host's path name and file functions.
  ZSFileSys (*GetFileSys)(void);
  // 2. Starts the service, or finds it running, and answers 0. Negative when memory is short.
  int32_t (*Initialize)(void);
  // 3. Does nothing: the service runs until the process ends.
  void (*Shutdown)(void);
  // 4. Does nothing: the service asks the host for idle time itself.
  void (*IdleProc)(void* clientData);

  // 5. The response's Content-Type, or null.
  char* (*GetMediaType)(ZSFile file);
  // 6. The HTTP status; 0 before a response and for a file: URL.
  int32_t (*GetResponseStatusCode)(ZSFile file);
  // 7. The file keeps the list, and it ends when the file is closed. Null for a file: URL.
  const YXFRedirectList* (*GetRedirectList)(ZSFile file);

  // 8. Reads the next `count` bytes of any host file whose file system reads asynchronously, and
  // answers 0. `done` may be called before it returns. A refused read raises, and `done` is not
  // called. This file system reads in order and only hands the offset back.
  int32_t (*ReadAsync)(ZSFile file, void* buffer, int32_t offset, int32_t count,
                       YXFReadDoneProc done, void* clientData);
  // 9. Asks the file's file system to abort. This one reads on: close the file to stop it.
  void (*StopIO)(ZSFile file);

  // 10. Writes the URL's normal form to `out`. `*size` is the size of `out` on entry and the
  // result's length on success.
  ZSBool (*CanonicalizeUrl)(const char* url, char* out, int32_t* size, YXFError* error);
  // 11. Compares the parts that `flags` choose.
  miUrlRelation (*CompareUrl)(const char* first, const char* second, uint32_t flags,
                              YXFError* error);
  // 12. Resolves a reference against a base; `out` and `size` are as in slot 10. A reference that
  // names another scheme than the base's stands alone, also when it has no "//".
  ZSBool (*CombineUrl)(const char* base, const char* relative, char* out, int32_t* size,
                       YXFError* error);
  // 13. True for http:, https: and file: URLs.
  ZSBool (*SchemeIsSupported)(const char* url);
  // 14. Splits a URL into parts that point into it.
  YXFError (*CrackUrl)(const char* url, miUrlParts* parts);

  // 15. Stores a login for a host name and realm, in place of the earlier ones for that realm on
  // that host, also those given to a callback. The empty realm stands for any. It serves the host
  // on every scheme and port, plain http: included, for Basic and Digest alike. Slots 15, 38 and 41
  // share one store, and the login of a callback goes there too.
  YXFError (*SetBasicAuthentication)(const char* server, const char* realm, const char* user,
                                     const char* password);
  // 16. Sets what is asked when the store has no login for a Basic challenge. Like the other slots
  // that take a client and answer one, it answers its argument and ignores an unknown client.
  YXFClientId (*SetBasicAuthenticationCB)(YXFClientId client, YXFLoginProc callback);
  // 17. Forgets every stored login, and answers its argument.
  int32_t (*ClearAllAuthentication)(int32_t value);
  // 18. Lets the client's files answer Basic challenges. Off at first.
  YXFClientId (*UseBasicAuthentication)(YXFClientId client, ZSBool use);

  // 19. Registers a client, or answers `kYXFNoClient`. The arguments are kept and have no effect.
  YXFClientId (*AddClient)(void* value1, const void* acceptTypes, int32_t value3);
  // 20. The client's files go on without logins.
  YXFClientId (*DeleteClient)(YXFClientId client);
  // 21. Gives the file the client's login settings, and its callbacks `value`. Answers the file.
  ZSFile (*AttachClient)(ZSFile file, YXFClientId client, void* value);

  // 22. Answers 0.
  ZSBool (*GetExpirationDate)(ZSFile file, ZSTimeRec* date);
  // 23. Adds a header before the first read. Only POST and custom verbs send it. False when the
  // name or value holds a line break, or memory is short; otherwise true, whatever the file.
  ZSBool (*AddRequestHeader)(ZSFile file, const char* name, const char* value);
  // 24. The same for whole lines, each sent ended by CR LF, whether CR LF, CR or LF ended it here.
  // Line ends at the end of the text are dropped; a text that is left empty adds nothing. False,
  // and nothing added, when the text holds an empty line, which would end the request's head.
  ZSBool (*AddMultRequestHeaders)(ZSFile file, const char* lines);
  // 25. Does nothing.
  void (*SetRetrieveOnlyIfNewer)(ZSFile file, const ZSTimeRec* date);
  // 26. Answers 0.
  ZSBool (*GetModificationDate)(ZSFile file, ZSTimeRec* date);

  // 27, 28, 29. Kept with the client, without effect on its transfers. Slot 29 answers whether the
  // data could be stored.
  YXFClientId (*AllowModalProcessing)(YXFClientId client, ZSBool allow);
  YXFClientId (*SetClientAcceptTypes)(YXFClientId client, const void* acceptTypes);
  ZSBool (*SetClientTimeouts)(YXFClientId client, const YXFTimeoutData* timeouts);
  // 30. Answers 0.
  ZSBool (*SetFileTimeouts)(ZSFile file, const YXFTimeoutData* timeouts);

  // 31. Parses an RFC 1123, RFC 850, asctime or ISO 8601 date. It may change the text.
  ZSBool (*DateTimeStringToZSTimeRec)(char* text, ZSTimeRec* date);
  // 32. Writes the record's instant in GMT, in at most `kYXFRFC1123Size` bytes; an empty text for a
  // month out of range.
  void (*ZSTimeRecToRFC1123)(const ZSTimeRec* date, char* text);
  // 33. The best state of any interface but loopback: `kYXFInterfaceUp` and its kin.
  int32_t (*GetConnectedState)(void);
  // 34. Answers 0.
  ZSBool (*GetDate)(ZSFile file, ZSTimeRec* date);

  // 35. Copies the cookie text of the open file with exactly this URL (entry 0 of its redirect
  // list): what follows the colon of its last Set-Cookie header, or what slot 36 set. A text
  // shorter than `*size` is terminated and `*size` becomes its length; a longer one is cut and not
  // terminated. False when no such file is open.
  ZSBool (*GetCookies)(const char* url, char* buffer, uint32_t* size);
  // 36. Sets the Cookie header of that file, before its first read. It does not follow a
  // redirect to another host. False when no such file is open or the text holds a line break.
  ZSBool (*SetCookie)(const char* url, const char* cookie);
  // 37. Slot 5 for the name "Content-Type" in any case; null for any other name.
  char* (*GetResponseHeader)(ZSFile file, const char* name);

  // 38, 39, 40. As slots 15, 16 and 18, for Digest: a login stored through slot 38 answers Digest
  // only, and is never sent as Basic. Basic wins when both are offered and on.
  YXFError (*SetDigestAuthentication)(const char* server, const char* realm, const char* user,
                                      const char* password);
  YXFClientId (*SetDigestAuthenticationCB)(YXFClientId client, YXFLoginProc callback);
  YXFClientId (*UseDigestAuthentication)(YXFClientId client, ZSBool use);
  // 41, 42, 43. As slots 15, 16 and 18, but no transfer speaks NTLM: a login stored through slot
  // 41 serves exactly as one stored through slot 15.
  YXFError (*SetNTLMAuthentication)(const char* server, const char* realm, const char* user,
                                    const char* password);
  YXFClientId (*SetNTLMAuthenticationCB)(YXFClientId client, YXFLoginProc callback);
  YXFClientId (*UseNTLMAuthentication)(YXFClientId client, ZSBool use);
  // 44. Always raises `kErrBareGeneral`.
  YXFClientId (*UsePlatformAuthentication)(YXFClientId client);
  // 45. Kept with the client, without effect on its transfers.
  YXFClientId (*UseCookieCache)(YXFClientId client, ZSBool use);
} NetrovaTable;
static_assert(NETROVA_SELECTOR(CrackUrl) == 14, "selectors are fixed");
static_assert(NETROVA_SELECTOR(GetConnectedState) == 33, "selectors are fixed");
static_assert(NETROVA_SELECTOR(UseCookieCache) == 45, "selectors are fixed");

typedef struct YXFInfoTable {
  ZSProc unused;

  // 1. Answers 0: the "Netrova" table is served.
  int32_t (*GetLoadInfo)(void);
} YXFInfoTable;
