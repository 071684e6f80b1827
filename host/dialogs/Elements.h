// What the suites for dialogs, items, lists and entries have in common. Private to this folder.
#pragma once

#include <algorithm>
#include <functional>

#include "host/Encodings.h"
#include "host/Heap.h"
#include "host/Tables.h"
#include "host/dialogs/Events.h"
#include "host/dialogs/Tree.h"

namespace host {

// Implementations of the entries that only read or write a field.
template <auto field, typename Result, typename Object>
Result Get(Object* object) {
  return Live(object).*field;
}

template <auto field, typename Object, typename Value>
void Set(Object* object, Value value) {
  Live(object).*field = value;
}

template <typename Container>
int32_t Count(const Container& container) {
  return static_cast<int32_t>(container.size());
}

// Null when the index is out of range.
template <typename T>
T* At(const std::vector<T*>& objects, int32_t index) {
  return index >= 0 && index < Count(objects) ? objects[index] : nullptr;
}

inline std::u16string ToUnits(std::string_view utf8) {
  return Decode(utf8, kZSEncodingUTF8).string;
}

inline std::string FromUnits(const ZSUTF16* units) {
  if (units == nullptr) Fatal("the dialog manager was given a null text");
  std::u16string text;
  while (*units != 0) text += static_cast<char16_t>(*units++);
  return Encode(text, kZSEncodingUTF8).string;
}

template <typename Object>
int32_t GetTextLength(Object* object) {
  return Count(ToUnits(Live(object).text));
}

template <typename Object>
void GetText(Object* object, ZSUTF16* buffer, int32_t capacity) {
  if (capacity < 1) throw Raised{kErrBadArgument};
  const std::u16string units = ToUnits(Live(object).text).substr(0, capacity - 1);
  *std::ranges::copy(units, buffer).out = 0;
}

template <typename Object>
void SetText(Object* object, const ZSUTF16* units) {
  Live(object).text = FromUnits(units);
}

// Calls the destroy procedure. False when the object is already being destroyed further up.
template <typename Object>
bool BeginDestroying(Object* object) {
  if (std::exchange(Live(object).dying, true)) return false;
  const auto procedure = ProceduresOf(object).destroyProc;
  if (procedure != nullptr && Try([&] { procedure(object); }) != kErrNone) {
    Fatal("a destroy procedure raised an error");
  }
  return true;
}

// Each object leaves `owned` as it goes, and may take others with it.
template <typename Object>
void DestroyAll(std::vector<Object*>& owned) {
  while (!owned.empty()) {
    if (owned.back()->dying) Fatal("a destroy procedure destroyed the owner of its object");
    Destroy(owned.back());
  }
}

// Ignores null.
template <typename ListType>
void DestroyList(ListType* list) {
  if (list == nullptr) return;
  DestroyAll(list->entries);
  Delete(list);
}

// Runs an init procedure, and destroys the object if that refuses it.
template <typename Object>
ZSErrorCode Initialize(Object* object, KELInitProc<Object*> init, void* userData) {
  Live(object).userData = userData;
  if (init == nullptr) return kErrNone;
  ZSErrorCode answer = kErrNone;
  if (const ZSErrorCode raised = Try([&] { answer = init(object); })) answer = raised;
  if (answer != kErrNone) Destroy(object);
  return answer;
}

#define PROVIDE_ELEMENT(Suite, Object)                   \
  Provide(Suite##_GetUserData, Get<&Object::userData>);  \
  Provide(Suite##_SetUserData, Set<&Object::userData>);  \
  Provide(Suite##_GetTextLength, GetTextLength<Object>); \
  Provide(Suite##_GetTextUnicode, GetText<Object>);      \
  Provide(Suite##_SetTextUnicode, SetText<Object>);      \
  Provide(Suite##_DefaultDraw, DefaultDraw<Object>);     \
  Provide(Suite##_DefaultTrack, DefaultTrack<Object>);   \
  Provide(Suite##_DefaultNotify, DefaultNotify);         \
  Provide(Suite##_Destroy, Destroy)

#define PROVIDE_PROCEDURES(Setter, Holder)               \
  Provide(Setter##DrawProc, Set<&Holder::drawProc>);     \
  Provide(Setter##TrackProc, Set<&Holder::trackProc>);   \
  Provide(Setter##NotifyProc, Set<&Holder::notifyProc>); \
  Provide(Setter##DestroyProc, Set<&Holder::destroyProc>)

// Drops the uncommitted edit of an item that is going away.
void ForgetEdit(const Item* item);

void ProvideDialogs();
void ProvideDrawing();
void ProvideEvents();
void ProvideItems();
void ProvideLists();
void ProvideToolkit();
void ProvideWindows();

}  // namespace host
