// The desktop program's command line: the game file, --help, --version and usage errors.
#include "app/command_line.h"

#include <QTest>

#include "app/config_file.h"

using talewisp::app::CommandLine;
using talewisp::app::ParseCommandLine;

// Runs argument lists through the parser and compares the action, game name and error text it
// gives, then checks the filter that drops Qt's own options and the help text. Each function
// ending in _data fills a table, and Qt Test runs the slot of the same name once a row, where
// QFETCH reads the columns back by name. The metatype declaration lets the action travel through
// such a table as a QVariant.
Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void argumentsGiveTheAction_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("error");
    using A = CommandLine::Action;
    // The defaults make a row without a game or an error demand that the parser leaves that field
    // empty; a null QString compares equal to an empty one.
    const auto row = [](const char* name, QStringList arguments, A action, QString game = {},
                        QString error = {}) {
      QTest::newRow(name) << arguments << action << game << error;
    };
    row("nothing: the launcher", {}, A::Start);
    row("a game", {"Маяк.teg"}, A::Start, "Маяк.teg");
    // After -- a leading dash no longer marks an option, so the word is the game's name, dash
    // included.
    row("a game after --", {"--", "-странная.teg"}, A::Start, "-странная.teg");
    row("--help after --", {"--", "--help"}, A::Start, "--help");
    row("--help", {"--help"}, A::Help);
    row("-h", {"-h"}, A::Help);
    // Asking for help drops the game: the expected name is empty although one was given.
    row("help with a game", {"Маяк.teg", "--help"}, A::Help);
    row("--version", {"--version"}, A::Version);
    row("-v", {"-v"}, A::Version);
    row("an unknown long option", {"--fast", "Маяк.teg"}, A::UsageError, {},
        "Неизвестный параметр: --fast.");
    row("an unknown short option", {"-x"}, A::UsageError, {}, "Неизвестный параметр: -x.");
    // The unknown option wins although --help stands first, so the parser cannot settle on help
    // before it has looked at the rest.
    row("an unknown one beside --help", {"--help", "--fast"}, A::UsageError, {},
        "Неизвестный параметр: --fast.");
    row("a value for --help", {"--help=all"}, A::UsageError, {},
        "Параметр --help пишется без значения.");
    row("two games", {"a.teg", "b.teg"}, A::UsageError, {},
        "Играть можно только один файл игры за раз.");
    row("an empty name", {""}, A::UsageError, {}, "Имя файла игры пустое.");
  }

  void argumentsGiveTheAction() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, game);
    QFETCH(QString, error);
    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.game, game);
    QCOMPARE(line.error, error);
  }

  void qtOptionsAreLeftOut_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    // -platform takes the next argument as its value, so both words go and the game stays.
    QTest::newRow("a value apart")
        << QStringList{"-platform", "offscreen", "Маяк.teg"} << QStringList{"Маяк.teg"};
    QTest::newRow("a value joined, two dashes")
        << QStringList{"--style=fusion", "--help"} << QStringList{"--help"};
    // -reverse takes no value, so the -x after it must survive for the parser to judge.
    QTest::newRow("a flag") << QStringList{"-reverse", "-x"} << QStringList{"-x"};
    QTest::newRow("a flag given a value is not Qt's")
        << QStringList{"-reverse=1"} << QStringList{"-reverse=1"};
    QTest::newRow("the program's own")
        << QStringList{"--bogus", "a.teg"} << QStringList{"--bogus", "a.teg"};
    QTest::newRow("a game named as an option after --")
        << QStringList{"--", "-platform"} << QStringList{"--", "-platform"};
    // The option is dropped even when the list ends where its value should be.
    QTest::newRow("a value missing at the end") << QStringList{"-style"} << QStringList{};
  }

  void qtOptionsAreLeftOut() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    QCOMPARE(talewisp::app::WithoutQtOptions(arguments), kept);
  }

  void helpNamesEveryOption() {
    const QString help = talewisp::app::HelpText();
    for (const char* part : {"-h, --help", "-v, --version", "[ИГРА.teg]", "окно выбора",
                             "не больше 32 МиБ (33554432 байт)"}) {
      // The part is also the failure message, which tells the missing one apart from the rest of
      // the loop.
      QVERIFY2(help.contains(QString::fromUtf8(part)), part);
    }
    // The player can find the file that keeps the launcher's choice.
    QVERIFY(help.contains(talewisp::app::DefaultConfigPath()));
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
