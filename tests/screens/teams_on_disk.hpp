// Team files written to a scratch folder in CP932, as the team editor writes them.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "data/team_file.hpp"
#include "platform/dialogs.hpp"

namespace korvanne::testing {

inline constexpr std::u32string_view kAozora =
    U"0098000500770021004900450094009700910082青空クラブ/Ao";
inline constexpr std::u32string_view kKurenai =
    U"0076007900610060007200570066010000650053紅ツバメ/Krn";

class TeamsOnDisk {
 public:
  TeamsOnDisk() { EXPECT_TRUE(folder_.isValid()); }
  // The path of a team file holding line.
  QString Team(const char* name, std::u32string_view line) {
    const QString path = folder_.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(WriteTeamFile(FilePath(path), line));
    return path;
  }
  // The path of a file holding these bytes exactly.
  QString Raw(const char* name, const std::string& bytes) {
    const QString path = folder_.filePath(QString::fromUtf8(name));
    std::ofstream(FilePath(path), std::ios::binary) << bytes;
    return path;
  }
  QString Missing(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

 private:
  QTemporaryDir folder_;
};

}  // namespace korvanne::testing
