// What a plug-in provides to be loaded. The host calls, once each and in this order: the module's
// `main`, the set-up procedure that it answers, the handshake procedure that the set-up answers,
// and the export, import and init callbacks of the handshake. It calls term at exit.
#pragma once

#include "zolvane/types.h"

inline constexpr uint32_t kHandshakeVersion = 0x20000;

using ZSExtension = struct _t_ZSExtensionRec*;
using ZSModule = void*;  // A handle from dlopen.

struct PIHandshakeData {
  using Callback = ZSBool (*)();

  uint32_t handshakeVersion;
  ZSAtom applicationName;
  // The plug-in fills the rest.
  ZSAtom extensionName;
  Callback exportCallback;
  Callback importCallback;
  Callback initCallback;
  Callback termCallback;
};
ZOLV_ASSERT_OFFSET(PIHandshakeData, extensionName, 6);
ZOLV_ASSERT_OFFSET(PIHandshakeData, exportCallback, 8);
ZOLV_ASSERT_OFFSET(PIHandshakeData, termCallback, 20);

using PIHandshakeProc = ZSBool (*)(uint32_t handshakeVersion, PIHandshakeData* data);

struct PISetupData {
  uint32_t handshakeVersion;
  ZSExtension extension;
  HFT coreTable;
  PIHandshakeProc handshake;  // Filled by the plug-in.
};
ZOLV_ASSERT_SIZE(PISetupData, 16);
ZOLV_ASSERT_OFFSET(PISetupData, handshake, 12);

using PISetupProc = ZSBool (*)(uint32_t handshakeVersion, PISetupData* data);

struct PIHostData {
  ZSModule module;  // The plug-in's own.
};

// The signature of a module's `main`.
using PIMainProc = ZSBool (*)(uint32_t hostVersion, uint32_t* agreedVersion, PISetupProc* setUp,
                              const PIHostData* hostData);

// Names the extension and gives the host its four callbacks. Every plug-in defines it.
ZSBool PIHandshake(uint32_t handshakeVersion, PIHandshakeData* data);
