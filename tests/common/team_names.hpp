// The table of names and initials that the team editor and korvanne-sim best must treat alike
// (team_names.tsv beside this file): what the save rule says about each.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "data/text.hpp"

namespace korvanne::testing {

struct NamingCase {
  std::u32string name, initial;
  std::vector<std::u32string> warnings;  // empty: the team can be saved
};

inline std::u32string Unescaped(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char c = field[++i];
      text += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      text += field[i];
    }
  }
  return FromUtf8(text);
}

inline std::vector<NamingCase> NamingCases() {
  std::ifstream in(KORVANNE_TEAM_NAMES);
  std::vector<NamingCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::u32string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(Unescaped(line.substr(start, tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    fields.resize(std::max<std::size_t>(fields.size(), 2));
    cases.push_back({fields[0], fields[1], {fields.begin() + 2, fields.end()}});
  }
  return cases;
}

}  // namespace korvanne::testing
