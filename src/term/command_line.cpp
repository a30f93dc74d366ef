#include "term/command_line.h"

#include <array>

namespace talewisp::term {
namespace {

CommandLine Usage(std::string error) {
  CommandLine line;
  line.error = std::move(error);
  return line;
}

// What the options have said so far.
struct Given {
  CommandLine line;
  bool check = false;
};

struct Option {
  std::string_view shortName;  // empty when the option has none
  std::string_view longName;
  bool takesValue;  // the next argument (or what follows "=") is the option's value
  // Applies the option; true when the command line is complete with it (help, version).
  bool (*apply)(Given& given, std::string_view value);
};

// Every option the player can give. A new one is a row here and a line of HelpText.
constexpr std::array kOptions = {
    Option{"-h", "--help", false,
           [](Given& given, std::string_view) {
             given.line.action = CommandLine::Action::Help;
             return true;
           }},
    Option{"", "--version", false,
           [](Given& given, std::string_view) {
             given.line.action = CommandLine::Action::Version;
             return true;
           }},
    Option{"", "--batch", false,
           [](Given& given, std::string_view) {
             given.line.batch = true;
             return false;
           }},
    Option{"", "--check", false,
           [](Given& given, std::string_view) {
             given.check = true;
             return false;
           }},
    Option{"", "--restore", true,
           [](Given& given, std::string_view file) {
             given.line.restore = file;
             return false;
           }},
    Option{"", "--save", true,
           [](Given& given, std::string_view file) {
             given.line.save = file;
             return false;
           }},
};

const Option* FindOption(std::string_view argument) {
  for (const Option& option : kOptions) {
    if (argument == option.longName || (!option.shortName.empty() && argument == option.shortName))
      return &option;
  }
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  Given given;
  CommandLine& line = given.line;
  bool optionsOver = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!optionsOver && argument == "--") {
      optionsOver = true;
    } else if (!optionsOver && argument.size() > 1 && argument.front() == '-') {
      // "--save=FILE" gives the value in the same argument.
      const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
      const Option* option = FindOption(argument);
      if (option == nullptr && equals != std::string_view::npos) {
        option = FindOption(argument.substr(0, equals));
        if (option != nullptr && !option->takesValue) option = nullptr;
      }
      if (option == nullptr) return Usage("unknown option '" + std::string(argument) + "'");
      const std::string name(option->longName);
      std::string_view value;
      if (option->takesValue) {
        if (equals != std::string_view::npos) {
          value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
          value = arguments[++i];
        }
        if (value.empty()) return Usage("the option '" + name + "' needs a file name");
      }
      if (option->apply(given, value)) return line;
    } else if (argument.empty()) {
      return Usage("the game file's name is empty");
    } else {
      files.emplace_back(argument);
    }
  }
  if (given.check) {
    if (line.batch) return Usage("--check plays nothing: it cannot be used with --batch");
    if (!line.restore.empty() || !line.save.empty())
      return Usage("--check plays nothing: it cannot be used with --restore or --save");
    if (files.empty()) return Usage("no game file to check given");
    line.checked = std::move(files);
    line.action = CommandLine::Action::Check;
    return line;
  }
  if (files.empty()) return Usage("no game file given");
  if (files.size() > 1) return Usage("only one game file can be played");
  line.game = files.front();
  line.action = CommandLine::Action::Play;
  return line;
}

std::string_view UsageLine() {
  return "Usage: talewisp-term [--batch] GAME.teg\n"
         "       talewisp-term [--batch] [--restore FILE] [--save FILE] GAME.teg\n"
         "       talewisp-term --check GAME.teg...\n";
}

std::string_view HelpText() {
  return R"(Usage: talewisp-term [--batch] GAME.teg
       talewisp-term [--batch] [--restore FILE] [--save FILE] GAME.teg
       talewisp-term --check GAME.teg...
Plays a Talewisp game (a .teg script) in the terminal.

  --batch     play the lines of standard input as typed commands; this is the mode
              whenever standard input is not a terminal
  --check     check each script without playing it: one line a finding on standard
              output, "FILE:LINE: warning: TEXT" (TEXT in Russian); exit status 0 when
              every script is clean, 1 when something was found or a file cannot be
              read, 2 for a usage error
  --restore FILE
              start from the saved game FILE instead of the script's opening: the
              story so far is written as if just printed, and the window settings
              it holds as notices; exit status 1, nothing played, when FILE is not a
              sound saved game of this script (the reason is on standard error)
  --save FILE save the game to FILE when the input ends (Ctrl-D, or the end of
              standard input in batch mode; not after "~quit", which ends the
              program at once); exit status 1 when it cannot be written
  -h, --help  show this help and exit
  --version   show the version and exit
  --          what follows are file names, even those that start with "-"

The commands a player can type are told (in Russian) in docs/player.md, installed as
share/doc/talewisp/player.md; how to write a game, in docs/guide.md beside it.

Interactive mode (standard input is a terminal): type commands with line editing and
history; a message box waits for Enter; Ctrl-D on an empty line ends the game.
A line that begins with "~~" never reaches the game; it keeps the game instead:
  ~~save [FILE]     (~~сохранить)  save the game to FILE (by default the --save
                                   file, else GAME.save.json in this folder)
  ~~restore [FILE]  (~~загрузить)  go on from a saved game (the same default)
  ~~undo            (~~отменить)   take back the last command (up to 100)
  ~~restart         (~~заново)     start the game again from its beginning
In batch mode every line goes to the game unchanged, "~~" lines included.

Batch mode: each line of standard input is typed into the command box and submitted.
A line ends at LF, a CR just before the LF is dropped, the last line needs no LF;
input is UTF-8, invalid bytes read as U+FFFD. After the game has put text into the
command box (the "###" command) the next line is added after that text.

Standard output carries exactly the story text as it grows, in UTF-8: each CR LF line
break is written as one LF, and clearing the story writes a form feed (byte 12).

Standard error carries everything else the window does, in order with standard output:
  --- ICON: TITLE         a message box: ICON is stop, exclamation or none, an empty
  TEXT                    title is shown as "Talewisp"; then the box's text, each CR
  ---                     written as a line break, and a closing line
  --- caption: TEXT       the window caption became TEXT
  --- boxes: N cm         the story area and the command box were narrowed to N cm
  --- background: #RRGGBB the window's background colour changed
  --- output: editable    the story area became editable by the player
  --- output: locked      the story area became read-only again
  --- timer: on           the window's shrinking timer was switched on
  --- surface: TEXT       TEXT was drawn on the window's surface (a CR shown as \r)
  --- end                 the game ended the program (~quit, ~exit); nothing follows
Moving the story's caret and emptying the command box write nothing.

Exit status: 0 at the end of input, after Ctrl-D and after "--- end"; 1 when the game
file cannot be read (nothing is played); 2 for a usage error.
)";
}

}  // namespace talewisp::term
