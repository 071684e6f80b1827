/*
 * Mirrors the descriptors and the time-out of a curl multi handle in GLib's default main context.
 * A ready descriptor or the timer leads to RunFromEventLoop, which calls the transfer procedure
 * and then asks libcurl again what it waits for, so that watches and timer follow the new state.
 * Three maps, for reading, writing and exceptional conditions, own the watches, and erasing an
 * entry ends its watch.
 */
#include "service/YxfFileHandleWatches.h"

#include <new>

namespace {

constexpr gint64 kNever = -1;
constexpr auto kExceptional = static_cast<GIOCondition>(G_IO_PRI | G_IO_ERR | G_IO_HUP);

gboolean DispatchTimer(GSource* timer, GSourceFunc, gpointer manager) {
  // A ready time that has passed would fire again at once, so it is cleared before the run, which
  // may set a new one.
  g_source_set_ready_time(timer, kNever);
  static_cast<UnixFileDescriptorManager*>(manager)->RunFromEventLoop();
  return G_SOURCE_CONTINUE;
}

// With neither a prepare nor a check function, the source becomes ready by its ready time alone.
GSourceFuncs gTimerFunctions = {nullptr, nullptr, DispatchTimer, nullptr, nullptr, nullptr};

}  // namespace

UnixFileDescriptor::UnixFileDescriptor(UnixFileDescriptorManager& manager, int fd,
                                       GIOCondition condition)
    : manager(manager), fd(fd), condition(condition) {}

UnixFileDescriptor::~UnixFileDescriptor() {
  // RegisterWithEventLoop sets the channel and the watch together, so a null channel means that
  // there is no watch either.
  if (channel == nullptr) return;
  // Destroying detaches the source, so that no callback comes with a dead `self`; the unref then
  // gives up the reference from its creation.
  g_source_destroy(watch);
  g_source_unref(watch);
  g_io_channel_unref(channel);
}

void UnixFileDescriptor::RegisterWithEventLoop() {
  if (channel != nullptr) return;
  channel = g_io_channel_unix_new(fd);
  // GLib lets buffering be turned off only on a channel without an encoding, so this comes first.
  g_io_channel_set_encoding(channel, nullptr, nullptr);
  g_io_channel_set_buffered(channel, false);
  g_io_channel_set_close_on_unref(channel, false);

  watch = g_io_create_watch(channel, condition);
  g_source_set_callback(watch, G_SOURCE_FUNC(S_genericCallback), this, nullptr);
  // The callback never runs the main loop. Saying that it may recurse spares GLib from taking the
  // descriptor out of its poll set, and putting it back, around every call.
  g_source_set_can_recurse(watch, true);
  g_source_attach(watch, nullptr);
}

gboolean UnixFileDescriptor::S_genericCallback(GIOChannel*, GIOCondition, gpointer self) {
  static_cast<UnixFileDescriptor*>(self)->genericCallback();
  return G_SOURCE_CONTINUE;  // The destructor ends the watch, and may just have done so.
}

// The run may erase the map entry that holds this object, so nothing may touch a member after it.
void UnixFileDescriptor::genericCallback() { manager.RunFromEventLoop(); }

UnixFileDescriptorManager::ListedDescriptors::ListedDescriptors(CURLM* multi) {
  curl_multi_fdset(multi, &read, &write, &except, &highest);
}

UnixFileDescriptorManager::UnixFileDescriptorManager(CURLM* multi, void (*runTransfers)())
    : multi(multi),
      runTransfers(runTransfers),
      timer(g_source_new(&gTimerFunctions, sizeof(GSource))) {
  // The callback is null because DispatchTimer ignores it; the call is made for the data, which
  // GLib passes on as `manager`.
  g_source_set_callback(timer, nullptr, this, nullptr);
  g_source_attach(timer, nullptr);
}

UnixFileDescriptorManager::~UnixFileDescriptorManager() {
  g_source_destroy(timer);
  g_source_unref(timer);
}

