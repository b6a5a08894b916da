/*
 * Maps relative names to paths inside the data folder and does the file work there. Each operation
 * first passes its name through confined, which gives a resolved path or nothing. write and
 * replace share store, which creates the parent folders, fills a temporary file and renames it
 * over the target; they differ only in the sync.
 */
#include "engine/platform/DataFolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

bool plainRelative(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos)
    return false;
  // Compares whole path parts, so "a/../b" is refused but "a..b" is allowed.
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

// Resolves symbolic links as far as they exist, so a link inside the folder
// that points out of it is caught.
std::optional<fs::path> confined(std::string_view name) {
  const std::string& folder = Application::dataFolder();
  if (folder.empty() || !plainRelative(name)) return std::nullopt;
  std::error_code ec;
  // The root is resolved too, so both paths are free of links when compared; a folder that does
  // not exist refuses every name.
  fs::path root = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  fs::path full = fs::weakly_canonical(root / fs::path(name), ec);
  if (ec) return std::nullopt;
  // Compares part by part, not as text: with the root /data/app, /data/apple/x differs at the
  // third name and is refused. A name such as "." that resolves to the folder itself is refused as
  // well.
  auto [rootEnd, fullPos] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (rootEnd != root.end() || fullPos == full.end()) return std::nullopt;
  return full;
}

void refused(std::string_view name) { Log::error("Data folder refused the name " + std::string(name)); }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the loop goes on with the rest; an interrupted
    // call is repeated.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A name no other writer (thread or process) picks at the same time.
fs::path temporaryBeside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::ostringstream name;
  name << "." << target.filename().string() << ".tmp-" << ::getpid() << "-" << counter++;
  return target.parent_path() / name.str();
}

bool writeThenRename(const fs::path& target, std::string_view bytes, bool sync) {
  fs::path temp = temporaryBeside(target);
  // O_EXCL makes the open fail if the name already exists, instead of writing into another file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
  // close comes first in the condition so the descriptor is released even after a failed write,
  // and its own failure stops the rename.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  // The target is untouched at this point; only the temporary file has to go.
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

std::string DataFolder::path(std::string_view name) {
  auto full = confined(name);
  return full ? full->string() : std::string();
}

bool DataFolder::exists(std::string_view name) {
  auto full = confined(name);
  std::error_code ec;
  return full && fs::is_regular_file(*full, ec);
}

std::optional<std::string> DataFolder::read(std::string_view name) {
  auto full = confined(name);
  if (!full) {
    refused(name);
    return std::nullopt;
  }
  std::ifstream in(*full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file sets the fail bit on bytes, not on in, so it reads as an empty string rather
  // than nullopt.
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

bool DataFolder::write(std::string_view name, std::string_view bytes) { return store(name, bytes, true); }

bool DataFolder::replace(std::string_view name, std::string_view bytes) { return store(name, bytes, false); }

bool DataFolder::store(std::string_view name, std::string_view bytes, bool sync) {
  auto full = confined(name);
  if (!full) {
    refused(name);
    return false;
  }
  std::error_code ec;
  fs::create_directories(full->parent_path(), ec);
  if (ec || !writeThenRename(*full, bytes, sync)) {
    Log::error("Data folder could not write " + full->string());
    return false;
  }
  return true;
}

bool DataFolder::remove(std::string_view name) {
  auto full = confined(name);
  if (!full) {
    refused(name);
    return false;
  }
  std::error_code ec;
  // The regular-file test keeps remove from deleting an empty folder.
  return fs::is_regular_file(*full, ec) && fs::remove(*full, ec);
}

}  // namespace hs
