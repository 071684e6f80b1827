// A client's time-outs. They are kept for it, and no transfer applies them.
#pragma once

#include "netrova/netrova.h"

// The copy has a connect-time-out array of its own, from the host heap. False, with the
// destination untouched, when memory is short.
bool CopyTimeoutData(const YXFTimeoutData& source, YXFTimeoutData& destination);
void FreeTimeoutDataConstituents(YXFTimeoutData& data);

inline uint32_t GetRequestTimeout(const YXFTimeoutData& data) { return data.requestTimeout; }

inline constexpr uint32_t kNoTimeout = UINT32_MAX;

// `index` lies within the array. Without one there is a single attempt, which has no time-out.
uint32_t GetConnectTimeout(const YXFTimeoutData& data, size_t index);