void UnixFileDescriptorManager::RegisterAvailableCurlHandlesWithEventLoop() {
  const ListedDescriptors listed(multi);
  EndUnlistedWatches(listed);
  try {
    RegisterReadFdSet(listed.read, listed.highest);
    RegisterWriteFdSet(listed.write, listed.highest);
    RegisterExceptFdSet(listed.except, listed.highest);
  } catch (const std::bad_alloc&) {
    // A transfer without a watch still advances at every idle step.
  }
  ScheduleTimeout();
  // Taken after the run, so that it is later than the time of the current loop turn, which is how
  // RunFromEventLoop knows that the turn has been served.
  lastRunTime = g_get_monotonic_time();
}

void UnixFileDescriptorManager::UnRegisterUnAvailableCurlHandlesFromEventLoop() {
  if (reading.empty() && writing.empty() && failing.empty()) return;
  EndUnlistedWatches(ListedDescriptors(multi));
}

void UnixFileDescriptorManager::ScheduleTimeout() {
  long milliseconds = -1;
  curl_multi_timeout(multi, &milliseconds);
  // libcurl answers -1 when it has no time-out, and the timer then stays as it is.
  if (milliseconds < 0) return;
  // Moving the timer wakes the main loop, so it only ever moves forward; firing early is harmless.
  const gint64 due = g_get_monotonic_time() + milliseconds * G_TIME_SPAN_MILLISECOND;
  const gint64 scheduled = g_source_get_ready_time(timer);
  // Times are in microseconds. With the timer at 5,000,000, a due time of 4,999,500 leaves it
  // alone, being less than a millisecond earlier, while 4,990,000 moves it.
  if (scheduled == kNever || due + G_TIME_SPAN_MILLISECOND < scheduled) {
    g_source_set_ready_time(timer, due);
  }
}

void UnixFileDescriptorManager::RunFromEventLoop() {
  // One run serves every descriptor, so one is enough for a turn of the loop, whoever made it.
  if (lastRunTime > g_source_get_time(timer)) {
    // DispatchTimer has already cleared the ready time, so a skipped run must schedule again or
    // the time-out would be lost.
    ScheduleTimeout();
    return;
  }
  runTransfers();
  RegisterAvailableCurlHandlesWithEventLoop();
}

void UnixFileDescriptorManager::RegisterReadFdSet(const fd_set& set, int highest) {
  RegisterFdSet(reading, G_IO_IN, set, highest);
}

void UnixFileDescriptorManager::RegisterWriteFdSet(const fd_set& set, int highest) {
  RegisterFdSet(writing, G_IO_OUT, set, highest);
}

void UnixFileDescriptorManager::RegisterExceptFdSet(const fd_set& set, int highest) {
  RegisterFdSet(failing, kExceptional, set, highest);
}

void UnixFileDescriptorManager::RegisterFdSet(List& list, GIOCondition condition, const fd_set& set,
                                              int highest) {
  for (int fd = 0; fd <= highest; ++fd) {
    if (!FD_ISSET(fd, &set) || FindFdInList(list, fd) != nullptr) continue;
    // The object is built inside its map node, which stays at one address, so the `this` that GLib
    // keeps remains right until the entry is erased.
    list.try_emplace(fd, *this, fd, condition).first->second.RegisterWithEventLoop();
  }
}

const UnixFileDescriptor* UnixFileDescriptorManager::FindFdInList(const List& list, int fd) {
  const auto found = list.find(fd);
  return found != list.end() ? &found->second : nullptr;
}

void UnixFileDescriptorManager::EndUnlistedWatches(const ListedDescriptors& listed) {
  const auto keepOnly = [&](List& list, const fd_set& set) {
    // When libcurl lists nothing, `highest` is -1 and the set counts as empty, which ends all the
    // watches in the list.
    if (isFdsetnull(set, listed.highest)) return list.clear();
    std::erase_if(list, [&](const auto& watched) { return !FD_ISSET(watched.first, &set); });
  };
  keepOnly(reading, listed.read);
  keepOnly(writing, listed.write);
  keepOnly(failing, listed.except);
}

bool isFdsetnull(const fd_set& set, int highest) {
  for (int fd = 0; fd <= highest; ++fd) {
    if (FD_ISSET(fd, &set)) return false;
  }
  return true;
}
