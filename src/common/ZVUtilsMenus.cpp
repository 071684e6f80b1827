#include <algorithm>

#include "common/CZSText.h"
#include "common/Guard.h"
#include "common/PIMain.h"
#include "common/ZVUtils.h"

namespace {

constexpr char kSeparatorTitle[] = "-";
constexpr char kSeparatorName[] = "Netrova:Separator";

void SetTitle(CZSText& title, const AddMenuItemParams& params) {
  if (params.titleID >= 0) {
    // An id too large for a `StrIDS` names no string, and must not wrap round to one that does.
    title.set(static_cast<StrIDS>(std::min<int32_t>(params.titleID, INT16_MAX)));
  } else if (params.titleText != nullptr) {
    title.set(params.titleText);
  } else {
    title.set(params.name, CZSText::encUILanguage, 0);
  }
}

void SetProcedures(ZVMenuItem item, const AddMenuItemParams& params) {
  const auto set = [&](auto setter, auto* procedure) {
    if (procedure != nullptr) setter(item, NewCallback(procedure), params.clientData);
  };
  set(ZolvView_SetMenuItemExecuteProc, params.executeProc);
  set(ZolvView_SetMenuItemEnabledProc, params.enabledProc);
  set(ZolvView_SetMenuItemMarkedProc, params.markedProc);
  set(ZolvView_SetMenuItemProc4, params.fourthProc);
}

ZSErrorCode AddItem(ZVMenu menu, const AddMenuItemParams& params) {
  CZSText title(nullptr);
  CZSText separatorTitle(nullptr);
  std::unique_ptr<_t_ZVMenuItemRec, ReleasedBy<ZolvView_ReleaseMenuItem>> item;
  return Guarded([&] {
    SetTitle(title, params);
    separatorTitle.set(kSeparatorTitle, CZSText::encPDText, 0);
    const char* name = title.compare(separatorTitle.get()) == 0 ? kSeparatorName : params.name;
    item.reset(ZolvView_NewMenuItem(title.get(), name, params.submenu, params.option,
                                    params.shortcut, params.flags, params.icon, gExtensionID));
    SetProcedures(item.get(), params);
    ZolvView_AddMenuItem(menu, item.get(), params.position);
  });
}

}  // namespace

void PIZVMenuAddMenuItemWithParams(ZVMenu menu, const AddMenuItemParams* params) {
  RaiseIfError(AddItem(menu, *params));
}

void PIZVMenuAddSeparator(ZVMenu menu, int32_t position) {
  const AddMenuItemParams params = {.name = kSeparatorTitle, .position = position};
  PIZVMenuAddMenuItemWithParams(menu, &params);
}

void PIZVMenuAddMenuItemSuper(ZVMenu menu, const char* name, int32_t titleID, ZVExecuteProc execute,
                              ZVPredicateProc enabled, ZVPredicateProc marked, ZVMenu submenu,
                              int8_t shortcut, int16_t flags, ZVIcon icon, int32_t position,
                              void* clientData) {
  const AddMenuItemParams params = {.titleID = titleID,
                                    .name = name,
                                    .submenu = submenu,
                                    .shortcut = shortcut,
                                    .flags = flags,
                                    .icon = icon,
                                    .position = position,
                                    .clientData = clientData,
                                    .executeProc = execute,
                                    .enabledProc = enabled,
                                    .markedProc = marked};
  PIZVMenuAddMenuItemWithParams(menu, &params);
}

void PIZVMenuAddMenuItemEx(ZVMenu menu, const char* name, int32_t titleID, ZVExecuteProc execute,
                           ZVPredicateProc enabled, ZVPredicateProc marked, ZVMenu submenu,
                           int8_t shortcut, int16_t flags, int32_t position, void* clientData) {
  PIZVMenuAddMenuItemSuper(menu, name, titleID, execute, enabled, marked, submenu, shortcut, flags,
                           nullptr, position, clientData);
}

void PIZVMenuAddMenuItemEx(ZVMenu menu, const char* name, int32_t titleID, ZVExecuteProc execute,
                           ZVPredicateProc enabled, ZVPredicateProc marked, ZVMenu submenu,
                           int32_t position, void* clientData) {
  PIZVMenuAddMenuItemEx(menu, name, titleID, execute, enabled, marked, submenu, 0, 0, position,
                        clientData);
}
