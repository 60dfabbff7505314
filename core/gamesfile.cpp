/*
 * Reads the games file into one shared GamesFile on the context, checks it once, and answers rule
 * and catalogue questions from it. Parse takes the catalogue lines and their game numbers from
 * "[Sect1]", keeps each "[Sect2]" rule line with an index from parameter number to its last line,
 * and collects the selected games from "[SectS]". LoadGameRules decodes the current game's column
 * of every rule line into GameRules, lays a custom game's three overrides over its base game, and
 * snapshots the pile words. Name and number lookups go through ctx.GameList, which
 * LoadGameCatalogue fills from the parsed catalogue; Games loads the file on first use.
 */
#include "core/gamesfile.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/customgames.h"
#include "core/util.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace tw {

namespace {

// Slot value for a parameter that could not be read; ReadGamesDatValues starts every slot at it.
constexpr int16_t kNoValue = -99;

// Saturates instead of wrapping: 40000 becomes 32767, -40000 becomes -32768.
int16_t Clamp16(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

// A line counts when it begins with the header, so text after "[Sect1]" still matches; lines are
// not trimmed, so a leading blank hides a header.
bool HasSection(const StringList& lines, const std::string& header) {
  for (const std::string& l : lines) {
    if (l.compare(0, header.size(), header) == 0) return true;
  }
  return false;
}

// Characters [pos, pos + len) of a line, as far as it reaches.
std::string Columns(const std::string& line, size_t pos, size_t len) {
  // A start beyond the line gives an empty string instead of letting substr throw; substr itself
  // clips len at the line's end.
  return pos >= line.size() ? std::string() : line.substr(pos, len);
}

// Parameter number of a rule line (characters 1-4), -1 when it is not one
// within 0..343.
int RuleLineNumber(const std::string& line) {
  if (line.size() < 4) return -1;
  std::string digits = line.substr(0, 4);
  if (!IsAllDigits(digits)) return -1;
  // stoi cannot fail here: all four characters were checked as digits.
  int n = std::stoi(digits);
  return n < kRuleWordCount ? n : -1;
}

// A failed load gives null and drops its message, so callers see only the null; the next call
// tries the file again.
std::shared_ptr<const GamesFile> Games(GameContext& ctx) {
  if (!ctx.GamesData) {
    std::string error;
    if (!LoadGamesFile(ctx, error)) return nullptr;
  }
  return ctx.GamesData;
}

// Index of the GameList entry of game n: entry n when it carries n, else the
// first that does; -1 when none.
int CatalogueIndex(const GameContext& ctx, int n) {
  if (n < 0) return -1;
  const StringList& list = ctx.GameList;
  // Index n is tried first, which answers at once when the list holds game n at position n;
  // otherwise a linear scan finds the first entry carrying n.
  if (static_cast<size_t>(n) < list.size() && CatalogueNumber(list[static_cast<size_t>(n)]) == n) {
    return n;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (CatalogueNumber(list[i]) == n) return static_cast<int>(i);
  }
  return -1;
}

// Ten characters either way: 12 gives "0000000012", -99 gives "-" plus nine digits, "-000000099".
std::string TenDigits(int v) {
  char buf[16];
  if (v < 0) {
    std::snprintf(buf, sizeof buf, "-%09d", -v);
  } else {
    std::snprintf(buf, sizeof buf, "%010d", v);
  }
  return buf;
}

}  // namespace

// The field of game g starts at g*11+16, e.g. game 3 covers columns 49..58; value is reset to 0 so
// Missing, Empty and Bad read 0.
RuleField DecodeRuleField(const std::string& line, int game, int16_t& value) {
  value = 0;
  if (game < 0) return RuleField::Missing;
  size_t start = static_cast<size_t>(RuleColumn(game));
  if (line.size() <= start) return RuleField::Missing;
  std::string raw = line.substr(start, kRuleFieldWidth);
  bool cut = raw.size() < static_cast<size_t>(kRuleFieldWidth);
  // Raw blanks are taken as an empty field as well as shifted ones.
  if (raw.find_first_not_of(' ') == std::string::npos)
    return cut ? RuleField::Cut : RuleField::Empty;
  // Blanks that appear only after ShiftText also count as empty; trailing blanks are trimmed
  // before parsing.
  std::string text = TrimRightSpaces(ShiftText(raw));
  if (text.empty()) return cut ? RuleField::Cut : RuleField::Empty;
  int64_t v = 0;
  if (!ParseInt(text, v)) return RuleField::Bad;
  value = Clamp16(v);
  // A field the line ends inside still sets value when its part parses, but reports Cut.
  return cut ? RuleField::Cut : RuleField::Value;
}

// Columns 0..2 (0-based); anything outside 0..999 or non-numeric gives -1.
int CatalogueFamily(const std::string& line) {
  int64_t v = 0;
  if (!ParseInt(Columns(line, 0, 3), v) || v < 0 || v > 999) return -1;
  return static_cast<int>(v);
}

int CatalogueNumber(const std::string& line) {
  int64_t v = 0;
  if (!ParseInt(Columns(line, 4, 3), v) || v < 0 || v > 999) return -1;
  return static_cast<int>(v);
}

// A line of up to seven characters has no edition mark and reads as a blank.
char CatalogueEdition(const std::string& line) { return line.size() > 7 ? line[7] : ' '; }

std::string CatalogueName(const std::string& line) {
  return TrimRightSpaces(Columns(line, 10, 50));
}

// Linear search over the catalogued numbers, hidden games included.
bool GamesFile::HasGame(int game) const {
  return std::find(numbers_.begin(), numbers_.end(), game) != numbers_.end();
}

RuleField GamesFile::Lookup(int game, int param, int16_t& value) const {
  value = 0;
  // lineOf_ holds the last line of each number, so a parameter given twice reads its later line.
  if (param < 0 || param >= kRuleWordCount || lineOf_[static_cast<size_t>(param)] < 0) {
    return RuleField::Missing;
  }
  return DecodeRuleField(rules_[static_cast<size_t>(lineOf_[static_cast<size_t>(param)])].text,
                         game, value);
}

// Every member is cleared first, so a GamesFile can be parsed again; a failure part-way leaves it
// partly filled.
bool GamesFile::Parse(const StringList& lines, std::string& error) {
  catalogue_.clear();
  numbers_.clear();
  selected_.clear();
  rules_.clear();
  lineOf_.fill(-1);
  for (const char* header : {"[Sect1]", "[Sect2]"}) {
    if (!HasSection(lines, header)) {
      error = std::string("The games file is damaged: section ") + header + " is missing.";
      return false;
    }
  }
  StringList body;
  GetSectionLines(body, lines, "[Sect1]");
  for (size_t i = 0; i < body.size(); ++i) {
    // Blank lines are skipped, but the line number in the message still counts them.
    if (body[i].empty()) continue;
    std::string line = ShiftText(body[i]);
    int number = CatalogueNumber(line);
    if (number < 0 || CatalogueName(line).empty()) {
      error = "The games file is damaged: catalogue line " + std::to_string(i + 1) +
              " has no game number or name.";
      return false;
    }
    catalogue_.push_back(line);
    numbers_.push_back(number);
  }
  // The catalogue is parsed before the rules because each rule line is checked against numbers_.
  GetSectionLines(body, lines, "[Sect2]");
  for (const std::string& line : body) {
    int n = RuleLineNumber(line);
    if (n < 0) continue;
    // A repeated parameter number repoints lineOf_ while rules_ keeps both lines, so LoadGameRules
    // writes both in order and the later one wins there too.
    lineOf_[static_cast<size_t>(n)] = static_cast<int>(rules_.size());
    rules_.push_back({n, line});
    for (int g : numbers_) {
      int16_t v = 0;
      RuleField f = DecodeRuleField(line, g, v);
      if (f == RuleField::Missing || f == RuleField::Cut) {
        error = "The games file is damaged: the line of parameter " + std::to_string(n) +
                " is cut short (no value for game " + std::to_string(g) + ").";
        return false;
      }
      if (f == RuleField::Bad) {
        error = "The games file is damaged: parameter " + std::to_string(n) + " of game " +
                std::to_string(g) + " is not a number (\"" +
                TrimRightSpaces(
                    ShiftText(line.substr(static_cast<size_t>(RuleColumn(g)), kRuleFieldWidth))) +
                "\").";
        return false;
      }
    }
  }
  // "[SectS]" is not among the required sections; lines that are not a number within 0..INT32_MAX
  // are skipped.
  GetSectionLines(body, lines, "[SectS]");
  for (const std::string& line : body) {
    int64_t v = 0;
    if (ParseInt(TrimRightSpaces(ShiftText(line)), v) && v >= 0 && v <= INT32_MAX) {
      selected_.push_back(static_cast<int>(v));
    }
  }
  return true;
}

bool LoadGamesFile(GameContext& ctx, std::string& error) {
  std::string path = ctx.DataPath(kGamesFileName);
  StringList lines;
  // A missing file and an unreadable one give the same message.
  if (!sys::FileExists(path) || !sys::ReadFileLines(path, lines)) {
    error = "Cannot find file:" + sys::ShownPath(path);
    return false;
  }
  auto games = std::make_shared<GamesFile>();
  if (!games->Parse(lines, error)) {
    error += " (" + sys::ShownPath(path) + ")";
    return false;
  }
  // Replaced only after a successful parse, so a failed reload keeps the earlier data.
  ctx.GamesData = std::move(games);
  return true;
}

bool LoadGameCatalogue(GameContext& ctx, std::string& error) {
  // Cleared first, so a failed load leaves the list empty.
  ctx.GameList.clear();
  if (!LoadGamesFile(ctx, error)) return false;
  for (const std::string& line : ctx.GamesData->Catalogue()) {
    // Catalogue lines marked edition '9' are kept in GamesData but hidden from the list.
    if (CatalogueEdition(line) != '9') ctx.GameList.push_back(line);
  }
  return true;
}

bool LoadGameRules(GameContext& ctx) {
  int64_t game = 0;
  if (!ParseInt(ctx.Cfg(cfg::Game), game) || game < 0 || game > INT32_MAX) return false;
  std::string ruleLine;
  // For a custom game, FindCustomGame yields the base game and the record's rule line, and the
  // base game's column is read.
  bool custom = game >= kFirstCustomGame;
  if (custom) {
    int base = -1;
    if (!FindCustomGame(ctx, static_cast<int>(game), base, ruleLine)) return false;
    game = base;
  }
  std::shared_ptr<const GamesFile> games = Games(ctx);
  if (!games || !games->HasGame(static_cast<int>(game))) return false;

  GameRulesRecord rules;
  // Starting from a cleared record makes every word without a rule line read 0.
  rules.Clear();
  for (const GamesFile::RuleLine& line : games->RuleLines()) {
    int16_t v = 0;
    // A damaged field is left at 0; Parse has already refused such a file
    // for every catalogued game.
    if (DecodeRuleField(line.text, static_cast<int>(game), v) == RuleField::Bad) continue;
    rules[line.param] = v;
  }
  // The record line holds cards per stock turn in characters 0..2, deals in 3..5 and the start
  // code in 6: "0030012" gives 3 cards, 1 deal and AnyCard.
  if (custom) {
    int64_t v = 0;
    // A field cut short by a damaged record leaves the base game's value.
    if (ruleLine.size() >= 3 && ParseInt(ruleLine.substr(0, 3), v)) {
      rules.CardsPerStockTurn() = Clamp16(v);
    }
    if (ruleLine.size() >= 6 && ParseInt(ruleLine.substr(3, 3), v)) rules.Deals() = Clamp16(v);
    // The start rule chosen for the tableau: a King (below an Ace base),
    // any card, or none.
    code::StartCode start = code::StartCode::NoCard;
    bool known = true;
    switch (ruleLine.size() > 6 ? ruleLine[6] : ' ') {
      case '1':
        start = code::StartCode::OneBelowBase;
        break;
      case '2':
        start = code::StartCode::AnyCard;
        break;
      case '3':
        start = code::StartCode::NoCard;
        break;
      default:
        known = false;
        break;
    }
    if (known) {
      // The tableau count is clamped to 0..TableauStartCount so a damaged count cannot reach past
      // the start words.
      int used = std::clamp<int>(rules.TableauCount(), 0, rule::TableauStartCount);
      for (int i = 0; i < used; ++i) rules.SetTableauStart(i, start);
    }
  }
  // Assigned only here, so every earlier return leaves GameRules unchanged.
  ctx.GameRules = rules;
  // Snapshot after each load, so a later restore returns the pile words as loaded, overrides
  // included.
  SaveRestorePileRules(ctx, false);
  return true;
}

// SavedPileRules holds the TableauStart words first, then the FoundationBase words right after
// them.
void SaveRestorePileRules(GameContext& ctx, bool restore) {
  for (int i = 0; i < rule::TableauStartCount; ++i) {
    int16_t& saved = ctx.SavedPileRules[static_cast<size_t>(i)];
    int16_t& word = ctx.GameRules[rule::TableauStart + i];
    if (restore) {
      word = saved;
    } else {
      saved = word;
    }
  }
  for (int i = 0; i < rule::FoundationBaseCount; ++i) {
    int16_t& saved = ctx.SavedPileRules[static_cast<size_t>(rule::TableauStartCount + i)];
    int16_t& word = ctx.GameRules[rule::FoundationBase + i];
    if (restore) {
      word = saved;
    } else {
      saved = word;
    }
  }
}

std::vector<int16_t> ReadGamesDatValues(GameContext& ctx, int game,
                                        const std::vector<int>& params) {
  std::vector<int16_t> values(params.size(), kNoValue);
  std::shared_ptr<const GamesFile> games = Games(ctx);
  if (!games) return values;
  for (size_t i = 0; i < params.size(); ++i) {
    int16_t v = 0;
    RuleField f = games->Lookup(game, params[i], v);
    // Empty fields read 0; Cut and Bad fields keep -99 like Missing ones.
    if (f == RuleField::Value || f == RuleField::Empty) values[i] = v;
  }
  return values;
}

void ListGamesDatColumns(GameContext& ctx, int first, int second, StringList& out) {
  out.clear();
  for (const std::string& line : ctx.GameList) {
    // A catalogue line without a number gives game -1, which decodes as Missing, so both columns
    // read -99.
    std::vector<int16_t> v = ReadGamesDatValues(ctx, CatalogueNumber(line), {first, second});
    out.push_back(TenDigits(v[0]) + TenDigits(v[1]));
  }
}

int GameNumberFromName(const GameContext& ctx, const std::string& name) {
  // The comparison is exact and case-sensitive and the first match wins; custom games are then
  // searched with the untrimmed name.
  std::string wanted = TrimRightSpaces(name);
  for (const std::string& line : ctx.GameList) {
    if (CatalogueName(line) == wanted) return CatalogueNumber(line);
  }
  return CustomGameNumberByName(ctx, name);
}

std::string GameNameFromNumber(const GameContext& ctx, int number) {
  // Custom numbers are never looked up in GameList.
  if (number >= kFirstCustomGame) return CustomGameName(ctx, number);
  int i = CatalogueIndex(ctx, number);
  return i < 0 ? std::string() : CatalogueName(ctx.GameList[static_cast<size_t>(i)]);
}

int GameFamilyFromNumber(const GameContext& ctx, int number) {
  // Custom games have no family and give -1.
  if (number >= kFirstCustomGame) return -1;
  int i = CatalogueIndex(ctx, number);
  return i < 0 ? -1 : CatalogueFamily(ctx.GameList[static_cast<size_t>(i)]);
}

}  // namespace tw
