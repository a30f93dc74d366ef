// Reading a game file: once, whatever it is (a regular file, a pipe, a device), and never
// more than the bound.
#include "console/game_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "temp_folder.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteBytes;

// The 256 values in order, then an 8-byte tail. A reader that stopped at the zero byte or
// translated line ends would return something else than these 264 bytes.
std::string EveryByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes + "\r\npn x\r\n";
}

// A FIFO whose writer sends `bytes` and closes, as a shell's process substitution does.
struct Fifo {
  // The FIFO has to exist before the thread starts, since opening a missing path for output would
  // create a regular file there.
  Fifo(const fs::path& where, std::string bytes) : path(where) {
    if (::mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo failed";
    // Opening a FIFO for writing waits for a reader, and a large write waits for the reader to
    // drain the pipe. On the test's own thread this would hang before ReadScriptFile is reached.
    writer = std::thread([this, bytes = std::move(bytes)] {
      std::ofstream out(this->path, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
  }
  // Waits for the writer to finish, so a Fifo must be opened for reading during its life or this
  // never returns.
  ~Fifo() { writer.join(); }
  fs::path path;
  std::thread writer;
};

struct ReadCase {
  const char* what;
  std::string bytes;  // what a regular file, or a FIFO's writer, holds
  bool throughFifo;
};

TEST(GameFile, ReadsARegularFileOrAFifoOnceAndWhole) {
  // The tail "\r\nb\r\n" is 5 bytes long, so the whole comes to exactly kMaxScriptBytes, the
  // largest size still accepted.
  const std::string atTheBound = std::string(kMaxScriptBytes - 5, 'a') + "\r\nb\r\n";
  const ReadCase cases[] = {
      {"every byte value, in a regular file", EveryByte(), false},
      {"every byte value, through a FIFO", EveryByte(), true},
      {"an empty file", "", false},
      {"an empty FIFO", "", true},
      {"a file of exactly the bound", atTheBound, false},
      {"a FIFO of exactly the bound", atTheBound, true},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder dir;
    const fs::path path = dir.path / "игра.teg";
    ScriptFile file;
    if (c.throughFifo) {
      // Lives only in this branch, so the writer has been joined before the checks.
      const Fifo fifo(path, c.bytes);
      file = ReadScriptFile(path);
    } else {
      WriteBytes(path, c.bytes);
      file = ReadScriptFile(path);
    }
    EXPECT_TRUE(file.ok) << Utf16ToUtf8(file.reason);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would put both texts into the failure message,
    // and two of these cases hold 32 MB.
    EXPECT_TRUE(file.bytes == c.bytes) << "read " << file.bytes.size() << " of " << c.bytes.size();
  }
}

// Every way of holding more than the bound is refused with the sizes in the reason.
TEST(GameFile, MoreThanTheBoundIsRefusedWithTheSizes) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& dir)> make;
    std::u16string sizeShown;
  };
  const std::u16string limit = u"33554432 байт (32 МБ)";
  // A regular file has a size to name, here 33554432 + 1 = 33554433. The device has no end, so the
  // reason can only say "more than the bound", and the test finishes only if the reader stops by
  // itself.
  const Case cases[] = {
      {"a regular file one byte over: its size is named",
       [](const fs::path& dir) {
         const fs::path path = dir / "big.teg";
         WriteBytes(path, "");
         fs::resize_file(path, kMaxScriptBytes + 1);  // sparse: nothing is written
         return path;
       },
       u"(33554433 байт)"},
      {"an endless device", [](const fs::path&) { return fs::path("/dev/zero"); },
       u"(больше 33554432 байт)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder dir;
    const ScriptFile file = ReadScriptFile(c.make(dir.path));
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_NE(file.reason.find(u"файл слишком большой " + c.sizeShown), std::u16string::npos)
        << Utf16ToUtf8(file.reason);
    EXPECT_NE(file.reason.find(limit), std::u16string::npos) << Utf16ToUtf8(file.reason);
  }
}

TEST(GameFile, AFifoOfMoreThanTheBoundIsRefused) {
  const TempFolder dir;
  const fs::path path = dir.path / "pipe.teg";
  ScriptFile file;
  {
    // One byte over is the smallest excess. The reason says "more than", as for the device,
    // because a pipe does not tell its length beforehand.
    const Fifo fifo(path, std::string(kMaxScriptBytes + 1, '\r'));
    file = ReadScriptFile(path);
  }
  EXPECT_FALSE(file.ok);
  EXPECT_NE(file.reason.find(u"больше 33554432 байт"), std::u16string::npos)
      << Utf16ToUtf8(file.reason);
}

// The three parts of the message are separated by a lone CR, not CR LF, and the path and the
// reason appear unchanged.
TEST(GameFile, TheBoxNamesTheFileAndTheReason) {
  const std::u16string text =
      UnreadableFileMessage(fs::path("/игры/big.teg"), u"файл слишком большой (40 байт)");
  EXPECT_EQ(text,
            u"Не удалось открыть файл игры:\r/игры/big.teg\rПричина: файл слишком большой "
            u"(40 байт)");
}

}  // namespace
}  // namespace talewisp
