/*
 * Carries out moves on the shared GameContext. PlayToPile reads the target name and hands the card
 * to a helper for foundations, tableau, reserves, the two waste slots, stock clicks, batch deals
 * from the stock or pair targets. It then runs a common tail of rescoring, automatic face-up and a
 * closing undo push. The card helpers push undo state before taking the card, append it face up,
 * redraw the pile, tell the card counter and play a sound. Piles are strings of three-character
 * card codes in ctx's lists: MazzoPiles holds the stock and two waste slots, DestPiles the
 * foundations, FilaPiles the tableau and AppoggPiles the reserves. A redeal needs two clicks: the
 * first only shows a marker, the second turns the waste or redeals the tableau.
 */
#include "engine/executor.h"

#include <algorithm>
#include <vector>

#include "core/cards.h"
#include "core/game_kinds.h"
#include "core/util.h"
#include "engine/autoplay.h"
#include "engine/build_rules.h"
#include "engine/pairs.h"
#include "engine/pileops.h"
#include "engine/poker.h"
#include "engine/redeal.h"
#include "engine/score.h"
#include "engine/selection.h"
#include "engine/undo.h"

namespace tw {

using code::PileKind;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The pile number after prefix: 1..maxDigits digits, 1..count; 0 otherwise.
int NumberAfter(const std::string& name, size_t prefix, size_t maxDigits, int count) {
  // The subtraction is on size_t, so a name shorter than the prefix wraps to a huge count and
  // gives 0. Example: "Fila12" with prefix 4 and maxDigits 2 reads 12, kept only when 12 is at
  // most count, while "Fila012" has three digits and gives 0.
  const size_t digits = name.size() - prefix;
  if (digits < 1 || digits > maxDigits) return 0;
  int n = 0;
  for (size_t k = prefix; k < name.size(); ++k) {
    if (name[k] < '0' || name[k] > '9') return 0;
    n = n * 10 + (name[k] - '0');
  }
  return n >= 1 && n <= count ? n : 0;
}

// Slot 0 of MazzoPiles is the stock, slot 1 the waste drawn as Mazzo_Vis, and slot 2 the third
// slot drawn as Mazzo_Waste.
std::string& Stock(GameContext& ctx) { return ctx.MazzoPiles[0]; }
std::string& WastePile(GameContext& ctx) { return ctx.MazzoPiles[1]; }

// Only a code in range that FindCardInPiles finds in some pile counts; a card target naming any
// other card moves nothing.
bool CardOnTable(GameContext& ctx, int card) {
  return card >= 1 && card <= kCardCodes && FindCardInPiles(ctx, card, 0) != PileKind::None;
}

void Redraw(GameContext& ctx, const std::string& pileName) {
  if (ViewPort* view = ViewOf(ctx)) view->RedrawPile(pileName);
}

// Marks the undo log's newest step: when the log ends in a comma, the code goes just before it,
// and otherwise nothing is written. TurnWasteOver and the tableau redeal call this right after
// PushUndoState to tag their step with kRedealStepCode.
void AddCodeToLastGroup(std::string& log, int code) {
  if (log.empty() || log.back() != ',') return;
  log.insert(log.size() - 1, CardCodeText(code));
}

// moved lets PlayToPile's tail rescore and push undo; fromTableau asks the tail for automatic
// face-up of uncovered cards.
struct MoveResult {
  bool moved = false;
  bool fromTableau = false;
};

// The card off wherever it lies, onto piles[index] face up.
PileKind MoveCard(GameContext& ctx, int card, StringList& piles, int index, MoveResult& r) {
  PushUndoState(ctx, true, true);
  const PileKind source = TakeCard(ctx, card);
  AppendCardToList(ctx, piles, index, card, "1");
  r.fromTableau = source == PileKind::Tableau;
  r.moved = true;
  return source;
}

void PlayToFoundation(GameContext& ctx, int card, int i, bool autoplay, const std::string& name,
                      MoveResult& r) {
  const PileKind source = MoveCard(ctx, card, ctx.DestPiles, i, r);
  Redraw(ctx, name);
  TellCounterMove(ctx, card, source, PileKind::Foundation);
  ctx.TfrmMain.GameWon = IsGameWon(ctx);
  if (autoplay) {
    PlayEventSound(ctx, "Autoplay.wav", cfg::Sounds_Autoplay);
  } else {
    PlayEventSound(ctx, "Foundation.wav", cfg::Sounds_Foundation);
  }
  // With SortFoundations 1, the foundation is re-sorted after each card lands.
  if (ctx.GameRules.SortFoundations() == 1) SortFoundation(ctx, i);
}

void PlayToTableau(GameContext& ctx, int card, int i, const std::string& name, MoveResult& r) {
  std::vector<int> run;
  CardsFromCard(ctx, run, card);
  // A single card moves when only single cards may be lifted or when the run from this card holds
  // one card. Otherwise the whole run is appended in order, and fromTableau is set even when the
  // run came from a reserve.
  if (IsSingleCardLifted(ctx) || run.size() <= 1) {
    const PileKind source = MoveCard(ctx, card, ctx.FilaPiles, i, r);
    TellCounterMove(ctx, card, source, PileKind::Tableau);
  } else {
    PushUndoState(ctx, true, true);
    const PileKind source = LocateCard(ctx, card) >= 1 ? PileKind::Tableau : PileKind::Reserve;
    std::vector<int> none;
    TakeCardsFromPiles(ctx, none, card, true);
    for (int c : run) {
      AppendCardToList(ctx, ctx.FilaPiles, i, c, "1");
      TellCounterMove(ctx, c, source, PileKind::Tableau);
    }
    r.fromTableau = true;
    r.moved = true;
  }
  Redraw(ctx, name);
  PlayEventSound(ctx, "Tableau", cfg::Sounds_Tableau);
  // Some deals (one King on every pile) are won on the tableau.
  ctx.TfrmMain.GameWon = IsGameWon(ctx);
}

void PlayToReserve(GameContext& ctx, int card, int i, const std::string& name, MoveResult& r) {
  const PileKind source = MoveCard(ctx, card, ctx.AppoggPiles, i, r);
  Redraw(ctx, name);
  TellCounterMove(ctx, card, source, PileKind::Reserve);
  PlayEventSound(ctx, "Tableau", cfg::Sounds_Tableau);
  ctx.TfrmMain.GameWon = IsGameWon(ctx);
}

// The 'Waste' target lands in MazzoPiles slot 2. BlackHole also plays its own sound there, under
// the foundation switch.
void PlayToThirdSlot(GameContext& ctx, int card, MoveResult& r) {
  const PileKind source = MoveCard(ctx, card, ctx.MazzoPiles, 2, r);
  Redraw(ctx, "Mazzo_Waste");
  TellCounterMove(ctx, card, source, PileKind::Talon);
  ctx.TfrmMain.GameWon = IsGameWon(ctx);
  if (ctx.GameRules.GameKind() == code::GameKind::BlackHole) {
    PlayEventSound(ctx, "Eddy.wav", cfg::Sounds_Foundation);
  }
}

// The 'Stock02' target lands on the waste, slot 1. A card that was already on the waste gives no
// counter update.
void PlayToWaste(GameContext& ctx, int card, MoveResult& r) {
  const PileKind source = MoveCard(ctx, card, ctx.MazzoPiles, 1, r);
  Redraw(ctx, "Mazzo_Vis");
  CardCounterPort* counter = CounterOf(ctx);
  if (counter && counter->Visible() && source != PileKind::Waste) {
    counter->UpdateCard(card, source, 2, 0);
  }
  ctx.TfrmMain.GameWon = IsGameWon(ctx);
  PlayEventSound(ctx, "Tableau", cfg::Sounds_Tableau);
}

void ShowRedealMarker(GameContext& ctx) {
  ctx.GameState.RedealMarkerShown() = 1;
  if (ViewPort* view = ViewOf(ctx)) view->ShowRedealMarker();
}

// The waste turned back over onto the stock: its first-turned card is the
// stock's top again.
void TurnWasteOver(GameContext& ctx) {
  ctx.GameState.RedealsDone() = static_cast<int16_t>(ctx.GameState.RedealsDone() + 1);
  ctx.GameState.RedealMarkerShown() = 0;
  PushUndoState(ctx, true, true);
  AddCodeToLastGroup(ctx.UndoLog, kRedealStepCode);
  // Cards return face up when StockFaceDown is 0 and face down otherwise.
  const std::string face = ctx.GameRules.StockFaceDown() == 0 ? "1" : "0";
  const bool animate = !ctx.CfgIs(cfg::Redeal_Animation, "N");
  if (animate) PlayEventSound(ctx, "Redeal", cfg::Sounds_Redeal, SoundMode::Loop);
  std::string& stock = Stock(ctx);
  std::string& waste = WastePile(ctx);
  stock.clear();
  ViewPort* view = ViewOf(ctx);
  // Cards leave the waste from its top and are appended to the stock one by one. Example: waste
  // A,B,C with C on top becomes a stock with C at the bottom and A on top.
  while (!waste.empty()) {
    const int card = TopCard(waste);
    int fromX = 0, fromY = 0;
    CardPlaceInPile(ctx, "Mazzo_Vis", 0, fromX, fromY);
    // Cutting the last three characters removes one card code, the waste's top.
    waste.resize(waste.size() - 3);
    AppendCardToList(ctx, ctx.MazzoPiles, 0, card, face);
    if (animate && view) {
      // The waste shows the card beneath before this one flies off (a back
      // when the stock keeps its cards face down) to the top of the stock.
      Redraw(ctx, "Mazzo_Vis");
      int toX = 0, toY = 0;
      CardPlaceInPile(ctx, "Mazzo", 0, toX, toY);
      view->AnimateCardMove(face == "1" ? card : -1, fromX, fromY, toX, toY);
      Redraw(ctx, "Mazzo");
    }
  }
  if (animate) {
    // The looping redeal sound runs until a short delay after the last flight.
    Delay(ctx, 100);
    if (SoundPort* sound = SoundOf(ctx)) sound->StopSound();
  }
  // A pair selection that went back to the stock cannot be completed.
  if (ctx.GameRules.GameKind() == code::GameKind::Pyramid) {
    std::string& selection = ctx.DestPiles[0];
    std::string kept;
    // Only selected cards not now found in the stock are kept, and the table is redrawn only when
    // one was removed.
    for (int k = 0; k < PileCardCount(selection); ++k) {
      const int c = PileCardAt(selection, k);
      if (!CodeInCodeString(CardCodeText(c), stock)) kept += CardCodeText(c);
    }
    if (kept != selection) {
      selection = kept;
      if (view) view->RedrawTable();
    }
  }
  Redraw(ctx, "Mazzo");
  Redraw(ctx, "Mazzo_Vis");
  CardCounterPort* counter = CounterOf(ctx);
  if (counter && counter->Visible()) counter->UpdateCard(-1, PileKind::Stock, 1, 1);
}

void StockClick(GameContext& ctx, const std::string& name, MoveResult& r) {
  const GameRulesRecord& rules = ctx.GameRules;
  bool pushUndo = true;
  const bool toWaste = name == "Mazzo_Vis";
  // A redeal is asked for once the stock has run out.
  if (rules.TableauRedeal() >= 1 && RedealAvailable(ctx) && Stock(ctx).empty()) {
    // The first click on an empty stock only shows the marker and is no move. The second pushes
    // undo, tags the step as a redeal, counts it and redeals the tableau.
    if (ctx.GameState.RedealMarkerShown() == 1) {
      PushUndoState(ctx, true, true);
      AddCodeToLastGroup(ctx.UndoLog, kRedealStepCode);
      ctx.GameState.RedealsDone() = static_cast<int16_t>(ctx.GameState.RedealsDone() + 1);
      ctx.GameState.RedealMarkerShown() = 0;
      RedealTableau(ctx);
      r.moved = true;
    } else {
      ShowRedealMarker(ctx);
    }
  } else if (toWaste && Stock(ctx).empty() && PileCardCount(WastePile(ctx)) >= 2 &&
             RedealAvailable(ctx)) {
    if (ctx.GameState.RedealMarkerShown() == 0) {
      ShowRedealMarker(ctx);
    } else {
      TurnWasteOver(ctx);
      // TurnWasteOver already pushed its own undo state, so the cards dealt below in this same
      // click join the redeal's step.
      pushUndo = false;
      r.moved = true;
    }
  }

  // A click that only showed the marker returns here with r.moved still false.
  if (Stock(ctx).empty()) return;
  if (pushUndo) PushUndoState(ctx, true, true);
  // A CardsPerStockTurn below 1 still deals one card. The loop stops when the stock runs out, so
  // three per turn with two cards left deals two.
  const int perTurn = std::max<int>(1, rules.CardsPerStockTurn());
  const int slot = toWaste ? 1 : 2;
  const char* slotName = toWaste ? "Mazzo_Vis" : "Mazzo_Waste";
  ViewPort* view = ViewOf(ctx);
  CardCounterPort* counter = CounterOf(ctx);
  for (int k = 0; k < perTurn && !Stock(ctx).empty(); ++k) {
    std::string& stock = Stock(ctx);
    const int card = TopCard(stock);
    int fromX = 0, fromY = 0;
    CardPlaceInPile(ctx, "Mazzo", 0, fromX, fromY);
    // The card is appended to its slot first, and only then are the stock's last three characters,
    // its code, cut off.
    AppendCardToList(ctx, ctx.MazzoPiles, slot, card, "1");
    stock.resize(stock.size() - 3);
    Redraw(ctx, "Mazzo");
    // The slot shows the card once it has landed on its top, not while it
    // flies.
    if (view && !ctx.CfgIs(cfg::Cards_Animate, "N")) {
      int toX = 0, toY = 0;
      CardPlaceInPile(ctx, slotName, 0, toX, toY);
      view->AnimateCardMove(card, fromX, fromY, toX, toY);
    }
    Redraw(ctx, slotName);
    if (counter && counter->Visible()) {
      if (!toWaste) counter->UpdateCard(card, PileKind::Stock, 2, 0);
      counter->UpdateCard(card, toWaste ? PileKind::Waste : PileKind::Talon, 1, 1);
    }
    PlayEventSound(ctx, "Stock", cfg::Sounds_Stock);
    r.moved = true;
    ctx.TfrmMain.GameWon = IsGameWon(ctx);
  }
}

// Whether the stock deals a card to a pile of this deal code. A number no
// name knows takes one when it lies in 1..4, where the deal codes lie.
bool InDealCodes(int16_t deal) { return deal >= 1 && deal <= 4; }

bool TakesStockDeal(code::TableauDeal deal) {
  switch (deal) {
    case code::TableauDeal::None:
      return false;
    case code::TableauDeal::Deal:
    case code::TableauDeal::DealWithoutSpaces:
      return true;
  }
  return InDealCodes(code::Number(deal));
}

bool TakesStockDeal(code::ReserveDeal deal) {
  switch (deal) {
    case code::ReserveDeal::None:
      return false;
    case code::ReserveDeal::Deal:
    case code::ReserveDeal::TwiceOrLastEight:
    case code::ReserveDeal::ThreeAlternately:
      return true;
  }
  return InDealCodes(code::Number(deal));
}

// Deals one stock card to each receiving pile in pile order, within a single undo step. Example:
// Add_Reserves with three reserves, where reserve 2's deal code is None, picks reserves 1 and 3.
// With one card left in the stock, only reserve 1 gets a card.
void BatchDeal(GameContext& ctx, const std::string& name, MoveResult& r) {
  const GameRulesRecord& rules = ctx.GameRules;
  if (Stock(ctx).empty()) return;
  const bool toReserves = StartsWith(name, "Add_Reserve");
  std::vector<int> receivers;
  if (toReserves) {
    int first = 1;
    // Counts from the rules are clamped to the size of the pile store.
    int last = std::clamp<int>(rules.ReserveCount(), 0, kMaxReserves);
    if (name != "Add_Reserves") {
      // Add_Reserve_ takes exactly one digit. Any other name starting with Add_Reserve, or a
      // reserve number out of range, deals nothing.
      const int d = StartsWith(name, "Add_Reserve_") ? NumberAfter(name, 12, 1, kMaxReserves) : 0;
      if (d == 0) return;
      first = last = d;
    }
    for (int p = first; p <= last; ++p) {
      if (TakesStockDeal(rules.StockDealToReserve(p - 1))) receivers.push_back(p);
    }
  } else {
    const int piles = std::clamp<int>(rules.TableauCount(), 0, kMaxTableaus);
    for (int p = 1; p <= piles; ++p) {
      bool takes = false;
      // Add_Tableaus follows each pile's deal code, Add_Tableaus_Last deals to every pile and
      // Fill_Tableaus deals only to empty piles.
      if (name == "Add_Tableaus") takes = TakesStockDeal(rules.StockDealToTableau(p - 1));
      if (name == "Add_Tableaus_Last") takes = true;
      if (name == "Fill_Tableaus") takes = ctx.FilaPiles[static_cast<size_t>(p - 1)].empty();
      if (takes) receivers.push_back(p);
    }
  }
  // A deal that reaches no pile is no move.
  if (receivers.empty()) return;
  // The fill after the first move belongs to that move's step.
  if (name != "Fill_Tableaus") PushUndoState(ctx, true, true);

  const PileKind targetKind = toReserves ? PileKind::Reserve : PileKind::Tableau;
  ViewPort* view = ViewOf(ctx);
  for (int p : receivers) {
    if (Stock(ctx).empty()) break;
    const int card = TopCard(Stock(ctx));
    int fromX = 0, fromY = 0;
    CardPlaceInPile(ctx, "Mazzo", 0, fromX, fromY);
    const PileKind source = TakeCard(ctx, card);
    Redraw(ctx, "Mazzo");
    if (!toReserves && rules.TableauLayout() == code::PileLayout::Grid)
      AppendCardToList(ctx, ctx.FilaPiles, 0, 0, "");
    StringList& piles = toReserves ? ctx.AppoggPiles : ctx.FilaPiles;
    AppendCardToList(ctx, piles, p - 1, card, "1");
    const std::string pileName = (toReserves ? "Appogg" : "Fila") + std::to_string(p);
    if (view) {
      // To the card's own place in the pile, where the redraw puts it.
      int toX = 0, toY = 0;
      CardPlaceInPile(ctx, pileName, 0, toX, toY);
      view->AnimateCardMove(card, fromX, fromY, toX, toY);
    }
    Redraw(ctx, pileName);
    TellCounterMove(ctx, card, source, targetKind);
    PlayEventSound(ctx, "Shuffle", cfg::Sounds_Shuffle);
  }
  DropCoveredSelection(ctx);
  ctx.TfrmMain.GameWon = IsGameWon(ctx);
  r.moved = true;
}

}  // namespace

