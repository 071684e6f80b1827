// The host looks the entry up as `main`, a name that C++ reserves for a program's. Only the module
// links this file, so that a test program can link the rest and keep its own `main`.
#include "common/PIMain.h"

extern "C" ZOLV_EXPORT ZSBool ModuleMain(uint32_t hostVersion, uint32_t* agreedVersion,
                                         PISetupProc* setUp,
                                         const PIHostData* hostData) __asm__("main");

ZSBool ModuleMain(uint32_t hostVersion, uint32_t* agreedVersion, PISetupProc* setUp,
                  const PIHostData* hostData) {
  return PIMain(hostVersion, agreedVersion, setUp, hostData);
}
