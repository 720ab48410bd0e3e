#include "file_windows.hpp"

#include <windows.h>

#include <algorithm>
#include <string>

#include "replace_file.hpp"

namespace korvanne {

namespace {

// Closes a Windows handle on every way out.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now and reports whether the close succeeded.
  bool Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

// The error of the step that just failed; never 0, so that a failure is never taken for success.
DWORD LastError() {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
}

// Marks an open file to be deleted when its last handle closes, or takes the mark away. Marked
// while it is written, a temporary file vanishes with the program if the program dies.
bool SetDeleteOnClose(HANDLE file, bool delete_it) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = delete_it ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) !=
         0;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD done = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    if (!WriteFile(file, bytes.data(), chunk, &done, nullptr) || done == 0) return false;
    bytes.remove_prefix(done);
  }
  return true;
}

// A new, empty file beside the target, opened for writing and for deleting; its name in `name`.
Handle CreateTemporary(const std::filesystem::path& folder, std::filesystem::path& name) {
  const std::wstring stem =
      L".tdt-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder / (stem + L"-" + std::to_wstring(attempt));
    Handle file(CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid() || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return Handle(INVALID_HANDLE_VALUE);
}

}  // namespace

std::optional<std::string> ReadWindowsFileHead(const std::filesystem::path& path,
                                               std::size_t most) {
  Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  std::string head(most, '\0');
  std::size_t got = 0;
  while (got < head.size()) {
    DWORD n = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(head.size() - got, 1 << 20));
    if (!ReadFile(file.get(), head.data() + got, wanted, &n, nullptr)) return std::nullopt;
    if (n == 0) break;
    got += n;
  }
  head.resize(got);
  return head;
}

namespace {

// The reasons that the save's failure message tells apart, as on POSIX systems; any other error
// keeps its Windows code.
std::error_code ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return {};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    default:
      return {static_cast<int>(error), std::system_category()};
  }
}

}  // namespace

// The new content goes to a new file beside the target and replaces it with one move, once it is
// complete and on disk. While it is written the new file is marked to be deleted when its handle
// closes, so that even a crash leaves nothing behind. A read-only file or a folder at the target
// is refused; a replaced file keeps its hidden, system and archive marks.
std::error_code ReplaceFileContent(const std::filesystem::path& target, std::string_view content) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD old = GetFileAttributesW(target.c_str());
  if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::make_error_code(std::errc::is_a_directory);
  if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY) != 0)
    return std::make_error_code(std::errc::permission_denied);

  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = L".";
  std::filesystem::path temp_name;
  Handle temp = CreateTemporary(folder, temp_name);
  if (!temp.valid()) return ErrorOf(LastError());
  // Without the mark (a file system that cannot delete on close) the save still works; only a
  // crash in the middle of it would then leave the temporary behind.
  const bool marked = SetDeleteOnClose(temp.get(), true);

  const bool written = WriteAll(temp.get(), content) && FlushFileBuffers(temp.get()) &&
                       (!marked || SetDeleteOnClose(temp.get(), false));
  DWORD error = written ? ERROR_SUCCESS : LastError();
  if (!temp.Close() && error == ERROR_SUCCESS) error = LastError();
  if (error == ERROR_SUCCESS && old != INVALID_FILE_ATTRIBUTES && (old & kKept) != 0 &&
      !SetFileAttributesW(temp_name.c_str(), old & kKept))
    error = LastError();
  if (error == ERROR_SUCCESS && !MoveFileExW(temp_name.c_str(), target.c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = LastError();
  // A temporary still marked went with its handle; this removes one that was not.
  if (error != ERROR_SUCCESS) DeleteFileW(temp_name.c_str());
  return ErrorOf(error);
}

bool LinkPlantedByAnother(const std::filesystem::path&) {
  return false;
}

std::optional<std::string> OtherUserOwning(const std::filesystem::path&) {
  return std::nullopt;
}

}  // namespace korvanne
