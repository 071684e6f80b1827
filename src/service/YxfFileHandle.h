// An open file of the network file system, and the transfer behind it.
//
// A transfer starts at the file's first read and runs once, unless a 401 answer sends it round
// again with a login. libcurl's callbacks only store what arrives: in the waiting read's buffer,
// and the rest in the spill. Reads are completed by the idle step alone, so no code of a client
// ever runs inside libcurl.
//
// That code may do anything, also close the file. A closed handle therefore lives until the last
// of its own calls has returned, and then deletes itself.
#pragma once

#include <list>
#include <optional>
#include <string>

#include "service/CurlOwners.h"
#include "service/NetworkRequest.h"
#include "service/YXFAuth.h"
#include "service/YxfCookieFile.h"
#include "service/YxfFileHandleRedirects.h"
#include "service/YxfFileSysUnixPathName.h"

class YXFFileHandle {
 public:
  struct ReadResult {
    int32_t bytes = 0;
    ZSErrorCode error = kErrNone;
  };

  static constexpr int32_t kEndOfData = -1;

  // Set while a done procedure or a login callback runs, and while a synchronous read does.
  static inline bool S_InIODoneProc = false;
  static inline bool S_IsBlockedInYXFRead = false;

  // The service is running and the path name has a cycle provider.
  YXFFileHandle(_t_YXFPathName& path, ZSFileMode mode, Verb verb);
  YXFFileHandle(const YXFFileHandle&) = delete;
  YXFFileHandle& operator=(const YXFFileHandle&) = delete;

  // Prepares the transfer, which trusts the certificates under the application's folder.
  ZSErrorCode Open(std::string_view applicationFolder);
  // Drops a waiting read without completing it, and ends the caller's use of the handle.
  void Close();

  ReadResult Read(void* buffer, int32_t count);
  ZSErrorCode ReadAsync(ZSIORequest* request);

  // What is written before the first read is the body of a PUT or POST. False when memory is short.
  bool StoreUploadData(std::string_view bytes) { return written.Append(bytes); }
  // The first read takes the body, and the file then takes no more.
  bool HasTakenBody() const { return spill.has_value(); }

  void Attach(YXFClientId client, void* value);
  bool AddHeaderLine(const std::string& line);
  bool SetCookieText(std::string_view text);

  const _t_YXFPathName& Path() const { return path; }
  ZSFileMode Mode() const { return mode; }
  bool IsClosed() const { return closed; }
  const std::string& CookieText() const { return cookieText; }
  const YXFRedirectList* Redirects() const { return redirects.Block(); }
  // 0 before a response.
  int32_t ResponseCode() const;
  // Null when there is none.
  const char* ContentType() const;

  // Runs every file's transfer as far as it goes without waiting, and notes those that ended.
  static void DoDataTransfer();

  // The one way in which a read is completed. False when the request has no done procedure, or
  // when that raised. The request may be gone afterwards.
  static bool CallIODoneProc(ZSIORequest* request, int32_t bytesDone, ZSErrorCode error);

 protected:
  virtual ~YXFFileHandle();

  // The part of a read that neither the spill nor the end of the data could answer.
  virtual ReadResult Fetch(void* buffer, int32_t count);
  virtual ZSErrorCode FetchAsync(ZSIORequest* request);

  bool eof = false;

 private:
  enum class State { Made = 0, ToStart = 1, Started = 2 };
  enum class LoginVerdict { TooManyRetries = -1, NoRetry = 0, Retry = 1 };
  enum class ServeResult { Served = 4, Retry = 5, Failed = 6 };
  // Whose certificates vouch for the server and for a proxy reached over TLS.
  enum class Trust { System, ViewersFolder, Nothing };

  // 401 answers in a row, each one that refused a login included, after which a read fails.
  static constexpr int32_t kMaxRefusals = 10;

  // Keeps the handle alive for the length of a call that may run a client's code.
  class Call {
   public:
    explicit Call(YXFFileHandle& handle) : handle(handle) { ++handle.runningCalls; }
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    YXFFileHandle& handle;
  };

  // The transfer pauses, or fails if it cannot be served yet, while the spill holds this much.
  static constexpr int32_t kMaxSpill = 16 << 20;
  // Once its spill holds its share of `kRestingSpillOfAll`, and at least `kMinRestingSpill`, a
  // transfer rests until the run of libcurl is over. A larger spill leaves the processor's cache
  // before its reader gets a turn; held back much sooner, each of many files moves one piece a run,
  // and its server's bytes wait in the kernel, where reading them late costs more.
  static constexpr int32_t kRestingSpillOfAll = 1 << 20;
  static constexpr int32_t kMinRestingSpill = 256 << 10;

  // Reads: YxfFileHandle.cpp.
  bool IsRequestInQ() const { return busy; }
  bool SpillHolds(int32_t count) const;
  void CheckNInitializeSpilledData(int32_t count);
  ZSErrorCode CreateRequestAndAddToQ(ZSIORequest* request, uint32_t period);
  ZSErrorCode CurlEasyPerform(void* buffer, int32_t count);
  static void S_EasyDoneProc(ZSIORequest* request);
  ZSErrorCode RegisterForCycles(uint32_t period);
  void UnregisterForCycles();

  // The idle step: YxfFileHandleIdle.cpp.
  static void S_IdleTimeProc(void* handle);
  void DoIdleTimeProcessing();
  void InitializeFileHandleForRequest();
  void Resume();
  void RunUnlessOthersHave();
  void ProcessAsyncRequest();
  void FinishTransfer();
  ServeResult ServRequest();
  bool CompleteFrontRequest(ZSErrorCode outcome);
  NetworkRequest RemoveRequestFromFront();
  void DiscardResponse();
  void LeaveMulti();
  static YXFFileHandle* FindYXFFileHandleFromCurlHandle(CURL* easy);
  void NoteEndOfTransfer(CURLcode result);
  bool IsSuccessful() const;

