// Sharing, sizing and reading.
#include "foundation/velkmemstorage.h"

#include "foundation/velkmemstorageforms.h"

static_assert(sizeof(VELKMemStorage) == sizeof(void*));

namespace {

// Answers `operation` of the form that holds the bytes, or `otherwise` when there is none.
template <typename Result, typename Operation>
Result AskForm(VELKMemStorage::StorageType word, Result otherwise, const Operation& operation) {
  if (const auto* block = word.AsBlock()) return operation(*block);
  if (const auto* list = word.AsList()) return operation(*list);
  return otherwise;
}

VELKMemStorage::StorageType AddShare(VELKMemStorage::StorageType word) {
  if (auto* block = word.AsBlock()) block->AddRef();
  if (auto* list = word.AsList()) list->AddRef();
  if (auto* answerer = word.AsAnswerer()) answerer->AddReference();
  return word;
}

int32_t CompareNothingWith(uint32_t count) { return count > 0 ? -1 : 0; }

}  // namespace

VELKMemStorage::VELKMemStorage(const VELKRefcountPointer<Answerer>& answerer)
    : word(AddShare(StorageType(answerer.get()))) {}

VELKMemStorage::VELKMemStorage(const VELKMemStorage& other) : word(AddShare(other.word)) {}

VELKMemStorage& VELKMemStorage::operator=(VELKMemStorage other) {
  std::swap(word, other.word);
  return *this;
}

VELKMemStorage VELKMemStorage::Share(StorageType word) { return VELKMemStorage(AddShare(word)); }

VELKMemStorage::~VELKMemStorage() {
  if (SingleBlockStorage* block = word.AsBlock()) block->RemoveRef();
  if (FirstNodeHeader* list = word.AsList()) list->RemoveRef();
  if (Answerer* answerer = word.AsAnswerer()) answerer->ReleaseReference();
}

uint32_t VELKMemStorage::GetSize() const {
  return AskForm(word, 0U, [](const auto& form) { return form.GetSize(); });
}

auto VELKMemStorage::GetAnswerer() const -> Answerer* {
  return AskForm(word, word.AsAnswerer(), [](const auto& form) { return form.GetAnswerer(); });
}

auto VELKMemStorage::At(uint32_t offset) const -> iterator {
  iterator onlyPosition;
  onlyPosition.Set(word, {});
  return AskForm(word, onlyPosition, [&](const auto& form) {
    return offset == form.GetSize() ? form.end() : form.At(offset);
  });
}

auto VELKMemStorage::begin() const -> const_iterator { return At(0); }
auto VELKMemStorage::end() const -> const_iterator { return At(GetSize()); }

auto VELKMemStorage::begin() -> iterator {
  PrepareForWrite(0);
  return At(0);
}

auto VELKMemStorage::end() -> iterator {
  PrepareForWrite(0);
  return At(GetSize());
}

void VELKMemStorage::CreateStorage(uint32_t sizeHint) {
  *this = VELKMemStorage(SingleBlockStorage::Create(*GetAnswerer(), sizeHint));
}

void VELKMemStorage::PrepareForWrite(uint32_t sizeHint) {
  if (SingleBlockStorage* block = word.AsBlock()) {
    word = block->PrepareForWrite(sizeHint);
  } else if (const FirstNodeHeader* list = word.AsList(); list != nullptr && !list->AmOwner()) {
    *this = VELKMemStorage(list->Clone());
  }
}

void VELKMemStorage::PrepareForWrite(iterator& position, uint32_t sizeHint) {
  PrepareForWrite(sizeHint);
  Follow(position);
}

void VELKMemStorage::PrepareForWrite(iterator& first, iterator& second, uint32_t sizeHint) {
  PrepareForWrite(first, sizeHint);
  Follow(second);
}

void VELKMemStorage::Follow(iterator& position) const {
  if (position.word != word) position = At(position.GetArrayOffset());
}

void VELKMemStorage::MakeWritable(uint32_t sizeHint) {
  if (word.AsAnswerer() != nullptr) return CreateStorage(sizeHint);
  PrepareForWrite(sizeHint);
}

void VELKMemStorage::ReserveSpace(uint32_t size) {
  if (word.AsList() == nullptr) MakeWritable(size);
}

void VELKMemStorage::SetLength(uint32_t size) {
  MakeWritable(word.AsAnswerer() != nullptr ? size : 0);
  if (FirstNodeHeader* list = word.AsList()) return list->SetLength(size);
  word.AsBlock()->SetLength(word, size);
}

void VELKMemStorage::Truncate(uint32_t size) {
  if (size < GetSize()) SetLength(size);
}

void VELKMemStorage::GetData(uint32_t position, void* buffer, uint32_t count) const {
  if (const SingleBlockStorage* block = word.AsBlock()) block->GetData(position, buffer, count);
  if (const FirstNodeHeader* list = word.AsList()) list->GetData(position, buffer, count);
}

int32_t VELKMemStorage::CompareData(const const_iterator& position, const void* data,
                                    uint32_t count) const {
  return AskForm(word, CompareNothingWith(count),
                 [&](const auto& form) { return form.CompareData(position, data, count); });
}

int32_t VELKMemStorage::ComparePartOfData(const const_iterator& position, const void* data,
                                          uint32_t count) const {
  return AskForm(word, CompareNothingWith(count),
                 [&](const auto& form) { return form.ComparePartOfData(position, data, count); });
}

int32_t VELKMemStorage::CompareData(const_iterator position, const const_iterator& from,
                                    const const_iterator& to) const {
  for (const_iterator given = from; given != to;) {
    const auto piece = given.PieceUpTo(to);
    const auto size = static_cast<uint32_t>(piece.size());
    if (const int32_t order = ComparePartOfData(position, piece.data(), size)) return order;
    position.Increment(size);
    given.Increment(size);
  }
  return position.GetArrayOffset() < GetSize() ? 1 : 0;
}

uint32_t VELKMemStorage::HashData(HashCallback hash, void* context) const {
  uint32_t result = 0;
  uint32_t left = GetSize();
  begin().ForEachPiece(left, [&](const unsigned char* piece, uint32_t size) {
    left -= size;
    result = hash(piece, size, left == 0, context);
  });
  return result;
}
