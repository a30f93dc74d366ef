// talewisp-term's command line: options, the game file, and what makes a usage error.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "term/command_line.h"

namespace talewisp::term {
namespace {

using Action = CommandLine::Action;

// Hands lists of arguments to ParseCommandLine and compares the fields of the CommandLine it
// returns. The tables are grouped by outcome: playing, help, version and checking, then save
// files, usage errors and conversion. A usage error is an action of its own with its message in
// `error`, and the other outcomes in the first table leave that message empty. Joined shows the
// arguments of the current row in a failure, with brackets so that empty arguments and blanks can
// be seen.
std::string Joined(const std::vector<std::string_view>& arguments) {
  std::string text;
  for (const std::string_view argument : arguments) text += "[" + std::string(argument) + "]";
  return text;
}

TEST(TermCommandLine, OptionsAndTheGameFile) {
  // What a row expects; the loop also requires that no save file is set and no error is reported.
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    bool batch;
    std::string game;
  };
  // A lone "-" counts as a game file, and after "--" even "--help" does. Parsing stops at help or
  // version: "--batch" before "-h" is still recorded, while the two files after it, otherwise an
  // error, are not looked at.
  const std::vector<Case> cases = {
      {{"game.teg"}, Action::Play, false, "game.teg"},
      {{"--batch", "game.teg"}, Action::Play, true, "game.teg"},
      {{"game.teg", "--batch"}, Action::Play, true, "game.teg"},
      {{"-"}, Action::Play, false, "-"},
      {{"--", "-odd.teg"}, Action::Play, false, "-odd.teg"},
      {{"--", "--help"}, Action::Play, false, "--help"},
      {{"--help"}, Action::Help, false, ""},
      {{"-h"}, Action::Help, false, ""},
      {{"--batch", "-h", "one.teg", "two.teg"}, Action::Help, true, ""},  // help ends the line
      {{"--version"}, Action::Version, false, ""},
      {{"--version", "--fast"}, Action::Version, false, ""},
      {{"--check", "a.teg", "b.teg"}, Action::Check, false, ""},
      {{"a.teg", "--check"}, Action::Check, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLine line = ParseCommandLine(c.arguments);
    // The parser's own message is printed when the action differs, which tells why a row was
    // refused.
    EXPECT_EQ(line.action, c.action) << line.error;
    EXPECT_EQ(line.restore, "");
    EXPECT_EQ(line.save, "");
    EXPECT_EQ(line.batch, c.batch);
    // With --check the files are not put in `game`, so it stays empty for those rows.
    EXPECT_EQ(line.game, c.game);
    EXPECT_EQ(line.error, "");
  }
}

// A saved game to start from and one to write, each as its own argument or after "=".
TEST(TermCommandLine, RestoreAndSaveTakeAFileName) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string restore;
    std::string save;
    std::string game;
  };
  // The value is cut off at the first "=": "--restore=a=b.json" gives "a=b.json". A separate value
  // is whatever comes next, so "--batch" after "--save" is a file name here and not the option.
  const std::vector<Case> cases = {
      {{"--restore", "a.json", "g.teg"}, "a.json", "", "g.teg"},
      {{"--save=b.json", "g.teg"}, "", "b.json", "g.teg"},
      {{"g.teg", "--save", "--batch"}, "", "--batch", "g.teg"},  // the value is taken as it is
      {{"--restore=a=b.json", "--save", "c.json", "--", "-g.teg"}, "a=b.json", "c.json", "-g.teg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::Play) << line.error;
    EXPECT_EQ(line.restore, c.restore);
    EXPECT_EQ(line.save, c.save);
    EXPECT_EQ(line.game, c.game);
  }
}

TEST(TermCommandLine, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string error;
  };
  // Arguments are read from left to right and the first fault wins: "--fast" before "--help" is an
  // error, though help first would have ended the reading. Options are matched whole and by case,
  // so "-hb" is not split and "--Help" is unknown. An empty file name has a message different from
  // a missing one, while "--restore=" with nothing after it is told as a missing value.
  const std::vector<Case> cases = {
      {{}, "не указан файл игры"},
      {{"--batch"}, "не указан файл игры"},
      {{"--"}, "не указан файл игры"},
      {{"--fast", "game.teg"}, "неизвестный параметр «--fast»"},
      {{"game.teg", "-x"}, "неизвестный параметр «-x»"},
      {{"--help=all"}, "неизвестный параметр «--help=all»"},
      {{"-hb"}, "неизвестный параметр «-hb»"},
      {{"--Help"}, "неизвестный параметр «--Help»"},
      {{"--fast", "--help"}, "неизвестный параметр «--fast»"},  // the first fault is the one named
      {{"one.teg", "two.teg"}, "играть можно только один файл игры за раз"},
      {{""}, "имя файла игры пустое"},
      {{"--check"}, "не указан файл игры для проверки"},
      {{"--check", "--batch", "a.teg"}, "--check ничего не играет: его нельзя сочетать с --batch"},
      {{"game.teg", "--save"}, "параметру «--save» нужно имя файла"},
      {{"--restore=", "game.teg"}, "параметру «--restore» нужно имя файла"},
      {{"--batch=1", "game.teg"}, "неизвестный параметр «--batch=1»"},
      {{"--check", "--save", "s.json", "a.teg"},
       "--check ничего не играет: его нельзя сочетать с --restore, --continue и --save"},
      {{"--check", "--continue", "a.teg"},
       "--check ничего не играет: его нельзя сочетать с --restore, --continue и --save"},
      {{"--continue", "--restore", "s.json", "a.teg"},
       "--continue и --restore нельзя сочетать: игра начинается с чего-то одного"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::UsageError);
    // The whole message is compared, so a change of wording in the parser needs the same change
    // here.
    EXPECT_EQ(line.error, c.error);
  }
}

