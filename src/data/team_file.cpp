#include "team_file.hpp"

#ifdef _WIN32
#include "file_windows.hpp"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptor.hpp"
#endif

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "replace_file.hpp"
#include "text.hpp"

namespace korvanne {

namespace {

// The position of the first "/" as the layout counts it (0-based), or npos.
std::size_t FirstSlash(std::u32string_view line) {
  return line.find(U'/');
}

bool WellFormed(std::size_t slash) {
  return slash != std::u32string_view::npos && slash >= kTeamNameAt;
}

}  // namespace

std::u32string MakeTeamData(const std::array<std::u32string, kSlotCount>& slots,
                            std::u32string_view name, std::u32string_view initial) {
  std::u32string line;
  for (const std::u32string& slot : slots) line += slot;
  line += name;
  line += U'/';
  line += initial;
  return line;
}

std::u32string GetSlotID(std::u32string_view line, int slot) {
  if (slot < 0 || slot >= kSlotCount) return {};
  const std::size_t start = kSlotLength * static_cast<std::size_t>(slot);
  if (start >= line.size()) return {};
  return std::u32string(line.substr(start, kSlotLength));
}

std::optional<std::u32string> GetTeamName(std::u32string_view line) {
  const std::size_t slash = FirstSlash(line);
  if (!WellFormed(slash)) return std::nullopt;
  return std::u32string(line.substr(kTeamNameAt, slash - kTeamNameAt));
}

std::optional<std::u32string> GetTeamIni(std::u32string_view line) {
  const std::size_t slash = FirstSlash(line);
  if (!WellFormed(slash)) return std::nullopt;
  return std::u32string(line.substr(slash + 1, kInitialLength));
}

SaveProblem SaveProblemOf(std::error_code ec) {
  if (ec == ForeignLinkError()) return SaveProblem::ForeignLink;
  if (ec == std::errc::no_space_on_device || ec == std::errc::file_too_large)
    return SaveProblem::DiskFull;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::read_only_file_system)
    return SaveProblem::PermissionDenied;
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
    return SaveProblem::NoFolder;
  return SaveProblem::Other;
}

bool WriteTeamFile(const std::filesystem::path& path, std::u32string_view line, SaveProblem* why) {
  const auto fail = [why](SaveProblem problem) {
    if (why) *why = problem;
    return false;
  };
  if (why) *why = SaveProblem::None;
  // Convert first: a team that CP932 cannot hold must not touch the disk at all.
  const std::optional<std::string> bytes = ToCp932(line);
  if (!bytes) return fail(SaveProblem::NotCp932);
  if (const std::error_code ec = ReplaceFileContent(path, *bytes + "\r\n"))
    return fail(SaveProblemOf(ec));
  return true;
}

Message SaveFailureMessage(std::u32string_view what, SaveProblem problem,
                           std::u32string_view shown_path) {
  std::u32string text = std::u32string(what) + U"を保存できませんでした（";
  switch (problem) {
    case SaveProblem::None:
    case SaveProblem::Other:
      text += U"書き込みに失敗しました";
      break;
    case SaveProblem::NotCp932:
      text += U"Shift-JIS で表せない文字があります";
      break;
    case SaveProblem::DiskFull:
      text += U"ディスクの空きが足りません";
      break;
    case SaveProblem::PermissionDenied:
      text += U"書き込みが許可されていません";
      break;
    case SaveProblem::NoFolder:
      text += U"保存先のフォルダがありません";
      break;
    case SaveProblem::ForeignLink:
      text += U"他のユーザーが共有フォルダに置いたリンクです";
      break;
  }
  text += U"）\r\n";
  text += shown_path;
  return Message{std::move(text), U"エラー", MessageIcon::Warning};
}

