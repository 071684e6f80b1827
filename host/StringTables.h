// The reader of the "ZString Binary Format".
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace host {

// Texts by their keys, which begin with "$$$".
using StringTable = std::map<std::string, std::u16string, std::less<>>;

// Raises `kErrGeneral` unless the bytes are exactly one table.
StringTable ParseStringTable(std::string_view bytes);

}  // namespace host
