// Keeps libcurl going between idle steps, by mirroring what it waits for in the host's main loop.
#pragma once

#include <curl/curl.h>
#include <glib.h>
#include <sys/select.h>

#include <map>

class UnixFileDescriptorManager;

// A watch on one of libcurl's descriptors, which ends with this object. It never closes the
// descriptor.
class UnixFileDescriptor {
 public:
  UnixFileDescriptor(UnixFileDescriptorManager& manager, int fd, GIOCondition condition);
  ~UnixFileDescriptor();
  UnixFileDescriptor(const UnixFileDescriptor&) = delete;
  UnixFileDescriptor& operator=(const UnixFileDescriptor&) = delete;

  void RegisterWithEventLoop();

 private:
  static gboolean S_genericCallback(GIOChannel* channel, GIOCondition condition, gpointer self);
  void genericCallback();

  UnixFileDescriptorManager& manager;
  int fd;
  GIOCondition condition;
  GIOChannel* channel = nullptr;
  GSource* watch = nullptr;
};

// libcurl lists no descriptor beyond FD_SETSIZE; a transfer on one advances by idle steps alone.
class UnixFileDescriptorManager {
 public:
  // `runTransfers` is called when a descriptor is ready or libcurl's time-out is over.
  UnixFileDescriptorManager(CURLM* multi, void (*runTransfers)());
  ~UnixFileDescriptorManager();
  UnixFileDescriptorManager(const UnixFileDescriptorManager&) = delete;
  UnixFileDescriptorManager& operator=(const UnixFileDescriptorManager&) = delete;

  // After a run: makes the watches exactly those that libcurl lists, and schedules its time-out.
  void RegisterAvailableCurlHandlesWithEventLoop();
  // Only ends the watches that libcurl no longer lists.
  void UnRegisterUnAvailableCurlHandlesFromEventLoop();
  void ScheduleTimeout();

  // Runs libcurl for a watch or the timer, and so may end any watch.
  void RunFromEventLoop();

 private:
  using List = std::map<int, UnixFileDescriptor>;

  struct ListedDescriptors {
    explicit ListedDescriptors(CURLM* multi);

    fd_set read = {};
    fd_set write = {};
    fd_set except = {};
    int highest = -1;
  };

  void RegisterReadFdSet(const fd_set& set, int highest);
  void RegisterWriteFdSet(const fd_set& set, int highest);
  void RegisterExceptFdSet(const fd_set& set, int highest);
  void RegisterFdSet(List& list, GIOCondition condition, const fd_set& set, int highest);
  static const UnixFileDescriptor* FindFdInList(const List& list, int fd);
  void EndUnlistedWatches(const ListedDescriptors& listed);

  CURLM* multi;
  void (*runTransfers)();
  List reading;
  List writing;
  List failing;
  GSource* timer;
  gint64 lastRunTime = 0;
};

// True when no descriptor up to `highest` is in the set.
bool isFdsetnull(const fd_set& set, int highest);
