// The "Qob" table: the low-level objects that a PDF document is made of.
#pragma once

#include "zolvane/entry.h"

using QobDoc = struct _t_QobDoc*;

// Passed by value, and good for as long as its document. Its fields are the host's; all zero is the
// null object.
struct QobObj {
  QobDoc document = nullptr;
  uint32_t number = 0;
};
ZOLV_ASSERT_SIZE(QobObj, 8);

enum QobType : int32_t {
  kQobNull = 0,
  kQobInteger = 1,
  kQobFixed = 2,
  kQobBoolean = 3,
  kQobName = 4,
  kQobString = 5,
  kQobDictionary = 6,
  kQobArray = 7,
  kQobStream = 8
};

enum class QobStreamMode : int32_t { Decoded = 2 };

ZOLV_DECLARE_TABLE(Qob);

// Any object.
inline constexpr QobEntry<1, QobType(QobObj object)> Qob_GetObjType;
// Null for the null object.
inline constexpr QobEntry<2, QobDoc(QobObj object)> Qob_GetObjDoc;
// Direct numbers, booleans, names and strings are compared by value; the rest by identity.
inline constexpr QobEntry<3, ZSBool(QobObj first, QobObj second)> Qob_ObjEqual;

// The entries from here on raise when they are given an object of another type.
inline constexpr QobEntry<4, int32_t(QobObj integer)> Qob_GetIntValue;
inline constexpr QobEntry<5, ZSFixed(QobObj fixed)> Qob_GetFixedValue;
inline constexpr QobEntry<6, ZSBool(QobObj boolean)> Qob_GetBoolValue;

inline constexpr QobEntry<7, QobObj(QobDoc document, ZSBool indirect, ZSAtom atom)> Qob_NewName;
inline constexpr QobEntry<8, ZSAtom(QobObj name)> Qob_GetNameAtom;

inline constexpr QobEntry<9, QobObj(QobDoc document, ZSBool indirect, const char* bytes,
                                    int32_t length)>
    Qob_NewString;
// The host's own bytes, which any allocation may move. They are not terminated.
inline constexpr QobEntry<10, const char*(QobObj string, int32_t* length)> Qob_GetStringBytes;
inline constexpr QobEntry<11, char*(QobObj string, int32_t* length)> Qob_CopyStringBytes;

inline constexpr QobEntry<12, QobObj(QobDoc document, ZSBool indirect, int32_t capacity)>
    Qob_NewDict;
inline constexpr QobEntry<13, QobObj(QobDoc document)> Qob_GetRootDict;
// The null object when the key is absent.
inline constexpr QobEntry<14, QobObj(QobObj dictionary, ZSAtom key)> Qob_DictGet;
inline constexpr QobEntry<15, void(QobObj dictionary, ZSAtom key, QobObj value)> Qob_DictPut;
inline constexpr QobEntry<16, void(QobObj dictionary, ZSAtom key)> Qob_DictRemove;

inline constexpr QobEntry<17, int32_t(QobObj array)> Qob_ArrayLength;
// The null object when the index is out of range.
inline constexpr QobEntry<18, QobObj(QobObj array, int32_t index)> Qob_ArrayGet;

// A read stream over the contents, for the caller to close.
inline constexpr QobEntry<19, ZSStm(QobObj stream, QobStreamMode mode)> Qob_OpenStream;
