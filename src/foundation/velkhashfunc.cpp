#include "foundation/velkhashfunc.h"

uint32_t VELKBufferHashFunc(const unsigned char* data, uint32_t length, uint32_t initialValue,
                            void* /*context*/) {
  return Lookup2Hash(data, length, initialValue);
}

uint32_t VELKHashDouble(double value, uint32_t initialValue) {
  return Lookup2Hash(&value, sizeof value, initialValue);
}

uint32_t VELKIncrementalHashFunc(const unsigned char* data, uint32_t length, bool last,
                                 void* context) {
  auto& hash = *static_cast<VELKIncrementalHash*>(context);
  hash.PushData(data, length);
  return last ? hash.GetResult() : 0;
}
