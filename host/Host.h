// The stand-in for the viewer. It is only as deep as the plug-in's calls need, but it does real
// work, and it aborts at any breach of the host's rules.
#pragma once

namespace host {

// Fills every table. Once in a process, before a plug-in is loaded.
void Start();

// Ends the plug-ins and saves the preferences.
void Stop();

}  // namespace host