// --convert takes the text and the file to write; --utf8 and --overwrite go with it alone.
TEST(TermCommandLine, ConvertTakesTwoFiles) {
  struct Case {
    std::vector<std::string_view> arguments;
    bool toUtf8;
    bool overwrite;
  };
  // The two names are taken in order, source first, wherever the options stand among them.
  const std::vector<Case> cases = {
      {{"--convert", "in.txt", "out.teg"}, false, false},
      {{"in.txt", "--convert", "out.teg"}, false, false},
      {{"--convert", "--utf8", "in.teg", "out.txt"}, true, false},
      {{"--overwrite", "--convert", "in.txt", "out.teg"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::Convert) << line.error;
    // The source isn't in the table but follows from the target: "out.teg" is made from "in.txt",
    // and any other target from "in.teg". A new row must keep to these names and put its target
    // last.
    EXPECT_EQ(line.convertFrom, c.arguments.back() == "out.teg" ? "in.txt" : "in.teg");
    EXPECT_EQ(line.convertTo, c.arguments.back());
    EXPECT_EQ(line.toUtf8, c.toUtf8);
    EXPECT_EQ(line.overwrite, c.overwrite);
  }
  // Three kinds of fault: a number of files other than two, an option that can't go with
  // --convert, and an option that needs --convert but stands without it.
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> errors = {
      {{"--convert", "in.txt"}, "--convert нужны два файла: откуда и куда"},
      {{"--convert", "a", "b", "c"}, "--convert нужны два файла: откуда и куда"},
      {{"--convert", "--check", "a", "b"}, "--convert и --check нельзя сочетать"},
      {{"--convert", "--save", "s.json", "a", "b"},
       "--convert ничего не играет: его нельзя сочетать с --batch, --restore, --continue и --save"},
      {{"--utf8", "game.teg"}, "--utf8 бывает только с --convert"},
      {{"--overwrite", "game.teg"}, "--overwrite бывает только с --convert"},
  };
  for (const auto& [arguments, error] : errors) {
    SCOPED_TRACE(Joined(arguments));
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, Action::UsageError);
    EXPECT_EQ(line.error, error);
  }
}

}  // namespace
}  // namespace talewisp::term
