// Owners of what GLib hands out.
#pragma once

#include <glib.h>

#include <memory>

namespace host {

template <auto release>
struct FreedBy {
  template <typename T>
  void operator()(T* object) const {
    release(object);
  }
};

using GlibString = std::unique_ptr<char, FreedBy<g_free>>;
using GlibError = std::unique_ptr<GError, FreedBy<g_error_free>>;

}  // namespace host
