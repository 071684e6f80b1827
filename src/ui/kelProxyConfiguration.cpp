#include "ui/kelProxyConfiguration.h"

#include "common/CZSText.h"
#include "common/Guard.h"
#include "common/miUtils.h"
#include "ui/kelUtils.h"
#include "zolvane/core.h"
#include "zolvane/keldialog.h"
#include "zolvane/kelitem.h"

CProxySettingsDialog* g_ProxySettingsDialog;

namespace {

constexpr int32_t kLayoutId = 10101;
constexpr int32_t kDirectRadio = KELCode("rdbd");
constexpr int32_t kManualRadio = KELCode("rdbp");
constexpr int32_t kHostField = KELCode("edpx");
constexpr int32_t kPortField = KELCode("edpt");

constexpr int32_t kHighestPort = 65535;
constexpr int32_t kPortNumericStyle = 2;

bool IsEmpty(IKELItem field) { return KELItem_GetTextLength(field) == 0; }

}  // namespace

void SetUpProxySettingsDialog() {
  const ZSAtom name = Core_AtomFromString("Proxy Settings");
  g_ProxySettingsDialog = new (std::nothrow) CProxySettingsDialog(name);
}

CProxySettingsDialog::CProxySettingsDialog(ZSAtom nameAtom)
    : CZolvKELPrefsPanel(IDS_YXF_NAME, kLayoutId, nameAtom) {}

void CProxySettingsDialog::InitSelf() {
  RaiseIfError(ReadProxyPreferences(choice));
  if (!choice.host) choice.host.reset(static_cast<char*>(ZSSureCalloc(1, sizeof(char))));
  ShowHost();
  ShowPort();
  KELItem_SetBooleanValue(Item(kDirectRadio), choice.isDirect != 0);
  KELItem_SetBooleanValue(Item(kManualRadio), choice.isDirect == 0);
  EnableFields();
}

void CProxySettingsDialog::ShowHost() {
  const IKELItem field = Item(kHostField);
  ZSText text = ZSExtra_NewText();
  WhileOwning<HostText>(text, [&] {
    // Stored as UTF-8 whatever the interface's encoding, as the field's text is saved.
    ZSExtra_SetTextUnicode(text, choice.host.get(), kZSUTF8);
    KELUtils::SetZSText(field, text);
    if (IsEmpty(field) && !ZSExtra_IsTextEmpty(text)) RaiseError(kErrNoMemory);
  });
}

void CProxySettingsDialog::ShowPort() {
  const IKELItem field = Item(kPortField);
  KELItem_SetNumericPrecision(field, 0);
  KELItem_SetMinIntValue(field, 0);
  KELItem_SetMaxIntValue(field, kHighestPort);
  KELItem_SetIntValue(field, choice.port);
  KELItem_SetNumericStyle(field, kPortNumericStyle);
  // A stored port that is out of range is saved as the user sees it.
  NumericPortCommitted();
}

void CProxySettingsDialog::EnableFields() {
  KELItem_Enable(Item(kPortField), choice.isDirect == 0);
  KELItem_Enable(Item(kHostField), choice.isDirect == 0);
}

void CProxySettingsDialog::Notify(IKELNotifier notifier) {
  const IKELItem item = KELNotifier_GetItem(notifier);
  if (item == nullptr || !KELNotifier_IsType(notifier, kKELUserChangedNotifier)) return;
  switch (KELItem_GetID(item)) {
    case kHostField:
      return TextEditProxyCommited();
    case kPortField:
      return NumericPortCommitted();
    case kDirectRadio:
    case kManualRadio:
      return RadioStateChanged();
    default:
      return;
  }
}

void CProxySettingsDialog::TextEditProxyCommited() {
  const IKELItem field = Item(kHostField);
  WithOwners<CZSText>([&](const CZSText& text) {
    KELUtils::GetZSText(field, text.get());
    const bool emptied = IsEmpty(field);
    char* host = text.getStringCopy(nullptr, CZSText::encUnicode, CZSText::ufUTF8);
    if (host == nullptr && !emptied) RaiseError(kErrNoMemory);
    choice.host.reset(host);
  });
}

void CProxySettingsDialog::NumericPortCommitted() {
  choice.port = KELItem_GetIntValue(Item(kPortField));
}

void CProxySettingsDialog::RadioStateChanged() {
  choice.isDirect = KELItem_GetBooleanValue(Item(kDirectRadio));
  EnableFields();
}

void CProxySettingsDialog::Save() {
  if (IsLoaded()) WriteProxyPreferences(choice);
}
