/*
 * Decides whether a card, or the run that starts at it, may go onto a foundation, tableau pile or
 * reserve, by the rules in ctx.GameRules. CanDropOnPile turns a pile name into a pile kind and
 * index and hands the card to the foundation test, the tableau test or the reserve kinds. The
 * foundation and tableau tests end in CanBuildOn, and runs are found by FindRun in pile strings
 * that hold three characters per card. CheckFoundationBuild replays a foundation through
 * CanPlaceOnFoundation by emptying it and rebuilding it card by card. SendCardToFoundation is the
 * only function that moves a card: it fakes a one-card drag and offers the card to DropPort.
 */
#include "engine/legality.h"

#include <algorithm>

#include "core/cards.h"
#include "engine/build_rules.h"
#include "engine/ports.h"
#include "engine/redeal.h"

namespace tw {

namespace {

// Ranks run from Ace as 1 to King as 13; the Queen is 12.
constexpr int kKing = 13;
// The cards of a whole run, King to Ace.
constexpr int kRunCards = 13;

// An index outside the list reads as an empty pile. The static empty string keeps the returned
// reference valid after the call.
const std::string& PileAt(const StringList& list, int index) {
  static const std::string kNone;
  if (index < 0 || index >= static_cast<int>(list.size())) return kNone;
  return list[static_cast<size_t>(index)];
}

// Counts empty piles among the first count entries only, and stops early if the list is shorter
// than count.
int EmptyCount(const StringList& list, int count) {
  int empty = 0;
  for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
    if (list[static_cast<size_t>(i)].empty()) ++empty;
  }
  return empty;
}

// Foundation and reserve slots at -10000 or below are not on the table, so SendCardToFoundation
// skips them.
bool IsUsedPosition(int x) { return x > -10000; }

// Rules that take a foundation past its card limit: they build their own way
// round the suit.
bool PassesCardLimit(code::BuildRule rule) {
  // These two rules skip the FoundationMaxCards test in CanPlaceOnFoundation. UpAnySuitWrapping
  // still stops at 52 cards.
  return rule == code::BuildRule::UpAnySuitWrapping || rule == code::BuildRule::UpThenDownInSuit;
}

// Rules whose foundation cannot be judged from its own cards: what it took
// hung on the stock, the waste or the tableau at the time.
bool HangsOnOtherPiles(code::BuildRule rule) {
  // CheckFoundationBuild checks only the faces of these foundations and never replays their
  // builds.
  return rule == code::BuildRule::SpacesAfterStock || rule == code::BuildRule::BelowSuitTops ||
         rule == code::BuildRule::UpInSuitWasteEmpty;
}

// Whether each pair of a lifted run must build by a rule. AnyGroup, and a
// number no name knows, test nothing.
bool TestsRunPairs(code::RunRule runRule) {
  switch (runRule) {
    case code::RunRule::AnyGroup:
      return false;
    case code::RunRule::FollowsTableauRule:
    case code::RunRule::InOneSuit:
      return true;
  }
  return false;
}

}  // namespace

