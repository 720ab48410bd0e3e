/*
 * Connects the program's UTF-8 text to the UTF-16 interfaces of Windows. Utf8Arguments converts
 * the command line, and the Expand functions turn file patterns into names, all resting on
 * ExpandWildcards. SetUpWindowsOutput treats each stream by where it leads: a console gets a
 * ConsoleBuffer that converts on flushing, anything else keeps its buffer and is switched to
 * binary mode.
 */
#include "windows_io.hpp"

// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <iostream>
#include <streambuf>

namespace korvanne::sim {

namespace {

std::string Utf8(const wchar_t* wide) {
  // Length -1 means the input ends at its null, which the returned size counts. So 1 is an empty
  // text and 0 a failure; both give an empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.pop_back();  // the terminating null
  return text;
}

std::wstring Wide(const std::string& utf8) {
  // The length is passed explicitly, so no terminating null is counted and none has to be cut off,
  // unlike in Utf8.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

wchar_t Folded(wchar_t c) {
  return static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
}

// Whether name matches pattern, "*" standing for any run of characters and "?" for one, in any
// case. The long name alone counts: the system's own search also matches the short 8.3 names,
// so that "*.tdt" would find "notes.tdt~".
bool Matches(std::wstring_view pattern, std::wstring_view name) {
  // On a mismatch the latest star takes one more character and matching restarts behind it;
  // earlier stars never need another try. For "*.tdt" and "a.b.tdt", the first dot matches, "b"
  // fails against "t", and the star grows until it covers "a.b".
  std::size_t p = 0, n = 0, star = std::wstring_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == L'?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  // The name is used up; what is left of the pattern may only have been stars.
  return p == pattern.size();
}

// UTF-8 in, UTF-16 out to a console. A character cut between two writes waits for its rest.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  // No put area is set, so single characters arrive here and strings in xsputn. Both collect in
  // pending_ until 4096 bytes or a flush.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? 0 : c;
    pending_ += traits_type::to_char_type(c);
    if (pending_.size() >= 4096 && !WriteComplete()) return traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    if (pending_.size() >= 4096 && !WriteComplete()) return 0;
    return count;
  }
  int sync() override { return WriteComplete() ? 0 : -1; }

 private:
  // Writes every whole character of pending_ and keeps a cut one.
  bool WriteComplete() {
    // Looks back at most three bytes for the last lead byte. If the text ends in E3 81, the lead
    // E3 is found at back = 2 but announces 3 bytes, so both stay for the next write.
    std::size_t whole = pending_.size();
    for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      if (length > back) whole = pending_.size() - back;
      break;
    }
    // Only a cut character is waiting, or nothing at all: that is no failure.
    if (whole == 0) return true;
    const int bytes = static_cast<int>(whole);
    const int size = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, wide.data(), size);
    pending_.erase(0, whole);
    // The console may accept only part of the text, so the rest is offered again. Success with
    // nothing written counts as failure, or the loop would never end.
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      if (!WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                         &written, nullptr) ||
          written == 0)
        return false;
      done += written;
    }
    return true;
  }

  HANDLE console_;
  std::string pending_;
};

void SetUp(std::ostream& stream, DWORD which, std::FILE* file) {
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console handle, which tells a console from a pipe or a
  // file.
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode)) {
    // Sends out what the old buffer holds before it is replaced, keeping the output in order.
    stream.flush();
    // Never freed: the streams flush into it until the very end of the program.
    stream.rdbuf(new ConsoleBuffer(handle));
  } else {
    // Text already buffered leaves in the old mode; only later output is written without turning
    // LF into CR LF.
    std::fflush(file);
    _setmode(_fileno(file), _O_BINARY);
  }
}

}  // namespace

Utf8Arguments::Utf8Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide != nullptr && i < count; ++i) texts_.push_back(Utf8(wide[i]));
  // CommandLineToArgvW returns the array and its strings as one block, so one call frees them; a
  // null pointer is accepted.
  LocalFree(wide);
  // Pointers are taken only once texts_ is complete: a growing vector moves its strings, and short
  // ones keep their characters inside the object.
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

std::vector<std::string> ExpandWildcards(const std::string& utf8) {
  const std::wstring path = Wide(utf8);
  // The separator stays with the folder, so folder + name is a path again. The colon covers a
  // drive without a slash: "C:*.tdt" splits into "C:" and "*.tdt".
  const std::size_t cut = path.find_last_of(L"\\/:");
  const std::wstring folder = cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
  const std::wstring pattern = path.substr(folder.size());
  if (pattern.find_first_of(L"*?") == std::wstring::npos) return {utf8};
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  // Lists the whole folder and leaves the choice to Matches, because a pattern given to the system
  // would also be tried on short names.
  const HANDLE search = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && Matches(pattern, found.cFileName))
        names.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    // TRUE ignores case; the ordinal comparison keeps the order independent of the user's language
    // settings.
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  std::vector<std::string> files;
  for (const std::wstring& name : names) files.push_back(Utf8((folder + name).c_str()));
  return files;
}

bool ExpandTeamFiles(std::vector<std::string>& files) {
  std::vector<std::string> expanded;
  for (const std::string& file : files) {
    // Results gather in a separate list, so files is unchanged when a pattern fails. Arguments
    // keep their order, and a file matched by two patterns appears twice.
    const std::vector<std::string> matched = ExpandWildcards(file);
    if (matched.empty()) {
      std::cerr << file << ": no file matches this pattern\n";
      return false;
    }
    expanded.insert(expanded.end(), matched.begin(), matched.end());
  }
  files = std::move(expanded);
  return true;
}

bool ExpandTeamFile(std::string& file) {
  const std::vector<std::string> matched = ExpandWildcards(file);
  // An argument without wildcards comes back as itself and passes here, whether or not the file
  // exists.
  if (matched.size() == 1) {
    file = matched.front();
    return true;
  }
  if (matched.empty())
    std::cerr << file << ": no file matches this pattern\n";
  else
    std::cerr << file << ": matches " << matched.size() << " files; one team file is needed here\n";
  return false;
}

void SetUpWindowsOutput() {
  // Each stream is examined separately, as one may be redirected to a file while the other stays
  // on the console.
  SetUp(std::cout, STD_OUTPUT_HANDLE, stdout);
  SetUp(std::cerr, STD_ERROR_HANDLE, stderr);
}

}  // namespace korvanne::sim