bool RedealAvailable(const GameContext& ctx) {
  // Example: with Deals 2, a redeal is allowed while RedealsDone is 0 or 1.
  const int deals = ctx.GameRules.Deals();
  return deals == -1 || deals > ctx.GameState.RedealsDone();
}

void PlayEventSound(GameContext& ctx, const std::string& name, CfgField own, SoundMode mode) {
  // Both the event's own switch and the master switch must read Y.
  if (!ctx.CfgIs(own, "Y")) return;
  if (!ctx.CfgIs(cfg::Sounds_Enabled, "Y")) return;
  if (SoundPort* sound = SoundOf(ctx)) sound->PlaySound(name, mode);
}

void PlayEventSoundAlways(GameContext& ctx, const std::string& name) {
  if (!ctx.CfgIs(cfg::Sounds_Enabled, "Y")) return;
  if (SoundPort* sound = SoundOf(ctx)) sound->PlaySound(name, SoundMode::Async);
}

void TellCounterMove(GameContext& ctx, int card, PileKind from, PileKind to, bool wasteTop) {
  CardCounterPort* counter = CounterOf(ctx);
  if (!counter || !counter->Visible()) return;
  // When the card stays within one pile kind, only its arrival is reported.
  if (from != to) {
    counter->UpdateCard(card, from, 2, 0);
    if (wasteTop) counter->UpdateWasteTop(from);
  }
  counter->UpdateCard(card, to, 1, 1);
}

