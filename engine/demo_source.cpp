/*
 * Reads, writes, checks and replays demo files: a won deal written as text, with '#' note lines, a
 * 'game' line, a 'deal' line and then one move per line. ParseDemoSource turns the lines into a
 * DemoSource through ParseDemoMove and DemoCardCode. FormatDemoSource, with FormatDemoMove and
 * DemoCardName, writes a DemoSource back in the same form. ReplayDemo deals the recorded deal in a
 * GameContext, such as the one HeadlessPlay sets up, and applies each move through ApplyDemoMove.
 * ApplyDemoMove accepts a move only when it equals one that the current position offers. A replay
 * passes only when the last move wins and no move follows the win.
 */
#include "engine/demo_source.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/cards.h"
#include "core/game_kinds.h"
#include "core/gamesfile.h"
#include "core/util.h"
#include "engine/autoplay.h"

namespace tw {

namespace {

// A rank letter's index in kRanks is the rank less one, and a suit letter's index in kSuits is the
// suit. A card name is therefore a rank letter, a suit letter and, for codes 53..104, a trailing
// '2'.
constexpr const char* kRanks = "A23456789TJQK";
constexpr const char* kSuits = "HDCS";

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Accepts Waste, or Dest, Fila or Appogg followed by one or two digits with a value above zero, so
// Fila0 and Fila123 both fail. Other executor targets, such as Stock02, cannot be written in a
// demo.
bool ValidTarget(const std::string& target) {
  if (target == "Waste") return true;
  for (const char* prefix : {"Dest", "Fila", "Appogg"}) {
    if (StartsWith(target, prefix)) {
      const std::string digits = target.substr(std::string(prefix).size());
      return !digits.empty() && digits.size() <= 2 && IsAllDigits(digits) && std::stoi(digits) > 0;
    }
  }
  return false;
}

// ApplyDemoMove uses this to find the recorded drop among the legal drops, so card, target and
// lifted count must all agree.
bool SameDrop(const PlayerMove& a, const PlayerMove& b) {
  return a.card == b.card && a.target == b.target && a.lifted == b.lifted;
}

}  // namespace

std::string DemoCardName(int code) {
  // A code out of range gives an empty name, which DemoCardCode in turn rejects.
  if (code < 1 || code > 104) return "";
  std::string name{kRanks[CardRank(code) - 1], kSuits[CardSuit(code)]};
  if (code > 52) name += '2';
  return name;
}

int DemoCardCode(const std::string& name) {
  // Worked example: "QH" is suit index 0 and rank index 11, giving 0*13+11+1 = 12. "AS2" gives
  // 3*13+0+1 = 40, plus 52 = 92.
  if (name.size() != 2 && !(name.size() == 3 && name[2] == '2')) return 0;
  const char* rank = std::strchr(kRanks, name[0]);
  const char* suit = std::strchr(kSuits, name[1]);
  // strchr also matches the string's terminating NUL, so a NUL character would pass both lookups;
  // the explicit checks reject it.
  if (!rank || !suit || name[0] == '\0' || name[1] == '\0') return 0;
  const int code = static_cast<int>(suit - kSuits) * 13 + static_cast<int>(rank - kRanks) + 1;
  return name.size() == 3 ? code + 52 : code;
}

std::string FormatDemoMove(const DemoMove& move) {
  switch (move.kind) {
    case DemoMove::Kind::Stock:
      return "stock";
    case DemoMove::Kind::Select: {
      std::string text = "select";
      for (int c : move.cards) text += " " + DemoCardName(c);
      return text;
    }
    case DemoMove::Kind::Drop:
      break;
  }
  // The 'xN' suffix appears only for a lifted run of two or more, which is the only form
  // ParseDemoMove reads back.
  std::string text = DemoCardName(move.drop.card) + " " + move.drop.target;
  if (move.drop.lifted > 1) text += " x" + std::to_string(move.drop.lifted);
  return text;
}

bool ParseDemoMove(const std::string& text, DemoMove& move) {
  const std::vector<std::string> words = Words(text);
  // On "stock" the move stays DemoMove{}, the same value DemoCandidates appends for the stock
  // click. After a failure, move may hold a partly filled value.
  move = DemoMove{};
  if (words.empty()) return false;
  if (words[0] == "stock") return words.size() == 1;
  if (words[0] == "select") {
    move.kind = DemoMove::Kind::Select;
    for (size_t k = 1; k < words.size(); ++k) {
      const int code = DemoCardCode(words[k]);
      if (code == 0) return false;
      move.cards.push_back(code);
    }
    return !move.cards.empty();
  }
  if (words.size() < 2 || words.size() > 3) return false;
  move.kind = DemoMove::Kind::Drop;
  move.drop.card = DemoCardCode(words[0]);
  move.drop.target = words[1];
  if (move.drop.card == 0 || !ValidTarget(move.drop.target)) return false;
  if (words.size() == 3) {
    const std::string& run = words[2];
    // The run suffix is 'x' plus one to three digits. 'x1' is rejected below, so a single lifted
    // card has only the form without a suffix.
    if (run.size() < 2 || run.size() > 4 || run[0] != 'x' || !IsAllDigits(run.substr(1))) {
      return false;
    }
    move.drop.lifted = std::stoi(run.substr(1));
    if (move.drop.lifted < 2) return false;
  }
  return true;
}

StringList FormatDemoSource(const DemoSource& source) {
  StringList lines;
  for (const std::string& note : source.notes) lines.push_back("# " + note);
  lines.push_back("game " + std::to_string(source.game));
  lines.push_back("deal " + source.deal);
  for (const DemoMove& move : source.moves) lines.push_back(FormatDemoMove(move));
  return lines;
}

bool ParseDemoSource(const StringList& lines, DemoSource& source, std::string& error) {
  source = DemoSource{};
  error.clear();
  for (size_t n = 0; n < lines.size(); ++n) {
    // Dropping trailing spaces and carriage returns lets files with CRLF endings parse. Blank
    // lines are skipped anywhere in the file.
    std::string line = lines[n];
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    const std::string where = "line " + std::to_string(n + 1) + " (" + line + ")";
    if (line.empty()) continue;
    if (line[0] == '#') {
      // The '#' and one following space are dropped. Because trailing spaces are already gone, a
      // line of '# ' gives an empty note.
      source.notes.push_back(line.size() > 2 && line[1] == ' ' ? line.substr(2) : line.substr(1));
      continue;
    }
    const std::vector<std::string> words = Words(line);
    // A game below zero means the game line is still to come. The first non-note line must be the
    // game line, the next one the deal line, and every later line a move.
    if (source.game < 0) {
      if (words.size() != 2 || words[0] != "game" || !IsAllDigits(words[1]) ||
          words[1].size() > 4) {
        error = where + ": \"game\" and the game number expected";
        return false;
      }
      source.game = std::stoi(words[1]);
      continue;
    }
    if (source.deal.empty()) {
      if (words.size() != 2 || words[0] != "deal" || !IsAllDigits(words[1]) ||
          words[1].size() > 13) {
        error = where + ": \"deal\" and a deal number of up to 13 digits expected";
        return false;
      }
      // The deal number stays text, since 13 digits exceed the range of int.
      source.deal = words[1];
      continue;
    }
    DemoMove move;
    if (!ParseDemoMove(line, move)) {
      error = where + ": not a move";
      return false;
    }
    source.moves.push_back(move);
  }
  // A file holding only notes or blank lines, or one without a deal line, fails here.
  if (source.game < 0 || source.deal.empty()) {
    error = "the game or the deal number is missing";
    return false;
  }
  return true;
}

// Sets up play without a window: the drop and flow ports are the object's own members, undo is
// off, cards turn up automatically and autoplay is off. ready tells whether the game catalogue
// loaded, with the reason in error.
HeadlessPlay::HeadlessPlay(const std::string& programDir) {
  ports_.Drop = &drop_;
  ports_.Flow = &flow_;
  CreateSharedGlobals(ctx, programDir);
  InitCardsAndPiles(ctx);
  ctx.Ports = &ports_;
  ctx.SetCfg(cfg::ScoreKind, "01");
  ctx.SetCfg(cfg::Undo_Enabled, "0");
  ctx.SetCfg(cfg::Automatic_FaceUp, "Y");
  ctx.SetCfg(cfg::UserDefault, "Demo");
  ctx.TfrmMain.AutoPlayOn = 0;
  ready = LoadGameCatalogue(ctx, error);
}

// Selection games offer their complete selections and other games their legal drops. A stock click
// is appended last in both cases.
std::vector<DemoMove> DemoCandidates(GameContext& ctx) {
  std::vector<DemoMove> moves;
  if (IsSelectionGame(ctx.GameRules)) {
    for (std::vector<int>& cards : CompleteSelections(ctx)) {
      DemoMove m;
      m.kind = DemoMove::Kind::Select;
      m.cards = std::move(cards);
      moves.push_back(std::move(m));
    }
  } else {
    for (PlayerMove& drop : LegalDrops(ctx)) {
      DemoMove m;
      m.kind = DemoMove::Kind::Drop;
      m.drop = std::move(drop);
      moves.push_back(std::move(m));
    }
  }
  moves.push_back(DemoMove{});
  return moves;
}

bool ApplyDemoMove(GameContext& ctx, const DemoMove& move) {
  switch (move.kind) {
    case DemoMove::Kind::Stock:
      return ClickStock(ctx);
    case DemoMove::Kind::Select: {
      if (!IsSelectionGame(ctx.GameRules)) return false;
      // The cards must be ones the player may take together, and their
      // clicks in the recorded order must make the move.
      std::vector<int> cards = move.cards;
      // Both sides are sorted before comparing, so a recorded selection matches whatever order
      // CompleteSelections lists its cards in.
      std::sort(cards.begin(), cards.end());
      const bool offered = std::ranges::any_of(CompleteSelections(ctx), [&](std::vector<int> s) {
        std::sort(s.begin(), s.end());
        return s == cards;
      });
      return offered && MakeSelection(ctx, move.cards);
    }
    case DemoMove::Kind::Drop:
      break;
  }
  // Selection games never accept a drop. Other games make a drop only when it equals a current
  // legal drop.
  if (IsSelectionGame(ctx.GameRules)) return false;
  const std::vector<PlayerMove> legal = LegalDrops(ctx);
  const bool allowed = std::any_of(legal.begin(), legal.end(),
                                   [&](const PlayerMove& m) { return SameDrop(m, move.drop); });
  return allowed && MakeDrop(ctx, move.drop);
}

bool ReplayDemo(GameContext& ctx, const DemoSource& source, std::string& error) {
  error.clear();
  const std::string game = "game " + std::to_string(source.game);
  if (GameNameFromNumber(ctx, source.game).empty()) {
    error = game + ": no such game in the games file";
    return false;
  }
  ctx.SetCfg(cfg::Game, std::to_string(source.game));
  if (!StartDealForPlay(ctx, source.deal)) {
    error = game + ": deal " + source.deal + " cannot be dealt";
    return false;
  }
  for (size_t k = 0; k < source.moves.size(); ++k) {
    const std::string where =
        game + ", move " + std::to_string(k + 1) + " (" + FormatDemoMove(source.moves[k]) + ")";
    // Checking for a win before each move makes any move recorded after the winning one fail the
    // replay.
    if (IsGameWon(ctx)) {
      error = where + ": the game is already won";
      return false;
    }
    if (!ApplyDemoMove(ctx, source.moves[k])) {
      error = where + ": not allowed";
      return false;
    }
  }
  if (!IsGameWon(ctx)) {
    error = game + ": the moves of deal " + source.deal + " do not win it";
    return false;
  }
  return true;
}

// The game number is padded to four places between 'G' and '.GAM'.
std::string DemoFileName(int game) { return "G" + IntToStrPad(game, 4) + ".GAM"; }

}  // namespace tw
