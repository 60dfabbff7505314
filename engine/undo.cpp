/*
 * Keeps undo and redo as parallel text stacks: each step adds one line per pile slot (stock,
 * foundations, tableau, reserves) to four string lists, plus a comma-ended group in a log string.
 * Each card is written as its three-digit pile code followed by a face digit. UndoRedo first
 * pushes the current table onto the opposite side, then pops the newest step back into the piles.
 * It then moves that step's log group across and adjusts the redeal and reserve-deal counters.
 * MergeLastUndoSteps folds steps together, and WriteUndoSections appends the undo side under
 * section headers.
 */
#include "engine/undo.h"

#include <algorithm>

#include "core/cards.h"
#include "core/game_kinds.h"
#include "engine/ports.h"
#include "engine/score.h"
#include "platform/sys/services.h"

namespace tw {

namespace {

// A log code; when the newest group holds it, undo lowers ReserveDealCounter by one and redo
// raises it by one.
constexpr int kReserveDealCode = 2;

// Always appends exactly count lines, so every step has a fixed number of lines per stack; a slot
// past piles.size() gets an empty line.
void AppendPileLines(const GameContext& ctx, const StringList& piles, int count, StringList& out) {
  for (int i = 0; i < count; ++i) {
    std::string line;
    if (i < static_cast<int>(piles.size())) {
      const std::string& pile = piles[static_cast<size_t>(i)];
      const int n = PileCardCount(pile);
      // Four characters per card (two cards give 8), sized up front so the loop writes through the
      // pointer.
      line.resize(static_cast<size_t>(n) * 4);
      char* at = line.data();
      for (int k = 0; k < n; ++k, at += 4) {
        const int card = PileCardAt(pile, k);
        // A hole or a damaged code is written as the hole "000".
        if (card == 0) {
          std::copy_n("0000", 4, at);
          continue;
        }
        // The pile text holds three characters per card, so card k starts at k*3.
        pile.copy(at, 3, static_cast<size_t>(k) * 3);
        at[3] = IsFaceUp(ctx, card) ? '1' : '0';
      }
    }
    out.push_back(std::move(line));
  }
}

void Beep(GameContext& ctx) {
  if (ctx.Ui) ctx.Ui->Beep(0);
}

void DropLastLines(StringList& stack, int n) {
  for (int k = 0; k < n && !stack.empty(); ++k) stack.pop_back();
}

// Plays only when a sound port exists and both the global sound setting and this sound's own
// setting are "Y".
void PlayGated(GameContext& ctx, const char* name, CfgField own) {
  SoundPort* sound = SoundOf(ctx);
  if (sound && ctx.CfgIs(cfg::Sounds_Enabled, "Y") && ctx.CfgIs(own, "Y")) {
    sound->PlaySound(name, SoundMode::Async);
  }
}

}  // namespace

// Replaces the list's contents with one table in the same four-part layout and order the undo
// stacks use.
void SaveTableSnapshot(const GameContext& ctx, StringList& list) {
  list.clear();
  list.reserve(kSnapshotLines);
  AppendPileLines(ctx, ctx.MazzoPiles, kStockSlots, list);
  AppendPileLines(ctx, ctx.DestPiles, kMaxFoundations, list);
  AppendPileLines(ctx, ctx.FilaPiles, kMaxTableaus, list);
  AppendPileLines(ctx, ctx.AppoggPiles, kMaxReserves, list);
}

// An out-of-range index changes nothing. Parsing stops at the first non-digit or code above
// kCardCodes, keeping the cards read so far; a trailing group shorter than four characters is
// ignored.
void RestorePileFromSnapshot(GameContext& ctx, StringList& piles, int index,
                             const std::string& line) {
  if (index < 0 || index >= static_cast<int>(piles.size())) return;
  static const std::string kFaceUp = "1", kFaceDown = "0";
  std::string& pile = piles[static_cast<size_t>(index)];
  pile.clear();
  // Three pile characters for every four snapshot characters.
  pile.reserve(line.size() / 4 * 3);
  for (size_t i = 0; i + 4 <= line.size(); i += 4) {
    int code = 0;
    for (size_t k = i; k < i + 3; ++k) {
      const char c = line[k];
      if (c < '0' || c > '9') return;
      code = code * 10 + (c - '0');
    }
    if (code > kCardCodes) return;
    // The three digits are the card's code as the pile writes it.
    pile.append(line, i, 3);
    // A hole (code 0) is kept in the pile but has no face to set.
    if (code != 0) SetCardFace(ctx, code, line[i + 3] == '1' ? kFaceUp : kFaceDown);
  }
}

// Pops the line even when the restore stopped early; false only when the stack was already empty.
bool PopPileFromStack(GameContext& ctx, StringList& piles, StringList& stack, int index) {
  if (stack.empty()) return false;
  RestorePileFromSnapshot(ctx, piles, index, stack.back());
  stack.pop_back();
  return true;
}

// Clears the used flag of the side written to. A redo push with clearRedo empties the whole redo
// side instead of pushing; any other push adds one step and opens an empty log group.
void PushUndoState(GameContext& ctx, bool toUndo, bool clearRedo) {
  ctx.SetCfg(toUndo ? cfg::UndoUsed : cfg::RedoUsed, "0");
  if (!toUndo && clearRedo) {
    ctx.RedoMazzo.clear();
    ctx.RedoDest.clear();
    ctx.RedoFila.clear();
    ctx.RedoAppogg.clear();
    ctx.RedoLog.clear();
    return;
  }
  StringList& mazzo = toUndo ? ctx.UndoMazzo : ctx.RedoMazzo;
  StringList& dest = toUndo ? ctx.UndoDest : ctx.RedoDest;
  StringList& fila = toUndo ? ctx.UndoFila : ctx.RedoFila;
  StringList& appogg = toUndo ? ctx.UndoAppogg : ctx.RedoAppogg;
  AppendPileLines(ctx, ctx.MazzoPiles, kStockSlots, mazzo);
  // Index of this step's first foundation line, so exactly that line can be blanked.
  const size_t firstFoundation = dest.size();
  AppendPileLines(ctx, ctx.DestPiles, kMaxFoundations, dest);
  // The pair selection on foundation 1 is never brought back.
  if (IsSelectionGame(ctx.GameRules)) dest[firstFoundation].clear();
  AppendPileLines(ctx, ctx.FilaPiles, kMaxTableaus, fila);
  AppendPileLines(ctx, ctx.AppoggPiles, kMaxReserves, appogg);
  (toUndo ? ctx.UndoLog : ctx.RedoLog) += ",";
}

int UndoDepth(const GameContext& ctx) { return static_cast<int>(ctx.UndoMazzo.size()) / 3; }

int RedoDepth(const GameContext& ctx) { return static_cast<int>(ctx.RedoMazzo.size()) / 3; }

// internal skips the checks, sound, hourglass, redraw and score. Otherwise the call beeps and
// refuses when no game is in progress, no whole step is stored, the mode is "2", or mode "1"
// already used its one step.
bool UndoRedo(GameContext& ctx, bool undo, bool internal) {
  if (ctx.MazzoPiles.size() != kStockSlots || ctx.DestPiles.size() != kMaxFoundations ||
      ctx.FilaPiles.size() != kMaxTableaus || ctx.AppoggPiles.size() != kMaxReserves) {
    return false;  // the pile store is not set up
  }
  StringList& mazzo = undo ? ctx.UndoMazzo : ctx.RedoMazzo;
  StringList& dest = undo ? ctx.UndoDest : ctx.RedoDest;
  StringList& fila = undo ? ctx.UndoFila : ctx.RedoFila;
  StringList& appogg = undo ? ctx.UndoAppogg : ctx.RedoAppogg;
  // A step is whole only when every stack holds its lines.
  const bool stepThere = mazzo.size() >= kStockSlots && dest.size() >= kMaxFoundations &&
                         fila.size() >= kMaxTableaus && appogg.size() >= kMaxReserves;
  if (!internal) {
    const std::string mode = ctx.Cfg(cfg::Undo_Enabled);
    const bool oneStepUsed = mode == "1" && ctx.CfgIs(undo ? cfg::UndoUsed : cfg::RedoUsed, "1");
    if (!ctx.TfrmMain.GameInProgress || !stepThere || mode == "2" || oneStepUsed) {
      Beep(ctx);
      return false;
    }
    if (ctx.Ui) ctx.Ui->SetHourglass(true);
    ctx.SetCfg(undo ? cfg::UndoUsed : cfg::RedoUsed, "1");
    BackupPiles(ctx);
    if (undo) {
      PlayGated(ctx, "Undo", cfg::Sounds_Undo);
    } else {
      PlayGated(ctx, "Redo", cfg::Sounds_Redo);
    }
  } else if (!stepThere) {
    return false;
  }

  // The current table goes onto the other side first.
  PushUndoState(ctx, !undo, false);

  // Stock slot 0 is compared before and after the pop, to spot a waste turnover when the log holds
  // no redeal code.
  const bool stockHeld = !ctx.MazzoPiles[0].empty();
  // Slots are popped from the highest down because they were pushed lowest first, so the stack's
  // last line belongs to the highest slot.
  for (int i = kStockSlots - 1; i >= 0; --i) PopPileFromStack(ctx, ctx.MazzoPiles, mazzo, i);
  const bool stockHolds = !ctx.MazzoPiles[0].empty();
  for (int i = kMaxFoundations - 1; i >= 0; --i) PopPileFromStack(ctx, ctx.DestPiles, dest, i);
  for (int i = kMaxTableaus - 1; i >= 0; --i) PopPileFromStack(ctx, ctx.FilaPiles, fila, i);
  for (int i = kMaxReserves - 1; i >= 0; --i) PopPileFromStack(ctx, ctx.AppoggPiles, appogg, i);

  std::string& fromLog = undo ? ctx.UndoLog : ctx.RedoLog;
  std::string& toLog = undo ? ctx.RedoLog : ctx.UndoLog;
  // Undo takes a count back by one and redo adds it again.
  const int sign = undo ? -1 : 1;
  const bool redealStep = CodeInLastGroup(fromLog, kRedealStepCode);
  if (redealStep) {
    ctx.GameState.RedealsDone() = static_cast<int16_t>(ctx.GameState.RedealsDone() + sign);
  } else if (undo ? (stockHeld && !stockHolds) : (!stockHeld && stockHolds)) {
    // A waste turnover taken back or made again.
    ctx.GameState.RedealsDone() = static_cast<int16_t>(ctx.GameState.RedealsDone() + sign);
  }
  // The group moves whole: stripped from its own log, the empty group opened by the push is
  // dropped, and the group is appended there, so each side keeps one group per step.
  if (!fromLog.empty()) {
    if (CodeInLastGroup(fromLog, kReserveDealCode)) ctx.ReserveDealCounter += sign;
    const std::string group = LastGroup(fromLog);
    StripLastGroup(fromLog);
    StripLastGroup(toLog);  // the empty group the push just opened
    toLog += group + ",";
  }

  if (!internal) {
    if (ViewPort* view = ViewOf(ctx)) view->RedrawTable();
    RecalcScore(ctx);
    CardCounterPort* counter = CounterOf(ctx);
    if (counter && counter->Visible()) counter->UpdateCard(-1, code::PileKind::Stock, 1, 1);
    if (ctx.Ui) ctx.Ui->SetHourglass(false);
  }
  // Back at the deal the opening rules apply again; anywhere else the first
  // move has been made (and its follow-up fill with it).
  ctx.GameState.MovesMade() = static_cast<int16_t>(ctx.UndoMazzo.empty() ? 0 : 2);
  return true;
}

// Each round drops the newest step's lines, so the older table stays the restore point, and joins
// the two newest log groups into one with the older codes first. It stops once fewer than two
// steps remain.
void MergeLastUndoSteps(GameContext& ctx, int n) {
  for (int k = 0; k < n; ++k) {
    if (UndoDepth(ctx) < 2) return;
    DropLastLines(ctx.UndoMazzo, kStockSlots);
    DropLastLines(ctx.UndoDest, kMaxFoundations);
    DropLastLines(ctx.UndoFila, kMaxTableaus);
    DropLastLines(ctx.UndoAppogg, kMaxReserves);
    if (ctx.UndoLog.empty()) continue;
    const std::string newest = LastGroup(ctx.UndoLog);
    StripLastGroup(ctx.UndoLog);
    const std::string older = LastGroup(ctx.UndoLog);
    StripLastGroup(ctx.UndoLog);
    ctx.UndoLog += older + newest + ",";
  }
}

// Appends without clearing; the whole undo log goes out as a single line after its header.
void WriteUndoSections(const GameContext& ctx, StringList& list) {
  list.push_back("[UNDO - Stock]");
  list.insert(list.end(), ctx.UndoMazzo.begin(), ctx.UndoMazzo.end());
  list.push_back("[UNDO - Foundations]");
  list.insert(list.end(), ctx.UndoDest.begin(), ctx.UndoDest.end());
  list.push_back("[UNDO - Piles]");
  list.insert(list.end(), ctx.UndoFila.begin(), ctx.UndoFila.end());
  list.push_back("[UNDO - Reserves]");
  list.insert(list.end(), ctx.UndoAppogg.begin(), ctx.UndoAppogg.end());
  list.push_back("[UNDO - Log]");
  list.push_back(ctx.UndoLog);
}

}  // namespace tw
