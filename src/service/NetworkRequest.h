// One read that waits for the network.
#pragma once

#include <string>

#include "service/DataHandlers.h"
#include "zolvane/filesystem.h"

// Fills the reader's own buffer, and keeps the header lines that arrive while it waits.
class NetworkRequest {
 public:
  // Both begin with as many spilled bytes as fit. `spill` may be null.
  NetworkRequest(ZSIORequest* request, SpillageHandler* spill);
  NetworkRequest(void* buffer, int32_t size, SpillageHandler* spill);

  bool IsEnoughData() const { return store.Room() == 0; }
  // Answers how many bytes there was room for.
  int32_t StoreData(const char* bytes, int32_t length) { return store.StoreData(bytes, length); }
  int32_t GetDownloadedBytes() const { return store.Unserved(); }

  void StoreHeader(std::string_view line) { joinedHeader += line; }
  // The lines of every response so far, redirects included, each with its line end.
  std::string_view GetStoredHeader() const { return joinedHeader; }

  // Drops all that was received, so that another response can fill it from the start.
  void ClearNetworkRequest();

  // Hands the host's request back with what it holds. False when there is no done procedure, or
  // when that raised.
  bool ServRequest(ZSErrorCode error);

 private:
  ZSIORequest* request = nullptr;
  DataStore store;
  std::string joinedHeader;
};
