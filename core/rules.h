// The current game's rule words, loaded from the games file column of the
// game. A word that speaks a vocabulary of core/rule_codes.h is read as its
// enum; the others are plain numbers (counts, flags, rows).
#pragma once

#include <array>
#include <cstdint>

#include "core/rule_codes.h"
#include "core/rule_words.h"

namespace tw {

struct GameRulesRecord {
  std::array<int16_t, kRuleWordCount> words{};

  int16_t& operator[](int n) { return words[static_cast<size_t>(n)]; }
  int16_t operator[](int n) const { return words[static_cast<size_t>(n)]; }
  void Clear() { words.fill(0); }

#define TW_RULE_ACCESSOR(name, word)              \
  int16_t& name() { return words[word]; }         \
  int16_t name() const { return words[word]; }
#define TW_RULE_ARRAY_ACCESSOR(name, first, count)                                  \
  int16_t& name(int i) { return words[static_cast<size_t>(first + i)]; }            \
  int16_t name(int i) const { return words[static_cast<size_t>(first + i)]; }
  TW_RULE_WORDS(TW_RULE_ACCESSOR)
  TW_RULE_ARRAYS(TW_RULE_ARRAY_ACCESSOR)
#undef TW_RULE_ACCESSOR
#undef TW_RULE_ARRAY_ACCESSOR

  // A coded word is read as its enum and written only as one: a bare number
  // neither compares with it nor goes into it.
#define TW_CODED_RULE_ACCESSOR(name, word, type)                   \
  type name() const { return static_cast<type>(words[word]); }     \
  void Set##name(type value) { words[word] = code::Number(value); }
#define TW_CODED_RULE_ARRAY_ACCESSOR(name, first, count, type)                     \
  type name(int i) const { return static_cast<type>(words[static_cast<size_t>(first + i)]); } \
  void Set##name(int i, type value) {                                              \
    words[static_cast<size_t>(first + i)] = code::Number(value);                   \
  }
  TW_CODED_RULE_WORDS(TW_CODED_RULE_ACCESSOR)
  TW_CODED_RULE_ARRAYS(TW_CODED_RULE_ARRAY_ACCESSOR)
#undef TW_CODED_RULE_ACCESSOR
#undef TW_CODED_RULE_ARRAY_ACCESSOR
};

}  // namespace tw
