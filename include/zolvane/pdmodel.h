// The "PDModel" table: PDF documents, their pages, annotations and file specifications.
#pragma once

#include "zolvane/extra.h"
#include "zolvane/geometry.h"
#include "zolvane/qob.h"

using PDDoc = struct _t_PDDoc*;
using PDPage = struct _t_PDPage*;

// Passed by value, like the objects that they stand for. Their fields are the host's.
struct PDAnnot {
  QobObj object;
};
struct PDFileSpec {
  QobObj object;
};

enum class PDColorSpace : uint8_t { Gray = 0, RGB = 1 };
struct PDColorValue {
  PDColorSpace space;
  ZSFixed value[4];
};

// A bit of a document's flags.
inline constexpr uint32_t kPDDocModified = 1;

ZOLV_DECLARE_TABLE(PDModel);

// The host encoding that stands for the encoding of documents.
inline constexpr PDModelEntry<1, ZSHostEncoding()> PDModel_GetDocEncoding;

// Documents. Only what was acquired is released; the entries here lend what they answer.
inline constexpr PDModelEntry<2, QobDoc(PDDoc document)> PDModel_GetQobDoc;
// Null when the objects do not make up a PDF document.
inline constexpr PDModelEntry<3, PDDoc(QobDoc objects)> PDModel_DocFromQobDoc;
// Null for a document that has never been saved.
inline constexpr PDModelEntry<4, ZSFile(PDDoc document)> PDModel_GetDocFile;
inline constexpr PDModelEntry<5, uint32_t(PDDoc document)> PDModel_GetDocFlags;
inline constexpr PDModelEntry<6, void(PDDoc document, uint32_t flags)> PDModel_SetDocFlags;
inline constexpr PDModelEntry<7, void(PDDoc document, uint32_t flags)> PDModel_ClearDocFlags;
inline constexpr PDModelEntry<8, void(PDDoc document)> PDModel_ReleaseDoc;
inline constexpr PDModelEntry<9, void(PDPage page)> PDModel_ReleasePage;

inline constexpr PDModelEntry<10, void(PDAnnot annotation, const ZSFixedRect* rect)>
    PDModel_SetAnnotRect;

// File specifications, whose object is a string or a dictionary.
inline constexpr PDModelEntry<11, PDFileSpec(QobObj object)> PDModel_FileSpecFromObj;
inline constexpr PDModelEntry<12, QobObj(PDFileSpec spec)> PDModel_GetFileSpecObj;
inline constexpr PDModelEntry<13, ZSFileSys(PDFileSpec spec)> PDModel_GetFileSpecFileSys;
// A path name of the specification's file system, for the caller to release; null when it names no
// file. `base`, which may be null, is the file that a relative specification starts from.
inline constexpr PDModelEntry<14, ZSPathName(PDFileSpec spec, ZSPathName base)>
    PDModel_AcquireFileSpecPath;
