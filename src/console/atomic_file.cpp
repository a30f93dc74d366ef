#include "console/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "text/utf8.h"

namespace talewisp {

std::u16string WriteErrorText(int error) {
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

namespace {

// Files of the running game, by device and inode: a link or another spelling of the path
// reaches the same pair. The path is kept too: once the game's file is gone, its inode may be
// handed to any new file, which is no game.
using FileIdentity = std::pair<dev_t, ino_t>;
struct KeptFile {
  FileIdentity identity;
  std::filesystem::path path;
  std::u16string refusal;  // what a write there is told
};

std::mutex& KeptLock() {
  static std::mutex lock;
  return lock;
}
std::vector<KeptFile>& Kept() {
  static std::vector<KeptFile> kept;
  return kept;
}

// Why the file is kept from every write, or empty.
std::u16string KeptRefusal(const struct stat& status) {
  const std::lock_guard<std::mutex> hold(KeptLock());
  const FileIdentity identity{status.st_dev, status.st_ino};
  for (const KeptFile& file : Kept()) {
    struct stat now {};
    if (file.identity == identity && ::stat(file.path.c_str(), &now) == 0 &&
        FileIdentity{now.st_dev, now.st_ino} == identity)
      return file.refusal;
  }
  return {};
}

// Where a write to `requested` lands, and what is there now.
struct Target {
  std::filesystem::path path;         // the link's target for a link, else `requested`
  std::optional<struct stat> status;  // empty: nothing is there yet
  std::u16string refusal;             // why nothing may be written there
};

Target Resolve(const std::filesystem::path& requested) {
  Target target;
  target.path = requested;
  struct stat status {};
  if (::lstat(requested.c_str(), &status) != 0) {
    if (errno != ENOENT) target.refusal = WriteErrorText(errno);
    return target;
  }
  if (S_ISLNK(status.st_mode)) {
    // A symbolic link keeps pointing where it did: the file it names is the one replaced.
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(requested, ec);
    if (ec || ::stat(resolved.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
      target.refusal = u"ссылка ведёт не на обычный файл";
      return target;
    }
    target.path = resolved;
  }
  target.status = status;
  if (S_ISDIR(status.st_mode)) {
    target.refusal = WriteErrorText(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    target.refusal = u"на этом месте не обычный файл, а устройство или канал";
  } else if (std::u16string kept = KeptRefusal(status); !kept.empty()) {
    target.refusal = std::move(kept);
  } else if ((status.st_mode & S_IWUSR) == 0 || ::access(target.path.c_str(), W_OK) != 0) {
    target.refusal = u"файл только для чтения";
  }
  return target;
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

// mkstemp makes a file that only its owner may read; a new saved file is an ordinary one.
mode_t OrdinaryMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The replacement takes over the permissions and, where the system lets it, the owner of
// the file it replaces.
int TakeOver(int fd, const std::optional<struct stat>& replaced) {
  if (!replaced) return ::fchmod(fd, OrdinaryMode());
  if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
    // Only the owner changes: a file written by its own user needs nothing more.
  }
  return ::fchmod(fd, replaced->st_mode & 07777);
}

// The rename itself survives a crash once the folder is synced; a folder that cannot be
// synced (some file systems) leaves it as safe as the system makes it.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

std::u16string WhyNotWritable(const std::filesystem::path& path) {
  const Target target = Resolve(path);
  if (!target.refusal.empty()) return target.refusal;
  struct stat folder {};
  const std::filesystem::path folderPath = FolderOf(target.path);
  if (::stat(folderPath.c_str(), &folder) != 0) return WriteErrorText(errno);
  if (!S_ISDIR(folder.st_mode)) return WriteErrorText(ENOTDIR);
  if (::access(folderPath.c_str(), W_OK | X_OK) != 0) return WriteErrorText(errno);
  return {};
}

std::u16string WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
  const Target target = Resolve(requested);
  if (!target.refusal.empty()) return target.refusal;
  std::string temporary = target.path.string() + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return WriteErrorText(errno);
  int error = 0;
  if (TakeOver(fd, target.status) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), target.path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return WriteErrorText(error);
  }
  SyncFolder(target.path.parent_path());
  return {};
}

void NeverReplace(const std::filesystem::path& path, std::u16string_view refusal) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return;
  const std::lock_guard<std::mutex> hold(KeptLock());
  std::vector<KeptFile>& kept = Kept();
  const FileIdentity identity{status.st_dev, status.st_ino};
  const bool known = std::any_of(kept.begin(), kept.end(), [&](const KeptFile& file) {
    return file.identity == identity && file.path == path;
  });
  if (!known) kept.push_back(KeptFile{identity, path, std::u16string(refusal)});
}

}  // namespace talewisp
