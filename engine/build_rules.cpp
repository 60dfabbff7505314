/*
 * Decides whether a card may go on a target card or on an empty pile, reading the table and the
 * game rules but never changing the table except for the lifted-card count set through
 * SetLiftedCards. CanBuildOn turns the target into a plain card number or -1 for empty, then
 * dispatches on the pile's build rule. Most rules fall through to GeneralTest, which applies the
 * start code on an empty pile and the suit test plus direction otherwise. CanStartFoundation
 * balances colours and suits across the foundations that share a start code.
 * CanBuildOnNeighbourFoundation serves the RankOnFoundationBefore rule.
 */
#include "engine/build_rules.h"

#include <cstdint>
#include <cstdlib>

#include "core/cards.h"
#include "core/util.h"

namespace tw {

namespace {

constexpr int kAce = 1;
constexpr int kJack = 11;
constexpr int kQueen = 12;
constexpr int kKing = 13;

// A LocateCard result of 1 to kMaxTableaus counts as tableau, and -1 to -kMaxFoundations counts as
// foundation.
bool OnTableau(const GameContext& ctx, int card) {
  int loc = LocateCard(ctx, card);
  return loc >= 1 && loc <= kMaxTableaus;
}

bool OnFoundation(const GameContext& ctx, int card) {
  int loc = LocateCard(ctx, card);
  return loc <= -1 && loc >= -kMaxFoundations;
}

bool OnReserve(const GameContext& ctx, int card) {
  int loc = LocateCard(ctx, card);
  return loc <= -21 && loc >= -28;
}

// Any out-of-range index, negative included, yields a shared static empty string, so callers see
// an empty pile and the returned reference stays valid.
const std::string& PileAt(const StringList& list, int index) {
  static const std::string kNone;
  if (index < 0 || index >= static_cast<int>(list.size())) return kNone;
  return list[static_cast<size_t>(index)];
}

// The target pile itself, for the rules that count its cards.
const std::string& TargetPile(const GameContext& ctx, bool isFoundation, int pileIndex) {
  return PileAt(isFoundation ? ctx.DestPiles : ctx.FilaPiles, pileIndex);
}

int FoundationCards(const GameContext& ctx, int index) {
  return PileCardCount(PileAt(ctx.DestPiles, index));
}

// Outcome of the upward test in GeneralTest; Undecided lets a pile that builds either way go on to
// the downward test.
enum class Verdict { Accept, Refuse, Undecided };

// What the ordinary test asks of the card's suit against the top card's.
enum class SuitTest { Same, SameColour, OtherColour, Any };

bool SuitPasses(SuitTest test, int top, int card) {
  switch (test) {
    case SuitTest::Same:
      return CardSuit(top) == CardSuit(card);
    case SuitTest::SameColour:
      return IsRedCard(top) == IsRedCard(card);
    case SuitTest::OtherColour:
      return IsRedCard(top) != IsRedCard(card);
    case SuitTest::Any:
      return true;
  }
  return false;
}

// Foundation bases under which an Ace ends a tableau pile that does not wrap.
bool AceEndsTableauPiles(code::StartCode base) {
  return base == code::StartCode::AceColoursEven || base == code::StartCode::CompleteRuns ||
         base == code::StartCode::CompleteSuitRuns;
}

// The ordinary test: start code on an empty target, suit and direction
// otherwise. t is the normalised target (-1 when empty).
bool GeneralTest(GameContext& ctx, int t, int card, code::StartCode startCode,
                 code::StartCode baseRank, code::Direction direction, SuitTest suit,
                 bool isFoundation, bool wrap) {
  using code::StartCode;
  const int rank = CardRank(card);
  // For an empty target only the start code decides; suit and direction play no part.
  if (t == -1) {
    switch (startCode) {
      case StartCode::AnyCard:
        return true;
      case StartCode::AceColoursEven:
      case StartCode::KingOfEachSuit:
      case StartCode::AceOfEachSuit:
        return CanStartFoundation(ctx, startCode, card);
      case StartCode::CompleteRuns:
      case StartCode::CompleteSuitRuns:
        return false;
      case StartCode::SingleCard:
        return IsSingleCardLifted(ctx);
      case StartCode::FromStockArea:
        return !OnTableau(ctx, card) && !OnFoundation(ctx, card) && !OnReserve(ctx, card);
      case StartCode::SharedBase: {
        // SharedBase needs every non-empty foundation to have a bottom card of this card's rank;
        // with all foundations empty, any card starts.
        for (int i = 0; i < ctx.GameRules.FoundationCount() && i < kMaxFoundations; ++i) {
          const std::string& pile = PileAt(ctx.DestPiles, i);
          if (!pile.empty() && CardRank(PileCardAt(pile, 0)) != rank) return false;
        }
        return true;
      }
      case StartCode::NoCard:
      case StartCode::OneBelowBase:  // a rank once the deal has run
        break;
    }
    // A rank asks for a card of that rank; NoCard and a code no name knows
    // match no card's rank. A base of AnyCard lets any card in.
    return baseRank == StartCode::AnyCard || startCode == code::RankStart(rank);
  }

  if (!SuitPasses(suit, t, card)) return false;
  bool up = false, down = false;
  switch (direction) {
    case code::Direction::Down:
      down = true;
      break;
    case code::Direction::Up:
      up = true;
      break;
    case code::Direction::Either:
      up = down = true;
      break;
  }
  // A direction no name knows builds nothing.
  if (!up && !down) return false;

  const int topRank = CardRank(t);
  if (up) {
    Verdict verdict = Verdict::Undecided;
    // Going up, a foundation King takes only an Ace, and only when the foundation does not start
    // at Ace. Any other card is refused at once, so an Either foundation never tries a Queen on a
    // King.
    if (isFoundation && topRank == kKing) {
      verdict =
          (rank == kAce && startCode != code::RankStart(kAce)) ? Verdict::Accept : Verdict::Refuse;
    } else if (!isFoundation && baseRank == code::RankStart(topRank) && !wrap) {
      verdict = Verdict::Refuse;
    } else if (!isFoundation && topRank == kKing && rank == kAce) {
      verdict = Verdict::Accept;
    } else if (rank == topRank + 1) {
      verdict = Verdict::Accept;
    }
    if (verdict == Verdict::Accept) return true;
    // Undecided means refusal for an up-only pile, but for Either it falls through to the downward
    // test.
    if (verdict == Verdict::Refuse || !down) return false;
  }

  // Down, or either way after an undecided up test.
  if (isFoundation) {
    // A foundation Ace takes only a King going down, and not when the foundation starts at King.
    if (topRank == kAce) return rank == kKing && startCode != code::RankStart(kKing);
  } else {
    if (!wrap) {
      if (baseRank == code::RankStart(topRank)) return false;
      // With no wrap, an Ace closes a tableau pile under the Ace-based foundation codes.
      if (topRank == kAce && AceEndsTableauPiles(baseRank)) return false;
    }
    if (topRank == kAce) return rank == kKing;
  }
  return rank == topRank - 1;
}

}  // namespace

bool IsSingleCardLifted(const GameContext& ctx) { return ctx.GameState.LiftedCards() <= 1; }

void SetLiftedCards(GameContext& ctx, int count) {
  ctx.GameState.LiftedCards() = static_cast<int16_t>(count);
}

// top is the target's top card, startCode and baseRank are the pile's start codes, and dropTest
// changes only SpacesAfterStock. Rules that count cards read pileIndex in DestPiles for a
// foundation and in FilaPiles otherwise.
bool CanBuildOn(GameContext& ctx, int top, int card, code::StartCode startCode,
                code::StartCode baseRank, code::Direction direction, code::BuildRule rule,
                bool isFoundation, bool wrap, int pileIndex, bool dropTest) {
  using code::BuildRule;
  if (top == card) return false;
  // Truncating to 16 bits turns kEmptyTarget 65535 into -1. With the next line, every value at or
  // below 0 becomes -1, so a rank of -1 marks an empty target.
  int t = static_cast<int16_t>(top);
  if (t <= 0) t = -1;
  const bool empty = t == -1;
  const int rank = CardRank(card);
  const int topRank = empty ? -1 : CardRank(t);
  // An empty target is a heart.
  const bool sameSuit = (empty ? 0 : CardSuit(t)) == CardSuit(card);
  auto general = [&](SuitTest suit) {
    return GeneralTest(ctx, t, card, startCode, baseRank, direction, suit, isFoundation, wrap);
  };

  switch (rule) {
    case BuildRule::SameSuit:
      return general(SuitTest::Same);
    case BuildRule::SameColour:
      return general(SuitTest::SameColour);
    case BuildRule::AlternateColours:
      return general(SuitTest::OtherColour);
    case BuildRule::AnySuit:
    case BuildRule::AnySuit8:
    case BuildRule::AnySuit13:
    // Their own tests are the foundation drop's; here they build as AnySuit.
    case BuildRule::QueenAlone:
    case BuildRule::BelowSuitTops:
      return general(SuitTest::Any);
    case BuildRule::NoBuilding:
      return empty && general(SuitTest::Any);
    case BuildRule::Never:
      return false;
    case BuildRule::Always:
      return true;
    case BuildRule::RankOnFoundationBefore:
      return CanBuildOnNeighbourFoundation(ctx, card, pileIndex);
    case BuildRule::SpacesAfterStock:
      // Outside the drop test this rule builds as AnySuit. At the drop it accepts only an empty
      // pile, and only once stock slot 0 is empty.
      if (!dropTest) return general(SuitTest::Any);
      return empty && PileAt(ctx.MazzoPiles, 0).empty();
    case BuildRule::SameSuitQueenBarred:
      if (!empty && rank == kQueen && (topRank == kKing || topRank == kJack)) return false;
      return general(SuitTest::Same);
    case BuildRule::UpByTwo:
    case BuildRule::UpByThree:
    case BuildRule::UpByFour: {
      // Steps wrap past King through the modulo, with no suit check. A top Queen 12 plus 2 gives
      // 14, and 14 % 13 is 1, an Ace. A top Jack 11 plus 2 gives 13, a King, caught by the first
      // test since 13 % 13 is 0.
      const int step = rule == BuildRule::UpByTwo ? 2 : rule == BuildRule::UpByThree ? 3 : 4;
      return rank == topRank + step || rank == (topRank + step) % 13;
    }
    case BuildRule::NotFromTableau:
      return !OnTableau(ctx, card);
    case BuildRule::TableauCardsToSpaces:
      return !OnTableau(ctx, card) || TargetPile(ctx, isFoundation, pileIndex).empty();
    case BuildRule::NotFromTableauOrReserve:
      return !OnTableau(ctx, card) && !OnReserve(ctx, card);
    case BuildRule::NotFromTableauUnderTwo:
      return !OnTableau(ctx, card) && PileCardCount(TargetPile(ctx, isFoundation, pileIndex)) < 2;
    case BuildRule::UpAnySuitWrapping:
      return rank == topRank + 1 || (empty && rank == kAce) || (topRank == kKing && rank == kAce);
    case BuildRule::OtherSuit:
      if (!empty && sameSuit) return false;
      return general(SuitTest::Any);
    case BuildRule::UpInSuitWasteEmpty:
      if (!PileAt(ctx.MazzoPiles, 1).empty() || empty) return false;
      return sameSuit && rank == topRank + 1;
    case BuildRule::SameSuitKingQueenApart:
      // An empty target counts as hearts here too, so only a card of that suit can start it.
      if (!empty && ((rank == kKing && topRank == kQueen) || (rank == kQueen && topRank == kKing)))
        return false;
      if (!sameSuit) return false;
      return general(SuitTest::Any);
    case BuildRule::SameSuitByTwos:
      if (empty) return true;
      // Two ranks apart in the same suit: upward for Up, downward for any other direction. An
      // empty pile takes any card.
      return sameSuit && rank == (direction == code::Direction::Up ? topRank + 2 : topRank - 2);
    case BuildRule::UpOrDownShortPiles:
      if (empty || PileCardCount(TargetPile(ctx, isFoundation, pileIndex)) >= 3) return false;
      return std::abs(rank - topRank) == 1;
    case BuildRule::AlternateColoursNoReturn:
      if (OnFoundation(ctx, card) || OnReserve(ctx, card)) return false;
      return general(SuitTest::OtherColour);
    case BuildRule::SameSuitUpOrDown:
      if (empty) return true;
      return sameSuit && std::abs(rank - topRank) == 1;
    case BuildRule::UpThenDownInSuit: {
      // The foundation climbs in suit while it holds up to 12 cards, takes a King as its 14th
      // card, then descends, so with 14 held a top King takes a Queen.
      if (empty) return CanStartFoundation(ctx, startCode, card);
      if (!sameSuit) return false;
      const int held = FoundationCards(ctx, pileIndex);
      if (held <= 12) return rank == topRank + 1;
      if (held == 13) return rank == kKing;
      return rank == topRank - 1;
    }
    case BuildRule::SameSuitOneWay: {
      if (!empty && ((rank == kAce && topRank == kKing) || (rank == kKing && topRank == kAce)))
        return false;
      if (!empty && !sameSuit) return false;
      const std::string& pile = TargetPile(ctx, isFoundation, pileIndex);
      const int held = PileCardCount(pile);
      if (held <= 1) return std::abs(rank - topRank) == 1;
      // The card under the top fixes the direction. A pile of 9 then top 8 is falling and takes a
      // 7; 8 then top 9 takes a 10.
      const bool fallingPile = CardRank(PileCardAt(pile, held - 2)) > topRank;
      return rank == (fallingPile ? topRank - 1 : topRank + 1);
    }
    case BuildRule::DownInSuit:
      if (topRank == kAce) return false;
      return sameSuit && rank == topRank - 1;
    case BuildRule::UpInSuit:
      if (topRank == kKing) return false;
      return sameSuit && rank == topRank + 1;
    case BuildRule::AlternateDownSingles:
      if (empty) return general(SuitTest::Any);
      if (IsRedCard(t) == IsRedCard(card)) return false;
      return rank == topRank - 1;
    case BuildRule::UpOrDownWrapping:
      if (empty) return general(SuitTest::Any);
      return std::abs(rank - topRank) == 1 || (rank == kKing && topRank == kAce) ||
             (rank == kAce && topRank == kKing);
    case BuildRule::DownFromBaseInTurn:
      // An empty foundation takes a card of its base rank, and only if it is foundation 0 or the
      // one before it holds cards, so the foundations open in turn.
      if (empty) {
        if (baseRank != code::RankStart(rank)) return false;
        return pileIndex == 0 || FoundationCards(ctx, pileIndex - 1) > 0;
      }
      return rank == topRank - 1 || (topRank == kAce && rank == kKing);
    case BuildRule::Doubling:
      if (empty) return general(SuitTest::Any);
      // A King is accepted only once foundation 0 holds at least 48 cards.
      if (rank == kKing) return FoundationCards(ctx, 0) >= 48;
      // The rank must be double the top's, modulo 13: on 4 goes 8, on 7 an Ace since 14 % 13 is 1,
      // and on 9 a 5.
      return rank == (2 * topRank) % 13;
    case BuildRule::OnLoneKing: {
      if (empty) return general(SuitTest::Any);
      const std::string& pile = TargetPile(ctx, isFoundation, pileIndex);
      return PileCardCount(pile) == 1 && CardRank(PileCardAt(pile, 0)) == kKing && rank != kQueen &&
             rank != kKing;
    }
    case BuildRule::UpBelowQueen:
      if (empty) return general(SuitTest::Any);
      return rank == topRank + 1 && rank != kQueen && rank != kKing;
  }
  // A rule no name knows (a damaged games file or custom game) builds nothing.
  return false;
}

// Checks the rank for the three codes. It then counts the card with the bottom card of each
// foundation whose base is start, target included, and refuses once a colour, or for the by-suit
// codes a suit, goes past its share.
bool CanStartFoundation(GameContext& ctx, code::StartCode start, int card) {
  using code::StartCode;
  const int rank = CardRank(card);
  if ((start == StartCode::AceColoursEven || start == StartCode::AceOfEachSuit) && rank != kAce) {
    return false;
  }
  if (start == StartCode::KingOfEachSuit && rank != kKing) return false;

  // Empty piles are kept as "000", which atoi reads as 0 and the count loop skips.
  StringList bottoms;
  for (int i = 0; i < ctx.GameRules.FoundationCount() && i < kMaxFoundations; ++i) {
    if (ctx.GameRules.FoundationBase(i) != start) continue;
    const std::string& pile = PileAt(ctx.DestPiles, i);
    bottoms.push_back(pile.empty() ? "000" : pile.substr(0, 3));
  }
  const int n = static_cast<int>(bottoms.size());
  // An odd number of foundations rounds the share of a colour up, and two
  // decks allow each suit once per four foundations, so that every
  // foundation of the code can start.
  const int colourLimit = (n + 1) / 2;
  const int suitLimit = (n + 3) / 4;
  const bool bySuit = start == StartCode::KingOfEachSuit || start == StartCode::AceOfEachSuit;

  int red = 0, black = 0;
  int suits[4] = {0, 0, 0, 0};
  auto count = [&](int c) {
    (IsRedCard(c) ? red : black) += 1;
    const int suit = CardSuit(c);
    // A suit outside 0..3 cannot index suits, so it is reported and the card refused.
    if (suit < 0 || suit > 3) {
      ShowMsg(ctx, "Error suit - 1");
      return false;
    }
    suits[suit] += 1;
    return true;
  };
  if (!count(card)) return false;
  for (const std::string& b : bottoms) {
    const int c = std::atoi(b.c_str());
    if (c == 0) continue;
    if (!count(c)) return false;
    // Limits are checked only after a placed bottom card is counted, so with every foundation of
    // the code empty the card passes on its rank alone.
    if (red > colourLimit || black > colourLimit) return false;
    if (bySuit) {
      for (int s : suits) {
        if (s > suitLimit) return false;
      }
    }
  }
  return true;
}

// Cells map to 1-based rows and columns: cell 4 is row 1 column 5 and cell 5 is row 2 column 1, so
// they are not neighbours though their numbers are adjacent. Neighbours differ by at most one in
// both row and column, and a cell is never its own neighbour.
bool IsGridNeighbour(int a, int b) {
  if (a == b) return false;
  auto row = [](int p) { return p / 5 + 1; };
  auto col = [](int p) {
    int c = (p + 1) % 5;
    return c == 0 ? 5 : c;
  };
  return std::abs(col(a) - col(b)) <= 1 && std::abs(row(a) - row(b)) <= 1;
}

// An empty foundation takes a card of its base rank, and a started one takes only a card of its
// bottom card's suit. Foundation 0 then accepts outright; any other needs a card of the same rank
// somewhere in the foundation just before it.
bool CanBuildOnNeighbourFoundation(const GameContext& ctx, int card, int pileIndex) {
  const std::string& pile = PileAt(ctx.DestPiles, pileIndex);
  if (pile.empty()) {
    // PileAt already hides a bad index, so the range is checked here before FoundationBase is
    // read.
    if (pileIndex < 0 || pileIndex >= kMaxFoundations) return false;
    if (ctx.GameRules.FoundationBase(pileIndex) != code::RankStart(CardRank(card))) return false;
  } else if (CardSuit(card) != CardSuit(PileCardAt(pile, 0))) {
    return false;
  }
  if (pileIndex == 0) return true;
  const std::string& below = PileAt(ctx.DestPiles, pileIndex - 1);
  const int count = PileCardCount(below);
  for (int k = 0; k < count; ++k) {
    if (CardRank(PileCardAt(below, k)) == CardRank(card)) return true;
  }
  return false;
}

}  // namespace tw
