#include "console/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "text/utf8.h"

namespace talewisp {
namespace {

std::u16string Reason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return u"на диске нет места";
    case EACCES:
    case EPERM: return u"нет прав на запись в эту папку";
    case EROFS: return u"диск только для чтения";
    case ENOENT:
    case ENOTDIR: return u"такой папки нет";
    case EISDIR: return u"на этом месте папка";
    default:
      return u"файл не удалось записать (" + Utf8ToUtf16(std::generic_category().message(error)) +
             u")";
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// mkstemp makes a file that only its owner may read; a saved file is an ordinary one.
mode_t OrdinaryMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The rename itself survives a crash once the folder is synced; a folder that cannot be
// synced (some file systems) leaves it as safe as the system makes it.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::u16string WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
  std::error_code ec;
  // A symbolic link keeps pointing where it did: the file it names is the one replaced.
  std::filesystem::path path = requested;
  if (std::filesystem::is_symlink(requested, ec)) {
    const std::filesystem::path target = std::filesystem::weakly_canonical(requested, ec);
    if (!ec) path = target;
  }
  if (std::filesystem::is_directory(path, ec)) return Reason(EISDIR);
  std::string temporary = path.string() + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Reason(errno);
  int error = 0;
  if (::fchmod(fd, OrdinaryMode()) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return Reason(error);
  }
  SyncFolder(path.parent_path());
  return {};
}

}  // namespace talewisp
