// The "Unix" table and the Unix host suite: the viewer's widgets.
#pragma once

#include "zolvane/entry.h"

using GtkWidget = struct _GtkWidget;

ZOLV_DECLARE_TABLE(Unix);

// The viewer's top-level widget; null when it has no display. Never raises.
inline constexpr UnixEntry<1, GtkWidget*()> Unix_GetAppWidget;
// The value of one of the widget's X resources, which the host keeps, or else `fallback`.
inline constexpr UnixEntry<2,
                           const char*(GtkWidget* widget, const char* name, const char* fallback)>
    Unix_GetWidgetResource;

extern HFT sUnixHostSuite;
ZOLV_DECLARE_ENTRIES(UnixHost, "Unix Host Suite", sUnixHostSuite);

// The widget that new windows belong to. Neither entry raises.
inline constexpr UnixHostEntry<1, GtkWidget*()> UnixHost_GetParentWidget;
inline constexpr UnixHostEntry<2, void(GtkWidget* widget)> UnixHost_SetParentWidget;
