// The record, flags and results of the URL procedures of the "Netrova" table. They work on a URL's
// bytes as they stand and never decode escapes. Only ASCII letters have case, in every locale.
#pragma once

#include "zolvane/types.h"

typedef int32_t miUrlScheme;
enum {
  kSchemeOther = 0,
  kSchemeHttp = 1,
  kSchemeHttps = 2,
  kSchemeFtp = 3,
  kSchemeFile = 4,
  kSchemeNone = 5  // A relative reference.
};

// A cracked URL. The parts point into the text that was cracked and are not terminated. A part
// that is absent has length 0 and a null pointer.
typedef struct miUrlParts {
  miUrlScheme schemeId;
  int32_t schemeLength;  // Without the ":".
  const char* scheme;
  int32_t userLength;
  const char* user;
  int32_t passwordLength;
  const char* password;
  int32_t hostLength;
  const char* host;
  int32_t port;  // The scheme's default, or 0, when the URL gives none. At most 65535.
  int32_t pathLength;
  const char* path;
  int32_t queryLength;  // With the "?".
  const char* query;
  int32_t fragmentLength;  // With the "#".
  const char* fragment;
} miUrlParts;
ZOLV_ASSERT_SIZE(miUrlParts, 64);
ZOLV_ASSERT_OFFSET(miUrlParts, port, 36);
ZOLV_ASSERT_OFFSET(miUrlParts, fragment, 60);

// What to compare, and how. Hosts are always compared without regard to case, fragments never.
enum {
  kCompareScheme = 0x0001,
  kCompareHost = 0x0002,
  kComparePort = 0x0004,
  kCompareUser = 0x0008,
  kComparePassword = 0x0010,
  kComparePath = 0x0020,
  kCompareQuery = 0x0080,
  kCompareFoldUser = 0x0100,
  kCompareFoldPassword = 0x0200,
  kCompareFoldPath = 0x0400,
  kCompareFoldQuery = 0x1000,
  kCompareFoldEscapes = 0x2000  // In the path, "%2F" equals "%2f".
};

typedef int32_t miUrlRelation;
enum {
  kUrlsDiffer = 0,
  kUrlsEqual = 1,
  kUrlSecondBelowFirst = 3,  // The second lies below the directory of the first.
  kUrlFirstBelowSecond = 5,
  kUrlsInSameDirectory = 7,
  kUrlCompareFailed = 0x80000
};
