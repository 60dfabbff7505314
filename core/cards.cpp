/*
 * Card codes are stored as three-digit decimal groups in pile strings, and the piles live in four
 * StringLists on GameContext: MazzoPiles (stock, visible waste, third slot), FilaPiles (tableaus),
 * DestPiles (foundations) and AppoggPiles (reserves). The helpers here append, find, delete or
 * blank codes in those strings and keep comma-terminated group logs such as UndoLog. LocateCard
 * turns a card into a signed location number, using the ctx.CardLocations cache when there is one,
 * and PileAtLocation turns that number back into a pile string. RemoveCardAndRedraw chains the
 * two, edits the pile and tells ctx.Table what to redraw. RedrawWithoutCard wraps it in
 * BackupPiles and RestorePiles, so only the drawing remains afterwards.
 */
#include "core/cards.h"

#include <charconv>

#include "core/table_port.h"

namespace tw {

namespace {

// Location codes for the stock and the visible waste, shared by LocateCard, FillCardLocations and
// PileAtLocation; they must stay outside the tableau (1 and up), foundation (-1 and down) and
// reserve (-21 and down) ranges.
constexpr int kStockLocation = -99;
constexpr int kWasteLocation = -98;

bool ValidCard(int card) { return card >= 1 && card <= kCardCodes; }

// Value of the three digits at 0-based offset i; -1 when they are not digits.
int CodeAt(const std::string& s, size_t i) {
  int v = 0;
  for (size_t k = i; k < i + 3; ++k) {
    // A group cut short at the end of the string also gives -1, so a trailing partial group never
    // matches a card.
    if (k >= s.size() || s[k] < '0' || s[k] > '9') return -1;
    v = v * 10 + (s[k] - '0');
  }
  return v;
}

// 0-based offset of the card's code in a pile string, npos when absent.
// Card -1 finds the first code that is not three digits.
size_t FindCode(const std::string& pile, int card) {
  // A value outside 0..999 cannot be three digits, so this path compares parsed values instead;
  // for example, card -1 in "012ab3" matches the group "ab3" at offset 3.
  if (card < 0 || card > 999) {
    for (size_t i = 0; i + 3 <= pile.size(); i += 3) {
      if (CodeAt(pile, i) == card) return i;
    }
    return std::string::npos;
  }
  // The engine's hottest search: compare the three digits directly.
  const char d0 = static_cast<char>('0' + card / 100);
  // Card 57 gives the digits '0', '5', '7'.
  const char d1 = static_cast<char>('0' + card / 10 % 10);
  const char d2 = static_cast<char>('0' + card % 10);
  const char* c = pile.data();
  // The search steps by three, so it matches only at group boundaries: card 12 is not found in
  // "101200" even though "012" appears at offset 1.
  for (size_t i = 0; i + 3 <= pile.size(); i += 3) {
    if (c[i] == d0 && c[i + 1] == d1 && c[i + 2] == d2) return i;
  }
  return std::string::npos;
}

bool InRange(const StringList& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Pile number after a prefix: 1..maxDigits digits, value 1..count; 0 otherwise.
int PileNumber(const std::string& name, size_t prefix, size_t maxDigits, int count) {
  // A bare prefix such as "Fila" leaves zero digits and is rejected.
  size_t digits = name.size() - prefix;
  if (digits < 1 || digits > maxDigits) return 0;
  int n = 0;
  const char* first = name.data() + prefix;
  auto [ptr, ec] = std::from_chars(first, name.data() + name.size(), n);
  // Trailing text fails, so "Fila1x" gives 0. A result of 0 becomes index -1 in the callers, which
  // Entry turns into null.
  if (ec != std::errc() || ptr != name.data() + name.size()) return 0;
  return n >= 1 && n <= count ? n : 0;
}

// rfind starting at 0 can only match at position 0, so this is a prefix test.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string* Entry(StringList& list, int index) {
  return InRange(list, index) ? &list[static_cast<size_t>(index)] : nullptr;
}

// Counts from the rules are clamped to the array sizes: -3 gives 0, and anything above max gives
// max.
int ClampCount(int n, int max) { return n < 0 ? 0 : (n > max ? max : n); }

// A coordinate below kUnusedBelow marks a pile slot the layout does not use.
bool Used(int x, int y) { return x >= kUnusedBelow && y >= kUnusedBelow; }

}  // namespace


// Covers CardSuit 0 and 1 in both 52-code halves; for example, code 60 reduces to 8, a heart.
bool IsRedCard(int code) { return code < 27 || (code >= 53 && code <= 78); }

// ValidCard comes first because CardRank also returns ranks for 0 and negative codes.
bool IsFaceCard(int code) { return ValidCard(code) && CardRank(code) >= 11; }

// Ranks wrap around: the rank before an ace is a king, and the rank after a king is an ace.
int PrevRank(int rank) { return rank == 1 ? 13 : rank - 1; }

int NextRank(int rank) { return rank == 13 ? 1 : rank + 1; }

std::string RankText(int rank) {
  switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
  }
}

