// One line of the game log (DATA\STAT_LOG.DAT): a finished deal in 147
// single-byte columns, the fields in this order, one blank between them
// (none between the result word, itself padded to 5, and the score kind):
//
//   date 8, time 8, seconds 6, game 4, game name 50, player 30,
//   "Won  "/"Lost ", score kind 2, score 6, deal number 15, "0360"
//
// The log is only ever appended to, so lines of any program that wrote it
// must stay readable: the columns are fixed here and nowhere else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

constexpr int kStatLogLineWidth = 147;

// The fields of one log line. Read from a line, every text is a view into
// that line with its trailing blanks dropped; a line cut short (a damaged
// log) gives what it holds: a field it does not reach is empty, one it cuts
// is cut.
struct StatLogLine {
  std::string_view Date;  // when the deal ended, "yyyymmdd"
  std::string_view Time;  // "hh:mm:ss"
  int64_t Seconds = 0;    // playing time; -1 read when not a number
  std::string_view Game;  // the game's number, 4 digits
  std::string_view GameName;
  std::string_view Player;
  bool Won = false;
  std::string_view ScoreKind;
  std::string_view Score;  // the score as its text stood
  std::string_view DealNumber;
  // Read: the line reaches the end of the player's column. A shorter line
  // is shown for what it holds but is no game's and no player's record.
  bool HoldsPlayer = false;

  bool operator==(const StatLogLine&) const = default;
};

// The 147 characters; each text is cut or padded to its column, the
// seconds held to 0..999999. No line end.
std::string FormatStatLogLine(const StatLogLine& line);
// The fields of a line (without its line end); the views live as long as
// the text.
StatLogLine ParseStatLogLine(std::string_view text);

// The player's column of a log line changed from one name to another; false
// and the line left as it is when the column does not hold exactly that
// name.
bool RenameStatLogPlayer(std::string& text, const std::string& from, const std::string& to);

}  // namespace tw
