// The hidden root window, and the X objects behind GTK widgets.
#pragma once

#include <X11/Xlib.h>

#include "zolvane/unix.h"

// Makes the root window, which is never shown and lives until the process ends. Null when the
// viewer has no display.
GtkWidget* mdInitUtils();

// These realize the widget first. Of a `GtkLayout` they take the window that scrolls.
Display* gtk_widget_get_xdisplay(GtkWidget* widget);
Window gtk_widget_get_xwindow(GtkWidget* widget);
Screen* gtk_widget_get_xscreen(GtkWidget* widget);