void CardPlaceInPile(const GameContext& ctx, const std::string& pileName, int k, int& x, int& y) {
  // A view that knows the card's place wins. Otherwise x and y take the pile's origin from ctx
  // with k unused, and stay (0,0) for an unknown name or a bad pile number.
  if (const ViewPort* view = ViewOf(ctx); view && view->CardPlace(pileName, k, x, y)) return;
  x = y = 0;
  if (StartsWith(pileName, "Mazzo")) {
    const int slot = pileName == "Mazzo" ? 0 : pileName == "Mazzo_Vis" ? 1 : 2;
    x = ctx.GetStockX(slot);
    y = ctx.GetStockY(slot);
  } else if (StartsWith(pileName, "Fila")) {
    const int n = NumberAfter(pileName, 4, 2, kMaxTableaus);
    if (n > 0) {
      x = ctx.TableauX[static_cast<size_t>(n - 1)];
      y = GetTableauY(ctx, n - 1);
    }
  } else if (StartsWith(pileName, "Appogg")) {
    const int n = NumberAfter(pileName, 6, 1, kMaxReserves);
    if (n > 0) {
      x = ctx.GetReserveX(n - 1);
      y = ctx.GetReserveY(n - 1);
    }
  } else if (StartsWith(pileName, "Dest")) {
    const int n = NumberAfter(pileName, 4, 2, kMaxFoundations);
    if (n > 0) {
      x = ctx.GetFoundationX(n - 1);
      y = ctx.GetFoundationY(n - 1);
    }
  }
}