// Works on text only. With prefix "Fila": "Fila12" gives 12, "Fila" gives 0 because it has no
// digits, "Fila123" gives 0 because it has three digits, and "Fila7x" gives 0. "Fila0" gives 0,
// which every caller rejects as outside 1..max.
int PileNumber(std::string_view pileName, std::string_view prefix) {
  if (pileName.size() <= prefix.size()) return 0;
  for (size_t k = 0; k < prefix.size(); ++k) {
    if (pileName[k] != prefix[k]) return 0;
  }
  const std::string_view digits = pileName.substr(prefix.size());
  if (digits.size() > 2) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The first letter picks which prefix to try. A "Dest" or "Fila" number outside its range falls
// through to the reserve test, where the kind is not 'A', so n is 0 and the result is false.
bool CanDropOnPile(GameContext& ctx, int card, const std::string& pileName) {
  const char kind = pileName.empty() ? '\0' : pileName[0];
  if (int n = kind == 'D' ? PileNumber(pileName, "Dest") : 0; n >= 1 && n <= kMaxFoundations) {
    return CanPlaceOnFoundation(ctx, ctx.DestPiles, n - 1, card);
  }
  if (int n = kind == 'F' ? PileNumber(pileName, "Fila") : 0; n >= 1 && n <= kMaxTableaus) {
    return CanPlaceOnTableau(ctx, ctx.FilaPiles, n - 1, card);
  }
  const int n = kind == 'A' ? PileNumber(pileName, "Appogg") : 0;
  if (n < 1 || n > kMaxReserves) return false;
  // Reserves take single cards only, never runs.
  if (!IsSingleCardLifted(ctx)) return false;
  const std::string& reserve = PileAt(ctx.AppoggPiles, n - 1);
  // ThreeKings and FiveCards count the cards on reserve 1 (index 0), whichever reserve n is being
  // tested.
  const int firstReserveCards = PileCardCount(PileAt(ctx.AppoggPiles, 0));
  switch (ctx.GameRules.ReserveKind(n - 1)) {
    case code::ReserveKind::Cell:
      return reserve.empty();
    case code::ReserveKind::Closed:
      return false;
    case code::ReserveKind::ThreeKings:
      return CardRank(card) == kKing && firstReserveCards < 3;
    case code::ReserveKind::FiveCards:
      return firstReserveCards < 5;
    case code::ReserveKind::CourtCard:
      return IsFaceCard(card) && reserve.empty();
  }
  // A kind no name knows holds one card, as a cell does.
  return reserve.empty();
}

// k is the place in the current batch: the undo log's code-1 entries modulo 20. The waste is
// stock-area slot 2. Example: 47 entries give k = 7; with 30 waste cards, min(30, 13) = 13 cards
// remain and this is no boundary. A k of 0 or an empty waste marks a boundary.
int BatchRemaining(const GameContext& ctx, bool& atBoundary) {
  const int k = CountCodeInGroups(ctx.UndoLog, 1) % 20;
  const int waste = PileCardCount(PileAt(ctx.MazzoPiles, 1));
  atBoundary = k == 0 || waste == 0;
  return std::min(waste, 20 - k);
}

// Keeps only the boundary flag and drops the count.
bool IsBatchBoundary(const GameContext& ctx) {
  bool atBoundary = false;
  BatchRemaining(ctx, atBoundary);
  return atBoundary;
}

// The tests run in this order: SlyFox batch, single card lifted, QueenAlone, BelowSuitTops, card
// limit, then CanBuildOn against the top card. kEmptyTarget stands in as the top card when the
// foundation is empty.
bool CanPlaceOnFoundation(GameContext& ctx, StringList& piles, int i, int card) {
  if (i < 0 || i >= kMaxFoundations || i >= static_cast<int>(piles.size())) return false;
  const GameRulesRecord& rules = ctx.GameRules;
  if (rules.GameKind() == code::GameKind::SlyFox) {
    // In SlyFox, a card that lies on a tableau pile (location 1..kMaxTableaus) may reach a
    // foundation only at a batch boundary.
    const int loc = LocateCard(ctx, card);
    if (loc >= 1 && loc <= kMaxTableaus && !IsBatchBoundary(ctx)) return false;
  }
  if (!IsSingleCardLifted(ctx)) return false;
  const std::string& pile = piles[static_cast<size_t>(i)];
  const code::BuildRule rule = rules.FoundationRule(i);
  // QueenAlone takes only a Queen, and only onto an empty foundation.
  if (rule == code::BuildRule::QueenAlone) return CardRank(card) == 12 && pile.empty();
  // An Ace always goes. Any other card goes if some tableau pile's top card has its suit and is
  // higher or is an Ace. Example: the 5 of hearts goes while a tableau top is a heart 6..K or the
  // Ace of hearts. The foundation's own cards are not looked at.
  if (rule == code::BuildRule::BelowSuitTops) {
    if (CardRank(card) == 1) return true;
    for (int p = 0; p < rules.TableauCount() && p < kMaxTableaus; ++p) {
      const std::string& tab = PileAt(ctx.FilaPiles, p);
      if (tab.empty()) continue;
      const int top = TopCard(tab);
      if (CardSuit(top) != CardSuit(card)) continue;
      if (CardRank(top) > CardRank(card) || CardRank(top) == 1) return true;
    }
    return false;
  }
  const int held = PileCardCount(pile);
  if (held >= rules.FoundationMaxCards() && !PassesCardLimit(rule)) return false;
  if (rule == code::BuildRule::UpAnySuitWrapping && held >= 52) return false;
  const int top = pile.empty() ? kEmptyTarget : TopCard(pile);
  return CanBuildOn(ctx, top, card, rules.FoundationBase(i), rules.FoundationBase(i),
                    rules.FoundationDirection(i), rule, true, true, i, true);
}

// Works on a copy of the pile, because the live pile is emptied and rebuilt below and is put back
// from the copy at each return that follows.
FoundationFault CheckFoundationBuild(GameContext& ctx, int i) {
  FoundationFault fault;
  if (i < 0 || i >= kMaxFoundations || i >= static_cast<int>(ctx.DestPiles.size())) return fault;
  const std::string pile = ctx.DestPiles[static_cast<size_t>(i)];
  // The cards bottom first; a hole is no card.
  std::vector<int> cards;
  for (int k = 0; k < PileCardCount(pile); ++k) {
    if (const int card = PileCardAt(pile, k); card > 0) cards.push_back(card);
  }
  const int n = static_cast<int>(cards.size());
  auto at = [&](int k) { return k >= 0 && k < n ? cards[static_cast<size_t>(k)] : 0; };
  for (int k = 0; k < n; ++k) {
    // The first face-down card, bottom first, is reported before any build check. below is 0 when
    // that card is the bottom one.
    if (!IsFaceUp(ctx, at(k))) return {at(k), at(k - 1), true};
  }
  const GameRulesRecord& rules = ctx.GameRules;
  // An empty foundation, or one whose rule depends on other piles, gives a fault with every field
  // zero.
  if (n == 0 || HangsOnOtherPiles(rules.FoundationRule(i))) return fault;

  std::string& target = ctx.DestPiles[static_cast<size_t>(i)];
  const code::StartCode base = rules.FoundationBase(i);
  if (IsRunFoundationCode(base)) {
    // A run comes whole, Ace first: as it lay on a tableau pile (King
    // deepest, Ace on top) built by one of the tableau's rules.
    std::string asLaid;
    for (int k = n - 1; k >= 0; --k) asLaid += CardCodeText(at(k));
    bool whole = false;
    const int tableaus = std::clamp<int>(rules.TableauCount(), 1, kMaxTableaus);
    // Only a foundation of exactly 13 cards can be a whole run. Each tableau rule is tried until
    // one accepts the run as laid.
    for (int p = 0; p < tableaus && !whole && n == kRunCards; ++p) {
      whole = IsKingRunOnTop(ctx, asLaid, base, rules.TableauRule(p));
    }
    // The foundation is emptied only for the CanStartFoundation test of the bottom card, and is
    // put back at once.
    target.clear();
    if (whole && !CanStartFoundation(ctx, code::StartCode::CompleteRuns, at(0))) whole = false;
    target = pile;
    if (!whole) {
      fault.card = at(0);
      fault.notRun = true;
    }
    return fault;
  }

  // CanPlaceOnFoundation refuses anything but a single lifted card, so the count is forced to 1
  // and restored at the end.
  const int lifted = ctx.GameState.LiftedCards();
  SetLiftedCards(ctx, 1);
  const code::StartCard startCard = rules.FoundationStartCard(i);
  const bool dealtStart =
      startCard != code::StartCard::None && startCard != code::StartCard::SameAsFirst;
  // From here the foundation is rebuilt as the replay goes, so each card is judged against only
  // the cards below it.
  target.clear();
  for (int k = 0; k < n; ++k) {
    const int card = at(k);
    // The deal gave the foundation the rank of the card it put down.
    const bool dealt = k == 0 && dealtStart && base == code::RankStart(CardRank(card));
    if (!dealt && !CanPlaceOnFoundation(ctx, ctx.DestPiles, i, card)) {
      fault.card = card;
      fault.below = at(k - 1);
      break;
    }
    target += CardCodeText(card);
  }
  // Restores the pile before returning. Any early return added between the clear and this line
  // would leave the foundation half rebuilt.
  target = pile;
  SetLiftedCards(ctx, lifted);
  return fault;
}

// A face-down top card refuses everything. Note that the tableau test passes foundation 1's base
// to CanBuildOn.
bool CanPlaceOnTableau(GameContext& ctx, StringList& piles, int i, int card) {
  if (i < 0 || i >= kMaxTableaus || i >= static_cast<int>(piles.size())) return false;
  const GameRulesRecord& rules = ctx.GameRules;
  const std::string& pile = piles[static_cast<size_t>(i)];
  const int pileTop = TopCard(pile);
  if (pileTop > 0 && !IsFaceUp(ctx, pileTop)) return false;
  const int top = pile.empty() ? kEmptyTarget : pileTop;
  const bool run = !IsSingleCardLifted(ctx);
  bool result = CanBuildOn(ctx, top, card, rules.TableauStart(i), rules.FoundationBase(0),
                           rules.TableauDirection(i), rules.TableauRule(i), false,
                           rules.TableauWrap(i) > 0, i, true);
  // AlternateDownSingles lets a run go only onto an empty pile.
  if (rules.TableauRule(i) == code::BuildRule::AlternateDownSingles && !pile.empty() && run) {
    result = false;
  }
  // A run must also pass the pair test of IsValidRun. Under FreeCellLimit, a run going to an empty
  // pile must also pass the length test.
  if (result && TestsRunPairs(rules.RunMoveRule()) && run) result = IsValidRun(ctx, card, i);
  if (result && rules.MaxMoveCards() == code::MoveLimit::FreeCellLimit && run && pile.empty()) {
    result = RunLengthAllowed(ctx, card, true);
  }
  // The run's own source pile still holds it while it is dragged.
  if (pileTop > 0 && pileTop == ctx.GameState.RunLastCard()) result = false;
  return result;
}

namespace {

// Where RunOfCard finds the card: its pile and the run's first index there.
struct RunPlace {
  // Points into a pile string of ctx. It stays valid only while that pile is not changed or
  // reallocated.
  const std::string* pile = nullptr;
  int first = 0;
  // The number of cards from the found card up to the pile's top; 0 when nothing was found.
  int size() const { return pile ? PileCardCount(*pile) - first : 0; }
  int at(int k) const { return PileCardAt(*pile, first + k); }
};

RunPlace FindRun(const GameContext& ctx, int card) {
  RunPlace place;
  // A card outside 1..999 is never found.
  if (card <= 0 || card > 999) return place;
  // Card codes are three decimal digits: card 7 is "007" and card 123 is "123".
  const char code[3] = {static_cast<char>('0' + card / 100),
                        static_cast<char>('0' + card / 10 % 10),
                        static_cast<char>('0' + card % 10)};
  // Searches piles from "from" up to count, capped by the list size. The first match ends the
  // search.
  auto search = [&](const StringList& list, int count, int from = 0) {
    for (int p = from; p < count && p < static_cast<int>(list.size()); ++p) {
      const std::string& pile = list[static_cast<size_t>(p)];
      const int n = PileCardCount(pile);
      for (int k = 0; k < n; ++k) {
        const char* c = pile.data() + static_cast<size_t>(k) * 3;
        if (c[0] != code[0] || c[1] != code[1] || c[2] != code[2]) continue;
        place.pile = &pile;
        place.first = k;
        return true;
      }
    }
    return false;
  };
  // With the card locations indexed, a card found first on a tableau pile or
  // reserve is looked for there alone (the index searches tableau piles
  // before reserves, as this search does); one found nowhere is on neither.
  if (ctx.CardLocations && card <= kCardCodes) {
    // A location of 0 means the card is on no pile. 1..kMaxTableaus is a tableau number, and -21
    // down to -20-kMaxReserves is reserve -loc-20. Example: -22 searches only reserve index 1. Any
    // other location falls through to the full scan.
    const int loc = LocateCard(ctx, card);
    if (loc == 0) return place;
    if (loc >= 1 && loc <= kMaxTableaus) {
      search(ctx.FilaPiles, loc, loc - 1);
      return place;
    }
    if (loc <= -21 && loc >= -20 - kMaxReserves) {
      search(ctx.AppoggPiles, -loc - 20, -loc - 21);
      return place;
    }
  }
  if (!search(ctx.FilaPiles, ctx.GameRules.TableauCount())) {
    search(ctx.AppoggPiles, ctx.GameRules.ReserveCount());
  }
  return place;
}

}  // namespace

// Copies the codes, so the result does not depend on the pile afterwards.
std::vector<int> RunOfCard(const GameContext& ctx, int card) {
  const RunPlace place = FindRun(ctx, card);
  std::vector<int> run;
  run.reserve(static_cast<size_t>(place.size()));
  for (int k = 0; k < place.size(); ++k) run.push_back(place.at(k));
  return run;
}

// InOneSuit checks each pair by SameSuit; FollowsTableauRule uses pile i's rule. Each card is
// tested on the one below it. A single card, or a card found nowhere, passes.
bool IsValidRun(GameContext& ctx, int card, int i) {
  const GameRulesRecord& rules = ctx.GameRules;
  const code::RunRule runRule = rules.RunMoveRule();
  if (!TestsRunPairs(runRule)) return true;
  if (i < 0 || i >= kMaxTableaus) return false;
  const code::BuildRule suitRule =
      runRule == code::RunRule::InOneSuit ? code::BuildRule::SameSuit : rules.TableauRule(i);
  const RunPlace run = FindRun(ctx, card);
  for (int k = 1; k < run.size(); ++k) {
    if (!CanBuildOn(ctx, run.at(k - 1), run.at(k), rules.TableauStart(i), rules.FoundationBase(0),
                    rules.TableauDirection(i), suitRule, false, rules.TableauWrap(i) > 0, i,
                    false)) {
      return false;
    }
  }
  return true;
}

// RunLastCard is set before the limit is judged, even when the run is refused, and is 0 when the
// card is found nowhere.
bool RunLengthAllowed(GameContext& ctx, int card, bool toEmptyPile) {
  const RunPlace run = FindRun(ctx, card);
  const int n = run.size();
  ctx.GameState.RunLastCard() = static_cast<int16_t>(n == 0 ? 0 : run.at(n - 1));
  const GameRulesRecord& rules = ctx.GameRules;
  const code::MoveLimit m = rules.MaxMoveCards();
  const int e = EmptyCount(ctx.FilaPiles, rules.TableauCount());
  const int r = EmptyCount(ctx.AppoggPiles, rules.ReserveCount());
  switch (m) {
    case code::MoveLimit::SingleCards:
      return n <= 1;
    case code::MoveLimit::AnyRun:
      return true;
    case code::MoveLimit::KingRunsOnly:
      return n == 1 || (n > 0 && CardRank(run.at(0)) == kKing);
    // Here e is the number of empty tableau piles and r the number of empty reserves. Example:
    // with r = 2 and e = 1, a run of 3 may go to an empty pile and a run of 4 elsewhere. With e =
    // 0 the limit is r + 1 = 3.
    case code::MoveLimit::FreeCellLimit:
      if (e == 0) return n <= r + 1;
      return toEmptyPile ? n <= r + e : n <= r + e + 1;
    case code::MoveLimit::CellsAndSpaces:
      return e == 0 ? n <= r + 1 : n <= r + e;
  }
  // A fixed count limits the run to Number(m) cards.
  if (code::IsMoveCount(m)) return n <= code::Number(m);
  // Any other negative limit: as many cards as empty tableau piles, one at
  // least.
  return n <= std::max(e, 1);
}

// Sets up drag state as if the single card were lifted at its own rectangle with zero offsets, so
// the DropPort routine sees a one-card move. MovingCard and RunLastCard are cleared on every path
// after the search.
bool SendCardToFoundation(GameContext& ctx, int card, int x, int y, int width, int height,
                          bool tryReserves, bool autoplay) {
  if (card <= 0 || !IsFaceUp(ctx, card)) return false;
  MainWindowFlags& w = ctx.TfrmMain;
  w.DragHeight = ctx.CardHeight;
  SetLiftedCards(ctx, 1);
  ctx.GameState.MovingCard() = static_cast<int16_t>(card);
  ctx.GameState.RunLastCard() = 0;
  w.DragOffsetX = 0;
  w.DragOffsetY = 0;
  w.DragRect = Rect{x, y, x + width, y + height};
  w.DragImageRect = Rect{0, 0, ctx.CardWidth, w.DragHeight};
  w.MouseDownX = 0;
  w.MouseDownY = 0;

  const GameRulesRecord& rules = ctx.GameRules;
  const int foundations = std::min<int>(rules.FoundationCount(), kMaxFoundations);
  bool tryFoundations = true;
  // Under autoplay the foundations are tried only if one of them has a base other than SharedBase
  // or already holds cards. With no foundations, autoplay tries none.
  if (autoplay) {
    // Foundations that all wait for a shared start rank are left to the player.
    tryFoundations = false;
    for (int i = 0; i < foundations; ++i) {
      if (rules.FoundationBase(i) != code::StartCode::SharedBase ||
          !PileAt(ctx.DestPiles, i).empty()) {
        tryFoundations = true;
        break;
      }
    }
  }

  bool moved = false;
  DropPort* drop = DropOf(ctx);
  if (drop && tryFoundations) {
    for (int i = 0; i < foundations && !moved; ++i) {
      if (IsUsedPosition(ctx.FoundationX[static_cast<size_t>(i)])) {
        moved = drop->DropOnPile(ctx, card, code::PileKind::Foundation, i, autoplay);
      }
    }
  }
  if (drop && !moved && tryReserves) {
    const int reserves = std::min<int>(rules.ReserveCount(), kMaxReserves);
    for (int i = 0; i < reserves && !moved; ++i) {
      if (IsUsedPosition(ctx.ReserveX[static_cast<size_t>(i)])) {
        moved = drop->DropOnPile(ctx, card, code::PileKind::Reserve, i, autoplay);
      }
    }
  }
  ctx.GameState.MovingCard() = 0;
  ctx.GameState.RunLastCard() = 0;
  return moved;
}

namespace {

// run stays true unless a card not on the selection breaks the match. first and last are the row
// indices of the first and last matched cards, or -1 when none matched.
struct RowWalk {
  bool run = true;
  int first = -1;
  int last = -1;
};

// Walks tableau pile 1 from the bottom: from the first card that lies on
// foundation 1, every later card but holes must lie there too, until as many
// cards as foundation 1 holds are matched.
RowWalk WalkRow(const GameContext& ctx) {
  RowWalk walk;
  const std::string& row = PileAt(ctx.FilaPiles, 0);
  const std::string& selection = PileAt(ctx.DestPiles, 0);
  // With an empty foundation 1 the walk is run = true and first = -1.
  const int need = PileCardCount(selection);
  if (need == 0) return walk;
  int matched = 0;
  const int n = PileCardCount(row);
  for (int k = 0; k < n && matched < need; ++k) {
    const int code = PileCardAt(row, k);
    // Example: with 2 selected cards A and B, the row A,0,B gives first 0, last 2 and run true,
    // because holes are skipped. The row A,X,B stops at X with run false.
    const bool onSelection = code != 0 && CodeInCodeString(CardCodeText(code), selection);
    if (matched == 0) {
      if (!onSelection) continue;
      walk.first = k;
    } else if (code == 0) {
      continue;
    } else if (!onSelection) {
      walk.run = false;
      return walk;
    }
    walk.last = k;
    ++matched;
  }
  return walk;
}

}  // namespace

bool FitsDiscard(GameContext& ctx, int card, int pileIndex) {
  using code::GameKind;
  const GameKind kind = ctx.GameRules.GameKind();
  // The discard is the top card of stock-area slot 3 (index 2).
  const int discard = TopCard(PileAt(ctx.MazzoPiles, 2));
  if (kind == GameKind::BlackHole && discard <= 0) return false;
  const int a = CardRank(discard), b = CardRank(card);
  // King against Ace, either way, is taken by every kind except Golf.
  if ((a == 13 && b == 1) || (a == 1 && b == 13)) return kind != GameKind::Golf;
  if (kind == GameKind::BlackHole) return b == a + 1 || b == a - 1;
  using code::StartCode;
  constexpr code::Direction kUp = code::Direction::Up;
  constexpr code::BuildRule kAnySuit = code::BuildRule::AnySuit;
  // Otherwise the card fits if it builds up on the discard or the discard builds up on it, in any
  // suit: one rank either side.
  return CanBuildOn(ctx, discard, card, StartCode::AnyCard, StartCode::AnyCard, kUp, kAnySuit,
                    false, false, pileIndex, false) ||
         CanBuildOn(ctx, card, discard, StartCode::AnyCard, StartCode::AnyCard, kUp, kAnySuit,
                    false, false, pileIndex, false);
}

bool RowRunOnFoundation(const GameContext& ctx) { return WalkRow(ctx).run; }

// Only MatchingEnds and RoyalMarriage, with cards on foundation 1, can match.
bool RowEndsMatch(const GameContext& ctx) {
  const std::string& selection = PileAt(ctx.DestPiles, 0);
  const code::GameKind kind = ctx.GameRules.GameKind();
  if (selection.empty() ||
      (kind != code::GameKind::MatchingEnds && kind != code::GameKind::RoyalMarriage)) {
    return false;
  }
  const RowWalk walk = WalkRow(ctx);
  if (walk.first < 0) return false;
  // Compares the cards two places outside the matched span. Example: first 5 and last 8 compare
  // indices 3 and 10. With a one-card selection both ends come from first, so 3 and 7. An index
  // outside the row gives false.
  const int first = walk.first - 2;
  const int last = (PileCardCount(selection) == 1 ? walk.first : walk.last) + 2;
  const std::string& row = PileAt(ctx.FilaPiles, 0);
  const int n = PileCardCount(row);
  if (first < 0 || first >= n || last < 0 || last >= n) return false;
  const int a = PileCardAt(row, first);
  const int b = PileCardAt(row, last);
  return CardRank(a) == CardRank(b) || CardSuit(a) == CardSuit(b);
}

}  // namespace tw
