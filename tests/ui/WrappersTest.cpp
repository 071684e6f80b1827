/*
 * Binds wrapper objects to dialogs, items, entries and lists of the host and checks how calls,
 * errors and destruction pass between the two sides. An object finds its wrapper through userData,
 * and the wrapper converts to its object. Scripted overrides the callbacks of a wrapper class to
 * follow the global gScript, which sets the answers and errors and counts notifications and living
 * wrappers. ExpectBound takes one wrapper through its whole life and resets gScript at the end.
 */
#include "DialogTest.h"
#include "host/PageViews.h"
#include "host/dialogs/Windows.h"
#include "ui/BaseKELDialog.h"
#include "ui/BaseKELEntry.h"
#include "ui/BaseKELImageItem.h"
#include "ui/BaseKELList.h"

namespace {

constexpr host::Tracker kPress = {kKELButtonDownAction};
constexpr host::Notifier kChange = {kKELUserChangedNotifier};

// What the wrappers of a test do, and what has happened to them.
struct Script {
  ZSErrorCode initAnswer = kErrNone;
  ZSErrorCode raises = kErrNone;
  bool handles = true;
  int notified = 0;
  int alive = 0;
} gScript;

// Puts the script in front of the real wrapper class. While the constructor of Base runs, virtual
// calls still reach the versions of Base, so the script affects Init only when it is called later,
// as by Create or an init procedure.
template <typename Base>
class Scripted : public Base {
 public:
  template <typename... Arguments>
  explicit Scripted(Arguments... arguments) : Base(arguments...) {
    ++gScript.alive;
  }
  ~Scripted() override { --gScript.alive; }

  ZSErrorCode Init() override {
    // The answer of the base class is dropped; the script alone decides whether Init succeeds.
    Base::Init();
    RaiseIfError(gScript.raises);
    return gScript.initAnswer;
  }
  void Draw(IKELDrawer drawer) override {
    // The star is drawn before the script can raise, so a picture of "*" alone means that the
    // wrapper was reached and then failed.
    static_cast<KELDrawerRef>(drawer)->picture += "*";
    RaiseIfError(gScript.raises);
    Base::Draw(drawer);
  }
  ZSBool Track(IKELTracker tracker) override {
    RaiseIfError(gScript.raises);
    return gScript.handles && Base::Track(tracker);
  }
  void Notify(IKELNotifier notifier) override {
    // Counts before raising, so that a failed notification is still seen to have arrived.
    ++gScript.notified;
    RaiseIfError(gScript.raises);
    Base::Notify(notifier);
  }
};

class Wrappers : public DialogTest {
 protected:
  host::Item* AddItem(const char* type = kKELStaticTextType) {
    return host::AddItem(dialog, 9, type);
  }
  host::List* AddList() { return AddItem(kKELListBoxType)->list; }
  host::HierarchyList* AddHierarchy() { return AddItem(kKELHierarchyListBoxType)->hierarchy; }

  // The life of a bound wrapper of any kind, until the host destroys its object.
  template <typename Wrapper>
  static void ExpectBound(Wrapper* wrapper) {
    const typename Wrapper::Ref object = *wrapper;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->userData, wrapper);
    object->text = "text";
    // Binding may already have changed the counters, so they start afresh with this one wrapper
    // alive.
    gScript = {.alive = 1};
    EXPECT_EQ(host::Draw(object), "*text");
    EXPECT_TRUE(host::Act(object, kPress));
    host::Notify(object, kChange);
    EXPECT_EQ(gScript.notified, 1);
    gScript.handles = false;
    EXPECT_FALSE(host::Act(object, kPress));

    // An error while drawing or notifying stays inside the callback, whereas one while tracking
    // reaches the caller.
    gScript.raises = kErrGeneral;
    EXPECT_EQ(host::Draw(object), "*");
    EXPECT_NO_THROW(host::Notify(object, kChange));
    EXPECT_THROW(host::Act(object, kPress), host::Raised);

    // Without user data the callbacks do nothing, and the init procedure refuses. The count stays
    // at 2: one notification before the error was set, one with it, and none now.
    object->userData = nullptr;
    EXPECT_EQ(Wrapper::InitProc(object), KELCode("PARM"));
    EXPECT_EQ(host::Draw(object), "");
    EXPECT_FALSE(host::Act(object, kPress));
    host::Notify(object, kChange);
    EXPECT_EQ(gScript.notified, 2);

    // The host finds the wrapper to delete through this pointer, so it has to be back before the
    // object is destroyed.
    object->userData = wrapper;
    host::Destroy(object);
    EXPECT_EQ(gScript.alive, 0);
    gScript = {};
  }
};

