#include "console/game_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "text/numbers.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

std::u16string ReasonOf(int error) {
  switch (error) {
    case ENOENT: return u"файл не найден";
    case EACCES:
    case EPERM: return u"нет прав на чтение файла";
    case EISDIR: return u"это папка, а не файл";
    case ENOTDIR: return u"одна из папок пути не существует";
    default:
      return u"файл не удалось прочитать (" + Utf8ToUtf16(std::generic_category().message(error)) +
             u")";
  }
}

std::u16string ByteCount(std::uintmax_t bytes) {
  return PlainNumberText(static_cast<long long>(bytes)) + u" байт";
}

// `size`: the file's size when it is known (a regular file); otherwise only that it holds more.
std::u16string TooLarge(std::optional<std::uintmax_t> size) {
  return u"файл слишком большой (" +
         (size ? ByteCount(*size) : u"больше " + ByteCount(kMaxScriptBytes)) +
         u"); файл игры может занимать не больше " + ByteCount(kMaxScriptBytes) + u" (" +
         PlainNumberText(static_cast<long long>(kMaxScriptBytes >> 20)) + u" МБ)";
}

ScriptFile Failure(std::u16string reason) {
  ScriptFile result;
  result.reason = std::move(reason);
  return result;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

ScriptFile ReadScriptFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status))
    return Failure(ReasonOf(ec && ec.value() != ENOENT ? ec.value() : ENOENT));
  if (std::filesystem::is_directory(status)) return Failure(ReasonOf(EISDIR));
  // A regular file's size is known before reading; a pipe's or a device's only while reading.
  std::optional<std::uintmax_t> size;
  if (std::filesystem::is_regular_file(status)) {
    size = std::filesystem::file_size(path, ec);
    if (ec) size.reset();
  }
  if (size && *size > kMaxScriptBytes) return Failure(TooLarge(size));

  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return Failure(ReasonOf(errno != 0 ? errno : EACCES));
  std::setvbuf(file.get(), nullptr, _IONBF, 0);  // read straight into the buffer

  // One pass: a pipe or a FIFO cannot be read twice. One byte more than the bound tells a file
  // of exactly kMaxScriptBytes from a longer one.
  ScriptFile result;
  std::string& bytes = result.bytes;
  std::size_t have = 0;
  bytes.resize(size ? static_cast<std::size_t>(*size) + 1 : std::size_t{64} << 10);
  for (;;) {
    errno = 0;
    have += std::fread(bytes.data() + have, 1, bytes.size() - have, file.get());
    if (have > kMaxScriptBytes) return Failure(TooLarge(std::nullopt));
    if (have < bytes.size()) break;  // the end of the file, or a fault
    bytes.resize(std::min(bytes.size() * 2, kMaxScriptBytes + 1));
  }
  if (std::ferror(file.get())) return Failure(ReasonOf(errno != 0 ? errno : EIO));
  bytes.resize(have);
  result.ok = true;
  return result;
}

std::u16string UnreadableFileMessage(const std::filesystem::path& path,
                                     std::u16string_view reason) {
  const auto utf8 = path.u8string();
  return u"Не удалось открыть файл игры:\r" +
         Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())) +
         u"\rПричина: " + std::u16string(reason);
}

}  // namespace talewisp
