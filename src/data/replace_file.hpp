// Replacing a file's whole content so that a reader finds the old content or the new one, never
// a mix, whatever happens during the save. One implementation per operating system stands
// beside this header; the team file's rules above it stay the same everywhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvanne {

// The one refusal of a save that no system error names: the file's name is a link that another
// user put in a folder that others may write to (see ReplaceFileContent).
inline const std::error_category& SaveRefusalCategory() {
  struct Category final : std::error_category {
    const char* name() const noexcept override { return "korvanne save"; }
    std::string message(int) const override {
      return "a link that another user put in a shared folder is not followed";
    }
  };
  static const Category category;
  return category;
}
inline std::error_code ForeignLinkError() {
  return {1, SaveRefusalCategory()};
}

// Creates the file at path with bytes, or replaces the content of the file there. A file that
// exists is replaced only when the user may write it, and keeps its permission bits; a link
// is followed, so that the file it points to is updated, unless another user put the link in a
// folder that others may write to (world-writable or sticky, as /tmp): that save is refused
// with ForeignLinkError, as the kernel's protected_symlinks refuses to follow such a link. On
// failure the file is as it was and nothing new is left in its folder, and the reason is returned,
// comparable with std::errc: no_space_on_device, permission_denied, no_such_file_or_directory,
// is_a_directory, ...
std::error_code ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes);

// Whether the name at path is a link that another user put in a folder that others may write to,
// which the kernel's protected_symlinks would not let the user follow. Never on Windows.
bool LinkPlantedByAnother(const std::filesystem::path& path);

// The user that owns the file at path (the link itself, for a link), when that is another user
// than the one running the program: the user's name, or "uid N" for a user without one. nullopt
// for the user's own file, for no file at all, and on Windows, where a folder is not shared
// among users as /tmp is.
std::optional<std::string> OtherUserOwning(const std::filesystem::path& path);

}  // namespace korvanne