// The magnitude is zero-padded to three digits and the sign goes in front: 7 gives "007" and -7
// gives "-007". A value such as 1234 stays "1234", which no longer fits one group.
std::string CardCodeText(int code) {
  std::string t = std::to_string(code < 0 ? -code : code);
  if (t.size() < 3) t.insert(0, 3 - t.size(), '0');
  return code < 0 ? "-" + t : t;
}

bool NoDuplicateRanks(const std::string& codes) {
  // Indexed by rank 1..13. Holes ("000", rank 0), groups that are not digits and codes past 104
  // (rank -1) are all skipped.
  bool seen[14] = {};
  for (size_t i = 0; i + 3 <= codes.size(); i += 3) {
    int code = CodeAt(codes, i);
    if (code < 0) continue;
    int rank = CardRank(code);
    if (rank <= 0) continue;
    // The two decks count as the same rank, so "001053" fails: 53 reduces to 1, an ace like 001.
    if (seen[rank]) return false;
    seen[rank] = true;
  }
  return true;
}

// Blanks around the text are ignored, and the remainder must be a whole integer: " 12 " finds
// "012", while "12a" or an all-blank text returns false.
bool CodeInCodeString(const std::string& codeText, const std::string& codes) {
  size_t b = codeText.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  size_t e = codeText.find_last_not_of(' ') + 1;
  int value = 0;
  auto [ptr, ec] = std::from_chars(codeText.data() + b, codeText.data() + e, value);
  if (ec != std::errc() || ptr != codeText.data() + e) return false;
  return FindCode(codes, value) != std::string::npos;
}

void StripLastGroup(std::string& s) {
  if (s.size() < 2) {
    s.clear();
    return;
  }
  // The search starts at size-2 to skip the log's own final comma. "001002,003," finds the comma
  // at 6 and keeps "001002,"; a single group "003," has no earlier comma and is cleared.
  size_t p = s.rfind(',', s.size() - 2);
  if (p == std::string::npos) {
    s.clear();
  } else {
    s.resize(p + 1);
  }
}

std::string LastGroup(const std::string& s) {
  if (s.empty()) return s;
  size_t p = s.size() >= 2 ? s.rfind(',', s.size() - 2) : std::string::npos;
  // For "001002,003," this returns "003", without either comma.
  if (p != std::string::npos) return s.substr(p + 1, s.size() - 2 - p);
  // A log holding only one terminated group, such as "003,", returns "003".
  if (s.back() == ',') return s.substr(0, s.size() - 1);
  return s;
}

// Drops the group before the last: "a,b,c," becomes "a,c,". A two-group log "b,c," becomes "c,".
void RemovePrevGroup(std::string& s) {
  std::string kept = LastGroup(s);
  StripLastGroup(s);
  StripLastGroup(s);
  // An empty log (or an empty last group) adds no empty group.
  if (!kept.empty()) s += kept + ",";
}

// The last undo group is replaced by a group holding only this code.
void ReplaceLastUndoGroup(GameContext& ctx, int code) {
  StripLastGroup(ctx.UndoLog);
  ctx.UndoLog += CardCodeText(code) + ",";
}

int CountCodeInGroups(const std::string& s, int code) {
  int count = 0;
  size_t start = 0;
  // Text after the last comma is not counted. Each group is read in three-character steps from its
  // own start, so "005007,005," counts two 5s.
  for (size_t comma = s.find(','); comma != std::string::npos; comma = s.find(',', start)) {
    for (size_t i = start; i + 3 <= comma; i += 3) {
      if (CodeAt(s, i) == code) ++count;
    }
    start = comma + 1;
  }
  return count;
}

bool CodeInLastGroup(const std::string& s, int code) {
  return FindCode(LastGroup(s), code) != std::string::npos;
}

