// Program directory and resolution of the data files' Windows-style names.
#pragma once

#include <string>

namespace tw::sys {

// Folder of the running executable, with a trailing '/'.
std::string ExecutableDirectory();

// Maps '\' to '/' and matches every component that does not exist as spelled
// against its folder's entries without regard to case. Components that match
// nothing keep the given spelling, so a new file is created as the caller
// names it. A relative name stays relative.
std::string NativePath(const std::string& spelled);

// The folder part of a path, with its trailing '/' ("" when there is none).
std::string DirectoryOf(const std::string& path);

// A path as the messages show it. Paths are kept as the file system spells
// them (UTF-8), the messages' text is single-byte (Windows-1252): a letter
// that set holds is shown as itself, any other character as '?'. Bytes
// that are no UTF-8 (a name written in a single-byte set) stay as they are.
std::string ShownPath(const std::string& path);

}  // namespace tw::sys
