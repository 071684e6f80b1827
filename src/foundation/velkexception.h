// The foundation library's exceptions.
//
// They are thrown by value. To outlive its handler an exception is cloned into an allocator; the
// clone ends with either `ThrowMe` or `KillMe`.
#pragma once

#include "foundation/velkallocator.h"

class VELKExceptionBase {
 public:
  // Throws an equal exception of the same class, and disposes of this one.
  virtual void ThrowMe() = 0;
  // Disposes of a clone, and leaves any other exception alone.
  virtual void KillMe() = 0;
  // Copies the chain too.
  virtual VELKExceptionBase* Clone(
      const VELKSafeRefcountPointer<AllocatorBase>& allocator) const = 0;
  // The exception that caused this one, or null.
  virtual VELKExceptionBase* GetChainedException() const = 0;
  // The same, but it becomes the caller's.
  virtual VELKExceptionBase* TakeOverChainException() = 0;
  virtual ~VELKExceptionBase() = default;

  // Answers `VELKMemoryException::ms_TheInstance` when there is no memory for a clone.
  VELKExceptionBase* SafeClone(const VELKSafeRefcountPointer<AllocatorBase>& allocator) const;
};

// An exception without state, so that one static instance serves as every clone.
template <typename Derived>
class VELKSingletonException : public VELKExceptionBase {
 public:
  void ThrowMe() override { throw Derived(); }
  void KillMe() override {}
  VELKExceptionBase* Clone(const VELKSafeRefcountPointer<AllocatorBase>&) const override {
    return &Derived::ms_TheInstance;
  }
  VELKExceptionBase* GetChainedException() const override { return nullptr; }
  VELKExceptionBase* TakeOverChainException() override { return nullptr; }
};

class VELKMemoryException final : public VELKSingletonException<VELKMemoryException> {
 public:
  static VELKMemoryException ms_TheInstance;
};

// The last resort, for a failure that cannot even be described.
class VELKReallyBadErrorException final
    : public VELKSingletonException<VELKReallyBadErrorException> {
 public:
  static VELKReallyBadErrorException ms_TheInstance;
};

class VELKConcreteExceptionBase : public VELKExceptionBase {
 public:
  VELKConcreteExceptionBase() = default;
  // `owned` says that the object lives in a block of `allocator`. It takes over `chain`.
  VELKConcreteExceptionBase(const VELKSafeRefcountPointer<AllocatorBase>& allocator, bool owned,
                            VELKExceptionBase* chain);
  VELKConcreteExceptionBase(const VELKConcreteExceptionBase& other,
                            const VELKSafeRefcountPointer<AllocatorBase>& allocator, bool owned,
                            VELKExceptionBase* chain);
  // Takes over the other's chain.
  VELKConcreteExceptionBase(VELKConcreteExceptionBase& other);
  VELKConcreteExceptionBase& operator=(const VELKConcreteExceptionBase&) = delete;
  ~VELKConcreteExceptionBase() override;

  void KillMe() override;
  VELKExceptionBase* Clone(const VELKSafeRefcountPointer<AllocatorBase>& target) const override;
  VELKExceptionBase* GetChainedException() const override { return chain; }
  VELKExceptionBase* TakeOverChainException() override { return std::exchange(chain, nullptr); }

  virtual uint32_t GetObjectSize() const = 0;
  // Builds a copy in `memory`, a block of `target`, with `newChain`. Null when `memory` is.
  virtual VELKExceptionBase* CopyToPassedMem(void* memory,
                                             const VELKSafeRefcountPointer<AllocatorBase>& target,
                                             VELKExceptionBase* newChain) const = 0;

  static VELKExceptionBase* CloneExceptionForChain(
      const VELKSafeRefcountPointer<AllocatorBase>& target, const VELKExceptionBase& exception);
  // Gets both a clone of `source`, which may be null, and a block of `size` bytes, or neither.
  static void CloneAndAllocate(const VELKSafeRefcountPointer<AllocatorBase>& target,
                               const VELKExceptionBase* source, VELKExceptionBase*& chainOut,
                               uint32_t size, void*& memoryOut);

 private:
  VELKExceptionBase* chain = nullptr;
  VELKSafeRefcountPointer<AllocatorBase> allocator;
  bool owned = false;
};

// The operations that need an exception's exact class, which is constructible from
// (other, allocator, owned, chain).
template <typename Derived>
class VELKConcreteException : public VELKConcreteExceptionBase {
 public:
  using VELKConcreteExceptionBase::VELKConcreteExceptionBase;

  void ThrowMe() override {
    Derived local(Self(), nullptr, false, TakeOverChainException());
    KillMe();
    throw Derived(local);
  }

  uint32_t GetObjectSize() const override { return sizeof(Derived); }

  VELKExceptionBase* CopyToPassedMem(void* memory,
                                     const VELKSafeRefcountPointer<AllocatorBase>& target,
                                     VELKExceptionBase* newChain) const override {
    return memory != nullptr ? new (memory) Derived(Self(), target, true, newChain) : nullptr;
  }

 private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

class VELKRuntimeException final : public VELKConcreteException<VELKRuntimeException> {
 public:
  using VELKConcreteException::VELKConcreteException;
};

class VELKInvalidURLException final : public VELKConcreteException<VELKInvalidURLException> {
 public:
  using VELKConcreteException::VELKConcreteException;
};

class VELKUnicodeEncoderException final
    : public VELKConcreteException<VELKUnicodeEncoderException> {
 public:
  using VELKConcreteException::VELKConcreteException;
};
