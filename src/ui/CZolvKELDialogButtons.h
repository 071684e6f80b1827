// The wrappers of the OK and Help buttons of a `CZolvKELDialog`.
#pragma once

#include "ui/CZolvKELDialog.h"

class CZolvKELDialogButtonItem : public BaseKELItem {
 public:
  // The wrapper stands in `field`, its owner's pointer to it, for as long as it lives.
  CZolvKELDialogButtonItem(IKELItem item, CZolvKELDialog& dialog, BaseKELItem*& field)
      : BaseKELItem(item, &dialog), owner(dialog), ownersField(field) {
    ownersField = this;
  }
  ~CZolvKELDialogButtonItem() override { ownersField = nullptr; }

 protected:
  static bool IsPress(IKELNotifier notifier) {
    return KELNotifier_IsType(notifier, kKELUserChangedNotifier);
  }

  CZolvKELDialog& owner;

 private:
  BaseKELItem*& ownersField;
};

class CZolvKELDialogOKButtonItem : public CZolvKELDialogButtonItem {
 public:
  using CZolvKELDialogButtonItem::CZolvKELDialogButtonItem;

  void Notify(IKELNotifier notifier) override {
    if (!IsPress(notifier) || owner.NotifyOK()) BaseKELItem::Notify(notifier);
  }
};

class CZolvKELDialogHelpButtonItem : public CZolvKELDialogButtonItem {
 public:
  using CZolvKELDialogButtonItem::CZolvKELDialogButtonItem;

  void Notify(IKELNotifier notifier) override {
    if (IsPress(notifier)) owner.DoHelp();
    BaseKELItem::Notify(notifier);
  }
};
