// HTTP's text: tokens and header lines (RFC 9110, RFC 9112).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/AsciiCase.h"

inline constexpr int kFirstFinalStatus = 200;
inline constexpr int kFirstRedirectStatus = 300;
inline constexpr int kStatusMovedPermanently = 301;
inline constexpr int kStatusFound = 302;
inline constexpr int kStatusSeeOther = 303;
inline constexpr int kStatusUnauthorized = 401;

inline constexpr std::string_view kAuthenticateHeader = "WWW-Authenticate";

bool IsHTTPWhiteSpace(char character);
bool IsHTTPToken(std::string_view text);
bool HasLineBreak(std::string_view text);
std::string_view WithoutLineEnd(std::string_view line);

enum class TrailingSpace : bool { Keep, Trim };

// The value, inside `headers`, of the `index`th line of that name, counting from 0, with the lines
// that continue it. A last line that has no end does not count.
std::optional<std::string_view> GetHeaderField(std::string_view headers, std::string_view name,
                                               int index, TrailingSpace trailingSpace);

// The WWW-Authenticate values, up to the first empty one, joined by ", ".
std::string GetAuthHeader(std::string_view headers);

// The lines from the last status line on.
std::string_view LastResponse(std::string_view headers);

// A host-heap copy of bytes from the network. Null for null, or when memory is short.
char* CopyForClient(const char* bytes);
