#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "support/ChildProcess.h"

// Puts the process in a locale with a decimal comma and Latin-1 text. Few machines have one
// installed, so it is compiled into `folder`.
[[nodiscard]] inline bool UseGermanLocale(const std::filesystem::path& folder) {
  ChildProcess compiler({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", folder / "de_DE"});
  setenv("LOCPATH", folder.c_str(), true);
  return compiler.Wait() == 0 && std::setlocale(LC_ALL, "de_DE") != nullptr;
}
