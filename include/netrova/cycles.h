// A source of periodic calls, which drive a file's asynchronous reads.
#pragma once

#include "zolvane/types.h"

typedef void (*HFTCycleProc)(void* clientData);
typedef struct _HFTCycleProviderRegistrationCookieStruct* HFTCycleCookie;

typedef struct _HFTCycleProvider HFTCycleProvider;
struct _HFTCycleProvider {
  // Add and drop a reference to the object behind the table.
  void (*acquire)(HFTCycleProvider* table);
  void (*release)(HFTCycleProvider* table);
  // Calls `procedure` again and again, at least once a `period` (in sixtieths of a second), but
  // not before returning, so it does not run the main loop. Raises a host error when it cannot.
  HFTCycleCookie (*registerForCycles)(HFTCycleProvider* table, HFTCycleProc procedure,
                                      void* clientData, uint32_t period);
  // Called once for each cookie, often from inside the registered procedure. No call may follow.
  void (*unregisterForCycles)(HFTCycleProvider* table, HFTCycleCookie cookie);
  // For the four procedures to find their object.
  void* owner;
};
ZOLV_ASSERT_SIZE(HFTCycleProvider, 20);
ZOLV_ASSERT_OFFSET(HFTCycleProvider, owner, 16);