bool AppendCardToList(GameContext& ctx, StringList& list, int index, int card,
                      const std::string& flag) {
  // An index outside the list appends nothing and returns false.
  std::string* pile = Entry(list, index);
  if (!pile) return false;
  *pile += CardCodeText(card);
  // Card 0 appends the hole "000" and never sets a face flag.
  if (card != 0 && !flag.empty()) SetCardFace(ctx, card, flag);
  return true;
}

std::string* PileByName(GameContext& ctx, const std::string& name) {
  // MazzoPiles slot 0 is the stock, slot 1 the visible waste and slot 2 the third slot; "Waste" is
  // another name for slot 2.
  if (name == "Mazzo") return Entry(ctx.MazzoPiles, 0);
  if (name == "Mazzo_Vis") return Entry(ctx.MazzoPiles, 1);
  if (name == "Mazzo_Waste" || name == "Waste") return Entry(ctx.MazzoPiles, 2);
  if (StartsWith(name, "Fila")) {
    // Tableau and foundation names take up to two digits and reserves take one. Pile n maps to
    // index n-1, and an invalid number gives index -1 and so null.
    return Entry(ctx.FilaPiles, PileNumber(name, 4, 2, kMaxTableaus) - 1);
  }
  if (StartsWith(name, "Dest")) {
    return Entry(ctx.DestPiles, PileNumber(name, 4, 2, kMaxFoundations) - 1);
  }
  if (StartsWith(name, "Appogg")) {
    return Entry(ctx.AppoggPiles, PileNumber(name, 6, 1, kMaxReserves) - 1);
  }
  return nullptr;
}

bool AppendCardToPile(GameContext& ctx, const std::string& pileName, int card,
                      const std::string& flag) {
  // The stock and the third slot are never filled by name.
  if (pileName == "Mazzo") {
    // For the stock, only the face flag is recorded; the card is not added and the result is
    // false.
    if (!flag.empty()) SetCardFace(ctx, card, flag);
    return false;
  }
  if (pileName == "Mazzo_Waste" || pileName == "Waste") return false;
  std::string* pile = PileByName(ctx, pileName);
  if (!pile) return false;
  *pile += CardCodeText(card);
  if (!flag.empty()) SetCardFace(ctx, card, flag);
  return true;
}

void SetCardFace(GameContext& ctx, int card, const std::string& flag) {
  // Codes outside 1..kCardCodes, an empty flag or a card with no record are ignored.
  if (!ValidCard(card) || flag.empty() || !InRange(ctx.CardRecords, card - 1)) return;
  std::string& record = ctx.CardRecords[static_cast<size_t>(card - 1)];
  // The record is cut or padded to 19 characters, so the flag always lands at index 19, where
  // IsFaceUp reads it. Any older flag beyond that point is replaced.
  record.resize(19, ' ');
  record += flag[0];
}

void SetPileFaces(GameContext& ctx, const std::string& pile, code::FaceMode mode,
                  const std::string& flag) {
  using code::FaceMode;
  const int count = PileCardCount(pile);
  // Card i counts from the bottom.
  auto turn = [&](auto faceOf) {
    for (int i = 0; i < count; ++i) SetCardFace(ctx, PileCardAt(pile, i), faceOf(i));
  };
  switch (mode) {
    case FaceMode::AllDown:
      return;
    case FaceMode::AlternateUpFirst:
      // The bottom card (i = 0) faces up, and faces alternate from there.
      turn([](int i) { return i % 2 == 0 ? "1" : "0"; });
      return;
    case FaceMode::AlternateDownFirst:
      turn([](int i) { return i % 2 == 0 ? "0" : "1"; });
      return;
    case FaceMode::BottomUpOnly:
      turn([](int i) { return i == 0 ? "1" : "0"; });
      return;
    case FaceMode::AllUp:
      break;  // a count larger than any pile
  }
  // A number below the names turns nothing.
  if (!code::IsLastFaceUp(mode)) return;
  // Only the top `up` cards are turned: with count 5 and up 2, cards 3 and 4 get flag, and the
  // rest keep their faces.
  const int up = code::Number(mode);
  for (int i = 0; i < count; ++i) {
    if (i >= count - up) SetCardFace(ctx, PileCardAt(pile, i), flag);
  }
}

