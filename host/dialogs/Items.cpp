/*
 * Creates, changes and destroys the items of a dialog. AddItem puts an item in the dialog's list,
 * whose order the lookups follow, and AddChild also ties it to a parent. Numbers go through
 * SetNumber, which keeps value and text in step, and check marks through SetChecked, which looks
 * after radio groups.
 */
#include "host/dialogs/Elements.h"
#include "zolvane/kelitem.h"

namespace host {
namespace {

constexpr std::string_view kTypesWithList[] = {kKELListBoxType, kKELPopupListType,
                                               kKELScrollingPopupListType, kKELTextEditPopupType,
                                               kKELTextEditScrollingPopupType};

template <typename ListType>
ListType* NewList(Item* item) {
  auto* list = New<ListType>();
  list->item = item;
  return list;
}

// Any item becomes a numeric field by being treated as one.
Number& NumberOf(Item* item) { return Live(item).number ? *item->number : item->number.emplace(); }

template <auto field>
void SetNumberField(Item* item, int32_t value) {
  // A new end of the range can leave the value outside it, so the value is set again: a minimum of
  // 5 turns 0 into 5. The text is rewritten as well.
  NumberOf(item).*field = value;
  SetNumber(item, item->number->value);
}

Item* CreateItem(Dialog* dialog, int32_t id, const char* type, ZSRect bounds,
                 KELInitProc<Item*> init, void* userData, int32_t) {
  try {
    Item* item = AddItem(dialog, id, type, bounds);
    // When the init procedure refuses, Initialize has already destroyed the item, so null is the
    // whole answer.
    return Initialize(item, init, userData) == kErrNone ? item : nullptr;
  } catch (const Raised&) {
    return nullptr;
  }
}

}  // namespace

Item* AddItem(Dialog* dialog, int32_t id, std::string_view type, ZSRect bounds) {
  std::unique_ptr<Item, void (*)(Item*)> item(New<Item>(), Delete<Item>);
  item->dialog = dialog;
  item->id = id;
  item->type = type;
  item->bounds = bounds;
  if (std::ranges::count(kTypesWithList, type) > 0) item->list = NewList<List>(item.get());
  if (type == kKELHierarchyListBoxType) item->hierarchy = NewList<HierarchyList>(item.get());
  return Live(dialog).items.emplace_back(item.release());
}

Item* AddChild(Item* parent, int32_t id, std::string_view type, ZSRect bounds) {
  Item* item = AddItem(Live(parent).dialog, id, type, bounds);
  SetParent(item, parent);
  return item;
}

Item* AddPane(Dialog* dialog, ZSRect bounds) { return AddItem(dialog, 0, "", bounds); }

void SetChecked(Item* item, bool checked) {
  // A group spans the dialog, whatever the parents. The loop clears this item too, and the
  // assignment after it turns it on again. Turning a button off leaves the others alone, so a
  // group can have none on.
  if (Live(item).type == kKELRadioButtonType && checked) {
    for (Item* other : item->dialog->items) {
      if (other->type == item->type && other->radioGroup == item->radioGroup) {
        other->checked = false;
      }
    }
  }
  item->checked = checked;
}

// The minimum wins over the maximum: with 20 and 10 as the ends, 15 first drops to 10 and then
// rises to 20. The value is narrowed only after both ends have been applied.
void SetNumber(Item* item, int64_t value) {
  Number& number = NumberOf(item);
  // Not std::clamp: the range may be empty while its ends are set one after the other.
  number.value = static_cast<int32_t>(
      std::max<int64_t>(number.minimum, std::min<int64_t>(value, number.maximum)));
  item->text = std::to_string(number.value);
}

void Destroy(Item* item) {
  if (!BeginDestroying(item)) return;
  // Children and list entries go first, while this item is still there for their procedures to
  // reach. Then the pending edit, the parent and the dialog let go of it, as each would otherwise
  // keep a dangling pointer.
  DestroyAll(item->children);
  DestroyList(item->list);
  DestroyList(item->hierarchy);
  ForgetEdit(item);
  SetParent(item, nullptr);
  std::erase(item->dialog->items, item);
  Delete(item);
}

void ProvideItems() {
  PROVIDE_ELEMENT(KELItem, Item);
  PROVIDE_PROCEDURES(KELItem_Set, Item);
  Provide(KELItem_Create, CreateItem);
  Provide(KELItem_GetDialog, Get<&Item::dialog>);
  Provide(KELItem_GetID, Get<&Item::id>);
  Provide(KELItem_GetItemType, [](Item* item) { return Live(item).type.c_str(); });
  Provide(KELItem_GetItemStyle, Get<&Item::style>);
  Provide(KELItem_GetFont, Get<&Item::font>);
  Provide(KELItem_GetBounds, Get<&Item::bounds>);
  Provide(KELItem_SetBounds, Set<&Item::bounds>);
  Provide(KELItem_Show, Set<&Item::visible>);
  Provide(KELItem_Enable, Set<&Item::enabled>);
  Provide(KELItem_GetBooleanValue, Get<&Item::checked>);
  Provide(KELItem_SetBooleanValue, [](Item* item, ZSBool value) { SetChecked(item, value); });
  // Reading does not make the item numeric: without a number it answers the default value.
  Provide(KELItem_GetIntValue,
          [](Item* item) { return Live(item).number.value_or(Number()).value; });
  Provide(KELItem_SetIntValue, SetNumberField<&Number::value>);
  Provide(KELItem_SetMinIntValue, SetNumberField<&Number::minimum>);
  Provide(KELItem_SetMaxIntValue, SetNumberField<&Number::maximum>);
  Provide(KELItem_SetNumericPrecision, SetNumberField<&Number::precision>);
  Provide(KELItem_SetNumericStyle, SetNumberField<&Number::style>);
  Provide(KELItem_GetList, Get<&Item::list>);
  Provide(KELItem_GetHierarchyList, Get<&Item::hierarchy>);
}

}  // namespace host
