#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hs {

// Files in the persistent data folder (Application::dataFolder()), named by a
// relative path such as "icon_Ads.json" or "cache/a.png". A name that could
// leave the folder (absolute, "..", a backslash, a symbolic link that points
// out) is refused, as is every name while no data folder is set, so a name
// taken from downloaded data can never reach another file.
class DataFolder {
public:
  // The full path of `name` in the folder, or "" when the name is refused.
  static std::string path(std::string_view name);
  // True only for an existing regular file.
  static bool exists(std::string_view name);
  static std::optional<std::string> read(std::string_view name);
  // Writes to a temporary name beside the file, syncs it and renames it over
  // the old one: a crash leaves the old contents or the new, never a mix.
  // Creates missing parent folders. False (and an error line) on failure.
  static bool write(std::string_view name, std::string_view bytes);
  // As write, without the sync: for files that can be made again (caches),
  // where a start should not wait for the disk. A crash may lose the new
  // contents, never leave a mix under the name.
  static bool replace(std::string_view name, std::string_view bytes);
  // True when a file was there and is gone.
  static bool remove(std::string_view name);

private:
  static bool store(std::string_view name, std::string_view bytes, bool sync);
};

}  // namespace hs
