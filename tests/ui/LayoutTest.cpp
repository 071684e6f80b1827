/*
 * Turns layout source into dialogs and checks the exact rectangles, or that malformed source is
 * refused. Build runs ParseLayout and then BuildDialog, so an error from either step comes out of
 * the same call. The caller owns the dialog that is returned.
 */
#include "host/dialogs/Layout.h"

#include "DialogTest.h"
#include "host/Resources.h"

namespace {

using LayoutTest = HostTest;

host::OwnedDialog Build(std::string_view source) {
  return host::BuildDialog(host::ParseLayout(source), host::PluginRef());
}

TEST_F(LayoutTest, PlacesItemsInColumnsAndRows) {
  const host::OwnedDialog dialog = Build(R"(
      dialog(name: 'Print', margin_width: 10, margin_height: 5) {
        static_text(item_id: 'head', name: 'Pages');
        view(align_children: align_row) {
          edit_text(item_id: 'from', numeric: true, width: 2 * max_char_width() * 3);
          edit_text(item_id: 'note', width: 40);
        }
      })");
  const auto item = [&](const char(&id)[5]) { return host::FindItem(dialog.get(), KELCode(id)); };

  EXPECT_EQ(dialog->text, "Print");
  EXPECT_EQ(item("head")->bounds, (ZSRect{10, 5, 50, 21}));
  // The row starts 8 below the text, 21 + 8 = 29, and "note" starts 8 right of "from", 106 + 8 =
  // 114. The far margins close the dialog: 154 + 10 = 164 and 45 + 5 = 50.
  EXPECT_EQ(item("from")->bounds, (ZSRect{10, 29, 106, 45}));
  EXPECT_EQ(item("note")->bounds, (ZSRect{114, 29, 154, 45}));
  EXPECT_EQ(dialog->bounds, (ZSRect{0, 0, 164, 50}));
  EXPECT_TRUE(item("from")->number);
  EXPECT_FALSE(item("note")->number);
}

TEST_F(LayoutTest, RefusesWhatIsMalformedAndLeavesNothingBehind) {
  std::string tooDeep = "view();";
  // Wraps the innermost view in a hundred more, so only the depth is wrong and not the syntax.
  for (int i = 0; i < 100; ++i) tooDeep.insert(0, "view(){").append("}");

  // The product 30000 * 30000 is 900000000, which still fits in 32 bits, so the accepted range
  // must end below that.
  for (const std::string& source : std::vector<std::string>{
           "",
           "view();",
           "dialog() {",
           "dialog(); dialog();",
           "dialog(name: 'open);",
           "dialog(name: 'a' margin_width: 1);",
           "dialog(name: 5);",
           "dialog(margin_width: wide);",
           "dialog(margin_width: 1x);",
           "dialog(margin_width: 2 * wide);",
           "dialog(margin_width: 30000 * 30000);",
           "dialog(margin_width: 99999999999999999999);",
           "dialog() { radio(); slider(); }",
           "dialog() { radio(item_id: 'too long'); }",
           "dialog() {" + tooDeep + "}",
       }) {
    EXPECT_THROW(Build(source), host::Raised) << source;
  }
}

}  // namespace
