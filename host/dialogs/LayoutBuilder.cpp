// Turns a parsed layout into items, and gives each its place.
#include "host/Resources.h"
#include "host/dialogs/Elements.h"
#include "host/dialogs/Layout.h"
#include "zolvane/resfetch.h"

namespace host {
namespace {

constexpr int32_t kGap = 8;

struct Kind {
  std::string_view keyword;
  const char* type;
  // The room between the item's edges and its text or its children.
  ZSRect padding;
};

// Left, top, right, bottom. A cluster leaves a line's height and a gap above its children, and a
// radio button the same distance before its text.
constexpr Kind kKinds[] = {
    {"cluster", kKELFrameType, {kGap, kDialogFont + kGap, kGap, kGap}},
    {"view", kKELItemGroupType, {}},
    {"radio", kKELRadioButtonType, {kDialogFont + kGap, 0, 0, 0}},
    {"static_text", kKELStaticTextType, {}},
    {"edit_text", kKELTextEditType, {}},
};

const Kind& KindOf(const LayoutElement& element) {
  const auto* kind = std::ranges::find(kKinds, element.kind, &Kind::keyword);
  if (kind == std::end(kKinds)) throw Raised{kErrBadArgument};
  return *kind;
}

// 0 when the attribute is absent.
int32_t CodeOf(const LayoutElement& element, const std::string& attribute) {
  const auto text = element.Get<std::string>(attribute);
  // One byte longer than a code, so it ends in a zero. A code that is given must have exactly 4
  // bytes: "abcd" passes, "abc" raises.
  char code[sizeof(int32_t) + 1] = {};
  if (!text.empty() && text.size() != sizeof(int32_t)) throw Raised{kErrBadArgument};
  std::ranges::copy(text, code);
  return KELCode(code);
}

std::string LabelOf(const LayoutElement& element, QKPluginRef plugin) {
  const auto name = element.Get<std::string>("name");
  const std::optional<std::u16string> text = FindText(plugin, name);
  return text ? Encode(*text, kZSEncodingUTF8).string : name;
}

Item* Build(const LayoutElement& element, Item* parent, ZSPoint corner, QKPluginRef plugin);

// Builds the item's children, and sizes the item to hold them, its text and its stated width.
void Fill(Item* item, const LayoutElement& element, ZSRect padding, QKPluginRef plugin) {
  item->isRow = element.Get<std::string>("align_children") == "align_row";
  ZSRect& bounds = item->bounds;
  ZSPoint next = {bounds.left + padding.left, bounds.top + padding.top};
  // The item's own text sets the least size, so an item without children is still one line high,
  // plus its padding.
  ZSPoint end = {next.x + Count(ToUnits(item->text)) * kDialogPitch, next.y + kDialogFont};
  for (const LayoutElement& each : element.children) {
    const ZSRect child = Build(each, item, next, plugin)->bounds;
    end = {std::max(end.x, child.right), std::max(end.y, child.bottom)};
    // In a row, a child that ends at x = 50 puts the next at 58 with the same y; in a column, a
    // bottom of 30 puts it at y = 38. The gap after the last child adds nothing, as `end` holds
    // only the children's edges.
    next = item->isRow ? ZSPoint{child.right + kGap, next.y} : ZSPoint{next.x, child.bottom + kGap};
  }
  const int32_t width = std::max(element.Get<int32_t>("width"), element.Get<int32_t>("dwidth"));
  // The stated width includes the padding. It can widen the item, but does not cut its content.
  bounds.right = std::max(end.x + padding.right, bounds.left + width);
  bounds.bottom = end.y + padding.bottom;
}

Item* Build(const LayoutElement& element, Item* parent, ZSPoint corner, QKPluginRef plugin) {
  const Kind& kind = KindOf(element);
  Item* item =
      AddChild(parent, CodeOf(element, "item_id"), kind.type, ZSRect().MovedTo(corner.x, corner.y));
  item->text = LabelOf(element, plugin);
  // Radio buttons without a group_id get the same code, and so form one group.
  item->radioGroup = CodeOf(element, "group_id");
  // This replaces the label with "0", which Fill then measures.
  if (element.Get<std::string>("numeric") == "true") SetNumber(item, 0);
  Fill(item, element, kind.padding, plugin);
  return item;
}

Dialog* CreateDialogFromResource(QKPluginRef plugin, const char* name, int32_t id, int32_t style,
                                 KELInitProc<Dialog*> init, void* userData, int32_t, int32_t) {
  const auto source = FindResource(plugin, kRsxLayout, id, *name != '\0' ? name : nullptr);
  if (!source) throw Raised{kErrBadArgument};
  // Ownership is given up here, because InitDialog destroys the dialog itself when the procedure
  // refuses it. The layout ends at its first zero byte, or with the resource if there is none.
  Dialog* dialog =
      BuildDialog(ParseLayout(source->substr(0, source->find('\0'))), plugin).release();
  // Set before the init procedure runs, so that it can read the style.
  dialog->style = style;
  if (const ZSErrorCode error = InitDialog(dialog, init, userData)) throw Raised{error};
  return dialog;
}

}  // namespace

OwnedDialog BuildDialog(const LayoutElement& layout, QKPluginRef plugin) {
  if (layout.kind != "dialog") throw Raised{kErrBadArgument};
  // Owned while it is built, so that an error from an element further down does not leave an
  // unfinished dialog behind.
  OwnedDialog dialog(NewDialog());
  dialog->text = LabelOf(layout, plugin);

  const auto x = layout.Get<int32_t>("margin_width");
  const auto y = layout.Get<int32_t>("margin_height");
  Item* root = AddItem(dialog.get(), kKELRootItem, kKELItemGroupType);
  // The root item stands for the `dialog` element: it takes the margins as padding on all four
  // sides, and its bounds become the dialog's.
  Fill(root, layout, {x, y, x, y}, plugin);
  dialog->bounds = root->bounds;
  return dialog;
}

void ProvideLayouts() {
  Provide(KELUITConversion_CreateDialogFromResource, CreateDialogFromResource);
}

}  // namespace host
