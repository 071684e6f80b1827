// Where locking would go. The library runs on the host's one thread, so no mutex is ever kept.
#pragma once

class RefCountedMutexBase;

class SynchronizedObjectBase {
 public:
  explicit SynchronizedObjectBase(RefCountedMutexBase* /*mutex*/) {}
  explicit SynchronizedObjectBase(bool /*wantsMutex*/) {}
  virtual ~SynchronizedObjectBase() = default;
  SynchronizedObjectBase(const SynchronizedObjectBase&) = delete;
  SynchronizedObjectBase& operator=(const SynchronizedObjectBase&) = delete;

  void AcquireMutex() const {}
  void ReleaseMutex() const {}
  RefCountedMutexBase* GetMutex() const { return mutex; }

 private:
  RefCountedMutexBase* mutex = nullptr;
};
