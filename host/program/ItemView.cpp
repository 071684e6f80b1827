/*
 * Builds a GTK widget for each item of a dialog tree and keeps the two in step. The constructor
 * builds the widgets and records which item each stands for. After that a click, an edit or a loss
 * of focus arrives in a static callback, `Handle` passes it to the dialog manager, and `Refresh`
 * copies the tree's state back. `listening` breaks the loop that this copying would start, since
 * setting a widget emits the same signals as the user does. Exceptions wait in `failure` until
 * `Run` is out of GTK's loop.
 */
#include "host/program/ItemView.h"

#include <algorithm>

#include "host/dialogs/Events.h"

namespace program {
namespace {

constexpr int kSpacing = 6;
constexpr int kMargin = 12;
constexpr int kRowIndent = 22;  // Lines a row up with the labels of radio buttons.

// The dialog manager marks a mnemonic with "&" and GTK with "_". Each doubles its mark to show it.
std::string WithGtkMnemonic(std::string_view label) {
  std::string converted;
  for (size_t i = 0; i < label.size(); ++i) {
    // The doubled mark is tested first, or "&&" would become two mnemonics. "&Save R&&D_1" turns
    // into "_Save R&D__1".
    if (label.substr(i).starts_with("&&")) {
      converted += label[i++];
    } else if (label[i] == '&') {
      converted += '_';
    } else {
      converted.append(label[i] == '_' ? 2 : 1, label[i]);
    }
  }
  return converted;
}

// Whether more typing could still make the text a number in the field's range.
bool MayBecomeValid(const std::string& text, const host::Number& number) {
  const bool negative = text.starts_with('-') && number.minimum < 0;
  if (text.find_first_not_of("0123456789", negative ? 1 : 0) != std::string::npos) return false;
  // An empty text or a lone "-" reads as 0, and too many digits stop at the end of the 64-bit
  // range. The bound nearer to zero is not checked: in a range of 10 to 99, "5" passes because
  // "50" may follow, while "100" is refused.
  const int64_t value = g_ascii_strtoll(text.c_str(), nullptr, 10);
  return negative ? value >= number.minimum : value <= number.maximum;
}

GtkWidget* Padded(GtkWidget* widget, int vertically, int left, int right) {
  GtkWidget* padding = gtk_alignment_new(0, 0, 1, 1);
  gtk_alignment_set_padding(GTK_ALIGNMENT(padding), vertically, vertically, left, right);
  gtk_container_add(GTK_CONTAINER(padding), widget);
  return padding;
}

GtkWidget* NewLabel(const host::Item* item) {
  return gtk_label_new_with_mnemonic(WithGtkMnemonic(item->text).c_str());
}

}  // namespace

ItemView::ItemView(GtkDialog* dialog, host::Item* root) : dialog(dialog) {
  GtkWidget* content = Padded(Build(root), kSpacing, kSpacing, kSpacing);
  gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(dialog)), content);
  // Showing comes before `Refresh`, which hides the invisible items again. `listening` is still
  // false, so the texts and checks set there do not count as the user's edits.
  gtk_widget_show_all(content);
  Refresh();
  listening = true;
}

ItemView::~ItemView() {
  // The dialog owns the widgets and outlives the view, so a handler left connected would be called
  // with a dangling pointer.
  for (const auto& [widget, item] : items) g_signal_handlers_disconnect_by_data(widget, this);
}

int ItemView::Run() {
  const int response = gtk_dialog_run(dialog);
  if (failure) std::rethrow_exception(failure);
  return response;
}

GtkWidget* ItemView::Build(host::Item* item) {
  GtkWidget* widget = NewWidget(item);
  // For an indented row this is the padding around the box, so hiding it hides the indent too.
  items[widget] = item;
  return widget;
}

GtkWidget* ItemView::NewWidget(host::Item* item) {
  if (item->type == kKELFrameType) return NewFrame(item);
  if (item->type == kKELRadioButtonType) return NewRadioButton(item);
  if (item->type == kKELStaticTextType) return NewLabel(item);
  if (item->type == kKELTextEditType) return NewField(item);
  return item->isRow ? Padded(NewBox(item), 0, kRowIndent, 0) : NewBox(item);
}

// A label's mnemonic leads to the item after it.
GtkWidget* ItemView::NewBox(const host::Item* item) {
  GtkWidget* box = item->isRow ? gtk_hbox_new(false, kSpacing) : gtk_vbox_new(false, kSpacing);
  GtkWidget* previous = nullptr;
  for (host::Item* child : item->children) {
    GtkWidget* widget = Build(child);
    gtk_box_pack_start(GTK_BOX(box), widget, false, false, 0);
    if (GTK_IS_LABEL(previous)) gtk_label_set_mnemonic_widget(GTK_LABEL(previous), widget);
    previous = widget;
  }
  return box;
}

