/*
 * Adds up the bytes and redraws one line on standard error, first after a quiet second and then at
 * most four times a second.
 */
#include "host/program/Progress.h"

#include <cstdio>

#include "host/GlibOwners.h"

namespace program {

Progress::~Progress() {
  if (!wasShown) return;
  Show();
  std::fputc('\n', stderr);
}

void Progress::Add(uint64_t count) {
  bytes += count;
  if (isVisible && Clock::now() >= nextShowing) Show();
}

void Progress::Show() {
  const Clock::time_point now = Clock::now();
  const double rate =
      static_cast<double>(bytes) / std::chrono::duration<double>(now - start).count();
  const host::GlibString total(g_format_size(bytes));
  const host::GlibString perSecond(g_format_size(static_cast<guint64>(rate)));
  // The carriage return goes back to the line's start, and the padded widths cover the earlier
  // figures.
  std::fprintf(stderr, "\r%12s %12s/s", total.get(), perSecond.get());
  wasShown = true;
  nextShowing = now + kInterval;
}

}  // namespace program
