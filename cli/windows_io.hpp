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

// Points std::cout and std::cerr at the console with WriteConsoleW where they are a console; where
// they are a pipe or a file, puts them in binary mode so that a line ends in LF as on Linux and a
// report saved on either system has the same bytes.
void SetUpWindowsOutput();

}  // namespace korvanne::sim