bool FindCardInList(StringList& list, int index, int card, int mode) {
  std::string* pile = Entry(list, index);
  if (!pile) return false;
  size_t at = FindCode(*pile, card);
  if (at == std::string::npos) return false;
  // Any mode other than 1 or 2 only reports whether the code is present.
  if (mode == 1) {
    pile->erase(at, 3);
  } else if (mode == 2) {
    // The hole keeps the pile's length, so the codes above keep their offsets.
    pile->replace(at, 3, "000");
  }
  return true;
}

code::PileKind FindCardInPiles(GameContext& ctx, int card, int mode) {
  using code::PileKind;
  // Piles are searched in a fixed order and the first hit wins, so mode 1 or 2 changes only the
  // first copy of a code. Only TableauCount tableaus are searched, but all kMaxFoundations
  // foundations and all kMaxReserves reserves are.
  if (FindCardInList(ctx.MazzoPiles, 1, card, mode)) return PileKind::Waste;
  int tableaus = ClampCount(ctx.GameRules.TableauCount(), kMaxTableaus);
  for (int i = 0; i < tableaus; ++i) {
    if (FindCardInList(ctx.FilaPiles, i, card, mode)) return PileKind::Tableau;
  }
  for (int i = 0; i < kMaxFoundations; ++i) {
    if (FindCardInList(ctx.DestPiles, i, card, mode)) return PileKind::Foundation;
  }
  if (FindCardInList(ctx.MazzoPiles, 0, card, mode)) return PileKind::Stock;
  if (FindCardInList(ctx.MazzoPiles, 2, card, mode)) return PileKind::Talon;
  for (int i = 0; i < kMaxReserves; ++i) {
    if (FindCardInList(ctx.AppoggPiles, i, card, mode)) return PileKind::Reserve;
  }
  return PileKind::None;
}

code::PileKind TakeCard(GameContext& ctx, int card) { return FindCardInPiles(ctx, card, 1); }

code::PileKind BlankCard(GameContext& ctx, int card) { return FindCardInPiles(ctx, card, 2); }

namespace {

// Every code's location in one pass over the piles.
void FillCardLocations(const GameContext& ctx, CardLocationIndex& index) {
  // 0 means "not in any located pile", which is the same value the linear search in LocateCard
  // returns.
  index.locations.fill(0);
  index.filled = true;
  // The piles in LocateCard's order; the first pile that holds a code wins.
  auto note = [&at = index.locations](const StringList& list, int i, int location) {
    if (!InRange(list, i)) return;
    const std::string& pile = list[static_cast<size_t>(i)];
    for (size_t k = 0; k + 3 <= pile.size(); k += 3) {
      const int card = CodeAt(pile, k);
      // Entries are indexed by the code itself, so slot 0 is never set. Only the first pile that
      // holds a code records it.
      if (ValidCard(card) && at[static_cast<size_t>(card)] == 0) {
        at[static_cast<size_t>(card)] = static_cast<int16_t>(location);
      }
    }
  };
  // The order here (stock, waste, foundations, tableaus, reserves) and the clamped counts match
  // LocateCard's linear search, so cached and uncached results agree.
  note(ctx.MazzoPiles, 0, kStockLocation);
  note(ctx.MazzoPiles, 1, kWasteLocation);
  for (int i = 0; i < kMaxFoundations; ++i) note(ctx.DestPiles, i, -(i + 1));
  const int tableaus = ClampCount(ctx.GameRules.TableauCount(), kMaxTableaus);
  for (int i = 0; i < tableaus; ++i) note(ctx.FilaPiles, i, i + 1);
  const int reserves = ClampCount(ctx.GameRules.ReserveCount(), kMaxReserves);
  for (int i = 0; i < reserves; ++i) note(ctx.AppoggPiles, i, -(i + 21));
}

}  // namespace

// Cards in the third slot are never located and give 0. Examples: a card in Fila3 gives 3, in
// Dest2 gives -2 and in Appogg1 gives -21.
int LocateCard(const GameContext& ctx, int card) {
  if (ctx.CardLocations && ValidCard(card)) {
    // The cache is filled on first use, only when its filled flag is false.
    if (!ctx.CardLocations->filled) FillCardLocations(ctx, *ctx.CardLocations);
    return ctx.CardLocations->locations[static_cast<size_t>(card)];
  }
  auto holds = [card](const StringList& list, int index) {
    return InRange(list, index) && FindCode(list[static_cast<size_t>(index)], card) !=
                                       std::string::npos;
  };
  if (holds(ctx.MazzoPiles, 0)) return kStockLocation;
  if (holds(ctx.MazzoPiles, 1)) return kWasteLocation;
  for (int i = 0; i < kMaxFoundations; ++i) {
    if (holds(ctx.DestPiles, i)) return -(i + 1);
  }
  int tableaus = ClampCount(ctx.GameRules.TableauCount(), kMaxTableaus);
  for (int i = 0; i < tableaus; ++i) {
    if (holds(ctx.FilaPiles, i)) return i + 1;
  }
  int reserves = ClampCount(ctx.GameRules.ReserveCount(), kMaxReserves);
  for (int i = 0; i < reserves; ++i) {
    if (holds(ctx.AppoggPiles, i)) return -(i + 21);
  }
  return 0;
}

