// The host's plain types. This header compiles as C and as C++.
//
// The viewer is a 32-bit program and its records have fixed 32-bit layouts. The same declarations
// serve 64-bit builds: a word that holds a pointer or a handle has the size of a pointer, and
// every other field has the width it is declared with.
#pragma once

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

// Pin a record's layout where the viewer depends on it: in the 32-bit build.
#define ZOLV_ASSERT_SIZE(Record, size) \
  static_assert(sizeof(void*) != 4 || sizeof(Record) == (size), "size of " #Record)
#define ZOLV_ASSERT_OFFSET(Record, field, offset) \
  static_assert(sizeof(void*) != 4 || offsetof(Record, field) == (offset), "offset of " #field)

// Marks a symbol that is looked up in a plug-in's module by name.
#define ZOLV_EXPORT __attribute__((visibility("default")))

typedef uint16_t ZSBool;
typedef uint16_t ZSAtom;      // Stands for a string until the process ends.
typedef int32_t ZSErrorCode;  // See errors.h.
typedef int32_t ZSFixed;      // 16.16 fixed point.

enum { kZSAtomNull = 0xFFFF };

// A function table or suite: procedures indexed by selector. Entry 0 is not used.
typedef void (*ZSProc)(void);
typedef const ZSProc* HFT;

typedef struct _t_ZSTextRec* ZSText;
typedef const struct _t_ZSTextRec* ZSConstText;
typedef struct _t_ZSStmRec* ZSStm;
typedef struct _t_ZSFileRec* ZSFile;
typedef struct _t_ZSPathNameRec* ZSPathName;  // Means something only to its file system.
typedef struct _t_ZSFileSysRec* ZSFileSys;    // Null stands for the default file system.

typedef struct _t_ZSTimeRec {
  int16_t year;
  int16_t month;  // 1 to 12.
  int16_t day;    // Of the month.
  int16_t hour;
  int16_t minute;
  int16_t second;
  int16_t millisecond;
  int16_t dayOfWeek;  // 0 is Sunday.
  int16_t gmtOffset;  // Half hours east of Greenwich.
} ZSTimeRec;
ZOLV_ASSERT_SIZE(ZSTimeRec, 18);
