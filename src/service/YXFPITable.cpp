#include <utility>

#include "common/miURLUtils.h"
#include "service/ParsDate.h"
#include "service/TableServer.h"
#include "service/YXFAuth.h"
#include "service/YXFClnt.h"
#include "service/YXFPI.h"
#include "service/YxfFileSysUnix.h"
#include "service/YxfHFT.h"
#include "service/YxfUnix.h"
#include "service/YxfUnixFiles.h"

namespace {

int32_t NRInitialize() { return YXFInitialize(YieldProc); }

constexpr NetrovaTable exportHFTProcs = {
    .unused = nullptr,
    .GetFileSys = YXFGetEverythingFileSys,
    .Initialize = NRInitialize,
    .Shutdown = imp_YXFShutdown,
    .IdleProc = imp_YXFIdleProc,
    .GetMediaType = imp_YXFGetMediaType,
    .GetResponseStatusCode = imp_YXFGetResponseStatusCode,
    .GetRedirectList = imp_YXFGetRedirectList,
    .ReadAsync = YXFDumbZSSFileReadA,
    .StopIO = YXFDumbZSSFileStopIO,
    .CanonicalizeUrl = miCanonicalizeUrl,
    .CompareUrl = miCompareUrl,
    .CombineUrl = miCombineUrl,
    .SchemeIsSupported = imp_YXFSchemeIsSupported,
    .CrackUrl = miCrackUrl,
    .SetBasicAuthentication = imp_YXFSetBasicAuthentication,
    .SetBasicAuthenticationCB = imp_YXFSetBasicAuthenticationCB,
    .ClearAllAuthentication = imp_YXFClearAllAuthentication,
    .UseBasicAuthentication = imp_YXFUseBasicAuthentication,
    .AddClient = AddClient,
    .DeleteClient = DeleteClient,
    .AttachClient = AttachClient,
    .GetExpirationDate = GetExpirationDate,
    .AddRequestHeader = AddRequestHeader,
    .AddMultRequestHeaders = AddMultRequestHeaders,
    .SetRetrieveOnlyIfNewer = SetRetrieveOnlyIfNewer,
    .GetModificationDate = GetModificationDate,
    .AllowModalProcessing = AllowModalProcessing,
    .SetClientAcceptTypes = SetClientAcceptTypes,
    .SetClientTimeouts = SetClientTimeouts,
    .SetFileTimeouts = SetFileTimeouts,
    .DateTimeStringToZSTimeRec = DateTimeStringToZSTimeRec,
    .ZSTimeRecToRFC1123 = ZSTimeRecToRFC1123,
    .GetConnectedState = GetConnectedState,
    .GetDate = GetDate,
    .GetCookies = GetCookies,
    .SetCookie = SetCookie,
    .GetResponseHeader = GetResponseHeader,
    .SetDigestAuthentication = imp_YXFSetDigestAuthentication,
    .SetDigestAuthenticationCB = imp_YXFSetDigestAuthenticationCB,
    .UseDigestAuthentication = imp_YXFUseDigestAuthentication,
    .SetNTLMAuthentication = imp_YXFSetNTLMAuthentication,
    .SetNTLMAuthenticationCB = imp_YXFSetNTLMAuthenticationCB,
    .UseNTLMAuthentication = imp_YXFUseNTLMAuthentication,
    .UsePlatformAuthentication = imp_YXFUsePlatformAuthentication,
    .UseCookieCache = imp_YXFUseCookieCache,
};

HFT gNetrovaHFT;

void CreateNetrovaHFT(HFTServer server) {
  gNetrovaHFT = NewExportedTable(server, ProceduresOf(exportHFTProcs));
}

HFT ProvideNetrovaHFT(HFTServer server, uint32_t requestedVersion, void*) {
  if (requestedVersion > NETROVA_TABLE_VERSION) return nullptr;
  if (gNetrovaHFT == nullptr) CreateNetrovaHFT(server);
  return gNetrovaHFT;
}

void DestroyNetrovaHFT(HFTServer, void*) {
  ZolvSupport_DestroyFunctionTable(std::exchange(gNetrovaHFT, nullptr));
}

}  // namespace

bool ExportNetrovaHFT() {
  gNetrovaHFT = nullptr;
  return RegisterTableServer(NETROVA_TABLE_NAME, ProvideNetrovaHFT, DestroyNetrovaHFT);
}

const NetrovaTable& Netrova() {
  if (gNetrovaHFT == nullptr) return exportHFTProcs;
  return *reinterpret_cast<const NetrovaTable*>(gNetrovaHFT);
}
