// Pointers that own one reference to a reference-counted object.
#pragma once

#include <concepts>
#include <utility>

namespace VELKSmartPointer {

struct NullPolicy_Fast {
  static constexpr bool kAllowsNull = false;
};

struct NullPolicy_Safe {
  static constexpr bool kAllowsNull = true;
};

template <typename T>
class PointerPolicy_Raw {
 public:
  using Pointee = T;

  T* get() const { return pointer; }
  T* operator->() const { return pointer; }
  T& operator*() const { return *pointer; }
  explicit operator bool() const { return pointer != nullptr; }
  bool operator==(const PointerPolicy_Raw&) const = default;

 protected:
  explicit PointerPolicy_Raw(T* object) : pointer(object) {}

  T* pointer;
};

template <typename NullPolicy, typename PointerPolicy>
class OwnershipPolicy_VELKRefcount : public PointerPolicy {
  using Pointee = typename PointerPolicy::Pointee;

 public:
  OwnershipPolicy_VELKRefcount() requires NullPolicy::kAllowsNull : PointerPolicy(nullptr) {}

  OwnershipPolicy_VELKRefcount(Pointee* object) : PointerPolicy(object) {
    if (HoldsObject()) this->pointer->AddReference();
  }

  OwnershipPolicy_VELKRefcount(const OwnershipPolicy_VELKRefcount& other)
      : OwnershipPolicy_VELKRefcount(other.get()) {}

  // To a base class, and from never null to possibly null.
  template <typename OtherNullPolicy, std::derived_from<Pointee> Other>
  requires(NullPolicy::kAllowsNull || !OtherNullPolicy::kAllowsNull) OwnershipPolicy_VELKRefcount(
      const OwnershipPolicy_VELKRefcount<OtherNullPolicy, PointerPolicy_Raw<Other>>& other)
      : OwnershipPolicy_VELKRefcount(other.get()) {}

  ~OwnershipPolicy_VELKRefcount() {
    if (HoldsObject()) this->pointer->ReleaseReference();
  }

  // The old object goes last, because it may be all that keeps the new one alive.
  OwnershipPolicy_VELKRefcount& operator=(OwnershipPolicy_VELKRefcount other) {
    std::swap(this->pointer, other.pointer);
    return *this;
  }

 private:
  bool HoldsObject() const { return !NullPolicy::kAllowsNull || this->pointer != nullptr; }
};

}  // namespace VELKSmartPointer

// Never null.
template <typename T>
using VELKRefcountPointer =
    VELKSmartPointer::OwnershipPolicy_VELKRefcount<VELKSmartPointer::NullPolicy_Fast,
                                                   VELKSmartPointer::PointerPolicy_Raw<T>>;

// May be null.
template <typename T>
using VELKSafeRefcountPointer =
    VELKSmartPointer::OwnershipPolicy_VELKRefcount<VELKSmartPointer::NullPolicy_Safe,
                                                   VELKSmartPointer::PointerPolicy_Raw<T>>;
