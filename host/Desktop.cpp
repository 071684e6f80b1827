/*
 * Answers the plug-ins' questions about the desktop through GTK, Xlib and the C locale.
 */
#include "host/Desktop.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <clocale>

#include "host/Tables.h"
#include "zolvane/userinterface.h"

namespace host {
namespace {

const char* GetWidgetResource(GtkWidget* widget, const char* name, const char* fallback) {
  Display* display = gdk_x11_display_get_xdisplay(gtk_widget_get_display(widget));
  // The string belongs to Xlib, so the caller must not free it.
  const char* value = XGetDefault(display, "netrova-host", name);
  return value != nullptr ? value : fallback;
}

}  // namespace

GtkWidget* AppWidget() {
  // Being static, it is settled by the first call: where GTK finds no display then, later calls
  // answer null too.
  static GtkWidget* const widget =
      gtk_init_check(nullptr, nullptr) ? gtk_window_new(GTK_WINDOW_TOPLEVEL) : nullptr;
  return widget;
}

void ProvideDesktop() {
  Provide(Unix_GetAppWidget, AppWidget);
  Provide(Unix_GetWidgetResource, GetWidgetResource);
  Provide(ZolvViewUserInterface_GetDecimalSeparator,
          [] { return *std::localeconv()->decimal_point; });
}

}  // namespace host
