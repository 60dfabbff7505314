/*
 * Keeps each player's per-game totals in the statistics file as fixed-width records, appends
 * finished deals to the log, and clears, renames or deletes what the results files hold about a
 * game or player. A record is read with ParseStatRecord, advanced by AddResult and written back
 * with FormatStatRecord. It sits under a section named by the padded game number and a key holding
 * the trimmed player name. Changes spanning several files are staged into one sys::FileBatch and
 * committed by CommitOrReport, which tells the user of a failure; the Stage helpers only stage.
 * Session win and loss counters live in the configuration record and are bumped only after the
 * statistics file was saved or staged.
 */
#include "core/stats.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/datafiles.h"
#include "core/hiscores.h"
#include "core/textfile.h"
#include "core/util.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/sys/services.h"

namespace tw {

namespace {

// Largest value of each of the six counters; Inc and FormatStatRecord stop there so a counter
// never needs a seventh column.
constexpr int64_t kCounterMax = 999999;
// Session counters are stored padded to four places, which is why UpdateGameStatistics keeps them
// at 9999 or below.
constexpr int kSessionWidth = 4;
// Width of the player field in log and hi-score lines; names are padded to it before they are
// compared or replaced.
constexpr int kPlayerColumns = 30;
// Lines per record in the custom-games file, the step StageCustomGameRemoval walks by.
constexpr int kCustomRecordLines = 30;
// Favourite keys "Game000".."Game999".
constexpr int kFavouriteKeys = 1000;

// Column (1-based) and width of each number of a record.
struct Field {
  int column, width;
};
// Six 6-wide counters, each followed by a space, take columns 1..42, so the score starts at column
// 43; with its own space and the 12 trailing zeros FormatStatRecord appends, a record is 6*7 + 13
// + 12 = 67 characters, kStatRecordWidth.
constexpr Field kFields[7] = {{1, 6}, {8, 6}, {15, 6}, {22, 6}, {29, 6}, {36, 6}, {43, 12}};

// Section name of a game in the statistics file: the game number padded to four places by
// IntToStrPad.
std::string GameSection(int game) { return IntToStrPad(game, 4); }

// Adds one but saturates at kCounterMax, so 999999 stays 999999 instead of growing wider than its
// field.
int64_t Inc(int64_t v) { return v < kCounterMax ? v + 1 : kCounterMax; }

// Reads a configuration field as a number, passing def on to FieldNumber as its default.
int64_t CfgNumber(const GameContext& ctx, CfgField f, int64_t def) {
  return FieldNumber(ctx.Cfg(f), def);
}

// Turns the busy cursor on for the lifetime of the object and off again when it goes out of scope,
// early returns included; without a Ui it does nothing. Copying is deleted so only one destructor
// turns it off.
class Hourglass {
 public:
  explicit Hourglass(GameContext& ctx) : ctx_(ctx) {
    if (ctx_.Ui) ctx_.Ui->SetHourglass(true);
  }
  ~Hourglass() {
    if (ctx_.Ui) ctx_.Ui->SetHourglass(false);
  }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  GameContext& ctx_;
};

// Saves directly when batch is null, or stages into it; on failure the user is told which file and
// false is returned.
bool SaveOrReport(GameContext& ctx, const SectionedTextFile& file, const std::string& path,
                  sys::FileBatch* batch = nullptr) {
  if (file.Save(path, batch)) return true;
  ShowMsg(ctx, "Write error on file " + sys::ShownPath(path));
  return false;
}

// The log line's game and player; false for a line that does not hold them.
bool LogLineFields(const std::string& text, int64_t& game, std::string& player) {
  const StatLogLine line = ParseStatLogLine(text);
  // A line that holds no player, or whose game field is not a whole number, is reported as unknown
  // to StageClearStatistics.
  if (!line.HoldsPlayer || !ParseInt(std::string(line.Game), game)) return false;
  player = line.Player;
  return true;
}

// The game's 30-line record out of the custom-games file; false when the
// file is there but cannot be read or staged.
bool StageCustomGameRemoval(const std::string& path, int game, sys::FileBatch& batch) {
  std::vector<std::string> lines;
  const sys::ReadStatus status = sys::ReadLinesChecked(path, lines);
  // A missing file holds no record, so there is nothing to remove and the batch stays good.
  if (status == sys::ReadStatus::Missing) return true;
  if (status == sys::ReadStatus::Unreadable) {
    batch.Fail(path);
    return false;
  }
  const std::string number = IntToStrPad(game, 4);
  // Records start after the file's first line and repeat every 30 lines; a record is recognised by
  // its first line beginning with the padded game number, and only the first match is removed.
  for (size_t first = 1; first < lines.size(); first += kCustomRecordLines) {
    if (lines[first].compare(0, number.size(), number) != 0) continue;
    // A record cut short by the end of the file is erased up to its last line.
    size_t last = std::min(lines.size(), first + kCustomRecordLines);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                lines.begin() + static_cast<std::ptrdiff_t>(last));
    return batch.Stage(path, lines);
  }
  return true;
}

// The favourite of that name out of the list, the later ones moving up.
bool StageFavouriteRemoval(GameContext& ctx, const std::string& name, sys::FileBatch& batch) {
  sys::IniFile ini(CfgFilePath(ctx));
  if (!ini.Hold()) {
    batch.Fail(CfgFilePath(ctx));
    return false;
  }
  StringList list;
  // Keys are read in order from Game000 up to the first empty value, so entries after a gap are
  // not seen.
  for (int i = 0; i < kFavouriteKeys; ++i) {
    std::string v = ini.ReadString("Favourite Games", "Game" + IntToStrPad(i, 3), "");
    if (v.empty()) break;
    list.push_back(v);
  }
  const std::string target = TrimRightSpaces(name);
  // Names compare with trailing spaces trimmed. Example: removing B from Game000=A, Game001=B,
  // Game002=C writes Game001=C and deletes Game002.
  for (size_t i = 0; i < list.size(); ++i) {
    if (TrimRightSpaces(list[i]) != target) continue;
    for (size_t j = i; j + 1 < list.size(); ++j) {
      ini.WriteString("Favourite Games", "Game" + IntToStrPad(static_cast<int>(j), 3), list[j + 1]);
    }
    ini.DeleteKey("Favourite Games", "Game" + IntToStrPad(static_cast<int>(list.size() - 1), 3));
    if (!ini.StageTo(batch)) batch.Fail(CfgFilePath(ctx));
    break;
  }
  // Also false when an earlier step already failed the batch; a name not in the list stages
  // nothing.
  return !batch.Failed();
}

// Loads a results file for a change; a file that cannot be read fails the
// batch and is left alone.
bool LoadForChange(const std::string& path, SectionedTextFile& file, sys::FileBatch& batch) {
  if (file.Load(path)) return true;
  batch.Fail(path);
  return false;
}

// The cleared statistics and log staged in batch.
void StageClearStatistics(GameContext& ctx, int game, const std::string& player, bool allGames,
                          bool allPlayers, sys::FileBatch& batch) {
  const std::string name = TrimRightSpaces(player);
  const std::string empty = FormatStatRecord(StatRecord{});
  const std::string path = StatFilePath(ctx);
  // A name the files cannot hold has no record to clear.
  const bool keyUsable = allPlayers || IsValidPlayerName(name);
  SectionedTextFile file;
  // A missing statistics file needs no clearing; only the log is looked at then.
  if (keyUsable && LoadForChange(path, file, batch) && file.Existed()) {
    if (allGames && allPlayers) {
      // Clearing everything leaves just the version section.
      file.Lines() = {kVersionHeader, kVersionLine};
    } else {
      StringList sections;
      if (allGames) {
        // Every section except the version one, whose name is compared without regard to case.
        for (const auto& s : file.SectionNames()) {
          if (!SameText(s, "version")) sections.push_back(s);
        }
      } else {
        sections.push_back(GameSection(game));
      }
      for (const auto& s : sections) {
        // Every keyed line of the section keeps its key and gets the empty record, so the players
        // stay listed with zeros; lines without '=' are left alone.
        if (allPlayers) {
          int h = file.FindSection(s);
          if (h < 0) continue;
          int end = file.BodyEnd(h);
          for (int i = h + 1; i < end; ++i) {
            std::string& line = file.Lines()[static_cast<size_t>(i)];
            size_t eq = line.find('=');
            if (eq != std::string::npos) line = line.substr(0, eq + 1) + empty;
          }
        } else if (allGames || file.FindKey(s, name) >= 0) {
          file.SetValue(s, name, empty);
        }
      }
    }
    // Only staged; the caller's commit writes it together with the log.
    file.Save(path, &batch);
  }

  const std::string logPath = StatLogFilePath(ctx);
  SectionedTextFile log;
  // A missing log has nothing to clear; an unreadable one has already failed the batch.
  if (!LoadForChange(logPath, log, batch) || !log.Existed()) return;
  std::vector<std::string> kept;
  for (const auto& line : log.Lines()) {
    int64_t lineGame = 0;
    std::string linePlayer;
    // When the fields cannot be read, the line matches only on the all-games and all-players
    // sides, so it is dropped only when both are set.
    bool known = LogLineFields(line, lineGame, linePlayer);
    bool gameMatches = allGames || (known && lineGame == game);
    // The name is brought to the log's 30-column player field and trimmed again before it is
    // compared with the line's player.
    bool playerMatches =
        allPlayers || (known && linePlayer == TrimRightSpaces(PadRight(name, kPlayerColumns)));
    if (!(gameMatches && playerMatches)) kept.push_back(line);
  }
  // The log is staged only when at least one line was dropped.
  if (kept.size() != log.Lines().size()) batch.Stage(logPath, kept);
}

// Commits the batch; a failure is told, naming the file.
bool CommitOrReport(GameContext& ctx, sys::FileBatch& batch) {
  // An Unfinished failure means files were written and could not all be put back; any other
  // failure leaves every file as it was, as the two messages tell.
  if (batch.Commit()) return true;
  if (batch.Why() == sys::FileBatch::Failure::Unfinished) {
    ShowMsg(ctx, "The file " + sys::ShownPath(batch.FailedPath()) +
                     " could not be written, and not every file could be put back.\rThe change "
                     "is taken back at the next start.");
  } else {
    ShowMsg(ctx, "The file " + sys::ShownPath(batch.FailedPath()) +
                     " could not be read or written.\rNothing was changed.");
  }
  return false;
}

}  // namespace

