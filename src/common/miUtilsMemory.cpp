/*
 * Wraps the host's allocator. The functions with Sure in their names raise an error where the
 * others answer null, and blocks go back through ZSIfNotNullFree.
 */
#include "common/Guard.h"
#include "common/miUtils.h"
#include "zolvane/support.h"

namespace {

void* OrRaise(void* block) {
  if (block == nullptr) RaiseError(kErrBareNoMemory);
  return block;
}

}  // namespace

void* ZScalloc(size_t count, size_t size) {
  // Keeps the product within 32 bits: 0x10000 times 0x10000 is refused, as the count exceeds
  // 0xFFFF.
  if (size != 0 && count > UINT32_MAX / size) return nullptr;
  void* block = ZolvSupport_AllocateMemory(count * size);
  return block != nullptr ? miMemsetSAFE(block, 0, count * size) : nullptr;
}

void* miCopyMem(const void* source, size_t size) {
  void* block = ZolvSupport_AllocateMemory(size);
  if (block != nullptr) miMemcpySAFE(block, source, size);
  return block;
}

char* miCopyStrImpl(const char* text) {
  if (text == nullptr) return nullptr;
  // The spare bytes hold the terminator of either form.
  auto* copy = static_cast<char*>(ZScalloc(1, miStrlen(text) + kUnitSize));
  if (copy != nullptr) miStrcpySAFE(copy, text);
  return copy;
}

void* ZSSureMalloc(size_t size) { return OrRaise(ZolvSupport_AllocateMemory(size)); }

void* ZSSureCalloc(size_t count, size_t size) { return OrRaise(ZScalloc(count, size)); }

void* ZSSureRealloc(void* block, size_t size) {
  // A first allocation through here comes zeroed.
  if (block == nullptr) return ZSSureCalloc(1, size);
  return OrRaise(ZolvSupport_ReallocateMemory(block, size));
}

void ZSIfNotNullFree(void* block) {
  if (block != nullptr) ZolvSupport_FreeMemory(block);
}