bool PlayToPile(GameContext& ctx, int card, const std::string& pileName) {
  const GameRulesRecord& rules = ctx.GameRules;
  // Every list must have its full size, because the helpers index them by pile number without
  // further checks.
  if (ctx.MazzoPiles.size() != kStockSlots || ctx.DestPiles.size() != kMaxFoundations ||
      ctx.FilaPiles.size() != kMaxTableaus || ctx.AppoggPiles.size() != kMaxReserves) {
    return false;  // the pile store is not set up
  }
  // This return comes before the tail, so a refused opening leaves MovesMade at 0.
  if (rules.FoundationOnlyOpening() != 0 && ctx.GameState.MovesMade() == 0 &&
      !FoundationOnlyOpening(ctx, card, pileName)) {
    return false;
  }
  // Taken before the move, so the stock is redrawn below only when this move is what left it empty
  // with at most one waste card.
  const bool stockWasIdle = Stock(ctx).empty() && PileCardCount(WastePile(ctx)) <= 1;

  MoveResult r;
  // The order of these tests matters: 'Mazzo' covers all three stock slot names, and 'Dest' also
  // catches Dest_Autoplay, whose number starts after its 13 characters.
  if (StartsWith(pileName, "Mazzo")) {
    StockClick(ctx, pileName, r);
  } else if (StartsWith(pileName, "Dest")) {
    const bool autoplay = StartsWith(pileName, "Dest_Autoplay");
    const int n = NumberAfter(pileName, autoplay ? 13 : 4, 2, kMaxFoundations);
    if (n > 0 && CardOnTable(ctx, card)) PlayToFoundation(ctx, card, n - 1, autoplay, pileName, r);
  } else if (StartsWith(pileName, "Fila")) {
    const int n = NumberAfter(pileName, 4, 2, kMaxTableaus);
    if (n > 0 && CardOnTable(ctx, card)) PlayToTableau(ctx, card, n - 1, pileName, r);
  } else if (StartsWith(pileName, "Appogg")) {
    const int n = NumberAfter(pileName, 6, 1, kMaxReserves);
    if (n > 0 && CardOnTable(ctx, card)) PlayToReserve(ctx, card, n - 1, pileName, r);
  } else if (pileName == "Waste") {
    if (CardOnTable(ctx, card)) PlayToThirdSlot(ctx, card, r);
  } else if (pileName == "Stock02") {
    if (CardOnTable(ctx, card)) PlayToWaste(ctx, card, r);
  } else if (pileName == "Add_Tableaus" || StartsWith(pileName, "Add_Reserve") ||
             pileName == "Fill_Tableaus" || pileName == "Add_Tableaus_Last") {
    BatchDeal(ctx, pileName, r);
  } else if (IsPairTarget(pileName)) {
    r.moved = PlayPairTarget(ctx, pileName);
    if (r.moved) {
      ctx.TfrmMain.GameWon = IsGameWon(ctx);
      // In kinds where TurnsFaceDownTops holds, a Selezionate_Dest move counts as leaving the
      // tableau, which triggers automatic face-up.
      r.fromTableau = pileName == "Selezionate_Dest" && TurnsFaceDownTops(rules.GameKind());
    }
  }

  // The common tail. A completed King-to-Ace run on any tableau pile (the
  // target or the pile a card left) goes to its foundation within this step.
  if (r.moved && MoveKingRunsToFoundations(ctx)) {
    r.fromTableau = true;
    ctx.TfrmMain.GameWon = IsGameWon(ctx);
  }
  if (!stockWasIdle && Stock(ctx).empty() && PileCardCount(WastePile(ctx)) <= 1) {
    Redraw(ctx, "Mazzo");
  }
  if (r.moved) {
    // PokerSquares scores through ScorePokerGrid with the played card; every other kind calls
    // RecalcScore.
    if (rules.GameKind() == code::GameKind::PokerSquares) {
      ScorePokerGrid(ctx, card);
    } else {
      RecalcScore(ctx);
    }
  }
  // Autoplay turns the uncovered cards up itself.
  if (r.fromTableau && !ctx.TfrmMain.AutoPlayOn) AutoFaceUp(ctx);
  // Only a move pushes the closing undo state.
  if (r.moved) PushUndoState(ctx, false, true);
  // MovesMade stops at 2, so it tells only none, one or more. It rises on every call that reaches
  // here, whether or not anything moved, so the fill after the first move runs once, on the call
  // that makes it 1.
  if (ctx.GameState.MovesMade() < 2) ++ctx.GameState.MovesMade();
  if (rules.FillTableausAfterFirstMove() != 0 && ctx.GameState.MovesMade() == 1) {
    FillTableausPhase(ctx);
  }
  return r.moved;
}

}  // namespace tw
