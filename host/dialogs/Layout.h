// The language of layout resources:
//
//   element   = word "(" [attribute {"," attribute}] ")" (";" | "{" {element} "}")
//   attribute = word ":" (quoted | word | factor {"*" factor})
//   factor    = digits | "gPrefsPanelWidth" | "max_char_width" "(" ")"
//
// The elements are `dialog`, which is the outermost, `cluster`, `view`, `radio`, `static_text` and
// `edit_text`. Sizes are in pixels. Whatever is malformed raises `kErrBadArgument`.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/Frames.h"
#include "host/dialogs/Tree.h"

namespace host {

struct LayoutElement {
  using Value = std::variant<std::string, int32_t>;

  // The attribute's value, which must be of that type; zero or empty when there is none.
  template <typename T>
  T Get(const std::string& attribute) const {
    const auto found = attributes.find(attribute);
    if (found == attributes.end()) return T();
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    throw Raised{kErrBadArgument};
  }

  std::string kind;
  std::map<std::string, Value> attributes;
  std::vector<LayoutElement> children;
};

LayoutElement ParseLayout(std::string_view source);

// A name that is a key of the plug-in's string table stands for its text.
OwnedDialog BuildDialog(const LayoutElement& layout, QKPluginRef plugin);

void ProvideLayouts();

}  // namespace host