void BackupPiles(GameContext& ctx) {
  // Only the four pile lists are copied; CardRecords, the logs and ctx.CardLocations are not.
  ctx.MazzoPilesBackup = ctx.MazzoPiles;
  ctx.DestPilesBackup = ctx.DestPiles;
  ctx.FilaPilesBackup = ctx.FilaPiles;
  ctx.AppoggPilesBackup = ctx.AppoggPiles;
}

void RestorePiles(GameContext& ctx) {
  ctx.MazzoPiles = ctx.MazzoPilesBackup;
  ctx.DestPiles = ctx.DestPilesBackup;
  ctx.FilaPiles = ctx.FilaPilesBackup;
  ctx.AppoggPiles = ctx.AppoggPilesBackup;
}

std::string* PileAtLocation(GameContext& ctx, int location) {
  const GameContext& c = ctx;
  // The const_cast only removes constness that the caller's non-const ctx already grants.
  return const_cast<std::string*>(PileAtLocation(c, location));
}

const std::string* PileAtLocation(const GameContext& ctx, int location) {
  auto entry = [](const StringList& list, int index) -> const std::string* {
    return InRange(list, index) ? &list[static_cast<size_t>(index)] : nullptr;
  };
  // This is the inverse of LocateCard's codes; 0 and any code outside the ranges give null.
  if (location == kStockLocation) return entry(ctx.MazzoPiles, 0);
  if (location == kWasteLocation) return entry(ctx.MazzoPiles, 1);
  if (location >= 1 && location <= kMaxTableaus) return entry(ctx.FilaPiles, location - 1);
  if (location <= -1 && location >= -kMaxFoundations) {
    return entry(ctx.DestPiles, -location - 1);
  }
  if (location <= -21 && location >= -20 - kMaxReserves) {
    return entry(ctx.AppoggPiles, -location - 21);
  }
  return nullptr;
}