namespace {

// Room for leading spaces and a field of the largest accepted size, its quote and its end.
constexpr std::size_t kReadWindow = 2 * kMaxTeamFieldBytes + 2;

// Reads at most kReadWindow bytes from the start of a regular file; nullopt when it cannot.
std::optional<std::string> ReadHead(const std::filesystem::path& path) {
#ifdef _WIN32
  return ReadWindowsFileHead(path, kReadWindow);
#else
  // O_NONBLOCK keeps a named pipe from blocking the open; only regular files are read.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

  std::string head(kReadWindow, '\0');
  std::size_t got = 0;
  while (got < head.size()) {
    const ssize_t n = ::read(fd.get(), head.data() + got, head.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  head.resize(got);
  return head;
#endif
}

}  // namespace

std::optional<std::u32string> ReadTeamFile(const std::filesystem::path& path,
                                           TeamFileProblem* why) {
  const std::optional<std::string> head = ReadHead(path);
  if (!head) {
    if (why) *why = TeamFileProblem::CannotRead;
    return std::nullopt;
  }
  return ReadTeamBytes(*head, why);
}

std::optional<std::u32string> ReadTeamBytes(std::string_view content, TeamFileProblem* why) {
  const auto fail = [why](TeamFileProblem problem) {
    if (why) *why = problem;
    return std::nullopt;
  };
  if (why) *why = TeamFileProblem::None;
  // When the window is full the file may go on; a field that does not end inside it is too long.
  const bool whole_file = content.size() < kReadWindow;
  const std::string_view bytes = content.substr(0, kReadWindow);

  // CP932 trail bytes are 0x40 or above, so a space, quote, comma, CR or LF byte is always that
  // character and the field can be found on the bytes before converting.
  std::size_t start = bytes.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    if (!whole_file) return fail(TeamFileProblem::TooLong);
    return std::u32string();
  }
  if (start > kMaxTeamFieldBytes) return fail(TeamFileProblem::TooLong);

  std::size_t end;
  if (bytes[start] == '"') {
    ++start;
    end = bytes.find('"', start);
  } else {
    end = bytes.find_first_of(",\r\n", start);
  }
  if (end == std::string_view::npos) {
    if (!whole_file) return fail(TeamFileProblem::TooLong);
    end = bytes.size();  // the field runs to the end of the file
  }
  if (end - start > kMaxTeamFieldBytes) return fail(TeamFileProblem::TooLong);
  std::optional<std::u32string> line = FromCp932(bytes.substr(start, end - start));
  if (!line) return fail(TeamFileProblem::NotCp932);
  return line;
}

TeamFileLoad LoadTeamFile(const std::filesystem::path& path) {
  TeamFileLoad load;
  std::optional<std::u32string> line = ReadTeamFile(path, &load.problem);
  if (!line) return load;
  std::optional<std::u32string> name = GetTeamName(*line);
  std::optional<std::u32string> initial = GetTeamIni(*line);
  if (!name || !initial) {
    load.problem = TeamFileProblem::NoTeamLine;
    return load;
  }
  load.line = std::move(*line);
  load.name = std::move(*name);
  load.initial = std::move(*initial);
  return load;
}

Message TeamFileProblemMessage(TeamFileProblem problem, std::u32string_view file_name) {
  std::u32string text;
  switch (problem) {
    case TeamFileProblem::None:
      break;
    case TeamFileProblem::CannotRead:
      text = U"ファイルを開けませんでした";
      break;
    case TeamFileProblem::TooLong:
      text = U"チームデータが長すぎるため読み込めません";
      break;
    case TeamFileProblem::NotCp932:
      text = U"Shift-JIS のテキストファイルではないため読み込めません";
      break;
    case TeamFileProblem::NoTeamLine:
      text = U"チームデータがありません（チーム名とイニシャルを区切る「/」が見つかりません）";
      break;
  }
  text += U"\r\n";
  text += file_name;
  return Warning(std::move(text));
}

std::filesystem::path WithExtension(const std::filesystem::path& chosen,
                                    std::string_view extension) {
  // Only ASCII letters lower-case to the extension's letters, so comparing the last characters
  // of the system's own spelling of the path (bytes on Linux, UTF-16 on Windows) is enough.
  const std::filesystem::path::string_type& text = chosen.native();
  bool has_extension = text.size() >= extension.size();
  for (std::size_t i = 0; has_extension && i < extension.size(); ++i) {
    auto c = text[text.size() - extension.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<decltype(c)>(c - 'A' + 'a');
    has_extension = c == static_cast<decltype(c)>(extension[i]);
  }
  if (has_extension) return chosen;
  std::filesystem::path with_extension = chosen;
  with_extension += extension;
  return with_extension;
}

std::filesystem::path WithTeamFileExtension(const std::filesystem::path& chosen) {
  return WithExtension(chosen, ".tdt");
}

}  // namespace korvanne
