/*
 * Runs the preferences window. `EditPreferences` checks for a display and a panel, then `Edit`
 * puts the panel's items into a GTK dialog through `ItemView` and repeats until a save succeeds or
 * the user gives up. Host errors raised on the way, also those that `ItemView` held back during an
 * event, leave as exceptions with a text for the user.
 */
#include "host/program/PreferencesWindow.h"

#include <stdexcept>

#include "host/Desktop.h"
#include "host/Frames.h"
#include "host/GlibOwners.h"
#include "host/dialogs/PreferencesDialog.h"
#include "host/program/ItemView.h"
#include "host/program/Messages.h"

namespace program {
namespace {

using Outcome = host::PreferencesDialog::Outcome;
using Window = std::unique_ptr<GtkWidget, host::FreedBy<gtk_widget_destroy>>;

constexpr int kBorderWidth = 6;

Window NewWindow(const std::string& title) {
  GtkWidget* window =
      gtk_dialog_new_with_buttons(title.c_str(), nullptr, GTK_DIALOG_NO_SEPARATOR, "_Cancel",
                                  GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_OK, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
  gtk_window_set_resizable(GTK_WINDOW(window), false);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_container_set_border_width(GTK_CONTAINER(window), kBorderWidth);
  return Window(window);
}

// Over the window, until the user closes it.
void ShowNotSaved(GtkWidget* window, const std::string& why) {
  const Window message(gtk_message_dialog_new(GTK_WINDOW(window), GTK_DIALOG_MODAL,
                                              GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                              "The preferences were not saved."));
  // The text goes in as an argument, since a "%" in it would otherwise be read as a format.
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message.get()), "%s", why.c_str());
  gtk_window_set_title(GTK_WINDOW(message.get()), "Preferences Not Saved");
  gtk_dialog_run(GTK_DIALOG(message.get()));
}

host::Failure Edit(const ZVPrefsPanelRec& panel) {
  host::PreferencesDialog dialog(panel);
  const Window window = NewWindow(dialog.Title());
  // Declared last and so destroyed first: the view needs both the window and the dialog's items.
  ItemView view(GTK_DIALOG(window.get()), dialog.Pane());
  host::Failure failure;
  // Cancel and closing the window both end the loop, with the last failed save as the answer.
  while (view.Run() == GTK_RESPONSE_OK) {
    switch (dialog.Confirm()) {
      case Outcome::Saved:
        return std::nullopt;
      case Outcome::Refused:
        // Leaves the switch, not the loop, so the user can try again; an earlier failure is kept.
        break;
      case Outcome::NotWritten:
        failure = dialog.WhyNotWritten();
        ShowNotSaved(window.get(), *failure);
        break;
    }
  }
  return failure;
}

}  // namespace

host::Failure EditPreferences() {
  if (host::AppWidget() == nullptr) {
    throw std::runtime_error("cannot show the preferences: there is no display (see $DISPLAY)");
  }
  if (host::RegisteredPanels().empty()) throw std::runtime_error("the plug-in has no preferences");
  try {
    // The first panel is the one shown, however many are registered.
    return Edit(*host::RegisteredPanels().front());
  } catch (const host::Raised& raised) {
    throw std::runtime_error(WhyNotEdited(raised.error));
  }
}

}  // namespace program

// For LeakSanitizer, in a build that has it. Fontconfig links its patterns by offsets, so those
// that it keeps look lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
