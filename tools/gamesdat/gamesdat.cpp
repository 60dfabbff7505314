/*
 * Compiles game catalogue sources into numbered rule words, then writes them out as a games file
 * or as a readable listing. A Parser reads each source line by line into profile and game blocks,
 * each holding checked assignments (Ops) to rule words described by the sorted Defs table.
 * BuildCatalogue then resolves each game's "uses" profiles through Expand, writes every Op into
 * the game's word array with Apply, single words before per-pile words, and checks the result with
 * CheckGame. Errors are collected as "source:line: message" strings and never stop the run, so one
 * pass reports every problem it finds.
 */
#include "tools/gamesdat/gamesdat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "core/gamesfile.h"
#include "core/rule_codes.h"
#include "core/rule_words.h"
#include "core/util.h"

namespace tw::gamesdat {

namespace {

// One rule word or per-pile word group: first is the number of its first place in the word array
// and count the number of places, 1 for a single word.
struct WordDef {
  std::string name;
  int first;
  int count;
  bool array;
  int countWord;  // word giving the piles in use, -1 for a fixed count
  const code::Vocabulary* vocabulary;  // nullptr for a word of plain numbers
};

// Gives the word whose value says how many piles of a per-pile word are in use, so Word[*] fills
// only those; for example "TableauCards" maps to TableauCount and "FoundationStartCard" to
// FoundationCount.
int CountWordOf(const std::string& name) {
  if (name == "StockDealToTableau") return rule::TableauCount;
  if (name == "StockDealToReserve") return rule::ReserveCount;
  if (name.rfind("Foundation", 0) == 0) return rule::FoundationCount;
  if (name.rfind("Tableau", 0) == 0) return rule::TableauCount;
  if (name.rfind("Reserve", 0) == 0) return rule::ReserveCount;
  return -1;
}

// Built once from the rule word lists; Op::def and FindDef are indexes into this sorted vector, so
// its order must not change after the first call.
const std::vector<WordDef>& Defs() {
  static const std::vector<WordDef> defs = [] {
    std::vector<WordDef> d;
// The coded variants reuse the plain macros and drop the type, so every word gets its vocabulary
// through VocabularyOfWord.
#define TW_GD_WORD(name, word) \
  d.push_back({#name, word, 1, false, -1, code::VocabularyOfWord(word)});
#define TW_GD_ARRAY(name, first, count) \
  d.push_back({#name, first, count, true, CountWordOf(#name), code::VocabularyOfWord(first)});
#define TW_GD_CODED_WORD(name, word, type) TW_GD_WORD(name, word)
#define TW_GD_CODED_ARRAY(name, first, count, type) TW_GD_ARRAY(name, first, count)
    TW_RULE_WORDS(TW_GD_WORD)
    TW_CODED_RULE_WORDS(TW_GD_CODED_WORD)
    TW_RULE_ARRAYS(TW_GD_ARRAY)
    TW_CODED_RULE_ARRAYS(TW_GD_CODED_ARRAY)
#undef TW_GD_WORD
#undef TW_GD_ARRAY
#undef TW_GD_CODED_WORD
#undef TW_GD_CODED_ARRAY
    // Single words first, each kind by number, whichever list names them.
    std::sort(d.begin(), d.end(), [](const WordDef& a, const WordDef& b) {
      // Sorts single words before per-pile words, which lets WordName find a single word before
      // any array whose range might cover the same number.
      return a.array != b.array ? !a.array : a.first < b.first;
    });
    return d;
  }();
  return defs;
}

// Linear search by exact name; -1 for an unknown word.
int FindDef(const std::string& name) {
  const auto& defs = Defs();
  for (size_t i = 0; i < defs.size(); ++i) {
    if (defs[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

struct Op {
  int def = -1;
  int first = 0;  // 0-based pile index
  int count = 1;
  bool allUsed = false;         // Word[*]
  // When values has one entry, that entry fills every pile from first to first + count - 1;
  // otherwise entry i goes to pile first + i.
  std::vector<int64_t> values;  // one value fills, else one per pile
  std::string where;
};

struct Block {
  bool isGame = false;
  std::string name;
  int number = -1;
  // -1 until a "family" item is seen, so CloseBlock can report a game block without one.
  int family = -1;
  char edition = '0';
  bool selected = false;
  std::vector<std::string> uses;
  std::vector<Op> ops;
  std::string where;

  std::string Title() const {
    return isGame ? "game " + std::to_string(number) + " \"" + name + "\"" : "profile " + name;
  }
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

// Accepts an optional sign followed only by digits, so "+7" gives 7 while "-", "1e3" and "" are
// refused; the limit of 12 characters keeps std::stoll far from overflow.
bool StrictInt(const std::string& t, int64_t& v) {
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i >= t.size() || t.size() > 12) return false;
  for (size_t k = i; k < t.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
  }
  v = std::stoll(t);
  return true;
}

// Upper-cased names make the duplicate name check in BuildCatalogue ignore case.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class Parser {
 public:
  Parser(std::vector<std::string>& errors) : errors_(errors) {}

  void ParseSource(const SourceText& src) {
    std::istringstream in(src.text);
    std::string line;
    int lineNo = 0;
    // Points at pending while a block is open; pending is reused for each block, and CloseBlock
    // copies it out before the next header overwrites it.
    Block* open = nullptr;
    Block pending;
    while (std::getline(in, line)) {
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string where = src.name + ":" + std::to_string(lineNo);
      size_t hash = line.find('#');
      if (hash != std::string::npos) line.erase(hash);
      std::string text = Trim(line);
      if (text.empty()) continue;
      for (char c : text) {
        // Reports the first bad character and still parses the line, so later errors on it are
        // reported too.
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
          Error(where, "only printable ASCII characters are allowed");
          break;
        }
      }
      std::vector<std::string> tok = Split(text);
      if (open == nullptr) {
        OpenBlock(tok, text, where, pending);
        // OpenBlock sets where only for a header it accepts, so a matching where is the sign that
        // a block was opened.
        if (pending.where == where) open = &pending;
        continue;
      }
      // "end" with anything after it is not a block end and falls through to the item handling
      // below.
      if (tok[0] == "end" && tok.size() == 1) {
        CloseBlock(pending);
        open = nullptr;
        continue;
      }
      // A header inside an open block closes that block with an error and opens the new one, so
      // one missing "end" costs only one message.
      if (tok[0] == "profile" || tok[0] == "game") {
        Error(where, open->Title() + ": \"end\" missing before this block");
        CloseBlock(pending);
        open = nullptr;
        OpenBlock(tok, text, where, pending);
        if (pending.where == where) open = &pending;
        continue;
      }
      // Checked before the split on ';' so a note can contain semicolons.
      if (tok[0] == "note") continue;  // free text, ';' included
      // Several short items may share a line, separated by ';'.
      std::istringstream items(text);
      std::string item;
      while (std::getline(items, item, ';')) {
        item = Trim(item);
        if (!item.empty()) Item(*open, Split(item), item, where);
      }
    }
    // An unclosed block at end of file is still kept, so its game is built and checked.
    if (open != nullptr) {
      Error(open->where, open->Title() + ": \"end\" missing at the end of the file");
      CloseBlock(pending);
    }
  }

  std::vector<Block> games_;
  std::map<std::string, Block> profiles_;

  void Error(const std::string& where, const std::string& msg) {
    errors_.push_back(where + ": " + msg);
  }

 private:
  std::vector<std::string>& errors_;

  void OpenBlock(const std::vector<std::string>& tok, const std::string& text,
                 const std::string& where, Block& b) {
    b = Block();
    // "profile" takes exactly one name, so profile names cannot contain spaces.
    if (tok[0] == "profile" && tok.size() == 2) {
      b.name = tok[1];
      b.where = where;
      return;
    }
    if (tok[0] == "game" && tok.size() >= 3) {
      int64_t n = 0;
      // The block is still opened after a bad number, so its items are checked and reported as
      // well.
      if (!StrictInt(tok[1], n) || n < 0 || n > 999) {
        Error(where, "game number \"" + tok[1] + "\" is not within 0..999");
      }
      b.isGame = true;
      b.number = static_cast<int>(n);
      // The search starts after "game" so that it finds the number token itself; the name is
      // everything after it, spaces included: "game 12 Two Decks" gives number 12 and name "Two
      // Decks".
      size_t at = text.find(tok[1], 4) + tok[1].size();
      b.name = Trim(text.substr(at));
      b.where = where;
      if (b.name.size() > 50) Error(where, b.Title() + ": the name is longer than 50 characters");
      return;
    }
    Error(where, "expected \"profile NAME\" or \"game NUMBER NAME\"");
  }

  // Games are kept even when their number or name repeats; those clashes are reported later by
  // BuildCatalogue. For profiles, emplace keeps the first definition.
  void CloseBlock(Block& b) {
    if (b.isGame) {
      if (b.family < 0) Error(b.where, b.Title() + ": family missing");
      games_.push_back(b);
    } else if (!profiles_.emplace(b.name, b).second) {
      Error(b.where, "profile " + b.name + " is defined twice");
    }
  }

  void Item(Block& b, const std::vector<std::string>& tok, const std::string& text,
            const std::string& where) {
    const std::string& key = tok[0];
    if (key == "note") return;
    // Each "uses" line appends, so several lines accumulate profiles in the order given.
    if (key == "uses") {
      if (tok.size() < 2) Error(where, b.Title() + ": uses names no profile");
      b.uses.insert(b.uses.end(), tok.begin() + 1, tok.end());
      return;
    }
    if (key == "family" || key == "edition" || key == "selected") {
      if (!b.isGame) {
        Error(where, b.Title() + ": " + key + " belongs in a game block");
        return;
      }
      if (key == "selected") {
        b.selected = true;
        return;
      }
      int64_t v = 0;
      // Family accepts 0..999 and edition 0..9; edition is stored as its digit character, so 3
      // becomes '3'.
      if (tok.size() != 2 || !StrictInt(tok[1], v) || v < 0 || v > (key == "family" ? 999 : 9)) {
        Error(where, b.Title() + ": " + key + " must be a number within 0.." +
                         (key == "family" ? "999" : "9"));
        return;
      }
      if (key == "family") {
        b.family = static_cast<int>(v);
      } else {
        b.edition = static_cast<char>('0' + v);
      }
      return;
    }
    // Everything else must be "Word = values" or "Word[index] = values".
    size_t eq = text.find('=');
    if (eq == std::string::npos) {
      Error(where, b.Title() + ": \"" + key + "\" is not an item of a block");
      return;
    }
    Assignment(b, Trim(text.substr(0, eq)), Split(text.substr(eq + 1)), where);
  }

  // A value of word d: a number, or a name of the word's vocabulary. A
  // number the vocabulary does not name (nor take as a rank or a count) is
  // refused: the engine would read it as some other rule.
  bool Value(const WordDef& d, const std::string& t, const std::string& title,
             const std::string& where, int64_t& v) {
    // A name is replaced by its vocabulary number; a number is kept only when it fits 16 bits and,
    // for a word with a vocabulary, is one the vocabulary takes.
    const code::Vocabulary* vocabulary = d.vocabulary;
    if (!StrictInt(t, v)) {
      if (vocabulary == nullptr) {
        Error(where, title + ": \"" + t + "\" is not a number");
        return false;
      }
      std::optional<int16_t> named = code::ValueOfName(*vocabulary, t);
      if (!named) {
        Error(where, title + ": unknown " + std::string(vocabulary->noun) + " \"" + t + "\"");
        return false;
      }
      v = *named;
      return true;
    }
    if (v < INT16_MIN || v > INT16_MAX) {
      Error(where, title + ": " + t + " is outside the range of a 16-bit word");
      return false;
    }
    if (vocabulary != nullptr && !code::Takes(*vocabulary, static_cast<int>(v))) {
      std::string takes = vocabulary->takes.empty() ? std::string(vocabulary->noun) + "s are names"
                                                    : std::string(vocabulary->takes);
      Error(where, title + ": " + takes + ", not " + t + " (core/rule_codes.h)");
      return false;
    }
    return true;
  }

  void Assignment(Block& b, const std::string& lhs, const std::vector<std::string>& rhs,
                  const std::string& where) {
    // Splits the left side into the word name and the bracketed index text, which may be empty,
    // "*", "n" or "lo..hi".
    std::string name = lhs, index;
    size_t br = lhs.find('[');
    if (br != std::string::npos) {
      name = Trim(lhs.substr(0, br));
      if (lhs.back() != ']') {
        Error(where, b.Title() + ": " + lhs + ": malformed pile index");
        return;
      }
      index = Trim(lhs.substr(br + 1, lhs.size() - br - 2));
    }
    std::string title = b.Title() + ": " + lhs;
    int def = FindDef(name);
    if (def < 0) {
      Error(where, b.Title() + ": unknown rule word \"" + name + "\"");
      return;
    }
    const WordDef& d = Defs()[static_cast<size_t>(def)];
    Op op;
    op.def = def;
    op.where = where;
    if (rhs.empty()) {
      Error(where, title + ": no value");
      return;
    }
    for (const std::string& t : rhs) {
      int64_t v = 0;
      // Stops at the first bad value; Value has already reported it, and the assignment is dropped
      // as a whole.
      if (!Value(d, t, title, where, v)) return;
      op.values.push_back(v);
    }
    if (!d.array) {
      // Any bracket on a single word is refused, even an empty one.
      if (!index.empty() || br != std::string::npos) {
        Error(where, title + ": " + name + " is a single word, not a per-pile word");
        return;
      }
      if (op.values.size() != 1) {
        Error(where, title + ": one value expected");
        return;
      }
    } else if (br == std::string::npos) {
      op.first = 0;
      op.count = static_cast<int>(op.values.size());
    } else if (index == "*") {
      op.allUsed = true;
      if (op.values.size() != 1) {
        Error(where, title + ": one value expected for every pile in use");
        return;
      }
    } else {
      size_t dots = index.find("..");
      int64_t lo = 0, hi = 0;
      // A single index sets hi to lo through the comma expression; "TableauCards[2..4] = 3" gives
      // first 2, count 3 and the value 3 for all three piles.
      bool ok = dots == std::string::npos
                    ? StrictInt(index, lo) && (hi = lo, true)
                    : StrictInt(index.substr(0, dots), lo) && StrictInt(index.substr(dots + 2), hi);
      if (!ok || lo > hi) {
        Error(where, title + ": malformed pile index");
        return;
      }
      if (lo < 0 || hi >= d.count) {
        Error(where, title + ": pile index outside 0.." + std::to_string(d.count - 1));
        return;
      }
      op.first = static_cast<int>(lo);
      op.count = static_cast<int>(hi - lo + 1);
      if (op.values.size() != 1 && static_cast<int>(op.values.size()) != op.count) {
        Error(where, title + ": " + std::to_string(op.count) + " values or one expected");
        return;
      }
    }
    // Catches the bracketless form running past the last place, such as ten values for a word of
    // eight piles.
    if (d.array && op.first + op.count > d.count) {
      Error(where, title + ": more than " + std::to_string(d.count) + " values");
      return;
    }
    // The same word given twice in one block is a slip, not an override.
    for (const Op& o : b.ops) {
      if (o.def != def) continue;
      // Word[*] clashes only with another Word[*]; explicit ranges clash when they overlap, so
      // [0..2] and [2] clash while [0..1] and [2] do not.
      bool clash = o.allUsed || op.allUsed
                       ? o.allUsed && op.allUsed
                       : o.first < op.first + op.count && op.first < o.first + o.count;
      if (clash) {
        Error(where, title + ": given twice in this block (first at " + o.where + ")");
        return;
      }
    }
    b.ops.push_back(op);
  }
};

// Applies op when it is a per-pile word (perPile) or a single word (!perPile).
void Apply(const Op& op, std::array<int16_t, kRuleWordCount>& words, bool perPile) {
  const WordDef& d = Defs()[static_cast<size_t>(op.def)];
  if (d.array != perPile) return;
  int first = op.first, count = op.count;
  // Word[*] covers the piles given by the count word's value already in words, kept within
  // 0..count; a word with no count word covers all its places.
  if (op.allUsed) {
    first = 0;
    count = d.countWord < 0 ? d.count : std::clamp<int>(words[d.countWord], 0, d.count);
  }
  for (int i = 0; i < count; ++i) {
    int64_t v = op.values.size() == 1 ? op.values[0] : op.values[static_cast<size_t>(i)];
    words[static_cast<size_t>(d.first + first + i)] = static_cast<int16_t>(v);
  }
}

// Depth first: a profile's own "uses" are expanded before its own ops are added, so later ops,
// which Apply writes last, override what the used profiles set.
bool Expand(Parser& p, const Block& owner, const std::string& profile,
            std::vector<std::string>& stack, std::vector<const Op*>& ops) {
  auto it = p.profiles_.find(profile);
  if (it == p.profiles_.end()) {
    p.Error(owner.where, owner.Title() + ": unknown profile \"" + profile + "\"");
    return false;
  }
  // stack holds only the chain being expanded, so a profile reached twice through different
  // branches is accepted, while a cycle is reported.
  if (std::find(stack.begin(), stack.end(), profile) != stack.end()) {
    p.Error(owner.where, owner.Title() + ": profile " + profile + " uses itself");
    return false;
  }
  stack.push_back(profile);
  bool ok = true;
  // The call stays before "&& ok" so every used profile is expanded even after a failure.
  for (const std::string& u : it->second.uses) ok = Expand(p, it->second, u, stack, ops) && ok;
  for (const Op& o : it->second.ops) ops.push_back(&o);
  stack.pop_back();
  return ok;
}

// Reports rule word values that make a dealt game impossible; it writes nothing to the game.
void CheckGame(Parser& p, const Block& b, const Game& g) {
  auto err = [&](const std::string& word, const std::string& msg) {
    p.Error(b.where, b.Title() + ": " + word + ": " + msg);
  };
  const auto& w = g.words;
  struct Limit {
    const char* name;
    int word, max;
  };
  const Limit limits[] = {{"FoundationCount", rule::FoundationCount, 16},
                          {"TableauCount", rule::TableauCount, 26},
                          {"ReserveCount", rule::ReserveCount, 8}};
  bool countsOk = true;
  for (const Limit& l : limits) {
    if (w[l.word] < 0 || w[l.word] > l.max) {
      err(l.name, std::to_string(w[l.word]) + " is outside 0.." + std::to_string(l.max));
      countsOk = false;
    }
  }
  if (w[rule::CardCount] != 52 && w[rule::CardCount] != 104) {
    err("CardCount", std::to_string(w[rule::CardCount]) + " is neither 52 nor 104");
  }
  // The checks below index pile words by these counts, so they are skipped when a count is out of
  // range.
  if (!countsOk) return;

  // Every card must be dealt somewhere: stock, waste, discard, the piles in use and any start
  // cards must add up to CardCount; for example 24 stock + tableau piles of 1..7 (28 cards) = 52.
  int dealt = w[rule::StockCards] + w[rule::WasteCards] + w[rule::DiscardCards];
  for (const char* word : {"StockCards", "WasteCards", "DiscardCards"}) {
    if (w[static_cast<size_t>(WordNumber(word))] < 0) err(word, "a negative card count");
  }
  // Walks every place of the word, not only those in use, so cards given to an unused pile are
  // reported.
  auto piles = [&](const char* word, int first, int count, int used) {
    for (int i = 0; i < count; ++i) {
      int n = w[static_cast<size_t>(first + i)];
      std::string name = std::string(word) + "[" + std::to_string(i) + "]";
      if (n < 0) err(name, "a negative card count");
      if (n != 0 && i >= used) err(name, "cards dealt to a pile that is not in use");
      if (i < used) dealt += n;
    }
  };
  // King-headed piles take the whole rest of the pack.
  bool kingHeaded = w[rule::KingDealRule] == code::Number(code::KingDeal::KingHeadedPiles);
  // King-headed tableaus are filled from the rest of the pack, so their counts are left out and
  // the total need only not exceed CardCount.
  if (!kingHeaded) {
    piles("TableauCards", rule::TableauCards, rule::TableauCardsCount, w[rule::TableauCount]);
  }
  piles("ReserveCards", rule::ReserveCards, rule::ReserveCardsCount, w[rule::ReserveCount]);
  int starts = 0;
  for (int i = 0; i < w[rule::FoundationCount]; ++i) {
    auto card = static_cast<code::StartCard>(w[static_cast<size_t>(rule::FoundationStartCard + i)]);
    using enum code::StartCard;
    // Each foundation that starts with a definite card takes one card from the pack; the three
    // excluded kinds take none at deal time.
    if (card != None && card != SameAsFirst && card != AcesFromTableau) ++starts;
  }
  starts += w[rule::FirstCardToFoundation] == 1;
  starts += w[rule::ExtraFoundationCard] == 1;
  starts += w[rule::WasteStartCard] > 0;
  dealt += starts;
  if (kingHeaded ? dealt > w[rule::CardCount] : dealt != w[rule::CardCount]) {
    err("CardCount", "the deal does not add up: stock " + std::to_string(w[rule::StockCards]) +
                         " + waste " + std::to_string(w[rule::WasteCards]) + " + discard " +
                         std::to_string(w[rule::DiscardCards]) + " + tableau, reserve and " +
                         std::to_string(starts) + " start cards = " + std::to_string(dealt) +
                         ", not " + std::to_string(w[rule::CardCount]));
  }

  // Words that the engine reads in a way that would make the game unplayable.
  for (int i = 0; i < w[rule::ReserveCount]; ++i) {
    int cards = w[static_cast<size_t>(rule::ReserveCards + i)];
    // The face mode must be at least the card count; for example ReserveCards[0] = 3 with
    // ReserveFaceMode[0] = 2 is reported.
    if (cards > 0 && w[static_cast<size_t>(rule::ReserveFaceMode + i)] < cards) {
      err("ReserveFaceMode[" + std::to_string(i) + "]",
          "reserve cards are never turned face up, so all of them must be dealt face up");
    }
  }
  bool turnsToWaste = w[rule::HasWaste] == 1 || w[rule::TableauRedeal] >= 1;
  // Only pile 0 and the last tableau pile in use are checked; with no tableaus both are pile 0.
  int last = std::max(0, w[rule::TableauCount] - 1);
  if (turnsToWaste && (w[rule::StockDealToTableau] != 0 ||
                       w[static_cast<size_t>(rule::StockDealToTableau + last)] != 0)) {
    err("StockDealToTableau", "never used: a stock click turns cards to the waste or redeals");
  }
  if ((w[rule::HasWaste] == 1 || w[rule::TalonStyle] != code::Number(code::TalonStyle::Unplaced)) &&
      w[rule::CardsPerStockTurn] < 1) {
    err("CardsPerStockTurn", "a stock that turns cards needs at least 1");
  }
  if (w[rule::GameKind] == code::Number(code::GameKind::Building) &&
      w[rule::SelectionFoundation] == 0 && w[rule::TableauCount] > 0 &&
      w[rule::MaxMoveCards] == 0) {
    err("MaxMoveCards", "0 lets no card be moved in a building game");
  }
  if (w[rule::FoundationCount] > 0 && w[rule::SelectionFoundation] == 0 &&
      w[rule::FoundationMaxCards] < 1) {
    err("FoundationMaxCards", "0 refuses every play to a foundation");
  }
}

}  // namespace

// Turns "Name" or "Name[i]" into a word number; -1 for an unknown name, an array without an index,
// a single word with one, or an index outside the array.
int WordNumber(const std::string& name) {
  size_t br = name.find('[');
  std::string base = br == std::string::npos ? name : name.substr(0, br);
  int def = FindDef(base);
  if (def < 0) return -1;
  const WordDef& d = Defs()[static_cast<size_t>(def)];
  if (br == std::string::npos) return d.array ? -1 : d.first;
  int64_t i = 0;
  if (!d.array || name.back() != ']' || !StrictInt(name.substr(br + 1, name.size() - br - 2), i) ||
      i < 0 || i >= d.count) {
    return -1;
  }
  return d.first + static_cast<int>(i);
}

// Inverse of WordNumber; a number no definition covers is named "Word" followed by the number.
std::string WordName(int n) {
  for (const WordDef& d : Defs()) {
    if (n >= d.first && n < d.first + d.count) {
      return d.array ? d.name + "[" + std::to_string(n - d.first) + "]" : d.name;
    }
  }
  return "Word" + std::to_string(n);
}

// Returns true only when no error was added by this call; games are filled even when there are
// errors, each checked game included.
bool BuildCatalogue(const std::vector<SourceText>& sources, std::vector<Game>& games,
                    std::vector<std::string>& errors) {
  games.clear();
  size_t before = errors.size();
  Parser p(errors);
  for (const SourceText& s : sources) p.ParseSource(s);

  std::map<int, const Block*> byNumber;
  std::map<std::string, const Block*> byName;
  for (const Block& b : p.games_) {
    if (b.name.empty()) p.Error(b.where, b.Title() + ": the game has no name");
    // The first game seen with a number or name keeps it; each later one is reported against it,
    // names compared without case.
    auto n = byNumber.emplace(b.number, &b);
    if (!n.second) {
      p.Error(b.where, b.Title() + ": game number " + std::to_string(b.number) +
                           " is already used by \"" + n.first->second->name + "\" (" +
                           n.first->second->where + ")");
    }
    auto m = byName.emplace(Upper(b.name), &b);
    if (!m.second) {
      p.Error(b.where, b.Title() + ": the name is already used by game " +
                           std::to_string(m.first->second->number) + " (" + m.first->second->where +
                           ")");
    }
    std::vector<const Op*> ops;
    std::vector<std::string> stack;
    // Profile ops come before the game's own ops, so a game's own word overrides one set by a
    // profile.
    for (const std::string& u : b.uses) Expand(p, b, u, stack, ops);
    for (const Op& o : b.ops) ops.push_back(&o);
    Game g;
    g.number = b.number;
    g.name = b.name;
    g.family = b.family;
    g.edition = b.edition;
    g.selected = b.selected;
    // Single words first: they hold the pile counts that Word[*] needs, and
    // no single word shares a place with a per-pile word.
    for (const Op* o : ops) Apply(*o, g.words, false);
    for (const Op* o : ops) Apply(*o, g.words, true);
    CheckGame(p, b, g);
    games.push_back(g);
  }
  // Output is ordered by game number, whatever the order of sources and blocks.
  std::sort(games.begin(), games.end(),
            [](const Game& a, const Game& b) { return a.number < b.number; });
  return errors.size() == before;
}

// Writes three sections: one name line per game, then one line per rule word with a column for
// every number from 0 to the highest game number, then the numbers of the selected games.
std::vector<std::string> EncodeGamesDat(const std::vector<Game>& games) {
  std::vector<std::string> out;
  std::map<int, const Game*> byNumber;
  // With duplicate numbers the last game wins here; BuildCatalogue has already reported the
  // duplicate.
  for (const Game& g : games) byNumber[g.number] = &g;
  int columns = byNumber.empty() ? 0 : byNumber.rbegin()->first + 1;

  out.push_back("[Sect1]");
  for (const auto& [number, g] : byNumber) {
    char head[16];
    // Family left-aligned in three places, the number as three digits, then the edition: family 7,
    // number 12, edition '0' gives "7   0120  ".
    std::snprintf(head, sizeof head, "%-3d %03d%c  ", g->family, number, g->edition);
    out.push_back(ShiftText(head + PadRight(g->name, 50)));
  }
  out.push_back("[Sect2]");
  // Numbers with no game get a column of spaces of the same width, passed through the same
  // ShiftText as filled fields.
  const std::string blankField = ShiftText(std::string(kRuleFieldWidth, ' '));
  // Word 0 is not written; each line starts with the word number as four digits and its name
  // padded to 12 characters.
  for (int p = 1; p < kRuleWordCount; ++p) {
    char num[8];
    std::snprintf(num, sizeof num, "%04d", p);
    std::string line = num + PadRight(" " + WordName(p), 12);
    for (int c = 0; c < columns; ++c) {
      if (c > 0) line += ' ';
      auto it = byNumber.find(c);
      line += it == byNumber.end()
                  ? blankField
                  : ShiftText(PadRight(std::to_string(it->second->words[static_cast<size_t>(p)]),
                                       kRuleFieldWidth));
    }
    out.push_back(line);
  }
  out.push_back("[SectS]");
  for (const auto& [number, g] : byNumber) {
    if (g->selected) out.push_back(ShiftText(std::to_string(number)));
  }
  return out;
}

// Lists games in the order given, showing only nonzero words, each with its vocabulary name when
// it has one.
std::string ListingText(const std::vector<Game>& games) {
  std::string out;
  for (const Game& g : games) {
    out += "game " + std::to_string(g.number) + " " + g.name + " (family " +
           std::to_string(g.family) + ", edition " + g.edition + (g.selected ? ", selected" : "") +
           ")\n";
    for (int p = 0; p < kRuleWordCount; ++p) {
      const int value = g.words[static_cast<size_t>(p)];
      if (value == 0) continue;
      const code::Vocabulary* vocabulary = code::VocabularyOfWord(p);
      const std::string_view name =
          vocabulary ? code::NameOfValue(*vocabulary, value) : std::string_view();
      out += "  " + std::to_string(p) + " " + WordName(p) + " = " +
             (name.empty() ? std::to_string(value)
                           : std::string(name) + " (" + std::to_string(value) + ")") +
             "\n";
    }
  }
  return out;
}

}  // namespace tw::gamesdat
