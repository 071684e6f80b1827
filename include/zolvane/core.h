// The "Core" table: exception frames, atoms, callbacks and the look-up of other tables.
#pragma once

#include <csetjmp>

#include "zolvane/entry.h"
#include "zolvane/errors.h"
#include "zolvane/plugin.h"

// Lives on the stack of whoever pushes it.
struct ZSExceptionFrame {
  std::jmp_buf jumpBuffer;
};

// Jumps back to the frame's setjmp. The host calls it for the innermost frame when an error is
// raised; the frame stays pushed.
using ZSRestoreFrameProc = void (*)(ZSExceptionFrame* frame);

ZOLV_DECLARE_TABLE(Core);

// Does not return.
inline constexpr CoreEntry<1, void(ZSErrorCode code)> Core_RaiseError;
inline constexpr CoreEntry<2, void(ZSExceptionFrame* frame, ZSRestoreFrameProc restore)>
    Core_PushExceptionFrame;
inline constexpr CoreEntry<3, void()> Core_PopExceptionFrame;
// The code raised last.
inline constexpr CoreEntry<4, ZSErrorCode()> Core_GetExceptionErrorCode;

inline constexpr CoreEntry<5, ZSAtom(const char* string)> Core_AtomFromString;
// The host keeps the string. It is empty for an atom that stands for nothing.
inline constexpr CoreEntry<6, const char*(ZSAtom atom)> Core_AtomToString;

// A callback is called exactly like the procedure that it is made from.
inline constexpr CoreEntry<7, ZSProc(ZSExtension extension, ZSProc procedure)> Core_NewCallback;
inline constexpr CoreEntry<8, void(ZSProc callback)> Core_DestroyCallback;

// Null when nobody serves the table at that version.
inline constexpr CoreEntry<9, HFT(ZSAtom name, uint32_t version)> Core_GetFunctionTable;
