// A client's own cycle provider, which runs on GLib timers instead of the host's idle time.
#pragma once

#include <glib.h>

#include "netrova/cycles.h"

class TimerCycles {
 public:
  HFTCycleProvider* Table() { return &table; }

  int references = 0;
  int registrations = 0;
  int calls = 0;

 private:
  static constexpr guint kMilliseconds = 2;

  // Belongs to its GLib source and is deleted by the source's destroy callback.
  struct Timer {
    TimerCycles& provider;
    HFTCycleProc procedure;
    void* clientData;
  };

  static TimerCycles& Of(HFTCycleProvider* table) {
    return *static_cast<TimerCycles*>(table->owner);
  }

  // Returning G_SOURCE_CONTINUE keeps the timer firing until Unregister removes its source.
  static gboolean Fire(gpointer data) {
    const Timer& timer = *static_cast<Timer*>(data);
    ++timer.provider.calls;
    timer.procedure(timer.clientData);
    return G_SOURCE_CONTINUE;
  }

  // The unnamed last argument is ignored, and every procedure runs at the fixed interval. The
  // cookie is the GLib source id, stored as a pointer.
  static HFTCycleCookie Register(HFTCycleProvider* table, HFTCycleProc procedure, void* clientData,
                                 uint32_t) {
    ++Of(table).registrations;
    const guint source = g_timeout_add_full(
        G_PRIORITY_DEFAULT, kMilliseconds, Fire, new Timer{Of(table), procedure, clientData},
        [](gpointer data) { delete static_cast<Timer*>(data); });
    return static_cast<HFTCycleCookie>(GUINT_TO_POINTER(source));
  }

  // Removing the source also frees its Timer, so a cookie may be given back only once.
  static void Unregister(HFTCycleProvider* table, HFTCycleCookie cookie) {
    --Of(table).registrations;
    g_source_remove(GPOINTER_TO_UINT(cookie));
  }

  // The table points back to this object through its owner, so a copied or moved provider would
  // still count in the old one.
  HFTCycleProvider table = {[](HFTCycleProvider* self) { ++Of(self).references; },
                            [](HFTCycleProvider* self) { --Of(self).references; }, Register,
                            Unregister, this};
};
