/*
 * Runs idle procedures from a source on GLib's default main context. The poll function and
 * `Register` set `gLoopWoke`; `Prepare` consumes it and decides whether to dispatch now or how
 * long the loop may sleep. `Dispatch` notes the time and calls `Tick`, which runs the procedures
 * in order of registration.
 */
#include "host/Idle.h"

#include <glib.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "host/Tables.h"
#include "zolvane/userinterface.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;
using Periods = std::chrono::duration<int64_t, std::ratio<1, 60>>;

struct IdleProcedure {
  ZVIdleProc callback;
  void* clientData;
  uint32_t period;
};

// Keyed by order of registration, so that a tick keeps its place while the map changes under it.
std::map<uint64_t, IdleProcedure> gProcedures;
uint64_t gRegistrations = 0;

Clock::time_point gLastTick;
bool gEager = true;
bool gLoopWoke = false;

void Register(ZVIdleProc callback, void* clientData, uint32_t period) {
  gProcedures[++gRegistrations] = {callback, clientData, period};
  gLoopWoke = true;
}

void Unregister(ZVIdleProc callback, void* clientData) {
  // Takes out the oldest match only, so a pair registered twice must be unregistered twice.
  const auto found = std::ranges::find_if(gProcedures, [&](const auto& entry) {
    return entry.second.callback == callback && entry.second.clientData == clientData;
  });
  if (found == gProcedures.end()) Fatal("an idle procedure was unregistered but not registered");
  gProcedures.erase(found);
}

// The loop's poll is the one place that sees every event, also in the nested loop of a dialog.
gint PollAndNoteEvents(GPollFD* descriptors, guint count, gint timeout) {
  const gint ready = g_poll(descriptors, count, timeout);
  // A timeout other than 0 means that the loop was ready to sleep, so its return counts as waking
  // even without an event. A poll that neither waits nor finds anything does not count.
  if (ready > 0 || timeout != 0) gLoopWoke = true;
  return ready;
}

// Rounded up; -1 when there is nothing to wait for.
gint MillisecondsUntilDue() {
  if (gProcedures.empty()) return -1;
  uint32_t period = UINT32_MAX;
  for (const auto& [order, procedure] : gProcedures) period = std::min(period, procedure.period);
  // Periods are sixtieths of a second: a period of 1 lasts 16.67 ms and is waited for as 17.
  // Rounding down would wake the loop too early.
  const auto wait = ceil<std::chrono::milliseconds>(gLastTick + Periods(period) - Clock::now());
  return static_cast<gint>(std::clamp<int64_t>(wait.count(), 0, G_MAXINT));
}

gboolean Prepare(GSource*, gint* timeout) {
  *timeout = MillisecondsUntilDue();
  // `exchange` stands first so that the flag is cleared even when `gEager` is false.
  return (std::exchange(gLoopWoke, false) && gEager) || *timeout == 0;
}

gboolean Dispatch(GSource*, GSourceFunc, gpointer) {
  // Set before the procedures run, so that a nested loop inside one of them measures from this
  // tick and does not find it due again at once.
  gLastTick = Clock::now();
  Tick();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs gSourceFunctions = {Prepare, nullptr, Dispatch, nullptr, nullptr, nullptr};

}  // namespace

void Tick() {
  // Procedures registered during this tick get higher numbers and wait for the next one.
  const uint64_t last = gRegistrations;
  for (auto next = gProcedures.begin(); next != gProcedures.end() && next->first <= last;) {
    const uint64_t order = next->first;
    // A copy, because the callback may unregister itself and so destroy the entry.
    const IdleProcedure procedure = next->second;
    if (const ZSErrorCode error = Try([&] { procedure.callback(procedure.clientData); })) {
      std::cerr << "netrova-host: warning: an idle procedure raised error " << error << '\n';
    }
    // Searches by number, since the callback may have erased entries. If 2 removes itself and 3,
    // the search goes on at 4.
    next = gProcedures.upper_bound(order);
  }
}

size_t IdleProcedureCount() { return gProcedures.size(); }

void CallIdleOnlyOncePerPeriod() { gEager = false; }

void RunUntil(const std::function<bool()>& isDone) {
  while (!isDone()) g_main_context_iteration(nullptr, true);
}

bool RunUntil(const std::function<bool()>& isDone, std::chrono::milliseconds limit) {
  bool expired = false;
  const GSourceFunc expire = [](gpointer flag) -> gboolean {
    // The assignment also answers true, which keeps the timer alive, so that `g_source_remove`
    // below still finds it.
    return *static_cast<bool*>(flag) = true;
  };
  const guint timer = g_timeout_add(static_cast<guint>(limit.count()), expire, &expired);
  bool done = false;
  // `isDone` is asked before `expired`, so a condition met just as the time runs out still counts.
  RunUntil([&] { return (done = isDone()) || expired; });
  g_source_remove(timer);
  return done;
}

void ProvideIdleTime() {
  g_main_context_set_poll_func(nullptr, PollAndNoteEvents);
  GSource* source = g_source_new(&gSourceFunctions, sizeof(GSource));
  // Lets idle procedures run in a loop that one of them has started, such as a dialog's.
  g_source_set_can_recurse(source, true);
  g_source_attach(source, nullptr);
  g_source_unref(source);

  Provide(ZolvView_RegisterIdleProc, Register);
  Provide(ZolvView_UnregisterIdleProc, Unregister);
  Provide(ZolvViewUserInterface_RegisterIdleProc, Register);
  Provide(ZolvViewUserInterface_UnregisterIdleProc, Unregister);
  Provide(ZolvView_QueryIdleBlocked, []() -> ZSBool { return false; });
}

}  // namespace host
