#include "service/NetworkRequest.h"

#include "service/YxfFileHandle.h"

NetworkRequest::NetworkRequest(ZSIORequest* request, SpillageHandler* spill)
    : NetworkRequest(request->buffer, request->count, spill) {
  this->request = request;
}

NetworkRequest::NetworkRequest(void* buffer, int32_t size, SpillageHandler* spill)
    : store(buffer, size, spill != nullptr ? spill->ServSpill(buffer, size) : 0) {}

void NetworkRequest::ClearNetworkRequest() {
  joinedHeader.clear();
  store.Clear();
}

bool NetworkRequest::ServRequest(ZSErrorCode error) {
  return request != nullptr && YXFFileHandle::CallIODoneProc(request, GetDownloadedBytes(), error);
}
