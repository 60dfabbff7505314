/*
 * Builds and reads the fixed-column lines of the game log from one column table, so a line written
 * by FormatStatLogLine parses back field by field through ParseStatLogLine. Parsed fields are
 * views cut out of the caller's text by offset, never copies, and a line that stops early yields
 * empty or cut fields rather than failing. RenameStatLogPlayer edits only the player column in
 * place and leaves every other column where it stood.
 */
#include "core/stat_log.h"

#include "core/util.h"

namespace tw {

namespace {

// Where a field starts (from 0) and how wide it is.
struct Column {
  // Each column starts one past the end of the previous one plus a blank, e.g. kDate ends at 8 and
  // kTime starts at 9. kScoreKind starts right at kResult's end (112 + 5 = 117).
  size_t at, width;
};
constexpr Column kDate{0, 8};
constexpr Column kTime{9, 8};
constexpr Column kSeconds{18, 6};
constexpr Column kGame{25, 4};
constexpr Column kGameName{30, 50};
constexpr Column kPlayer{81, 30};
// "Won  " or "Lost ": read by its first four, as a line always was.
constexpr Column kResult{112, 5};
constexpr Column kScoreKind{117, 2};
constexpr Column kScore{120, 6};
constexpr Column kDealNumber{127, 15};
// Written after the deal number's column and its blank, at 143..146, so the line is 147 wide.
constexpr const char* kFormatVersion = "0360";

std::string_view Cell(std::string_view text, Column c) {
  // A column that starts at or past the text's end is empty. substr also clips the width, so a
  // line ending mid-column gives a cut field.
  if (text.size() <= c.at) return {};
  return text.substr(c.at, c.width);
}

std::string_view TrimmedCell(std::string_view text, Column c) {
  std::string_view cell = Cell(text, c);
  // Only trailing blanks go; leading ones stay. An all-blank cell has no non-blank character and
  // gives an empty view.
  const size_t end = cell.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : cell.substr(0, end + 1);
}

// The seconds' digits, blanks and control characters around them allowed;
// -1 for anything else. Read for every line of a long log: no copies.
int64_t SecondsOf(std::string_view cell) {
  // Anything at or below the space character, such as a carriage return, counts as blank. The cast
  // keeps bytes of 128 and above from counting as blank.
  auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
  while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
  if (cell.empty()) return -1;
  int64_t seconds = 0;
  for (char ch : cell) {
    if (ch < '0' || ch > '9') return -1;
    // The cell holds at most six characters, so the value stays within six digits and cannot
    // overflow.
    seconds = seconds * 10 + (ch - '0');
  }
  return seconds;
}

std::string Padded(std::string_view text, Column c) {
  return PadRight(std::string(text), static_cast<int>(c.width));
}

}  // namespace

std::string FormatStatLogLine(const StatLogLine& line) {
  std::string out;
  out.reserve(kStatLogLineWidth);
  out += Padded(line.Date, kDate) + " ";
  out += Padded(line.Time, kTime) + " ";
  // The clamp turns a -1 read from a bad line into 0.
  out += SaturatedField(ClampTo(line.Seconds, 0, 999999), static_cast<int>(kSeconds.width)) + " ";
  out += Padded(line.Game, kGame) + " ";
  out += Padded(line.GameName, kGameName) + " ";
  out += Padded(line.Player, kPlayer) + " ";
  // The result word carries its own padding to 5, so no blank follows and the score kind starts at
  // 117.
  out += line.Won ? "Won  " : "Lost ";
  out += Padded(line.ScoreKind, kScoreKind) + " ";
  out += Padded(line.Score, kScore) + " ";
  out += Padded(line.DealNumber, kDealNumber) + " ";
  return out + kFormatVersion;
}

StatLogLine ParseStatLogLine(std::string_view text) {
  StatLogLine line;
  line.Date = TrimmedCell(text, kDate);
  line.Time = TrimmedCell(text, kTime);
  line.Seconds = SecondsOf(Cell(text, kSeconds));
  line.Game = TrimmedCell(text, kGame);
  line.GameName = TrimmedCell(text, kGameName);
  line.Player = TrimmedCell(text, kPlayer);
  // Only four characters are compared, so a short or "Lost " line reads as lost.
  line.Won = Cell(text, kResult).substr(0, 4) == "Won ";
  line.ScoreKind = TrimmedCell(text, kScoreKind);
  line.Score = TrimmedCell(text, kScore);
  line.DealNumber = TrimmedCell(text, kDealNumber);
  line.HoldsPlayer = text.size() >= kPlayer.at + kPlayer.width;
  return line;
}

bool RenameStatLogPlayer(std::string& text, const std::string& from, const std::string& to) {
  const std::string oldField = Padded(from, kPlayer);
  // The length test comes first, so the compare and the replace never reach past the text's end.
  if (text.size() < kPlayer.at + kPlayer.width ||
      text.compare(kPlayer.at, kPlayer.width, oldField) != 0) {
    return false;
  }
  // The padded name has the column's width, so the line keeps its length and later columns keep
  // their offsets.
  text.replace(kPlayer.at, kPlayer.width, Padded(to, kPlayer));
  return true;
}

}  // namespace tw
