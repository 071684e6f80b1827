// How the host's tables and suites are declared and called.
//
// Each table is one list of constants such as
//
//   inline constexpr CoreEntry<1, void(ZSErrorCode code)> Core_RaiseError;
//
// A plug-in calls the constant like a function, and a host fills its slot through the same
// constant, so the two cannot disagree about a selector or a signature.
//
// Conventions of every entry, unless it says otherwise:
//  - It is called on the GUI thread.
//  - It may raise a host error, which is a long jump to the innermost exception frame. Entries that
//    answer an error code, and those that free, release or destroy, do not.
//  - A block that it hands over comes from the host heap, and the caller frees it.
#pragma once

#include "zolvane/types.h"

// `Table` has the table's `kName`, and `Procedures()`, which answers the calling plug-in's pointer
// to it.
template <typename Table, int selector, typename Signature>
struct HostEntry;

template <typename Table, int selector, typename Result, typename... Arguments>
struct HostEntry<Table, selector, Result(Arguments...)> {
  using Procedure = Result (*)(Arguments...);
  static constexpr const char* kTable = Table::kName;
  static constexpr int kSelector = selector;

  // When the host did not deliver the table, the call does nothing and answers zero.
  Result operator()(Arguments... arguments) const {
    HFT procedures = Table::Procedures();
    if (procedures == nullptr) return Result();
    return reinterpret_cast<Procedure>(procedures[selector])(arguments...);
  }
};

// Declares `Prefix##Entry`, the type of the entries of the table or suite called `name`, which a
// plug-in reaches through the expression `procedures`.
#define ZOLV_DECLARE_ENTRIES(Prefix, name, procedures) \
  struct Prefix##Table {                               \
    static constexpr const char* kName = name;         \
    static HFT Procedures() { return procedures; }     \
  };                                                   \
  template <int selector, typename Signature>          \
  using Prefix##Entry = HostEntry<Prefix##Table, selector, Signature>

// Declares a function table, which each plug-in imports into a global `g<Name>HFT` of its own.
#define ZOLV_DECLARE_TABLE(Name) \
  extern HFT g##Name##HFT;       \
  ZOLV_DECLARE_ENTRIES(Name, #Name, g##Name##HFT)
