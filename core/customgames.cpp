/*
 * Custom games are read from and written to a line file: a header line, then one record every
 * kCustomRecordStride lines. Each record is a line holding a 4-digit number, a 50-column name and
 * a 4-digit base game, followed by a rule line holding cards per turn, passes and a start code.
 * Every public function reads the file again through ReadRecords, which refuses files it does not
 * recognise. Only AddCustomGame writes, and it rewrites the whole file with the new record
 * appended on the stride. A file that cannot be read or is damaged is reported and left untouched.
 */
#include "core/customgames.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "core/gamesfile.h"
#include "core/util.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace tw {

namespace {

// Names occupy columns 4..53, between the number and the base game.
constexpr size_t kNameWidth = 50;

struct Record {
  std::string first;  // number, name, base game; blank-padded to 58
  std::string rule;   // the whole rule line, "" when the file ends first
  int number = -1;
  int base = -1;
};

std::string CustomPath(const GameContext& ctx) { return ctx.DataPath(kCustomGamesFileName); }

int ParseField(const std::string& text) {
  int64_t v = 0;
  // -1 signals both a parse failure and a value outside int range; callers treat it as "no value".
  if (!ParseInt(text, v) || v < INT32_MIN || v > INT32_MAX) return -1;
  return static_cast<int>(v);
}

enum class FileState { Ok, Missing, Unreadable, Damaged };

bool Digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A file of this program's making: its header first, and every record line
// (every 30th from the second) a number of the custom range and a base game.
// The lines between records are not judged: a later version may use them.
bool Recognised(const StringList& all) {
  // An empty file counts as ours, so a new file can be started.
  if (all.empty()) return true;
  if (TrimRightSpaces(all[0]) != kCustomGamesHeader) return false;
  for (size_t i = 1; i < all.size(); i += kCustomRecordStride) {
    // A blank record line is a free slot and is not judged.
    if (TrimRightSpaces(all[i]).empty()) continue;
    // Padding to 58 keeps substr(54, 4) inside the string even for a short line.
    const std::string first = PadRight(all[i], 58);
    const int number = Digits(first.substr(0, 4)) ? ParseField(first.substr(0, 4)) : -1;
    if (number < kFirstCustomGame || number > kLastCustomGame) return false;
    if (!Digits(first.substr(54, 4))) return false;
  }
  return true;
}

// The records; none when the file is missing, cannot be read or is not one
// of ours. The last two are told once and the file is then never written.
FileState ReadRecords(const GameContext& ctx, std::vector<Record>& out,
                      StringList* lines = nullptr) {
  // All outputs are cleared first, so every failure leaves them empty.
  out.clear();
  StringList local;
  // AddCustomGame passes lines to get the raw file back so it can rewrite it.
  StringList& all = lines != nullptr ? *lines : local;
  all.clear();
  const std::string path = CustomPath(ctx);
  const sys::ReadStatus status = sys::ReadLinesChecked(path, all);
  if (status == sys::ReadStatus::Missing) return FileState::Missing;
  if (status == sys::ReadStatus::Unreadable) {
    sys::ReportFileProblem(sys::FileProblem::Unreadable, path);
    return FileState::Unreadable;
  }
  // Records laid out of their places would be read as others, or lost at the
  // next addition: such a file is kept whole, not guessed at.
  if (!Recognised(all)) {
    sys::ReportFileProblem(sys::FileProblem::Damaged, path);
    all.clear();
    return FileState::Damaged;
  }
  for (size_t i = 1; i < all.size(); i += kCustomRecordStride) {
    if (TrimRightSpaces(all[i]).empty()) continue;
    Record r;
    r.first = PadRight(all[i], 58);
    // The rule line is the line after the record line, or "" when the file ends first.
    r.rule = i + 1 < all.size() ? all[i + 1] : std::string();
    r.number = ParseField(r.first.substr(0, 4));
    r.base = ParseField(r.first.substr(54, 4));
    out.push_back(std::move(r));
  }
  return FileState::Ok;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Zero-padded to width, a minus sign first for negatives ("-01").
std::string Fixed(int v, int width) {
  // The widening before negation keeps INT_MIN from overflowing. Examples: Fixed(7, 4) gives
  // "0007" and Fixed(-1, 3) gives "-01". Too-wide values are not cut: Fixed(12345, 4) gives
  // "12345".
  std::string digits = std::to_string(v < 0 ? -static_cast<int64_t>(v) : v);
  int room = v < 0 ? width - 1 : width;
  if (static_cast<int>(digits.size()) < room) digits.insert(0, room - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

}  // namespace

bool LoadCustomGameList(const GameContext& ctx, StringList& names, StringList& numbers,
                        StringList& baseGames, StringList& ruleLines) {
  names.clear();
  numbers.clear();
  baseGames.clear();
  ruleLines.clear();
  std::vector<Record> records;
  // A missing file also returns false, because only Ok passes.
  if (ReadRecords(ctx, records) != FileState::Ok) return false;
  struct Entry {
    std::string key, name, number, base, rule;
  };
  std::vector<Entry> entries;
  for (const Record& r : records) {
    Entry e{"", r.first.substr(4, kNameWidth), r.first.substr(0, 4), r.first.substr(54, 4),
            r.rule.substr(0, 7)};
    // The key starts with the padded name, so the order is by name regardless of case, then by
    // number, base game and rule. stable_sort keeps file order for equal keys.
    e.key = Upper(e.name + e.number + e.base + PadRight(e.rule, 7));
    entries.push_back(std::move(e));
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (const Entry& e : entries) {
    names.push_back(e.name);
    numbers.push_back(e.number);
    baseGames.push_back(e.base);
    ruleLines.push_back(e.rule);
  }
  return true;
}

int NextFreeCustomGameNumber(const GameContext& ctx) {
  std::vector<Record> records;
  // A missing file gives no records, so the first number, kFirstCustomGame, is free.
  const FileState state = ReadRecords(ctx, records);
  // The numbers in a file that cannot be read are unknown: none is free.
  if (state == FileState::Unreadable || state == FileState::Damaged) return kLastCustomGame + 1;
  std::set<int> used;
  for (const Record& r : records) used.insert(r.number);
  for (int n = kFirstCustomGame; n <= kLastCustomGame; ++n) {
    if (used.count(n) == 0) return n;
  }
  return kLastCustomGame + 1;
}

bool FindCustomGame(const GameContext& ctx, int number, int& baseGame, std::string& ruleLine) {
  baseGame = -1;
  ruleLine.clear();
  std::vector<Record> records;
  ReadRecords(ctx, records);
  for (const Record& r : records) {
    if (r.number != number) continue;
    // The first record with the number decides; a bad base game ends the search with false.
    if (r.base < 0) return false;
    baseGame = r.base;
    ruleLine = r.rule;
    return true;
  }
  return false;
}

int CustomGameNumberByName(const GameContext& ctx, const std::string& name) {
  std::vector<Record> records;
  ReadRecords(ctx, records);
  std::string wanted = TrimRightSpaces(name);
  int found = -1;
  for (const Record& r : records) {
    // The match is exact after trailing blanks are trimmed, and the last matching record wins; the
    // result is -1 when none matches.
    if (TrimRightSpaces(r.first.substr(4, kNameWidth)) == wanted) found = r.number;
  }
  return found;
}

std::string CustomGameName(const GameContext& ctx, int number) {
  std::vector<Record> records;
  ReadRecords(ctx, records);
  for (const Record& r : records) {
    if (r.number == number) return TrimRightSpaces(r.first.substr(4, kNameWidth));
  }
  return std::string();
}

bool GetCustomizableRules(GameContext& ctx, int game, bool& cardsPerTurn, bool& deals,
                          bool& tableauStart) {
  cardsPerTurn = deals = tableauStart = false;
  if (game >= kFirstCustomGame) {
    std::string rule;
    // game is passed as FindCustomGame's baseGame output and number is taken by value, so a custom
    // game is replaced by its base game before the values are read.
    if (!FindCustomGame(ctx, game, game, rule)) return false;
  }
  std::vector<int16_t> v =
      ReadGamesDatValues(ctx, game, {7, 8, 28, 150, 202, 203, 258, 262, 335, 336, 337});
  const int16_t hasStock = v[0], hasWaste = v[1], selection = v[2], firstRule = v[3], deal1 = v[4],
                deal2 = v[5], stockSlots = v[6], talon = v[7];
  bool derived =
      deal1 == 0 && deal2 == 0 && hasStock != 0 && (hasWaste != 0 || talon != 0) && stockSlots != 0;
  auto decide = [](int16_t flag, bool otherwise) {
    // 0 gives false, 1 gives true, and any other value gives the fallback: for example, v[8] = 2
    // gives derived.
    return flag == 0 ? false : flag == 1 ? true : otherwise;
  };
  cardsPerTurn = decide(v[8], derived);
  deals = decide(v[9], derived);
  tableauStart = decide(v[10], selection == 0 && firstRule != 4);
  return true;
}

bool AddCustomGame(GameContext& ctx, const std::string& name, int baseGame, int cardsPerTurn,
                   int passes, int startCode, int& number, std::string& error) {
  number = -1;
  std::string trimmed = TrimRightSpaces(TrimLeftSpaces(name));
  if (trimmed.empty()) {
    error = "Please enter a name for the game.";
    return false;
  }
  for (char c : trimmed) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      error = "The name of the game may not hold control characters.";
      return false;
    }
  }
  for (const std::string& line : ctx.GameList) {
    // Stored names are cut to kNameWidth, so only that much of the new name is compared.
    if (SameText(CatalogueName(line), trimmed.substr(0, kNameWidth))) {
      error = "A game with this name already exists: " + trimmed;
      return false;
    }
  }
  if (baseGame >= kFirstCustomGame) {
    std::string rule;
    int base = -1;
    if (!FindCustomGame(ctx, baseGame, base, rule)) {
      error = "The custom game " + std::to_string(baseGame) + " cannot be found.";
      return false;
    }
    // A custom base game is replaced by its own base, so the stored base game is never a custom
    // number and chains do not form.
    baseGame = base;
  }
  if (baseGame < 0 || baseGame >= kFirstCustomGame || GameNameFromNumber(ctx, baseGame).empty()) {
    error = "Unknown base game " + std::to_string(baseGame) + ".";
    return false;
  }

  std::vector<Record> records;
  StringList lines;
  const FileState state = ReadRecords(ctx, records, &lines);
  if (state == FileState::Unreadable || state == FileState::Damaged) {
    error = "The file " + sys::ShownPath(CustomPath(ctx)) +
            (state == FileState::Damaged ? " is damaged" : " cannot be read") +
            ", so no game can be added to it. It is kept as it is.";
    return false;
  }
  // A missing file yields no lines, and the header is then added.
  if (state != FileState::Ok) lines.clear();
  if (lines.empty()) lines.push_back(kCustomGamesHeader);
  // This reads the file once more to find the number.
  number = NextFreeCustomGameNumber(ctx);
  if (number > kLastCustomGame) {
    number = -1;
    error = "No more custom games can be created: every number from 8000 to 9999 is in use.";
    return false;
  }
  // Keep records on their 30-line stride even after a file was cut short.
  size_t recordCount = (lines.size() - 1 + kCustomRecordStride - 1) / kCustomRecordStride;
  lines.resize(1 + recordCount * kCustomRecordStride);
  // Clamping keeps both values within their 3-character fields: passes -1 is written "-01". A
  // start code outside 1..3 is written as '0'.
  cardsPerTurn = std::clamp(cardsPerTurn, 0, 999);
  passes = std::clamp(passes, -1, 999);
  char code = startCode >= 1 && startCode <= 3 ? static_cast<char>('0' + startCode) : '0';
  lines.push_back(Fixed(number, 4) + PadRight(trimmed, kNameWidth) + Fixed(baseGame, 4));
  lines.push_back(Fixed(cardsPerTurn, 3) + Fixed(passes, 3) + code);
  // The record line and the rule line are followed by blank lines to fill the record's stride.
  lines.resize(lines.size() + kCustomRecordStride - 2);

  std::string path = CustomPath(ctx);
  sys::MakeDirectory(sys::DirectoryOf(path));
  if (!sys::ReplaceFileLines(path, lines)) {
    // number is reset so callers never use a number that was not written.
    number = -1;
    error = "Cannot write file: " + sys::ShownPath(path);
    return false;
  }
  return true;
}

}  // namespace tw