TEST_F(Wrappers, OfItemsAreBoundByTheConstructorOrByCreate) {
  ExpectBound(new Scripted<BaseKELItem>(AddItem(), nullptr));

  auto* created = new Scripted<BaseKELItem>(nullptr, nullptr);
  KELItemRef item = created->Create(dialog, {1, 2, 3, 4}, kKELPushButtonType, 7);
  ASSERT_EQ(item, host::FindItem(dialog, 7));
  EXPECT_EQ(item->bounds, (ZSRect{1, 2, 3, 4}));
  ExpectBound(created);
}

TEST_F(Wrappers, OfEntriesAreBoundInEachOfThreeWays) {
  // The null pointer passed as wrapperType only carries a type and is never followed. The three
  // ways are an entry that exists already, a list in which the constructor makes the entry, and a
  // Create after an empty construction.
  const auto tryEach = [](auto* list, auto* wrapperType, auto create) {
    using Wrapper = Scripted<std::remove_pointer_t<decltype(wrapperType)>>;
    ExpectBound(new Wrapper(create(list), nullptr));
    ExpectBound(new Wrapper(list, nullptr));
    auto* late = new Wrapper(typename Wrapper::Ref(), nullptr);
    late->Create(list, nullptr);
    ExpectBound(late);
  };
  tryEach(AddList(), static_cast<BaseKELEntry*>(nullptr), KELEntry_Create);
  tryEach(AddHierarchy(), static_cast<BaseKELListEntry*>(nullptr), KELListEntry_Create);
}

TEST_F(Wrappers, OfDialogsAreBoundByTheInitProcedure) {
  auto* wrapper = new Scripted<BaseKELDialog>();
  ASSERT_EQ(host::InitDialog(host::NewDialog(), BaseKELDialog::InitProc, wrapper), kErrNone);

  host::Tracker press = kPress;
  // The wrapper belongs to the other dialog made above. A dialog that merely points to it must not
  // have its tracking handled by it.
  dialog->userData = wrapper;
  EXPECT_FALSE(BaseKELDialog::TrackProc(dialog, &press));
  ExpectBound(wrapper);
}

TEST_F(Wrappers, TakeTheirObjectsAlongWhenDeletedAndGoWithTheDialogOtherwise) {
  host::List* list = AddList();
  new Scripted<BaseKELEntry>(list, nullptr);
  new Scripted<BaseKELItem>(list->item, nullptr);
  // Deleting a wrapper removes its object as well, so of two entries and two items only the first
  // of each remain.
  delete new Scripted<BaseKELEntry>(list, nullptr);
  delete new Scripted<BaseKELItem>(AddItem(), nullptr);
  EXPECT_EQ(list->entries.size(), 1U);
  EXPECT_EQ(dialog->items.size(), 1U);
  EXPECT_EQ(gScript.alive, 2);

  auto* wrapper = new Scripted<BaseKELDialog>();
  // The fixture gives up its pointer, as deleting the wrapper destroys the dialog. The two
  // remaining wrappers go with it, which brings the count to 0.
  ASSERT_EQ(host::InitDialog(std::exchange(dialog, nullptr), BaseKELDialog::InitProc, wrapper), 0);
  delete wrapper;
  EXPECT_EQ(gScript.alive, 0);
}

TEST_F(Wrappers, CreateLetsGoOfTheEarlierItemAndOfOneThatInitRefuses) {
  host::Item* earlier = AddItem();
  Scripted<BaseKELItem> wrapper(earlier, nullptr);
  gScript.initAnswer = kErrGeneral;

  // Create unbinds the earlier item without removing it, then removes the new item because its
  // Init was refused. The wrapper ends up bound to nothing.
  EXPECT_EQ(wrapper.Create(dialog, {}, kKELPushButtonType, 7), nullptr);
  EXPECT_EQ(static_cast<KELItemRef>(wrapper), nullptr);
  EXPECT_THAT(dialog->items, testing::ElementsAre(earlier));
  EXPECT_EQ(earlier->userData, nullptr);
}

// With keep set, the wrapper isn't deleted along with its dialog, so it can live on the stack.
struct KeptDialog : Scripted<BaseKELDialog> {
  KeptDialog() { keep = true; }
};

TEST_F(Wrappers, AKeptDialogWrapperAndItsDialogOutliveEachOther) {
  {
    KeptDialog first;
    ASSERT_EQ(host::InitDialog(dialog, BaseKELDialog::InitProc, &first), kErrNone);
  }
  // The dialog outlives its first wrapper and must no longer point to it. The second wrapper then
  // outlives the dialog and must let go of it in turn.
  EXPECT_EQ(host::Live(dialog).userData, nullptr);

  KeptDialog second;
  ASSERT_EQ(host::InitDialog(dialog, BaseKELDialog::InitProc, &second), kErrNone);
  DestroyDialog();
  EXPECT_EQ(gScript.alive, 1);
  EXPECT_EQ(static_cast<KELDialogRef>(second), nullptr);
}

