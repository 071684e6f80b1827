// The plug-in's localised texts, which the host reads from the current resource module.
//
// No look-up raises. When the host fails, or lacks the key, the text is empty.
#pragma once

#include "zolvane/plugin.h"
#include "zolvane/unix.h"

// An index into `miZStrings`.
enum StrIDS : int16_t {
  IDS_REAL_VERSION,
  IDS_LANGUAGE,
  IDS_ABOUT_DESCRIPTION,
  IDS_ABOUT_DESCRIPTION2,
  IDS_ABOUT_DESCRIPTION3,
  IDS_ABOUT_DESCRIPTION4,
  IDS_ABOUT_DEPENDENCIES,
  IDS_ABOUT_DEPENDENCIES2,
  IDS_ABOUT_DEPENDENCIES3,
  IDS_FULL_NAME,
  IDS_ABOUT_VERSION,
  IDS_ABOUT_CREDITS,
  IDS_ABOUT_LEGAL,
  IDS_ABOUT_COPYRIGHT,
  IDS_ABOUT_LEGAL_STUFF,
  IDS_ABOUT_LEGAL_STUFF2,
  IDS_ABOUT_LEGAL_STUFF3,
  IDS_ABOUT_LEGAL_STUFF4,
  IDS_ABOUT_CREDIT_STUFF,
  IDS_ABOUT_CREDIT_STUFF2,
  IDS_ABOUT_CREDIT_STUFF3,
  IDS_ABOUT_CREDIT_STUFF4,
  IDS_YXF_NAME,
  IDS_SSL_CERT_FAILURE,
  IDS_SSL_VORN_CERT_FAILURE,
  IDS_UNIX_ABOUT_VERSION,
};

inline constexpr int32_t kmiZStringSize = IDS_UNIX_ABOUT_VERSION + 1;

// The key of each number, and then an empty string.
extern const char* const miZStrings[kmiZStringSize + 1];

// Copies the text in the user-interface encoding, cut to fit `size` bytes with its terminator.
// Answers the buffer, or null when the text is empty. An unknown number leaves the buffer as it is.
char* mdGetString(StrIDS id, char* buffer, int16_t size);
char* miGetZString(StrIDS id, char* buffer, int16_t size);
// An unknown number leaves the text as it is.
void miGetZStringEx(StrIDS id, ZSText text);

// The same for a key, which begins with "$$$", in whatever resource access is current.
char* miGetZStringRaw(const char* key, char* buffer, int16_t size);
void miGetZStringExRaw(const char* key, ZSText text);

// Gives the host a text that no resource holds.
void miAddZString(const char* key, ZSConstText text);

// The number of a key that is given WITHOUT its "$$$"; `kmiZStringSize` for an unknown one.
StrIDS miGetZStringID(const char* key);
// The whole key; null for an unknown number.
const char* miGetZStringTagName(StrIDS id);

// The first look-up acquires the suite.
void AcquireZStringSuites();
void ReleaseZStringSuites();

// While it is alive, the host finds the plug-in's resources in `module`, or else in the language's
// resource module, and the viewer's widget is the parent of new windows.
class StKELResourceContext2 {
 public:
  explicit StKELResourceContext2(const void* document = nullptr, ZSModule module = nullptr);
  virtual ~StKELResourceContext2();
  StKELResourceContext2(const StKELResourceContext2&) = delete;
  StKELResourceContext2& operator=(const StKELResourceContext2&) = delete;

 private:
  ZSModule resourceHandle;
  ZSModule savedAccess = nullptr;
  GtkWidget* savedParent = nullptr;
};
