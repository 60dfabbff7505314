/*
 * Lays out a new game from the card order for its game number. DealCards checks the pile store,
 * takes the order from fnGameNumberCardsArray and consumes it front first: foundation start cards,
 * waste start card, stock, waste, tableaus, discard, reserves and optional foundation cards. Each
 * card is removed from the order as it is placed. Settings for game kind, start card and king deal
 * then rearrange the dealt piles, playing cards up through CanBuildOn. Piles are strings of
 * three-character card codes, with "000" marking a hole.
 */
#include "engine/deal.h"

#include <algorithm>
#include <string>

#include "core/cards.h"
#include "engine/build_rules.h"
#include "engine/deck.h"
#include "engine/score.h"

namespace tw {

namespace {

constexpr int kAce = 1;
constexpr int kKing = 13;
constexpr int kQueenOfHearts = 12;
constexpr int kKingOfHearts = 13;

std::string& Entry(StringList& list, int index) { return list[static_cast<size_t>(index)]; }

int FirstOrderCard(const StringList& order) { return order.empty() ? 0 : std::stoi(order.front()); }

// Removes the first matching code text. It returns false when the card is not in the order, which
// callers use to avoid placing a card twice.
bool RemoveFromOrder(StringList& order, int card) {
  const std::string text = CardCodeText(card);
  auto it = std::find(order.begin(), order.end(), text);
  if (it == order.end()) return false;
  order.erase(it);
  return true;
}

void SetAllFaces(GameContext& ctx, const std::string& pile, const std::string& flag) {
  const int n = PileCardCount(pile);
  for (int k = 0; k < n; ++k) {
    const int c = PileCardAt(pile, k);
    if (c > 0) SetCardFace(ctx, c, flag);
  }
}

void RemoveAt(std::string& pile, int k) { pile.erase(static_cast<size_t>(k) * 3, 3); }

// The start card a foundation start code asks for; 0 for none.
int StartCardFor(const GameContext& ctx, const StringList& order, int i, code::StartCard start) {
  using code::StartCard;
  const int n = ctx.GameRules.CardCount();
  switch (start) {
    case StartCard::None:
    case StartCard::SameAsFirst:
    case StartCard::AcesFromTableau:
      return 0;
    case StartCard::SuitSteps: {
      const int first = FirstOrderCard(order);
      if (first <= 0 || n <= 0) return 0;
      // Wraps into 1..N: a sum of exactly 2N is card N, never a hole.
      return (first + (i + 1) * 13 - 1) % n + 1;
    }
    case StartCard::AcesThenPlay:
    case StartCard::AcesThenPlayOwn:
      return i * 13 + 1;
    case StartCard::KingsAcesThenPlay:
      // Foundations 0..3 get cards 13, 26, 39 and 52; foundation 4 and up get 1, 14, 27, 40.
      return i < 4 ? (i + 1) * 13 : (i - 4) * 13 + 1;
    case StartCard::TopOfPack:
      return FirstOrderCard(order);
    case StartCard::NewSuit: {
      // Takes the first card in the order whose suit matches the bottom of no earlier foundation;
      // failing that, the last card of the order.
      for (const std::string& entry : order) {
        const int c = std::stoi(entry);
        bool suitFree = true;
        for (int f = 0; f < i; ++f) {
          const std::string& pile = ctx.DestPiles[static_cast<size_t>(f)];
          if (!pile.empty() && CardSuit(PileCardAt(pile, 0)) == CardSuit(c)) suitFree = false;
        }
        if (suitFree) return c;
      }
      return order.empty() ? 0 : std::stoi(order.back());
    }
  }
  if (code::IsFirstOfRank(start)) {
    for (const std::string& entry : order) {
      const int c = std::stoi(entry);
      if (CardRank(c) == code::RankOfFirst(start)) return c;
    }
    return 0;
  }
  // A card by number: card k + 13 i below 100, card k - 100 from there on.
  // A number no name knows is read the same way.
  const int k = code::Number(start);
  return k < code::kFixedCardBase ? k + i * 13 : k - code::kFixedCardBase;
}

// Walks the foundations in index order, so foundation 0 has its base before any SameAsFirst copies
// it. Each placed card leaves the order, goes face up, sets the base to its rank and scores one.
void DealFoundationStartCards(GameContext& ctx, StringList& order) {
  GameRulesRecord& rules = ctx.GameRules;
  const int count = std::min<int>(rules.FoundationCount(), kMaxFoundations);
  for (int i = 0; i < count; ++i) {
    const code::StartCard start = rules.FoundationStartCard(i);
    if (start == code::StartCard::SameAsFirst) {
      rules.SetFoundationBase(i, rules.FoundationBase(0));
      continue;
    }
    const int c = StartCardFor(ctx, order, i, start);
    if (c <= 0) {
      // No card of the rank is left: the foundation still starts at it.
      if (code::IsFirstOfRank(start)) {
        rules.SetFoundationBase(i, code::RankStart(code::RankOfFirst(start)));
      }
      continue;
    }
    // A card the deck does not hold (or that is already placed) is never
    // put down twice; the foundation keeps the rank it asked for.
    if (!RemoveFromOrder(order, c)) {
      if (CardRank(c) >= 1) rules.SetFoundationBase(i, code::RankStart(CardRank(c)));
      continue;
    }
    AppendCardToList(ctx, ctx.DestPiles, i, c, "1");
    rules.SetFoundationBase(i, code::RankStart(CardRank(PileCardAt(Entry(ctx.DestPiles, i), 0))));
    AddScore(ctx, 1);
  }
}

// Start cards after which the tableau plays up to the foundations at the deal.
bool PlaysTableauUp(code::StartCard start) {
  return start == code::StartCard::AcesThenPlay || start == code::StartCard::AcesThenPlayOwn ||
         start == code::StartCard::KingsAcesThenPlay;
}

// Moves each Ace found in reserve 0 to foundations 1, 2 and on, with k counting them, while
// foundation indices remain. It then scans the waste: the first Ace met goes to foundation 0,
// later Aces to k+1 and on, and up to k other cards refill reserve 0 face up.
void DealFrog(GameContext& ctx) {
  std::string& reserve = Entry(ctx.AppoggPiles, 0);
  int k = 0;
  for (;;) {
    int at = -1;
    const int n = PileCardCount(reserve);
    for (int j = 0; j < n; ++j) {
      if (CardRank(PileCardAt(reserve, j)) == kAce) {
        at = j;
        break;
      }
    }
    if (at < 0 || k + 1 >= kMaxFoundations) break;
    const int ace = PileCardAt(reserve, at);
    RemoveAt(reserve, at);
    // The foundations from the second on are empty in these games; an Ace
    // joins whatever lies there rather than replacing it.
    AppendCardToList(ctx, ctx.DestPiles, k + 1, ace, "1");
    AddScore(ctx, 1);
    ++k;
  }

  std::string& waste = Entry(ctx.MazzoPiles, 1);
  const int foundations = std::min<int>(ctx.GameRules.FoundationCount(), kMaxFoundations);
  // The first Ace of the pack goes to foundation 1; any other met while the
  // reserve is made up goes to the next free foundation, never onto an Ace.
  int nextFoundation = 0;
  int refill = k;
  size_t pos = 0;
  // The scan ends at the end of the waste, or once the reserve is refilled and foundation 0 has an
  // Ace; cards passed over stay where they are.
  while (pos + 3 <= waste.size() && (refill > 0 || nextFoundation == 0)) {
    const int c = std::stoi(waste.substr(pos, 3));
    // With k = 2, the first waste Ace goes to foundation 0 and the next to 3, past the two reserve
    // Aces.
    const int target = nextFoundation == 0 ? 0 : k + nextFoundation;
    if (CardRank(c) == kAce && target < foundations) {
      waste.erase(pos, 3);
      AppendCardToList(ctx, ctx.DestPiles, target, c, "1");
      AddScore(ctx, 1);
      ++nextFoundation;
    } else if (refill > 0) {
      waste.erase(pos, 3);
      AppendCardToList(ctx, ctx.AppoggPiles, 0, c, "1");
      SetAllFaces(ctx, reserve, "1");
      --refill;
    } else {
      pos += 3;
    }
  }
}

// Passes kQueenOfHearts and kKingOfHearts to TakeCard and drops them from the order. It then puts
// the King at the front of stock slot 0 and appends the Queen to tableau 0 face up.
void DealRoyalMarriage(GameContext& ctx, StringList& order) {
  for (int card : {kQueenOfHearts, kKingOfHearts}) {
    TakeCard(ctx, card);
    RemoveFromOrder(order, card);
  }
  Entry(ctx.MazzoPiles, 0).insert(0, CardCodeText(kKingOfHearts));
  AppendCardToList(ctx, ctx.FilaPiles, 0, kQueenOfHearts, "1");
}

// The first King in the order heads tableau 0, and the rest of the order follows in sequence. Each
// later King opens the next tableau while one remains, so the whole order is dealt here before
// base cards play up.
void DealKingHeadedPiles(GameContext& ctx, StringList& order) {
  auto king = std::find_if(order.begin(), order.end(),
                           [](const std::string& e) { return CardRank(std::stoi(e)) == kKing; });
  if (king != order.end()) {
    const int c = std::stoi(*king);
    order.erase(king);
    AppendCardToList(ctx, ctx.FilaPiles, 0, c, "1");
  }
  int pile = 0;
  while (!order.empty()) {
    const int c = std::stoi(order.front());
    order.erase(order.begin());
    if (CardRank(c) == kKing && pile + 1 < kMaxTableaus) ++pile;
    AppendCardToList(ctx, ctx.FilaPiles, pile, c, "1");
  }
  PlayBaseCardsToFoundations(ctx);
}

}  // namespace

// Re-deals the tableau cards so that, where possible, no pile repeats a rank. Every card is
// pooled, each pile becomes as many holes as it had cards, and each hole gets the first pool card
// whose rank the pile lacks, so pile sizes never change.
void DealRankOncePiles(GameContext& ctx) {
  const int piles =
      std::min<int>(ctx.GameRules.TableauCount(), static_cast<int>(ctx.FilaPiles.size()));
  std::vector<int> pool;
  for (int p = 0; p < piles; ++p) {
    const std::string& pile = Entry(ctx.FilaPiles, p);
    for (int k = 0; k < PileCardCount(pile); ++k) pool.push_back(PileCardAt(pile, k));
  }
  for (int p = 0; p < piles; ++p) {
    std::string& pile = Entry(ctx.FilaPiles, p);
    const int holes = PileCardCount(pile);
    pile.assign(static_cast<size_t>(holes) * 3, '0');
    for (int h = 0; h < holes; ++h) {
      for (size_t j = 0; j < pool.size(); ++j) {
        if (AddRankOnce(ctx.FilaPiles, p, pool[j])) {
          pool.erase(pool.begin() + static_cast<long>(j));
          break;
        }
      }
    }
  }
  // Cards that fit no pile without a repeated rank fill the holes left, in
  // pool order, so that no card drops out of the deal.
  size_t next = 0;
  for (int p = 0; p < piles && next < pool.size(); ++p) {
    std::string& pile = Entry(ctx.FilaPiles, p);
    for (size_t pos = 0; pos + 3 <= pile.size() && next < pool.size(); pos += 3) {
      if (pile.compare(pos, 3, "000") == 0) pile.replace(pos, 3, CardCodeText(pool[next++]));
    }
  }
}

// Replaces each tableau OneBelowBase start with the start code of the rank before foundation 0's
// base, so it must run after that base is final.
void SetOneBelowBaseStarts(GameRulesRecord& rules) {
  // A base that no card has set to a rank gives the number below it, as the
  // deal has always done.
  const code::StartCode below = code::RankStart(PrevRank(code::Number(rules.FoundationBase(0))));
  for (int i = 0; i < kMaxTableaus; ++i) {
    if (rules.TableauStart(i) == code::StartCode::OneBelowBase) rules.SetTableauStart(i, below);
  }
}

// Moves up to n cards from the front of the order to the pile, face down. An invalid index leaves
// the order untouched.
void DealFromOrder(GameContext& ctx, int n, StringList& orderList, StringList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  for (int k = 0; k < n && !orderList.empty(); ++k) {
    const int c = std::stoi(orderList.front());
    AppendCardToList(ctx, list, index, c, "0");
    orderList.erase(orderList.begin());
  }
}

// Offers the card to one foundation, or with -1 to each foundation in turn, and plays it on the
// first whose rule accepts it. Foundation 0's base is passed as the base rank for every
// foundation.
bool PlayToFoundation(GameContext& ctx, int card, int foundation) {
  const GameRulesRecord& rules = ctx.GameRules;
  int from = foundation, to = foundation + 1;
  if (foundation == -1) {
    from = 0;
    to = std::min<int>(rules.FoundationCount(), kMaxFoundations);
  }
  const int count = static_cast<int>(ctx.DestPiles.size());
  for (int i = std::max(from, 0); i < to && i < count; ++i) {
    const int top = TopCard(Entry(ctx.DestPiles, i));
    if (!CanBuildOn(ctx, top, card, rules.FoundationBase(i), rules.FoundationBase(0),
                    rules.FoundationDirection(i), rules.FoundationRule(i), true,
                    rules.TableauWrap(i) > 0, i, false)) {
      continue;
    }
    TakeCard(ctx, card);
    AppendCardToList(ctx, ctx.DestPiles, i, card, "1");
    AddScore(ctx, 1);
    return true;
  }
  return false;
}

bool PlayToSuitFoundation(GameContext& ctx, int card, int slot) {
  // Slots 0..3 try foundations 0..3, slots 6..9 try 4..7, and any other slot tries all eight; slot
  // 7, for example, starts at foundation 4.
  int first = 0, last = 7;
  if (slot >= 0 && slot <= 3) {
    last = 3;
  } else if (slot >= 6 && slot <= 9) {
    first = 4;
  }
  for (int f = first; f <= last; ++f) {
    if (PlayToFoundation(ctx, card, f)) return true;
  }
  return false;
}

int LongestPileCards(const GameContext& ctx) {
  int longest = 0;
  const int piles = static_cast<int>(ctx.FilaPiles.size());
  for (int p = 0; p < ctx.GameRules.TableauCount() && p < piles; ++p) {
    longest = std::max(longest, PileCardCount(ctx.FilaPiles[static_cast<size_t>(p)]));
  }
  return longest;
}

void PlayBaseCardsToFoundations(GameContext& ctx) {
  const GameRulesRecord& rules = ctx.GameRules;
  const code::StartCard start = rules.FoundationStartCard(0);
  const int rows = LongestPileCards(ctx);
  const int piles = std::min<int>(rules.TableauCount(), static_cast<int>(ctx.FilaPiles.size()));
  // Plays the card at row r of pile p again and again, re-reading the row after each success. It
  // stops at the first refusal, or when the pile no longer reaches row r.
  auto visit = [&](int p, int r) {
    for (;;) {
      const std::string& pile = Entry(ctx.FilaPiles, p);
      if (r >= PileCardCount(pile)) return;
      const int card = PileCardAt(pile, r);
      if (card <= 0) return;
      bool played = false;
      // KingsAcesThenPlay limits a pile to a foundation group chosen by its index, and
      // AcesThenPlayOwn to the foundation of its own index. Every other start card lets a pile
      // play to any foundation.
      if (start == code::StartCard::KingsAcesThenPlay) {
        played = PlayToSuitFoundation(ctx, card, p);
      } else if (start == code::StartCard::AcesThenPlayOwn) {
        played = PlayToFoundation(ctx, card, p);
      } else {
        played = PlayToFoundation(ctx, card, -1);
      }
      if (!played) return;
    }
  };
  // The setting picks pile by pile or row by row. Rows run up to the longest pile's count
  // inclusive, and visit skips that extra row.
  if (rules.BaseCardsPileMajor() != 0) {
    for (int p = 0; p < piles; ++p) {
      for (int r = 0; r <= rows; ++r) visit(p, r);
    }
  } else {
    for (int r = 0; r <= rows; ++r) {
      for (int p = 0; p < piles; ++p) visit(p, r);
    }
  }
}

// Each pile whose first card is a King sends it to the front of stock slot 0, with its face set by
// StockFaceDown. The first non-King stock card then takes the King's place, face up; with no such
// card the pile is left one card shorter.
void ReplaceKingsFromStock(GameContext& ctx, StringList& piles) {
  if (ctx.MazzoPiles.empty()) return;
  const std::string kingFace = ctx.GameRules.StockFaceDown() != 0 ? "0" : "1";
  for (std::string& pile : piles) {
    if (pile.empty() || CardRank(PileCardAt(pile, 0)) != kKing) continue;
    // Only the King leaves the pile; the cards above it stay.
    const std::string king = pile.substr(0, 3);
    pile.erase(0, 3);
    std::string& stock = Entry(ctx.MazzoPiles, 0);
    stock.insert(0, king);
    SetCardFace(ctx, std::stoi(king), kingFace);
    for (int k = 0; k < PileCardCount(stock); ++k) {
      const int c = PileCardAt(stock, k);
      if (c <= 0 || CardRank(c) == kKing) continue;
      RemoveAt(stock, k);
      pile.insert(0, CardCodeText(c));
      SetCardFace(ctx, c, "1");
      break;
    }
  }
}

// Fills the first hole of the pile with card unless a card of that rank is already there. It
// returns false on a bad index, a repeated rank or a pile with no hole.
bool AddRankOnce(StringList& piles, int index, int card) {
  if (index < 0 || index >= static_cast<int>(piles.size())) return false;
  std::string& pile = Entry(piles, index);
  const int rank = CardRank(card);
  int hole = -1;
  for (int k = 0; k < PileCardCount(pile); ++k) {
    const int c = PileCardAt(pile, k);
    if (c == 0) {
      if (hole < 0) hole = k;
    } else if (CardRank(c) == rank) {
      return false;
    }
  }
  if (hole < 0) return false;
  pile.replace(static_cast<size_t>(hole) * 3, 3, CardCodeText(card));
  return true;
}

// Each King above the first card moves to index 0 and the cards before it shift one place, so the
// loop still meets every card once. A pile of 5, K, 7, K ends as K, K, 5, 7, with the later King
// first.
void MoveKingsToBottom(GameContext& ctx) {
  const int piles = static_cast<int>(ctx.FilaPiles.size());
  for (int p = 0; p < ctx.GameRules.TableauCount() && p < piles; ++p) {
    std::string& pile = Entry(ctx.FilaPiles, p);
    for (int k = 1; k < PileCardCount(pile); ++k) {
      if (CardRank(PileCardAt(pile, k)) != kKing) continue;
      const std::string king = pile.substr(static_cast<size_t>(k) * 3, 3);
      RemoveAt(pile, k);
      pile.insert(0, king);
    }
  }
}

// Returns false, having dealt nothing, when the pile store lacks its fixed slot counts or no order
// is produced.
bool DealCards(GameContext& ctx) {
  GameRulesRecord& rules = ctx.GameRules;
  if (ctx.MazzoPiles.size() != kStockSlots || ctx.DestPiles.size() != kMaxFoundations ||
      ctx.FilaPiles.size() != kMaxTableaus || ctx.AppoggPiles.size() != kMaxReserves) {
    return false;  // the pile store is not set up
  }
  StringList order;
  if (!fnGameNumberCardsArray(ctx, order)) return false;
  AddScore(ctx, 0, true);

  DealFoundationStartCards(ctx, order);

  if (rules.WasteStartCard() != 0) {
    int c = rules.WasteStartCard();
    // Like a fixed start card, a value above 100 is read less 100, and the card is placed only if
    // it is still in the order.
    if (c > 100) c -= 100;
    if (c > 0 && RemoveFromOrder(order, c)) {
      AppendCardToList(ctx, ctx.MazzoPiles, 2, c, "1");
      AddScore(ctx, 1);
    }
  }

  DealFromOrder(ctx, rules.StockCards(), order, ctx.MazzoPiles, 0);
  if (rules.StockFaceDown() == 0) SetAllFaces(ctx, Entry(ctx.MazzoPiles, 0), "1");

  if (rules.WasteCards() > 0) {
    DealFromOrder(ctx, rules.WasteCards(), order, ctx.MazzoPiles, 1);
    SetAllFaces(ctx, Entry(ctx.MazzoPiles, 1), "1");
  }

  for (int i = 0; i < kMaxTableaus; ++i) {
    if (rules.TableauCards(i) <= 0) continue;
    DealFromOrder(ctx, rules.TableauCards(i), order, ctx.FilaPiles, i);
    SetPileFaces(ctx, Entry(ctx.FilaPiles, i), rules.TableauFaceMode(i), "1");
  }

  if (rules.DiscardCards() > 0) {
    DealFromOrder(ctx, rules.DiscardCards(), order, ctx.MazzoPiles, 2);
    SetAllFaces(ctx, Entry(ctx.MazzoPiles, 2), "1");
  }
  AddScore(ctx, rules.DiscardCards());

  for (int i = 0; i < kMaxReserves; ++i) {
    if (rules.ReserveCards(i) <= 0) continue;
    DealFromOrder(ctx, rules.ReserveCards(i), order, ctx.AppoggPiles, i);
    SetPileFaces(ctx, Entry(ctx.AppoggPiles, i), rules.ReserveFaceMode(i), "1");
  }

  // The next card of the order opens foundation 0 and fixes every foundation's base to its rank,
  // before OneBelowBase starts are resolved from that base.
  if (rules.FirstCardToFoundation() == 1 && !order.empty()) {
    DealFromOrder(ctx, 1, order, ctx.DestPiles, 0);
    const int c = TopCard(Entry(ctx.DestPiles, 0));
    SetCardFace(ctx, c, "1");
    AddScore(ctx, 1);
    for (int i = 0; i < kMaxFoundations; ++i) {
      rules.SetFoundationBase(i, code::RankStart(CardRank(c)));
    }
  }

  SetOneBelowBaseStarts(rules);

  if (rules.ExtraFoundationCard() == 1 && !order.empty()) {
    DealFromOrder(ctx, 1, order, ctx.DestPiles, 0);
    SetCardFace(ctx, TopCard(Entry(ctx.DestPiles, 0)), "1");
    AddScore(ctx, 1);
  }

  if (rules.GameKind() == code::GameKind::Frog) DealFrog(ctx);

  const code::StartCard firstStart = rules.FoundationStartCard(0);
  if (PlaysTableauUp(firstStart)) PlayBaseCardsToFoundations(ctx);

  // Row by row, each tableau Ace that a foundation accepts is replaced from stock slot 0, and the
  // same row is looked at again for the new card.
  if (firstStart == code::StartCard::AcesFromTableau) {
    const int rows = LongestPileCards(ctx);
    const int piles = std::min<int>(rules.TableauCount(), kMaxTableaus);
    for (int r = 0; r <= rows; ++r) {
      for (int p = 0; p < piles; ++p) {
        for (;;) {
          const std::string& pile = Entry(ctx.FilaPiles, p);
          if (r >= PileCardCount(pile)) break;
          const int card = PileCardAt(pile, r);
          // With the stock used up the Ace stays: nothing could take its place.
          if (CardRank(card) != kAce || Entry(ctx.MazzoPiles, 0).empty()) break;
          if (!PlayToFoundation(ctx, card, -1)) break;
          const int replacement = TopCard(Entry(ctx.MazzoPiles, 0));
          TakeCard(ctx, replacement);
          AppendCardToList(ctx, ctx.FilaPiles, p, replacement, "1");
        }
      }
    }
  }

  if (rules.KingsToBottom() == 1) MoveKingsToBottom(ctx);

  if (rules.GameKind() == code::GameKind::RoyalMarriage) DealRoyalMarriage(ctx, order);

  // A rule no name knows deals as None.
  switch (rules.KingDealRule()) {
    case code::KingDeal::None:
      break;
    case code::KingDeal::KingsReplaced:
      ReplaceKingsFromStock(ctx, ctx.FilaPiles);
      ReplaceKingsFromStock(ctx, ctx.DestPiles);
      break;
    case code::KingDeal::KingHeadedPiles:
      DealKingHeadedPiles(ctx, order);
      break;
    case code::KingDeal::RankOncePiles:
      DealRankOncePiles(ctx);
      break;
  }

  AddScore(ctx, rules.ScoreCardsAtDeal());
  return true;
}

}  // namespace tw
