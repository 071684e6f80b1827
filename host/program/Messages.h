// What netrova-host tells its user. No message holds a password, and nothing that a server chose
// can steer the terminal.
#pragma once

#include <string>
#include <string_view>

#include "host/client/File.h"

namespace program {

// One line on standard error, after the program's name.
void Complain(std::string_view message);

// Prints redirects, status and media type on standard error.
void Describe(const client::File& file);

// Names the server, such as "http://localhost:8000", that the password is for.
std::string PasswordPrompt(std::string_view user, std::string_view server);

std::string WhyNotOpened(ZSErrorCode error);
std::string WhyNotRead(ZSErrorCode error, int32_t status);
std::string WhyRefused(int32_t status);
std::string WhyNotEdited(ZSErrorCode error);

}  // namespace program