std::string FormatStatRecord(const StatRecord& r) {
  const int64_t values[7] = {r.Won,
                             r.Lost,
                             r.LongestWinStreak,
                             r.LongestLoseStreak,
                             r.CurrentWinStreak,
                             r.CurrentLoseStreak,
                             r.Score};
  std::string out;
  for (int i = 0; i < 7; ++i) {
    // Only the six counters are clamped to 0..999999; the score goes to SaturatedField as it is,
    // with its 12-column width.
    out += SaturatedField(i < 6 ? ClampTo(values[i], 0, kCounterMax) : values[i], kFields[i].width);
    out += ' ';
  }
  // The last 12 characters are zeros, completing the 67-character record.
  return out + "000000000000";
}

StatRecord ParseStatRecord(const std::string& text) {
  int64_t v[7];
  for (int i = 0; i < 7; ++i) {
    size_t at = static_cast<size_t>(kFields[i].column - 1);
    // A field starting past the end of a short text reads 0; one cut off by the end is read from
    // what is there.
    v[i] = at < text.size() ? FieldNumber(text.substr(at, static_cast<size_t>(kFields[i].width)), 0)
                            : 0;
  }
  return StatRecord{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

// The score added is first limited to plus or minus 999999999999, then the total to
// -99999999999..999999999999, the negative side one nine shorter because the minus takes a column;
// 999999999990 plus 20 gives 999999999999.
void AddResult(StatRecord& r, bool won, int64_t score) {
  // A win ends the losing streak and a loss ends the winning one; the longest streaks are updated
  // afterwards, so a current streak of 3 with a longest of 3 and a win gives 4 and 4.
  if (won) {
    r.Won = Inc(r.Won);
    r.CurrentWinStreak = Inc(r.CurrentWinStreak);
    r.CurrentLoseStreak = 0;
  } else {
    r.Lost = Inc(r.Lost);
    r.CurrentLoseStreak = Inc(r.CurrentLoseStreak);
    r.CurrentWinStreak = 0;
  }
  r.LongestWinStreak = std::max(r.LongestWinStreak, r.CurrentWinStreak);
  r.LongestLoseStreak = std::max(r.LongestLoseStreak, r.CurrentLoseStreak);
  // The field holds 12 columns; stop at its limits.
  r.Score = ClampTo(r.Score + ClampTo(score, -999999999999LL, 999999999999LL), -99999999999LL,
                    999999999999LL);
}

bool UpdateGameStatistics(GameContext& ctx, bool won, sys::FileBatch* batch) {
  const std::string player = TrimRightSpaces(ctx.Cfg(cfg::UserDefault));
  const int64_t game = CfgNumber(ctx, cfg::Game, -1);
  // Game numbers 0..9999 fit the four-place section name; -1, the default when the game field
  // cannot be read, is refused.
  if (!IsValidPlayerName(player) || game < 0 || game > 9999) return false;
  const std::string path = StatFilePath(ctx);
  // EnsureStatFile runs first, so a file still missing after it counts as a failure.
  EnsureStatFile(ctx);
  SectionedTextFile file;
  if (!file.Load(path) || !file.Existed()) {
    // With a batch, its commit tells of the failure.
    if (batch) {
      batch->Fail(path, sys::FileBatch::Failure::Unreadable);
    } else {
      ShowMsg(ctx, "Open error: " + sys::ShownPath(path));
    }
    return false;
  }
  const std::string section = GameSection(static_cast<int>(game));
  std::string value;
  // A player with no record yet starts from all zeros.
  StatRecord r = file.GetValue(section, player, value) ? ParseStatRecord(value) : StatRecord{};
  AddResult(r, won, CfgNumber(ctx, cfg::Score, 0));
  file.SetValue(section, player, FormatStatRecord(r));
  // Without a batch SaveOrReport shows the message itself.
  if (batch ? !file.Save(path, batch) : !SaveOrReport(ctx, file, path)) return false;

  CfgField f = won ? cfg::SessionWon : cfg::SessionLost;
  // Clamping to 9998 before adding one keeps the counter at 9999 or below, within its four places;
  // an unreadable value reads as 0 and becomes 1.
  int64_t session = ClampTo(CfgNumber(ctx, f, 0), 0, 9998) + 1;
  ctx.SetCfg(f, IntToStrPad(session, kSessionWidth));
  return true;
}

GameStatistics ReadGameStatistics(GameContext& ctx, int game, const std::string& player) {
  GameStatistics out;
  EnsureStatFile(ctx);
  SectionedTextFile file;
  std::string value;
  const std::string key = TrimRightSpaces(player);
  // A load failure or a missing record leaves the zero record.
  if (file.Load(StatFilePath(ctx)) && file.GetValue(GameSection(game), key, value)) {
    out.Record = ParseStatRecord(value);
  }
  // Both names are trimmed on both sides here, while the lookup key above only loses trailing
  // spaces.
  if (Trim(player) == Trim(ctx.Cfg(cfg::UserDefault)) && CfgNumber(ctx, cfg::Game, -1) == game) {
    out.SessionWon = static_cast<int>(CfgNumber(ctx, cfg::SessionWon, 0));
    out.SessionLost = static_cast<int>(CfgNumber(ctx, cfg::SessionLost, 0));
  }
  return out;
}

void ResetSessionCounters(GameContext& ctx) {
  ctx.SetCfg(cfg::SessionWon, "0000");
  ctx.SetCfg(cfg::SessionLost, "0000");
}

std::string BuildStatLogLine(const GameContext& ctx, bool won, int64_t elapsed,
                             const std::string& date, const std::string& time) {
  int64_t number = 0;
  // The game is padded to four columns; when it parses as a number it is rewritten by
  // SaturatedField into a four-wide field, otherwise the padded text is used as it is.
  std::string game = PadRight(ctx.Cfg(cfg::Game), 4);
  if (ParseInt(game, number)) game = SaturatedField(number, 4);
  const std::string name = ctx.Cfg(cfg::Game_name);
  const std::string player = TrimRightSpaces(ctx.Cfg(cfg::UserDefault));
  const std::string kind = ctx.Cfg(cfg::ScoreKind), score = ctx.Cfg(cfg::Score);
  const std::string deal = ctx.Cfg(cfg::DealNumber);
  StatLogLine line;
  line.Date = date;
  line.Time = time;
  line.Seconds = elapsed;
  line.Game = game;
  line.GameName = name;
  line.Player = player;
  line.Won = won;
  line.ScoreKind = kind;
  line.Score = score;
  line.DealNumber = deal;
  return FormatStatLogLine(line);
}

bool StageStatLogLine(GameContext& ctx, bool won, int64_t elapsed, const std::string& date,
                      const std::string& time, sys::FileBatch& batch) {
  const std::string path = StatLogFilePath(ctx);
  // A name the files cannot hold fails the batch, so the whole change is refused.
  if (!IsValidPlayerName(TrimRightSpaces(ctx.Cfg(cfg::UserDefault)))) {
    batch.Fail(path);
    return false;
  }
  // Only the last byte is read: the end of a deal costs the same however
  // long the log has grown.
  std::string data;
  if (sys::PathExists(path)) {
    sys::RawFile f;
    // A file that cannot be opened gives size -1 and fails the batch as unreadable.
    const int64_t size = f.Open(path, sys::RawFile::Mode::Read) ? f.Size() : -1;
    char last = '\n';
    // An empty file keeps last as a line end, so nothing is put in front of the new line.
    if (size < 0 || (size > 0 && (!f.Seek(size - 1) || f.Read(&last, 1) != 1))) {
      batch.Fail(path, sys::FileBatch::Failure::Unreadable);
      return false;
    }
    // A last line without its line end would swallow the new line.
    if (last != '\n') data = "\r\n";
  }
  data += BuildStatLogLine(ctx, won, elapsed, date, time) + "\r\n";
  // Only the appended bytes are staged; the log is never read whole.
  batch.StageAppend(path, data);
  return true;
}

bool AppendStatLog(GameContext& ctx, bool won, int64_t elapsed, const std::string& date,
                   const std::string& time) {
  if (!IsValidPlayerName(TrimRightSpaces(ctx.Cfg(cfg::UserDefault)))) return false;
  const std::string path = StatLogFilePath(ctx);
  // The directory and an empty file are made first so the file can be opened for reading and
  // writing.
  sys::MakeDirectory(sys::DirectoryOf(path));
  // created holds whether CreateEmptyFile reported making the file; it decides below between
  // deleting the file and cutting it back.
  const bool created = sys::CreateEmptyFile(path);
  sys::RawFile f;
  bool ok = f.Open(path, sys::RawFile::Mode::ReadWrite);
  const int64_t size = ok ? f.Size() : -1;
  if (ok) {
    std::string data;
    // A last line without its line end would swallow the new line.
    char last = '\n';
    // A failed read of the last byte marks failure, which stops the write below.
    if (size > 0 && (!f.Seek(size - 1) || f.Read(&last, 1) != 1)) ok = false;
    if (last != '\n') data = "\r\n";
    data += BuildStatLogLine(ctx, won, elapsed, date, time) + "\r\n";
    // The data goes at the old end, so size is also the length to cut back to.
    ok = ok && size >= 0 && f.Seek(size) && f.Write(data) && f.Flush();
    f.Close();
    if (!ok) {
      // A line written in part is cut off again, so the log stays as it was.
      std::error_code ec;
      if (created) {
        sys::DeleteFile(path);
      } else if (size >= 0) {
        // The error of the cut goes into ec only; the write error is told below either way.
        std::filesystem::resize_file(sys::NativePath(path), static_cast<uintmax_t>(size), ec);
      }
    }
  }
  if (!ok) ShowMsg(ctx, "Write error on file " + sys::ShownPath(path));
  return ok;
}

bool ClearStatistics(GameContext& ctx, int game, const std::string& player, bool allGames,
                     bool allPlayers) {
  // The busy cursor stays on through staging and commit.
  Hourglass hourglass(ctx);
  sys::FileBatch batch;
  StageClearStatistics(ctx, game, player, allGames, allPlayers, batch);
  return CommitOrReport(ctx, batch);
}

bool RenamePlayerInStatFiles(GameContext& ctx, const std::string& oldName,
                             const std::string& newName, const PlayerList* players) {
  // An empty old name or a new name the files cannot hold refuses the rename before any file is
  // read.
  const std::string from = TrimRightSpaces(oldName), to = TrimRightSpaces(newName);
  if (!IsValidPlayerName(to) || from.empty()) return false;
  Hourglass hourglass(ctx);
  sys::FileBatch batch;

  // Statistics: only the whole key, so renaming Bob leaves Bobby alone; a
  // stale record under the new name gives way.
  const std::string stat = StatFilePath(ctx);
  SectionedTextFile file;
  if (LoadForChange(stat, file, batch) && file.Existed()) {
    bool changed = false;
    StringList sections;
    // A name given twice (a hand-edited file) is still one section: the
    // readers see only its first body.
    for (const auto& section : file.SectionNames()) {
      // Each distinct section name is visited once, in file order.
      if (std::find(sections.begin(), sections.end(), section) == sections.end()) {
        sections.push_back(section);
      }
    }
    for (const auto& section : sections) {
      int at = file.FindKey(section, from);
      if (at < 0) continue;
      // The renamed line keeps everything from its '=' on; only the key is swapped.
      file.Lines()[static_cast<size_t>(at)] =
          to + file.Lines()[static_cast<size_t>(at)].substr(from.size());
      // FindKey returns the first line keyed by the new name; each such line before the renamed
      // one is erased, moving at down by one, until the renamed line itself is first, the one
      // readers see.
      for (int stale = file.FindKey(section, to); stale >= 0 && stale != at;
           stale = file.FindKey(section, to)) {
        file.Lines().erase(file.Lines().begin() + stale);
        if (stale < at) --at;
      }
      changed = true;
    }
    // Staged only when some section held the old name.
    if (changed) file.Save(stat, &batch);
  }

  // Log and hi-scores: the fixed 30-column player field.
  auto renameLines = [&](const std::string& path,
                         const std::function<bool(std::string& line)>& rename) {
    SectionedTextFile text;
    if (!LoadForChange(path, text, batch) || !text.Existed()) return;
    bool changed = false;
    // rename comes before || so it runs on every line, also after one has changed.
    for (auto& line : text.Lines()) changed = rename(line) || changed;
    if (changed) text.Save(path, &batch);
  };
  renameLines(StatLogFilePath(ctx),
              [&](std::string& line) { return RenameStatLogPlayer(line, from, to); });
  const std::string oldField = PadRight(from, kPlayerColumns);
  const std::string newField = PadRight(to, kPlayerColumns);
  // A hi-score line is taken only when its sixth character is '=' and the 30 characters from
  // offset 38 are exactly the padded old name; they are replaced by the padded new name.
  renameLines(StatScrFilePath(ctx), [&](std::string& line) {
    constexpr size_t at = 38;
    if (line.size() < 6 || line[5] != '=') return false;
    if (line.size() < at + kPlayerColumns || line.compare(at, kPlayerColumns, oldField) != 0) {
      return false;
    }
    line.replace(at, kPlayerColumns, newField);
    return true;
  });

  // Overall scores: the player's section takes the new name.
  const std::string glo = StatGloFilePath(ctx);
  SectionedTextFile overall;
  // A missing file loads as no lines and so has no section to find.
  if (LoadForChange(glo, overall, batch) && overall.FindSection(from) >= 0) {
    // A section already named after the new player is removed first; the old section is looked up
    // again afterwards because the removal can shift its line.
    overall.RemoveSection(to);
    overall.Lines()[static_cast<size_t>(overall.FindSection(from))] = "[" + to + "]";
    overall.Save(glo, &batch);
  }

  if (players) {
    const std::string cfgPath = CfgFilePath(ctx);
    sys::IniFile ini(cfgPath);
    if (!ini.Hold()) {
      batch.Fail(cfgPath);
    } else {
      // The player list is staged in the same batch, so the configuration and the results files
      // change together.
      StagePlayerList(ini, players->Names);
      // UserDefault follows the rename only when it named the old player.
      if (TrimRightSpaces(ini.ReadString("Preference", "UserDefault", "")) == from) {
        ini.WriteString("Preference", "UserDefault", to);
      }
      if (!ini.StageTo(batch)) batch.Fail(cfgPath);
    }
  }
  return CommitOrReport(ctx, batch);
}

bool DeleteGame(GameContext& ctx, int game, int caller, const std::string& name,
                const DeleteGameHooks& hooks) {
  const std::string otherGame = "Are you sure you want to delete this customized game\n" + name +
                                "?\nNote: also statistics of this game will be deleted.";
  // Without a Ui nothing is asked and the answer counts as no, so nothing is deleted.
  auto ask = [&](const std::string& q) { return ctx.Ui != nullptr && ctx.Ui->AskYesNo(q); };
  // Deleting the game in play asks its own question from the open-game dialog (caller 1) and ends
  // the deal through the hook before any file changes.
  if (CfgNumber(ctx, cfg::Game, -1) == game) {
    std::string q = caller == 1 ? "Now you are playing " + name +
                                      ".\nAre you sure you want to delete this game?\n"
                                      "Note: also statistics of this game will be deleted."
                                : otherGame;
    if (!ask(q)) return false;
    if (hooks.EndDealAndDeselect) hooks.EndDealAndDeselect();
  } else if (!ask(otherGame)) {
    return false;
  }
  bool done = false;
  {
    Hourglass hourglass(ctx);
    // The record, the favourite, the statistics, the log lines and the
    // hi-scores go together or not at all.
    sys::FileBatch batch;
    // The staging results are not looked at here; a failing step fails the batch, and the commit
    // below decides for all of them.
    StageCustomGameRemoval(ctx.DataPath("DATA\\GAM_CUST.DAT"), game, batch);
    StageFavouriteRemoval(ctx, name, batch);
    // All players of this one game, in the statistics and the log.
    StageClearStatistics(ctx, game, "", false, true, batch);
    StageClearGameHiScores(ctx, game, "01", batch);
    done = CommitOrReport(ctx, batch);
  }
  // Once the user has agreed, the session counters are reset and the tree rebuilt even when the
  // commit failed.
  ResetSessionCounters(ctx);
  if (hooks.RebuildGameTree) hooks.RebuildGameTree();
  return done;
}

}  // namespace tw
