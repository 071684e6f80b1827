// The low-level objects of a document, held in memory.
//
//   const QobObj link = document.AddDictionary({{"Base", document.AddString("http://a/")}});
#pragma once

#include <deque>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "host/Heap.h"
#include "zolvane/pdmodel.h"

namespace host {

struct Fixed {
  ZSFixed value;
  bool operator==(const Fixed&) const = default;
};

struct StreamContents {
  std::string bytes;
};

using Dictionary = std::map<std::string, QobObj>;
using Array = std::vector<QobObj>;

struct Object {
  // The index of each alternative is its `QobType`.
  using Value = std::variant<std::monostate, int32_t, Fixed, bool, ZSAtom, std::string, Dictionary,
                             Array, StreamContents>;

  Value value;
  bool indirect = false;
};

}  // namespace host

struct _t_QobDoc {
  static constexpr std::string_view kKind = "document";

  explicit _t_QobDoc(PDDoc owner = nullptr);
  ~_t_QobDoc();
  _t_QobDoc(const _t_QobDoc&) = delete;
  _t_QobDoc& operator=(const _t_QobDoc&) = delete;

  QobObj Add(host::Object::Value value, bool indirect = false);
  QobObj AddInteger(int32_t value) { return Add(value); }
  QobObj AddFixed(ZSFixed value) { return Add(host::Fixed{value}); }
  QobObj AddBoolean(bool value) { return Add(value); }
  QobObj AddName(const std::string& name);
  QobObj AddString(std::string bytes) { return Add(std::move(bytes)); }
  QobObj AddDictionary(host::Dictionary entries = {}) { return Add(std::move(entries)); }
  QobObj AddArray(host::Array elements = {}) { return Add(std::move(elements)); }
  QobObj AddStream(std::string bytes) { return Add(host::StreamContents{std::move(bytes)}, true); }

  const PDDoc owner;
  std::deque<host::Object> objects;
  const QobObj root = AddDictionary();
};

namespace host {

Object& ObjectOf(QobObj object);
QobType TypeOf(QobObj object);

// Raises when the object is of another type.
template <typename T>
T& ValueOf(QobObj object) {
  T* value = std::get_if<T>(&ObjectOf(object).value);
  if (value == nullptr) throw Raised{kErrBadArgument};
  return *value;
}

// The null object when the key is absent.
QobObj EntryOf(QobObj dictionary, const std::string& key);

void ProvideObjects();

}  // namespace host
