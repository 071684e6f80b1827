#include "common/mdUtilsWidgets.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "common/mdUtils.h"

namespace {

GtkWidget* rootWidget;

GdkWindow* RealizedWindow(GtkWidget* widget) {
  if (!gtk_widget_get_realized(widget)) gtk_widget_realize(widget);
  return GTK_IS_LAYOUT(widget) ? gtk_layout_get_bin_window(GTK_LAYOUT(widget))
                               : gtk_widget_get_window(widget);
}

}  // namespace

GtkWidget* mdInitUtils() {
  GtkWidget* application = Unix_GetAppWidget();
  if (application == nullptr) return nullptr;
  gtk_widget_get_xscreen(application);  // Realizes it.

  rootWidget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_position(GTK_WINDOW(rootWidget), GTK_WIN_POS_CENTER);
  gtk_window_set_default_size(GTK_WINDOW(rootWidget), 1, 1);
  GdkWindow* window = RealizedWindow(rootWidget);
  if (std::getenv("ZOLV_PLUGIN_PARENTLESS_ROOT") == nullptr) {
    gdk_window_set_decorations(window, GdkWMDecoration());
  }
  return rootWidget;
}

const char* RootWidgetResource(const char* name, const char* fallback) {
  return rootWidget != nullptr ? Unix_GetWidgetResource(rootWidget, name, fallback) : fallback;
}

Display* gtk_widget_get_xdisplay(GtkWidget* widget) {
  return gdk_x11_drawable_get_xdisplay(RealizedWindow(widget));
}

Window gtk_widget_get_xwindow(GtkWidget* widget) {
  return gdk_x11_drawable_get_xid(RealizedWindow(widget));
}

Screen* gtk_widget_get_xscreen(GtkWidget* widget) {
  XWindowAttributes attributes = {};
  XGetWindowAttributes(gtk_widget_get_xdisplay(widget), gtk_widget_get_xwindow(widget),
                       &attributes);
  return attributes.screen;
}
