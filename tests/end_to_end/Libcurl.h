// Requests sent through plain libcurl: the model that some tests hold the module's requests
// against.
#pragma once

#include <string>
#include <vector>

// Sends the request set up as the service sets it up, each of `entries` one entry of the header
// list as it stands, and follows redirects without a login.
void SendThroughLibcurl(const std::string& url, const std::string& verb, const std::string& body,
                        const std::vector<std::string>& entries = {});
