#pragma once
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace hs::test {

// A small tmpfs of its own, for a full disk or a read-only folder made for
// real (tests run as root, where chmod would not stop a write). `error()` says
// why mounting failed; callers skip with it.
class TinyMount {
public:
  TinyMount(const std::string& label, const std::string& size) {
    dir_ = std::filesystem::temp_directory_path() / ("hs-mount-" + label + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0755").c_str()) != 0)
      error_ = std::string("cannot mount a tmpfs (this needs root with mount rights): ") + std::strerror(errno);
    else mounted_ = true;
  }
  ~TinyMount() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove(dir_, ec);
  }
  TinyMount(const TinyMount&) = delete;
  TinyMount& operator=(const TinyMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  std::string path(const std::string& name = "") const { return (dir_ / name).string(); }

  // Makes the folder read-only or writable again, and perhaps another size ("8m").
  bool remount(bool readOnly, const std::string& size = "") {
    unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    std::string data = size.empty() ? "" : "size=" + size;
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", flags, data.empty() ? nullptr : data.c_str()) == 0;
  }

private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace hs::test
