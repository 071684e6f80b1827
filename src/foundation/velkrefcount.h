// The bases of reference-counted objects.
//
// An object starts with no reference. Each holder adds one, and when the last is released the
// object destroys itself in `Suicide`. Adding and releasing both answer the new count.
#pragma once

#include <cstdint>

#include "foundation/mutex.h"

class RefCountBase {
 public:
  virtual uint32_t AddReference() const = 0;
  virtual uint32_t ReleaseReference() const = 0;
  virtual ~RefCountBase() = default;
};

class UnSynchronizedRefCountObjectBase {
 public:
  UnSynchronizedRefCountObjectBase() = default;
  UnSynchronizedRefCountObjectBase(const UnSynchronizedRefCountObjectBase&) = delete;
  UnSynchronizedRefCountObjectBase& operator=(const UnSynchronizedRefCountObjectBase&) = delete;

  uint32_t AddReference() const { return ++references; }
  uint32_t ReleaseReference() const;

 protected:
  virtual void Suicide() = 0;
  virtual ~UnSynchronizedRefCountObjectBase() = default;

 private:
  mutable uint32_t references = 0;
};

class SynchronizedRefCountObjectBase : public SynchronizedObjectBase {
 public:
  using SynchronizedObjectBase::SynchronizedObjectBase;

  virtual uint32_t AddReference() const { return ++references; }
  // Discards whatever `Suicide` throws.
  virtual uint32_t ReleaseReference() const;

 protected:
  virtual void Suicide() = 0;

 private:
  mutable uint32_t references = 0;
};

// `Base`, for an object that is static or a member and so outlives its holders. It answers as if
// one reference always remained.
template <typename Base>
class Uncounted : public Base {
 public:
  using Base::Base;

  uint32_t AddReference() const override { return kLastingReferences + 1; }
  uint32_t ReleaseReference() const override { return kLastingReferences; }

 private:
  static constexpr uint32_t kLastingReferences = 1;
};