namespace {

bool IsTableauLocation(int loc) { return loc >= 1 && loc <= kMaxTableaus; }
bool IsReserveLocation(int loc) { return loc <= -21 && loc >= -20 - kMaxReserves; }

// First tableau pile (1-based) whose left edge lies within [left, left +
// width) and whose top lies above top, searching from `from` down to 1 or
// up from 1; 0 when none.
int OverlappingTableau(const GameContext& ctx, int left, int top, int from, bool downward) {
  int tableaus = ClampCount(ctx.GameRules.TableauCount(), kMaxTableaus);
  auto fits = [&](int n) {
    int x = ctx.TableauX[static_cast<size_t>(n - 1)];
    int y = ctx.TableauY[static_cast<size_t>(n - 1)];
    // The pile's left edge must lie within one card width of left and its top must be above top:
    // with left 100 and width 71, x must be 100..170.
    return Used(x, y) && x >= left && x < left + ctx.CardWidth && y < top;
  };
  if (downward) {
    for (int n = from; n >= 1; --n) {
      // from can exceed the tableau count, so each n is checked against that count. The upward
      // search ignores from.
      if (n <= tableaus && fits(n)) return n;
    }
  } else {
    for (int n = 1; n <= tableaus; ++n) {
      if (fits(n)) return n;
    }
  }
  return 0;
}

void RedrawAfterRemoval(GameContext& ctx, TablePort& port, int loc, const std::string& before) {
  const GameRulesRecord& rules = ctx.GameRules;
  const std::string* now = PileAtLocation(ctx, loc);
  // before is the pile as it was before the change, and after is the pile now; EraseUncovered
  // compares the two.
  const std::string after = now ? *now : std::string();
  // The stock, the waste and the foundations only need their new top card drawn.
  if (loc == kStockLocation || loc == kWasteLocation || (loc <= -1 && loc >= -kMaxFoundations)) {
    port.DrawTopCard(loc);
    return;
  }
  if (IsReserveLocation(loc)) {
    port.EraseUncovered(loc, before, after);
    // With this pick rule, the whole reserve pile is redrawn and shown at once.
    if (rules.SingleCardPick() == -11) {
      port.RedrawPile(loc);
      port.PresentTable();
      return;
    }
    port.DrawTopCard(loc);
    // With a Squared reserve layout, a tableau pile lying over the reserve's area is drawn again
    // on top.
    if (rules.ReserveLayout() == code::PileLayout::Squared) {
      size_t r = static_cast<size_t>(-loc - 21);
      int above = OverlappingTableau(ctx, ctx.ReserveX[r], ctx.ReserveY[r], 0, false);
      if (above != 0) port.RedrawPile(above);
    }
    return;
  }
  if (!IsTableauLocation(loc)) return;
  using code::PileLayout;
  const PileLayout layout = rules.TableauLayout();
  // Side-by-side tableaus keep holes, so the whole table is repainted.
  if (layout == PileLayout::SideBySide) {
    port.RepaintTable();
    return;
  }
  if (layout == PileLayout::Grid) {
    // The last card of the row leaves the empty pile's place to draw.
    if (after.empty()) port.RedrawPile(loc);
    return;
  }
  port.EraseUncovered(loc, before, after);
  port.DrawTopCard(loc);
  size_t t = static_cast<size_t>(loc - 1);
  switch (layout) {
    case PileLayout::FannedDown: {
      // A fanned-down pile can be overlapped by a lower-numbered pile placed above it; the search
      // goes from loc-1 down to pile 1.
      int above = OverlappingTableau(ctx, ctx.TableauX[t], ctx.TableauY[t], loc - 1, true);
      if (above != 0) port.RedrawPile(above);
      break;
    }
    case PileLayout::FannedRight:
    case PileLayout::NarrowFanRight:
      // A right fan overlaps the pile to its left, and pile 1 has none.
      if (loc > 1) {
        port.RedrawPile(loc - 1);
        port.PresentTable();
      }
      break;
    case PileLayout::Unset:
    case PileLayout::Squared:
    case PileLayout::SideBySide:
    case PileLayout::ShallowFanDown:
    case PileLayout::Lowered:
    case PileLayout::Grid:
      break;  // no other pile reaches over this one
  }
  // Pile edges are invalidated unless the Piles_TT setting is "N".
  if (ctx.Cfg(cfg::Piles_TT) != "N") port.InvalidatePileEdges(loc);
}

}  // namespace

void RemoveCardAndRedraw(GameContext& ctx, int card, bool remove) {
  const int loc = LocateCard(ctx, card);
  const std::string* source = PileAtLocation(ctx, loc);
  // The pile is captured before any change so the redraw can erase the area the removed cards
  // covered.
  const std::string before = source ? *source : std::string();
  const code::PileLayout layout = ctx.GameRules.TableauLayout();
  if (remove) {
    // In a Grid layout, the card's cell is restored before the card leaves its pile.
    if (layout == code::PileLayout::Grid && loc != 0 && ctx.Table)
      ctx.Table->RestoreCardCell(loc, card);
    // For SideBySide tableaus, every location except the stock and the waste gets a "000" hole so
    // the other cards keep their places. Both calls search piles in FindCardInPiles order.
    if (layout == code::PileLayout::SideBySide && loc != kStockLocation && loc != kWasteLocation) {
      BlankCard(ctx, card);
    } else {
      TakeCard(ctx, card);
    }
  } else {
    // Lifting a run is defined for tableau piles and reserves only.
    if (!IsTableauLocation(loc) && !IsReserveLocation(loc)) return;
    std::string* pile = PileAtLocation(ctx, loc);
    size_t at = pile ? FindCode(*pile, card) : std::string::npos;
    if (at == std::string::npos) return;
    // Drops the card and every code after it: lifting 002 from "001002003" leaves "001".
    pile->resize(at);
  }
  // A card that was not found (location 0) changes no pile and triggers no redraw.
  if (ctx.Table && loc != 0) RedrawAfterRemoval(ctx, *ctx.Table, loc, before);
}

void RedrawWithoutCard(GameContext& ctx, int card, bool remove) {
  // The table is drawn as if the card were gone, then the pile strings are put back, while what
  // was drawn stays on screen.
  BackupPiles(ctx);
  RemoveCardAndRedraw(ctx, card, remove);
  RestorePiles(ctx);
}

}  // namespace tw
