// config.ini: the reading rule, the exact bytes written, round trips of any path, the
// atomic rewrite and where the file lives; config.ini and settings.ini are read only as
// small regular files.
#include "app/config_file.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "app/text_size.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using talewisp::gui_test::ReadBytes;
using talewisp::gui_test::WriteFile;

// Checks the path from bytes to value and back: ReadFirstValue and ConfigLine on plain byte
// arrays, then WriteConfig and ReadConfig on files in a temporary folder, and last ConfigPath and
// IsPortableCopy, which choose the folder. A file is in Windows-1251 unless it starts with the
// UTF-8 mark, and the mark also changes how the quotes are read. Each slot makes its own temporary
// folders, which are removed when it returns, so the slots can run in any order.
class ConfigFileTest : public QObject {
  Q_OBJECT

 private slots:
  void readsTheFirstValue_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("value");
    QTest::newRow("quoted") << QByteArray("\"C:\\Games\\a.teg\"\r\n") << "C:\\Games\\a.teg";
    // The value stops at the second quote, so the comma inside belongs to it while the one after
    // it starts text that is ignored.
    QTest::newRow("quoted keeps inner blanks and commas")
        << QByteArray("  \" a, b \" , rest\r\n") << " a, b ";
    QTest::newRow("quoted runs over a line end") << QByteArray("\"a\r\nb\"\r\n") << "a\r\nb";
    // A quote that is never closed gives an empty value, not the rest of the file.
    QTest::newRow("quoted, never closed") << QByteArray("\"a.teg\r\n") << "";
    QTest::newRow("empty quotes") << QByteArray("\"\"\r\n") << "";
    QTest::newRow("unquoted to the end of the line") << QByteArray("a.teg\r\nb.teg") << "a.teg";
    // Without quotes a comma ends the value too, and blanks and tabs go from both ends, while the
    // blank inside the name stays.
    QTest::newRow("unquoted to a comma, blanks trimmed")
        << QByteArray(" \t /g/a b.teg \t, b.teg\r\n") << "/g/a b.teg";
    QTest::newRow("unquoted to an LF") << QByteArray("a.teg\nb.teg") << "a.teg";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("only a line end") << QByteArray("\r\n") << "";
    QTest::newRow("Windows-1251 letters")
        << QByteArray("\"C:\\\xC8\xE3\xF0\xFB\\\xB8\xEB\xEA\xE0.teg\"\r\n")
        << QString::fromUtf8("C:\\Игры\\ёлка.teg");
    // With the mark the value runs from the first quote to the last one in the file, so the three
    // quotes inside the name come back as they are.
    QTest::newRow("marked UTF-8 takes everything between the outer quotes")
        << QByteArray("\xEF\xBB\xBF\"/g/\xE6\xB8\xB8\"\"x\".teg\"\r\n")
        << QString::fromUtf8("/g/游\"\"x\".teg");
    // The same text without the mark would be read as an unquoted value; marked, it needs quotes
    // and gives nothing.
    QTest::newRow("marked but holding no quotes") << QByteArray("\xEF\xBB\xBF/g/a.teg") << "";
  }
  void readsTheFirstValue() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, value);
    QCOMPARE(ReadFirstValue(bytes), value);
  }

  void writesOneQuotedWindows1251Line() {
    QCOMPARE(ConfigLine(QString::fromUtf8("/home/игрок/ёж.teg")),
             QByteArray("\"/home/\xE8\xE3\xF0\xEE\xEA/\xB8\xE6.teg\"\r\n"));
    // A null path still gives a full line, two quotes and a line end, which reads back as empty.
    QCOMPARE(ConfigLine(QString()), QByteArray("\"\"\r\n"));
  }

  void everyPathComesBackUnchanged_data() {
    QTest::addColumn<QString>("path");
    // True where the file must start with the UTF-8 mark, false where the plain Windows-1251 line
    // is enough.
    QTest::addColumn<bool>("marked");
    QTest::newRow("plain") << "/home/player/games/demo.teg" << false;
    QTest::newRow("Cyrillic") << QString::fromUtf8("/home/игрок/Игры/Ёлка.teg") << false;
    QTest::newRow("blanks at both ends") << "  /g/a b.teg  " << false;
    QTest::newRow("comma") << "/g/a,b.teg" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters outside Windows-1251")
        << QString::fromUtf8("/home/jürgen/游戏/ä.teg") << true;
    QTest::newRow("emoji") << QString::fromUtf8("/g/\U0001F409.teg") << true;
    // An unmarked value ends at its second quote, so this path would come back empty; the marked
    // form reads to the last quote.
    QTest::newRow("double quotes") << "/g/\"quoted\".teg" << true;
    QTest::newRow("a line break") << "/g/two\nlines.teg" << true;
  }
  void everyPathComesBackUnchanged() {
    QFETCH(QString, path);
    QFETCH(bool, marked);
    QTemporaryDir dir;
    const QString config = dir.filePath("config.ini");
    QVERIFY(WriteConfig(config, path));
    QCOMPARE(ReadConfig(config), path);
    QCOMPARE(ReadBytes(config).startsWith("\xEF\xBB\xBF"), marked);
    QVERIFY(ReadBytes(config).endsWith("\"\r\n"));
  }

  void rewritesTheWholeFile() {
    QTemporaryDir dir;
    const QString config = dir.filePath("config.ini");
    // The old content is longer than the new line, so any byte left over from it would show in the
    // comparison below.
    WriteFile(config, "\"/a/much/longer/path/than/the/next/one.teg\"\r\nsecond line\r\n");
    QVERIFY(WriteConfig(config, "/b.teg"));
    QCOMPARE(ReadBytes(config), QByteArray("\"/b.teg\"\r\n"));
  }

  // The file grows past what the process may write: a rewrite in place would leave a cut
  // line behind, the atomic one leaves the previous file whole.
  void aFailedWriteKeepsThePreviousFile() {
    QTemporaryDir dir;
    const QString config = dir.filePath("config.ini");
    const QByteArray previous = "\"/g/a.teg\"\r\n";
    WriteFile(config, previous);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that WriteConfig can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Eight bytes cannot hold the new line: a path of 35 characters, two quotes and a line end
    // make 39. The hard limit stays as it was, so the soft one can be raised again without
    // privileges.
    small.rlim_cur = 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteConfig(config, "/a/path/longer/than/eight/bytes.teg");
    // The limit and the handler come back before the checks, because a failing check returns from
    // the slot at once and would leave the whole process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(ReadBytes(config), previous);
    // The failed attempt leaves no temporary file beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.ini"});
  }

  void aPathThatIsAFolderIsNeitherReadNorWritten() {
    QTemporaryDir dir;
    const QString config = dir.filePath("config.ini");
    QVERIFY(QDir(dir.path()).mkdir("config.ini"));
    QCOMPARE(ReadConfig(config), QString());
    QVERIFY(!WriteConfig(config, "/g/a.teg"));
  }

  // A huge sparse file, a link to an endless device and a FIFO nobody writes to are taken
  // for no file: nothing is read from them, nothing waits on them.
  void onlyASmallRegularFileIsRead() {
    QTemporaryDir dir;
    const QByteArray line = ConfigLine("/g/a.teg");
    WriteFile(dir.filePath("huge.ini"), line);
    QFile huge(dir.filePath("huge.ini"));
    // Growing the file to 1 GiB keeps its valid first line, so a reader that looked at the content
    // would find the path; an empty result shows that the size alone rules it out.
    QVERIFY(huge.resize(qint64{1} << 30));
    QVERIFY(QFile::link("/dev/zero", dir.filePath("endless.ini")));
    // Opening a FIFO for reading normally waits for a writer, so a reader that did not check the
    // file type first would hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo.ini")).constData(), 0600), 0);
    WriteFile(dir.filePath("small.ini"), line);
    QVERIFY(QFile::link(dir.filePath("small.ini"), dir.filePath("link.ini")));
    for (const char* name : {"huge.ini", "endless.ini", "fifo.ini"})
      QVERIFY2(ReadConfig(dir.filePath(name)).isEmpty(), name);
    // A link is judged by what it points to: this one leads to a small regular file and is read,
    // while the one to the device is refused.
    QCOMPARE(ReadConfig(dir.filePath("link.ini")), QString("/g/a.teg"));
  }

  // settings.ini likewise: a huge one is neither read nor rewritten.
  void hugeSettingsAreNeitherReadNorWritten() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.ini");
    WriteFile(settings, "[text]\npoints=24\n");
    // Read once while still small, which proves that the content is valid and that the later step
    // 0 comes from the size.
    QCOMPARE(TextSize(settings).points(), 24.0);
    QFile huge(settings);
    QVERIFY(huge.resize(qint64{1} << 30));
    TextSize size(settings);
    QCOMPARE(size.step(), 0);
    // The new step is accepted for this object although it is not saved: the file below still has
    // its full 1 GiB.
    QVERIFY(size.SetStep(3));
    QCOMPARE(QFileInfo(settings).size(), qint64{1} << 30);
  }

  void aMissingFileMeansNoChoice() {
    QTemporaryDir dir;
    QCOMPARE(ReadConfig(dir.filePath("config.ini")), QString());
  }

  void livesBesideTheProgramWhenItsFolderIsWritable() {
    QTemporaryDir program;
    QTemporaryDir user;
    // Both folders are writable here, so the result shows that the program's own folder comes
    // first.
    QCOMPARE(ConfigPath(program.path(), user.path()), QDir(program.path()).filePath("config.ini"));
  }

  // An installed program never writes under its prefix, even where it could (as root).
  void anInstalledProgramKeepsItInTheUsersFolder_data() {
    QTest::addColumn<QString>("programDir");
    QTest::newRow("/usr/bin") << QString("/usr/bin");
    QTest::newRow("/usr/local/bin") << QString("/usr/local/bin");
    QTest::newRow("/bin, a link into /usr on Debian") << QString("/bin");
    QTest::newRow("/opt") << QString("/opt");
  }

  void anInstalledProgramKeepsItInTheUsersFolder() {
    QFETCH(QString, programDir);
    QTemporaryDir user;
    // A missing folder also leads to the user's folder, so without this check the row could pass
    // for the wrong reason.
    QVERIFY(QFileInfo(programDir).isDir());
    QVERIFY(!IsPortableCopy(programDir));
    QCOMPARE(ConfigPath(programDir, user.path()), QDir(user.path()).filePath("config.ini"));
  }

  void aLinkToASystemFolderIsNoPortableCopy() {
    QTemporaryDir base;
    const QString link = base.filePath("bin");
    QVERIFY(QFile::link("/usr/bin", link));
    // The link lies in a writable temporary folder but leads to /usr/bin, so the decision has to
    // rest on the resolved path. The temporary folder itself passes on the next line.
    QVERIFY(!IsPortableCopy(link));
    QVERIFY(IsPortableCopy(base.path()));
  }

  void otherwiseLivesInTheUsersFolder() {
    QTemporaryDir base;
    const QString gone = base.filePath("no-such-folder");
    // Neither of the two levels exists yet, so the write below has to create both.
    const QString user = base.filePath("user/talewisp");
    const QString config = ConfigPath(gone, user);
    QCOMPARE(config, QDir(user).filePath("config.ini"));
    QVERIFY(WriteConfig(config, "/g/a.teg"));  // creates the user's folder
    QCOMPARE(ReadConfig(config), QString("/g/a.teg"));
  }
};

QTEST_MAIN(ConfigFileTest)
#include "config_file_test.moc"
