// ReplaceFileContent on POSIX systems. The new content is written and flushed to disk before it
// takes the file's name, which one rename then gives it. On Linux it is written to an unnamed
// file (O_TMPFILE) that gets a name only once complete, so that a crash while writing leaves
// nothing behind; elsewhere, or where the file system has no unnamed files, to a hidden file
// beside the target.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "descriptor.hpp"
#include "replace_file.hpp"

namespace korvanne {

namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Puts bytes to fd in full, riding over short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// The permission bits a newly created file would get: 0666 less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Where the save goes and what it keeps of the file it replaces.
struct Target {
  std::filesystem::path path, folder;
  bool exists = false;
  struct stat old {};
};

// Whether the link at path is one that a save must not follow: another user put it in a folder
// that others may write to, so that user, not the player, would choose which file the save
// replaces. The rule of the kernel's protected_symlinks (a link of the folder's owner is
// trusted), on every folder where others may write, sticky or not.
bool PlantedByAnother(const std::filesystem::path& link) {
  struct stat own {
  }, folder{};
  const std::filesystem::path parent = link.has_parent_path() ? link.parent_path() : ".";
  if (::lstat(link.c_str(), &own) != 0 || ::stat(parent.c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & (S_IWOTH | S_ISVTX)) != 0;
  return shared && own.st_uid != ::geteuid() && own.st_uid != folder.st_uid;
}

// The file to write (a link's own target, hop by hop), and whether the user may replace it.
std::error_code FindTarget(const std::filesystem::path& path, Target& target) {
  target.path = path;
  std::error_code ec;
  for (int hops = 0; std::filesystem::is_symlink(target.path, ec); ++hops) {
    if (hops == 40) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    if (PlantedByAnother(target.path)) return ForeignLinkError();
    const std::filesystem::path to = std::filesystem::read_symlink(target.path, ec);
    if (ec) return ec;
    target.path = to.is_absolute() ? to : target.path.parent_path() / to;
  }
  target.folder = target.path.parent_path();
  if (target.folder.empty()) target.folder = ".";
  if (::stat(target.path.c_str(), &target.old) != 0) {
    if (errno != ENOENT) return LastError();
    return {};
  }
  target.exists = true;
  if (S_ISDIR(target.old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  // The rename below would succeed wherever the folder is writable, also over a read-only file
  // or another user's: a file the user may not write is not replaced behind their back.
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  return {};
}

// Gives the new file the old one's permission bits (and, where allowed, its owner), then puts
// the content on disk.
std::error_code Fill(int fd, const Target& target, std::string_view bytes) {
  const mode_t mode =
      target.exists ? static_cast<mode_t>(target.old.st_mode & 07777) : NewFileMode();
  if (!WriteAll(fd, bytes) || ::fchmod(fd, mode) != 0) return LastError();
  if (target.exists && (target.old.st_uid != ::geteuid() || target.old.st_gid != ::getegid())) {
    // Only the superuser may give a file away; anyone else keeps what they may.
    [[maybe_unused]] const int kept = ::fchown(fd, target.old.st_uid, target.old.st_gid);
  }
  if (::fsync(fd) != 0) return LastError();
  return {};
}

// Makes the rename itself durable; the save has already succeeded if this cannot be done.
void SyncFolder(const std::filesystem::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Today's way: a hidden file beside the target, renamed over it.
std::error_code ReplaceThroughNamedFile(const Target& target, std::string_view bytes) {
  std::string temp_name = (target.folder / ".tdt-XXXXXX").string();
  Descriptor temp(::mkstemp(temp_name.data()));
  if (temp.get() < 0) return LastError();
  std::error_code ec = Fill(temp.get(), target, bytes);
  if (!temp.Close() && !ec) ec = LastError();
  if (!ec && std::rename(temp_name.c_str(), target.path.c_str()) != 0) ec = LastError();
  if (ec) {
    ::unlink(temp_name.c_str());
    return ec;
  }
  SyncFolder(target.folder);
  return {};
}

#if defined(__linux__) && defined(O_TMPFILE)

// A hidden name beside the target that no file has yet, for linkat to give the unnamed file.
std::filesystem::path FreshName(const std::filesystem::path& folder) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::string name = ".tdt-";
  for (int i = 0; i < 6; ++i) name += kLetters[device() % (sizeof kLetters - 1)];
  return folder / name;
}

// Links the unnamed file to temp, then renames temp over the target; 0 or the errno of the
// call that failed. Only async-signal-safe calls, for the child process below.
int LinkAndRename(const char* self, const char* temp, const char* target) {
  if (::linkat(AT_FDCWD, self, AT_FDCWD, temp, AT_SYMLINK_FOLLOW) != 0) return errno;
  if (::rename(temp, target) == 0) return 0;
  const int error = errno;
  ::unlink(temp);
  return error;
}

// The two calls run in a child process, which finishes them even when this process is killed
// between them: otherwise a crash there would leave the complete file under its hidden name.
// The child leaves the process group before it links, so that a kill of the whole group (a
// shell's job, a terminal's Ctrl-C) either comes before the link, leaving nothing, or misses it.
int LinkAndRenameInChild(const char* self, const char* temp, const char* target) {
  const pid_t child = ::fork();
  if (child < 0) return LinkAndRename(self, temp, target);
  if (child == 0) {
    [[maybe_unused]] const int own_group = ::setpgid(0, 0);
    ::_exit(LinkAndRename(self, temp, target));
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : EINTR;
}

// Gives the complete unnamed file the target's name: straight away for a new file; through a
// fresh hidden name and a rename for one that exists, since a link cannot replace a name.
std::error_code NameUnnamedFile(int fd, const Target& target) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (!target.exists) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.path.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return {};
    if (errno != EEXIST) return LastError();
  }
  for (;;) {
    const std::string temp = FreshName(target.folder).string();
    const int error = LinkAndRenameInChild(self.c_str(), temp.c_str(), target.path.c_str());
    if (error != EEXIST) return {error, std::generic_category()};
  }
}

// Whether open failed only because the kernel or the file system has no unnamed files.
bool NoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

#endif

}  // namespace

std::error_code ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes) {
  Target target;
  if (const std::error_code ec = FindTarget(path, target)) return ec;
#if defined(__linux__) && defined(O_TMPFILE)
  Descriptor unnamed(::open(target.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (unnamed.get() >= 0) {
    if (std::error_code ec = Fill(unnamed.get(), target, bytes)) return ec;
    const std::error_code ec = NameUnnamedFile(unnamed.get(), target);
    // Without /proc the unnamed file cannot be named; the named way still works.
    if (ec == std::errc::no_such_file_or_directory && ::access("/proc/self/fd", F_OK) != 0)
      return ReplaceThroughNamedFile(target, bytes);
    if (ec) return ec;
    SyncFolder(target.folder);
    return {};
  }
  if (!NoUnnamedFiles(errno)) return LastError();
#endif
  return ReplaceThroughNamedFile(target, bytes);
}

bool LinkPlantedByAnother(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_symlink(path, ec) && PlantedByAnother(path);
}

std::optional<std::string> OtherUserOwning(const std::filesystem::path& path) {
  struct stat own {};
  if (::lstat(path.c_str(), &own) != 0 || own.st_uid == ::geteuid()) return std::nullopt;
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(own.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && *found->pw_name)
    return std::string(found->pw_name);
  return "uid " + std::to_string(own.st_uid);
}

}  // namespace korvanne
