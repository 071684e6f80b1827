// The "ZolvScriptInterface" table. A host may lack it.
#pragma once

#include "zolvane/encodings.h"
#include "zolvane/entry.h"

ZOLV_DECLARE_TABLE(ZolvScriptInterface);

// An encoding that holds the `size` bytes of big-endian units, which is `preferred` if that does.
inline constexpr ZolvScriptInterfaceEntry<1, ZSHostEncoding(const void* units, int32_t size,
                                                            ZSHostEncoding preferred)>
    ZolvScriptInterface_GuessEncodingOfUTF16;