  // Logins: YxfFileHandleLogin.cpp.
  LoginVerdict CheckStatusAfterPerform();
  bool FindLoginForChallenge();
  void NoteRefusedRequest();
  bool DecodeBasicChallenge(_t_AuthStruct& challenge);
  bool DoDigestChallenge(_t_AuthStruct& challenge);
  bool AnswerChallenge(const std::string& realm, _t_AuthStruct& challenge);
  void ForgetRefusedLogin(const LoginServer& asking);
  size_t GiveUpLogin();
  bool CanBeAnswered(const _t_AuthStruct& challenge) const;
  bool SendsBody() const;
  KeyReference AskForLogin(const LoginServer& asking, const std::string& realm,
                           _t_AuthStruct& challenge, AuthScheme scheme);
  std::string_view GetRawHeaders() const;
  void SetupAuthenticationInfo();
  void SetupSimpleAuthentication();
  void SetupDigestAuthentication();
  void SetLoginOptions(unsigned long scheme);

  // The caller's header lines: YxfFileHandleHeaders.cpp.
  void GiveHeaderLines();
  bool GoesToOwnServer() const;

  // libcurl's options: YxfFileHandleOptions.cpp.
  template <typename Value>
  void SetOption(CURLoption option, Value value) {
    curl_easy_setopt(easy.get(), option, value);
  }
  long RedirectsFollowed() const;
  void NoteBodyLeftBehind();
  void KeepCookieToOwnHost();
  void SetCertificateFolder(std::string_view applicationFolder);
  void SetTrustOptions(CURLoption bundleOption, CURLoption folderOption);
  bool CreateEasyHandle();
  bool RecreateEasyHandle();
  bool SetProxyOptions();
  void SetCookieFileOption();
  void GiveStoredCookies();
  void SetVerbOptions();
  void SetBodyOptions();
  void SetCallbackOptions();
  const char* GetUploadData() const { return uploadData.Bytes().data(); }
  size_t GetUploadDataSize() const { return uploadData.Bytes().size(); }
  void ClearUploadData() { uploadData = {}; }

  // libcurl's callbacks: YxfFileHandleCallbacks.cpp.
  static size_t S_WriteDownloadedDataToBuffer(char* bytes, size_t size, size_t count, void* handle);
  static size_t S_WriteHeaderToBuffer(char* line, size_t size, size_t count, void* handle);
  static size_t S_ReadFunc(char* buffer, size_t size, size_t count, void* handle);
  static int S_SeekFunc(void* handle, curl_off_t offset, int origin);
  static int S_ProgressFunc(void* handle, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  static int S_BeforeRequestFunc(void* handle, char*, char*, int, int);
  static int S_DebugFunc(CURL*, curl_infotype type, char* data, size_t size, void* handle);
  size_t WriteDownloadedDataToBuffer(const char* bytes, int32_t length);
  void RestIfFarAhead();
  size_t WriteHeaderToBuffer(std::string_view line);
  void NoteHeaderField(std::string_view line);
  const char* CurrentUrl() const;
  size_t ReadFunc(char* buffer, size_t size);
  void ProgressFunc();
  size_t FailForLackOfMemory();

  _t_YXFPathName& path;
  const ZSFileMode mode;
  const Verb verb;
  std::list<YXFFileHandle*>::iterator placeInService;
  int runningCalls = 0;
  bool closed = false;

  // What is sent. libcurl keeps pointers to the headers and the body.
  CurlList requestHeaders;
  std::optional<CurlList> linesForAnyServer;  // Those of the caller's that go to any server.
  UploadBuffer written;
  UploadBuffer uploadData;  // What had been written when the first read came.
  size_t uploadPos = 0;
  Trust trust = Trust::System;
  std::string caPath;  // With the viewer's folder's trust only.
  std::string caFile;
  std::string cookieToSend;
  std::string cookieText;  // The same, until the server sets one.
  // What the easy handle has been given of the cookie file in this transfer.
  YxfCookieSupply storedCookies;

  // The transfer.
  std::string requestUrl;  // The file's, or for a retry that of the response which asked.
  bool sendsBody = true;   // Unless a redirect has left the body behind.
  CurlEasy easy;
  State state = State::Made;
  bool inMulti = false;
  bool paused = false;
  bool resting = false;
  bool done = false;
  bool headersComplete = false;    // Of the final response to the request that was sent last.
  ZSErrorCode failure = kErrNone;  // What a read gets that the transfer's bytes do not fill.
  size_t headerTotal = 0;
  RedirectList redirects;

  // Reads.
  std::list<NetworkRequest> queue;  // At most one; it leaves before its done procedure is called.
  bool busy = false;                // Until that has returned.
  bool notRegistered = true;
  bool registerFds = true;  // A synchronous read waits for the sockets itself.
  bool syncDone = false;
  int32_t syncBytes = 0;
  void* syncBuffer = nullptr;
  std::optional<SpillageHandler> spill;
  HFTCycleCookie cycleCookie = nullptr;
  uint64_t lastSeenRun = 0;
  static inline uint64_t S_Runs = 0;
  static inline bool S_InRun = false;
  static inline int32_t S_Transfers = 0;  // In the multi handle.

  // Logins.
  KeyReference key;
  void* clientValue = nullptr;
  YXFClientId clientId = kYXFNoClient;
  int32_t count401 = 0;            // In a row.
  bool offersLogin = false;        // The easy handle has been given one.
  bool sentLogin = false;          // With the request that went last.
  bool transferSentLogin = false;  // With any request of the transfer.
  int32_t prompts = 0;
  bool prompting = false;
};
