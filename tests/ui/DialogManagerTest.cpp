// The rules of the stand-in's dialog manager that a preferences panel relies on.
#include "DialogTest.h"
#include "zolvane/keldialog.h"
#include "zolvane/kelitem.h"

namespace {

using DialogManager = DialogTest;
using testing::ElementsAre;

// Collects the ids of the items whose changes reach the pane.
void Listen(host::Item* pane, std::vector<int32_t>* ids) {
  pane->userData = ids;
  pane->notifyProc = [](host::Item* self, host::Notifier* notifier) {
    static_cast<std::vector<int32_t>*>(self->userData)->push_back(notifier->item->id);
  };
}

TEST_F(DialogManager, ATreeOutlivesItsDialogUnderANewParentThatHearsOfItsChanges) {
  host::Item* pane = host::AddPane(dialog);
  std::vector<int32_t> heard;
  Listen(pane, &heard);
  host::Dialog* temporary = host::NewDialog();
  host::Item* root = host::AddItem(temporary, kKELRootItem, kKELItemGroupType);
  host::Item* field = host::AddChild(host::AddChild(root, 0, kKELFrameType), 7, kKELTextEditType);

  UITItem_SetParent(KELUITConversion_KELItemToUITItem(root), pane);
  KELDialog_Destroy(temporary);
  ASSERT_EQ(KELUITConversion_GetItemByID(root, 7), field);
  host::Type(field, "heard");
  UITVisualObject_SetVisible(UITItem_GetVisualObject(root), false);
  host::Type(field, "out of reach");

  EXPECT_EQ(field->text, "heard");
  EXPECT_THAT(heard, ElementsAre(7));
}

TEST_F(DialogManager, OneRadioButtonOfAGroupIsOn) {
  host::Item* radios[3];
  for (host::Item*& radio : radios) radio = host::AddItem(dialog, 0, kKELRadioButtonType);
  radios[2]->radioGroup = 1;
  KELItem_SetBooleanValue(radios[0], true);
  KELItem_SetBooleanValue(radios[2], true);

  host::Click(radios[1]);
  KELItem_Enable(radios[0], false);
  host::Click(radios[0]);

  EXPECT_FALSE(KELItem_GetBooleanValue(radios[0]));
  EXPECT_TRUE(KELItem_GetBooleanValue(radios[1]));
  EXPECT_TRUE(KELItem_GetBooleanValue(radios[2]));
}

TEST_F(DialogManager, ANumericFieldKeepsToItsRange) {
  host::Item* field = host::AddItem(dialog, 5, kKELTextEditType);
  KELItem_SetMinIntValue(field, 0);
  KELItem_SetMaxIntValue(field, 65535);

  const std::pair<const char*, int32_t> cases[] = {{"8080", 8080}, {"80x", 8080},
                                                   {"", 8080},     {"65536", 65535},
                                                   {"-1", 0},      {"99999999999999999999", 65535}};
  for (const auto& [typed, value] : cases) {
    host::Type(field, typed);
    EXPECT_EQ(KELItem_GetIntValue(field), value) << typed;
    EXPECT_EQ(field->text, std::to_string(value));
  }
}

}  // namespace
