// Idle time, on GLib's main loop.
//
// The idle procedures run together: soon after one is registered, after the loop has handled
// events, and at the latest when the shortest of their periods is over. In between the loop sleeps.
#pragma once

#include <chrono>
#include <functional>

namespace host {

// Calls every idle procedure once, without the main loop.
void Tick();

size_t IdleProcedureCount();

// From now on the loop calls idle procedures only when a period is over, as a viewer may.
void CallIdleOnlyOncePerPeriod();

// Runs the main loop until `isDone`.
void RunUntil(const std::function<bool()>& isDone);
// The same, but gives up and answers false after `limit`.
bool RunUntil(const std::function<bool()>& isDone, std::chrono::milliseconds limit);

void ProvideIdleTime();

}  // namespace host
