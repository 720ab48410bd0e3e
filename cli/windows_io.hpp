// The simulator's edges on Windows: the command line arrives in UTF-16, and the output goes to a
// console, which wants UTF-16, or to a pipe or a file, which get the same UTF-8 bytes as on Linux.
#pragma once

#include <string>
#include <vector>

namespace korvanne::sim {

// The program's arguments in UTF-8, as CLI11 takes them, read from the UTF-16 command line so that
// a Japanese file name arrives whole whatever the ANSI code page.
class Utf8Arguments {
 public:
  Utf8Arguments();
  int argc() const { return static_cast<int>(pointers_.size()) - 1; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;  // into texts_, ended by a null pointer as argv is
};

// cmd and PowerShell hand "*" and "?" over as typed: Windows programs expand them themselves.
// A team-file argument whose last part holds either names the files that part matches in its
// folder, in any case, in name order (folders are not teams); any other argument names itself.
// A pattern that matches nothing gives no file.
std::vector<std::string> ExpandWildcards(const std::string& utf8);
// Replaces each pattern in a list of team files by the files it matches. false, having named
// the pattern on std::cerr, when one matches nothing.
bool ExpandTeamFiles(std::vector<std::string>& files);
// A single team file given by a pattern: false, having said so on std::cerr, unless it matches
// exactly one file, which then replaces it.
bool ExpandTeamFile(std::string& file);

// Points std::cout and std::cerr at the console with WriteConsoleW where they are a console; where
// they are a pipe or a file, puts them in binary mode so that a line ends in LF as on Linux and a
// report saved on either system has the same bytes.
void SetUpWindowsOutput();

}  // namespace korvanne::sim
