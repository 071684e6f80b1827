// Locales that few machines have installed, compiled into a test's folder.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ChildProcess.h"

// Compiles a locale into `folder` under the name `name`, since few machines have the ones that the
// tests need installed, and lets the process find it there.
[[nodiscard]] inline bool CompileLocale(const std::filesystem::path& folder, const char* source,
                                        const char* charmap, const std::string& name) {
  ChildProcess compiler({"localedef", "-i", source, "-f", charmap, folder / name});
  setenv("LOCPATH", folder.c_str(), true);
  return compiler.Wait() == 0;
}

// Puts the process in a locale with a decimal comma and Latin-1 text.
[[nodiscard]] inline bool UseGermanLocale(const std::filesystem::path& folder) {
  return CompileLocale(folder, "de_DE", "ISO-8859-1", "de_DE") &&
         std::setlocale(LC_ALL, "de_DE") != nullptr;
}

// The two Turkish locales, in which the upper case of "i" is not "I". In the first, lowering "I"
// gives the dotless letter of Latin-5; in the second, it leaves "I" alone.
inline constexpr const char* kTurkishLocales[] = {"tr_TR.ISO-8859-9", "tr_TR.UTF-8"};

// Compiles both, so that `std::setlocale(LC_ALL, kTurkishLocales[n])` can switch between them.
[[nodiscard]] inline bool CompileTurkishLocales(const std::filesystem::path& folder) {
  return CompileLocale(folder, "tr_TR", "ISO-8859-9", kTurkishLocales[0]) &&
         CompileLocale(folder, "tr_TR", "UTF-8", kTurkishLocales[1]);
}
