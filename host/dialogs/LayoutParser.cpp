/*
 * Turns the source text of a dialog layout into a tree of `LayoutElement`s by recursive descent.
 * There is no separate lexer: the methods take what they need from the front of `rest`, the one
 * piece of state they share. Space is skipped before a word or a mark, but kept inside quotes.
 * Text that breaks the grammar raises `kErrBadArgument`, so a caller gets a whole tree or none.
 */
#include <glib.h>

#include <algorithm>
#include <charconv>

#include "host/dialogs/Layout.h"

namespace host {
namespace {

constexpr int32_t kPrefsPanelWidth = 420;
constexpr int32_t kWidestCharacter = kDialogFont;  // As wide as a line is high.
constexpr int64_t kLargestNumber = INT16_MAX;
constexpr int kDeepestNesting = 32;

void Require(bool isWellFormed) {
  if (!isWellFormed) throw Raised{kErrBadArgument};
}

bool IsInWord(char c) { return g_ascii_isalnum(c) || c == '_'; }

class Parser {
 public:
  explicit Parser(std::string_view source) : rest(source) {}

  LayoutElement Whole() {
    LayoutElement element = Element(0);
    SkipSpace();
    Require(rest.empty());
    return element;
  }

 private:
  LayoutElement Element(int depth) {
    // Bounds the recursion, and with it the stack. The root has depth 0, so 32 levels pass and a
    // 33rd raises.
    Require(depth < kDeepestNesting);
    LayoutElement element;
    element.kind = Word();
    Expect('(');
    while (!Accept(')')) {
      // The first attribute is the one that finds the map still empty. A trailing comma raises,
      // since `Word` then meets the parenthesis.
      if (!element.attributes.empty()) Expect(',');
      const std::string name = Word();
      Expect(':');
      element.attributes[name] = Value();
    }
    // A semicolon ends an element without children; otherwise a block must follow, though it may
    // be empty.
    if (Accept(';')) return element;
    Expect('{');
    while (!Accept('}')) element.children.push_back(Element(depth + 1));
    return element;
  }

  LayoutElement::Value Value() {
    if (Accept('\'')) {
      // There is no escape, so a quoted text can't contain an apostrophe.
      std::string quoted = TakeWhile([](char c) { return c != '\''; });
      Expect('\'');
      return quoted;
    }
    std::string word = Word();
    std::optional<int64_t> product = Factor(word);
    if (!product) return word;
    while (Accept('*')) {
      const std::optional<int64_t> factor = Factor(Word());
      // Both operands are at most 32767, so the 64-bit product can't overflow before it is
      // compared. `max_char_width() * 30` gives 16 * 30 = 480.
      Require(factor && *product * *factor <= kLargestNumber);
      *product *= *factor;
    }
    return static_cast<int32_t>(*product);
  }

  // Nothing when the word stands for no number.
  std::optional<int64_t> Factor(const std::string& word) {
    if (word == "gPrefsPanelWidth") return kPrefsPanelWidth;
    if (word == "max_char_width") {
      Require(Accept('(') && Accept(')'));
      return kWidestCharacter;
    }
    if (!g_ascii_isdigit(word.front())) return std::nullopt;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word has to be a number: `12px` raises instead of passing as text. Reading `*end`
    // is valid because a string's data ends in a null character.
    Require(error == std::errc() && *end == '\0' && number <= kLargestNumber);
    return number;
  }

  std::string Word() {
    SkipSpace();
    std::string word = TakeWhile(IsInWord);
    Require(!word.empty());
    return word;
  }

  bool Accept(char mark) {
    SkipSpace();
    if (!rest.starts_with(mark)) return false;
    rest.remove_prefix(1);
    return true;
  }

  void Expect(char mark) { Require(Accept(mark)); }

  void SkipSpace() {
    TakeWhile([](char c) { return g_ascii_isspace(c); });
  }

  std::string TakeWhile(bool (*holds)(char)) {
    std::string taken(rest.begin(), std::ranges::find_if_not(rest, holds));
    rest.remove_prefix(taken.size());
    return taken;
  }

  std::string_view rest;
};

}  // namespace

LayoutElement ParseLayout(std::string_view source) { return Parser(source).Whole(); }

}  // namespace host
