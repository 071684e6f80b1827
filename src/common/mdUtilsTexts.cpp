#include <cstdlib>
#include <cstring>

#include "common/mdUtils.h"
#include "zolvane/extra.h"
#include "zolvane/view.h"

namespace {

constexpr int16_t kLongestText = 4096;
constexpr size_t kLongestCharacter = 5;

// Below 1 at the end of the text, and at bytes that are no character of the locale.
int CharacterSize(const char* text) {
  return MB_CUR_MAX > 1 ? std::mblen(text, kLongestCharacter) : *text != '\0';
}

void RemoveMnemonics(char* text) {
  char* end = text;
  for (int size; (size = CharacterSize(text)) > 0; text += size) {
    if (text[0] == '&') {
      if (text[1] != '&') continue;
      size = 2;
    }
    std::memmove(end, text, size);
    end += size;
  }
  *end = '\0';
}

}  // namespace

char* mdGetButtonString(StrIDS id, char* buffer, int16_t size) {
  if (size < 1) return buffer;
  buffer[0] = '\0';
  mdGetString(id, buffer, size);
  RemoveMnemonics(buffer);
  return buffer;
}

void miGetZSText(StrIDS id, ZSText text) {
  if (text == nullptr) return;
  char buffer[kLongestText];
  const char* found = mdGetString(id, buffer, sizeof buffer);
  ZSExtra_SetTextEncoded(text, found != nullptr ? found : "", ZolvView_GetUIEncoding());
}
