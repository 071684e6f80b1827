#include "service/YXFTmOut.h"

#include <utility>

#include "common/miUtils.h"

bool CopyTimeoutData(const YXFTimeoutData& source, YXFTimeoutData& destination) {
  uint32_t* copy = nullptr;
  if (source.connectTimeouts != nullptr) {
    uint32_t count = 1;
    while (source.connectTimeouts[count - 1] != 0) ++count;
    copy = static_cast<uint32_t*>(miCopyMem(source.connectTimeouts, count * sizeof(uint32_t)));
    if (copy == nullptr) return false;
  }
  destination.connectTimeouts = copy;
  destination.requestTimeout = source.requestTimeout;
  return true;
}

void FreeTimeoutDataConstituents(YXFTimeoutData& data) {
  ZSIfNotNullFree(std::exchange(data.connectTimeouts, nullptr));
}

uint32_t GetConnectTimeout(const YXFTimeoutData& data, size_t index) {
  if (data.connectTimeouts != nullptr) return data.connectTimeouts[index];
  return index == 0 ? kNoTimeout : 0;
}
