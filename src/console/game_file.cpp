#include "console/game_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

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

}  // namespace

ScriptFile ReadScriptFile(const std::filesystem::path& path) {
  ScriptFile result;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    result.reason = ReasonOf(ec && ec.value() != ENOENT ? ec.value() : ENOENT);
    return result;
  }
  if (std::filesystem::is_directory(status)) {
    result.reason = ReasonOf(EISDIR);
    return result;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.reason = ReasonOf(errno != 0 ? errno : EACCES);
    return result;
  }
  result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    result.bytes.clear();
    result.reason = ReasonOf(errno != 0 ? errno : EIO);
    return result;
  }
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
