// GTK widgets over a tree of the dialog manager's items.
#pragma once

#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <map>

#include "host/dialogs/Tree.h"

namespace program {

// The state is all in the tree: what the user does goes there, and then the widgets are brought in
// line with it.
class ItemView {
 public:
  // Fills the dialog's content area. The dialog and the items must outlive the view.
  ItemView(GtkDialog* dialog, host::Item* root);
  ~ItemView();
  ItemView(const ItemView&) = delete;
  ItemView& operator=(const ItemView&) = delete;

  // Answers the dialog's next response. An error that a plug-in raises meanwhile is thrown.
  int Run();

 private:
  GtkWidget* Build(host::Item* item);
  GtkWidget* NewWidget(host::Item* item);
  GtkWidget* NewBox(const host::Item* item);
  GtkWidget* NewFrame(const host::Item* item);
  GtkWidget* NewRadioButton(const host::Item* item);
  GtkWidget* NewField(const host::Item* item);

  void Contain(const std::function<void()>& body);
  void Handle(const std::function<void()>& event);
  bool IsEnabled(GtkWidget* widget) const;
  void Refresh();

  static void OnToggled(GtkWidget* button, ItemView* view);
  static void OnInsertText(GtkWidget* field, const char* text, int size, int* at, ItemView* view);
  static void OnChanged(GtkWidget* field, ItemView* view);
  static gboolean OnFocusOut(GtkWidget* field, GdkEvent* event, ItemView* view);

  GtkDialog* dialog;
  std::map<GtkWidget*, host::Item*> items;
  std::map<int32_t, GtkRadioButton*> radioGroups;
  bool listening = false;  // False while the view itself changes the widgets.
  std::exception_ptr failure;
};

}  // namespace program
