// Path names and files on any file system: the stand-in only passes calls on to its record.
#pragma once

namespace host {

void ProvideFiles();

}  // namespace host