GtkWidget* ItemView::NewFrame(const host::Item* item) {
  GtkWidget* frame = gtk_frame_new(item->text.c_str());
  gtk_container_add(GTK_CONTAINER(frame), Padded(NewBox(item), kMargin, kMargin, kMargin));
  return frame;
}

GtkWidget* ItemView::NewRadioButton(const host::Item* item) {
  // A group id seen for the first time yields null, with which GTK starts a new group. The
  // reference then stores the latest button as the group's representative.
  GtkRadioButton*& group = radioGroups[item->radioGroup];
  GtkWidget* button =
      gtk_radio_button_new_with_mnemonic_from_widget(group, WithGtkMnemonic(item->text).c_str());
  group = GTK_RADIO_BUTTON(button);
  g_signal_connect(button, "toggled", G_CALLBACK(OnToggled), this);
  return button;
}

GtkWidget* ItemView::NewField(const host::Item* item) {
  GtkWidget* field = gtk_entry_new();
  gtk_entry_set_width_chars(GTK_ENTRY(field), item->bounds.Width() / host::kDialogPitch);
  gtk_entry_set_activates_default(GTK_ENTRY(field), true);
  g_signal_connect(field, "insert-text", G_CALLBACK(OnInsertText), this);
  g_signal_connect(field, "changed", G_CALLBACK(OnChanged), this);
  g_signal_connect(field, "focus-out-event", G_CALLBACK(OnFocusOut), this);
  return field;
}

// No exception may pass through GTK, so one ends the dialog and waits for `Run`.
void ItemView::Contain(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    failure = std::current_exception();
    gtk_dialog_response(dialog, GTK_RESPONSE_NONE);
  }
}

void ItemView::Handle(const std::function<void()>& event) {
  // Drops events that arrive while another is handled, such as the "changed" that `Refresh`
  // causes. If the body throws, `listening` stays false and the tree gets no more events.
  if (!std::exchange(listening, false)) return;
  Contain([&] {
    event();
    Refresh();
    listening = true;
  });
}

// A label goes grey with the item that its mnemonic leads to.
bool ItemView::IsEnabled(GtkWidget* widget) const {
  const bool enabled = items.at(widget)->enabled;
  if (!GTK_IS_LABEL(widget)) return enabled;
  GtkWidget* target = gtk_label_get_mnemonic_widget(GTK_LABEL(widget));
  return enabled && (target == nullptr || IsEnabled(target));
}

void ItemView::Refresh() {
  for (const auto& [widget, item] : items) {
    gtk_widget_set_visible(widget, item->visible);
    gtk_widget_set_sensitive(widget, IsEnabled(widget));
    if (GTK_IS_ENTRY(widget)) gtk_entry_set_text(GTK_ENTRY(widget), item->text.c_str());
    // Checking one button makes GTK uncheck the rest of its group, so unchecked items need no
    // call.
    if (GTK_IS_RADIO_BUTTON(widget) && item->checked) {
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), true);
    }
  }
}

void ItemView::OnToggled(GtkWidget* button, ItemView* view) {
  // The button that goes off emits "toggled" too; the one that comes on is the click.
  if (!gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button))) return;
  view->Handle([&] { host::Click(view->items.at(button)); });
}

void ItemView::OnInsertText(GtkWidget* field, const char* text, int size, int* at, ItemView* view) {
  view->Contain([&] {
    const std::optional<host::Number>& number = view->items.at(field)->number;
    if (!number) return;
    std::string proposed = gtk_entry_get_text(GTK_ENTRY(field));
    // GTK counts the position in characters, which equals bytes while the field holds digits and a
    // sign; the minimum keeps `insert` in range. With a maximum of 255, typing "6" after "25"
    // proposes "256" and is refused.
    proposed.insert(std::min<size_t>(*at, proposed.size()), text, size);
    if (MayBecomeValid(proposed, *number)) return;
    g_signal_stop_emission_by_name(field, "insert-text");
    gtk_widget_error_bell(field);
  });
}

void ItemView::OnChanged(GtkWidget* field, ItemView* view) {
  view->Handle([&] { host::Edit(view->items.at(field), gtk_entry_get_text(GTK_ENTRY(field))); });
}

gboolean ItemView::OnFocusOut(GtkWidget*, GdkEvent*, ItemView* view) {
  view->Handle(host::CommitEdit);
  return false;
}

}  // namespace program
