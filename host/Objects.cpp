/*
 * Stores a document's objects in one growing deque and hands out small handles, each a document
 * and an index into it. Calls from plug-ins go through ObjectOf to find the object and through
 * ValueOf to check its type, so a handle of the wrong type raises instead of being misread.
 * Dictionaries and arrays hold handles, not objects, so a change to an object shows wherever it is
 * referred to.
 */
#include "host/Objects.h"

#include "host/Atoms.h"
#include "host/Streams.h"
#include "host/Tables.h"

// Members are initialized before this body runs, so the root dictionary is already object 0 when
// the document is tracked.
_t_QobDoc::_t_QobDoc(PDDoc owner) : owner(owner) { host::Track(kKind, this); }

_t_QobDoc::~_t_QobDoc() { host::Untrack(kKind, this); }

QobObj _t_QobDoc::Add(host::Object::Value value, bool indirect) {
  // Growing a deque at its end moves no element, so references from ObjectOf stay good while
  // objects are added.
  objects.push_back({std::move(value), indirect});
  return {this, static_cast<uint32_t>(objects.size() - 1)};
}

QobObj _t_QobDoc::AddName(const std::string& name) { return Add(host::Atom(name)); }

namespace host {
namespace {

QobObj NewObject(QobDoc document, ZSBool indirect, Object::Value value) {
  // Asked before the document is touched, so a refusal leaves it unchanged.
  if (!MayAllocate()) throw Raised{kErrNoMemory};
  return Live(document).Add(std::move(value), indirect != 0);
}

QobObj NewString(QobDoc document, ZSBool indirect, const char* bytes, int32_t length) {
  if (length < 0) throw Raised{kErrBadArgument};
  return NewObject(document, indirect, std::string(bytes, bytes + length));
}

// An indirect object equals only itself, and so do dictionaries, arrays and streams. Two direct
// integers of 5 are equal; make either one indirect and they are not. Two handles without a
// document both lead to the shared null object and are equal.
ZSBool AreEqual(QobObj first, QobObj second) {
  const Object& one = ObjectOf(first);
  const Object& other = ObjectOf(second);
  if (&one == &other) return true;
  if (one.indirect || other.indirect || one.value.index() != other.value.index()) return false;
  return std::visit(
      [&]<typename T>(const T& value) {
        // Decided at compile time because StreamContents has no equality operator.
        if constexpr (std::is_same_v<T, Dictionary> || std::is_same_v<T, Array> ||
                      std::is_same_v<T, StreamContents>) {
          return false;
        } else {
          return value == std::get<T>(other.value);
        }
      },
      one.value);
}

// The pointer leads into the object's own string; CopyStringBytes gives a copy that does not
// depend on it.
const char* GetStringBytes(QobObj string, int32_t* length) {
  const std::string& bytes = ValueOf<std::string>(string);
  *length = static_cast<int32_t>(bytes.size());
  return bytes.data();
}

char* CopyStringBytes(QobObj string, int32_t* length) {
  const char* bytes = GetStringBytes(string, length);
  return CopyToHeapOrRaise({bytes, bytes + *length});
}

void PutEntry(QobObj dictionary, ZSAtom key, QobObj value) {
  Dictionary& entries = ValueOf<Dictionary>(dictionary);
  // A handle without a document fails this test too, so it cannot be stored as a value.
  if (value.document != dictionary.document) throw Raised{kErrBadArgument};
  entries[AtomString(key)] = value;
}

QobObj GetElement(QobObj array, int32_t index) {
  const Array& elements = ValueOf<Array>(array);
  // The signed size keeps a negative index from turning into a huge unsigned one.
  return index >= 0 && index < std::ssize(elements) ? elements[index] : QobObj();
}

}  // namespace

Object& ObjectOf(QobObj object) {
  static Object null;
  return object.document != nullptr ? Live(object.document).objects.at(object.number) : null;
}

QobType TypeOf(QobObj object) { return static_cast<QobType>(ObjectOf(object).value.index()); }

QobObj EntryOf(QobObj dictionary, const std::string& key) {
  const Dictionary& entries = ValueOf<Dictionary>(dictionary);
  const auto found = entries.find(key);
  return found != entries.end() ? found->second : QobObj();
}

void ProvideObjects() {
  Provide(Qob_GetObjType, TypeOf);
  Provide(Qob_GetObjDoc, [](QobObj object) { return object.document; });
  Provide(Qob_ObjEqual, AreEqual);

  Provide(Qob_GetIntValue, [](QobObj integer) { return ValueOf<int32_t>(integer); });
  Provide(Qob_GetFixedValue, [](QobObj fixed) { return ValueOf<Fixed>(fixed).value; });
  Provide(Qob_GetBoolValue, [](QobObj boolean) -> ZSBool { return ValueOf<bool>(boolean); });
  Provide(Qob_NewName, [](QobDoc document, ZSBool indirect, ZSAtom atom) {
    return NewObject(document, indirect, atom);
  });
  Provide(Qob_GetNameAtom, [](QobObj name) { return ValueOf<ZSAtom>(name); });

  Provide(Qob_NewString, NewString);
  Provide(Qob_GetStringBytes, GetStringBytes);
  Provide(Qob_CopyStringBytes, CopyStringBytes);

  Provide(Qob_NewDict, [](QobDoc document, ZSBool indirect, int32_t) {
    return NewObject(document, indirect, Dictionary());
  });
  Provide(Qob_GetRootDict, [](QobDoc document) { return Live(document).root; });
  Provide(Qob_DictGet,
          [](QobObj dictionary, ZSAtom key) { return EntryOf(dictionary, AtomString(key)); });
  Provide(Qob_DictPut, PutEntry);
  // Removing an absent key does nothing.
  Provide(Qob_DictRemove, [](QobObj dictionary, ZSAtom key) {
    ValueOf<Dictionary>(dictionary).erase(AtomString(key));
  });

  Provide(Qob_ArrayLength,
          [](QobObj array) { return static_cast<int32_t>(ValueOf<Array>(array).size()); });
  Provide(Qob_ArrayGet, GetElement);
  Provide(Qob_OpenStream, [](QobObj stream, QobStreamMode) {
    return NewReadStream(ValueOf<StreamContents>(stream).bytes);
  });
}

}  // namespace host
