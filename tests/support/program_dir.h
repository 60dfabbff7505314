// A program directory of its own for a test that runs the program or a part
// of it: what the build generated (games file, picture library, help file,
// Images, SOUNDS, Demos) linked in from the build's program directory, and
// DATA, where preferences and results are written, made afresh. Removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tw::testing {

class ProgramDir {
 public:
  // The directory's name ends in name (a test's name, a name with letters of
  // its own ...); without one it is numbered.
  explicit ProgramDir(const std::string& name = "");
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  // Whether the build's program directory holds a games file and a picture
  // library to link.
  static bool DistBuilt();
  // Links these entries of the build's program directory in (those it has).
  void LinkDist(const std::vector<std::string>& names = {"GAMES.DAT", "QEX.RGF", "Images",
                                                         "SOUNDS", "Demos", "tarnwell.hlp"});
  // Every entry linked in and an empty DATA folder made; false, and nothing
  // done, when the build's program directory is not there.
  bool LinkBuilt();
  // DATA/CFG.DAT of these lines, DATA made when it is not there.
  void WriteCfg(const std::vector<std::string>& lines);
  std::string ReadCfg() const;

  // The directory, with a final '/'.
  std::string Path() const;
  // name inside the directory.
  std::string File(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace tw::testing