TEST_F(Wrappers, ADialogWhoseInitRaisedIsRefusedAndLeftToTheHost) {
  dialog->userData = new Scripted<BaseKELDialog>();
  gScript.raises = kErrGeneral;
  EXPECT_EQ(BaseKELDialog::InitProc(dialog), KELCode("PARM"));

  // The script still raises, so a press that reached the wrapper would throw here. The dialog has
  // to work and close by Cancel without it.
  EXPECT_TRUE(host::Act(dialog, kPress));
  host::Click(host::AddItem(dialog, kKELCancelItem, kKELPushButtonType));
  EXPECT_EQ(dialog->endedBy, kKELCancelItem);
  EXPECT_EQ(gScript.notified, 0);
}

TEST_F(Wrappers, TheParentOfADialogIsTheViewersWidget) {
  // Only the address matters, as a value that can't be null. Being static, it can be used in a
  // lambda without a capture.
  static int widget;
  host::Replace(Unix_GetAppWidget, [] { return reinterpret_cast<GtkWidget*>(&widget); });
  const BaseKELDialog wrapper;
  host::ViewerWindow window = {};
  host::ViewerDocument document(nullptr);

  EXPECT_EQ(wrapper.GetAppropriateParentWindow(&window), Unix_GetAppWidget());
  EXPECT_EQ(wrapper.GetAppropriateParentWindow(&document), Unix_GetAppWidget());
  EXPECT_EQ(wrapper.GetAppropriateParentWindow(ZVWindow()), nullptr);
  EXPECT_EQ(wrapper.GetAppropriateParentWindow(ZVDoc()), nullptr);
}

TEST_F(Wrappers, OfListsAreTheirUserDataWhileTheyLive) {
  host::List* list = AddList();
  host::HierarchyList* hierarchy = AddHierarchy();
  {
    const BaseKELList listWrapper(list, nullptr);
    const BaseKELHierarchyList hierarchyWrapper(hierarchy, nullptr);
    EXPECT_EQ(list->userData, &listWrapper);
    // The list wrappers leave scope here while the lists live on, so their user data must be
    // cleared.
    EXPECT_EQ(hierarchy->userData, &hierarchyWrapper);
  }
  EXPECT_EQ(list->userData, nullptr);
  EXPECT_EQ(hierarchy->userData, nullptr);
}

TEST_F(Wrappers, LeaveTheHostAloneWithoutTheirSuite) {
  host::Withhold(KELItemTable::kName);
  host::Item* item = AddItem();
  // Without the item suite the wrapper can't remove its item, and deleting it must still work.
  delete new BaseKELItem(item, nullptr);
  EXPECT_THAT(dialog->items, testing::ElementsAre(item));
}

TEST_F(Wrappers, AnImageItemKeepsItsImageUntilItsSizeChanges) {
  host::Item* item = AddItem();
  item->text = "face";
  new Scripted<BaseKELImageItem>(item, nullptr, 0);
  EXPECT_EQ(host::Draw(item, {0, 0, 20, 10}), "[*face]");

  // From here on no new image can be made. A rectangle of the same size, 20 by 10, still shows the
  // kept image, wherever it lies; a height of 11 needs a new one, so the item is drawn directly,
  // without the brackets.
  host::Replace(KELImage_CreateOffscreen, [](int32_t, int32_t, int32_t) { return KELImageRef(); });
  EXPECT_EQ(host::Draw(item, {5, 5, 25, 15}), "[*face]");
  EXPECT_EQ(host::Draw(item, {0, 0, 20, 11}), "*face");
}

TEST_F(Wrappers, AnImageItemDrawsDirectlyWhenItMustAndEndsADrawingThatRaises) {
  struct Direct : BaseKELImageItem {
    using BaseKELImageItem::BaseKELImageItem;
    bool UseImage() override { return false; }
  };
  // The template argument is spelled out because a wrapper only converts to its item, and
  // deduction doesn't consider conversions.
  EXPECT_EQ(host::Draw<host::Item>(*new Scripted<Direct>(AddItem(), nullptr, 0)), "*");

  host::Item* item = *new Scripted<BaseKELImageItem>(AddItem(), nullptr, 0);
  gScript.raises = kErrGeneral;
  // The star went into the image, not to the screen, so nothing of the failed drawing shows. The
  // drawer of the image must have been released all the same.
  EXPECT_EQ(host::Draw(item), "");
  EXPECT_THAT(host::Leaks(), testing::Not(testing::HasSubstr("drawer")));

  gScript.raises = kErrNone;
  host::Replace(KELImage_BeginDrawing, [](KELImageRef) { return KELDrawerRef(); });
  EXPECT_THAT(host::Draw(item), testing::EndsWith("]*"));
}

}  // namespace
