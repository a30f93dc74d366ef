// The Python module `talewisp`: a game as a function for agents and tools, played exactly as
// the terminal's batch mode plays it (console/agent_game.h).
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/agent_game.h"
#include "console/game_file.h"
#include "text/utf8.h"

namespace py = pybind11;
using namespace talewisp;

namespace {

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }

// A message box's text as a Python message: its lines broken by "\n", not the box's "\r".
std::string WithLineFeeds(std::u16string_view text) {
  std::string lines = U8(text);
  for (char& c : lines)
    if (c == '\r') c = '\n';
  return lines;
}

// A request the game refuses: its reason, in Russian, as the exception's message.
class GameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

py::dict Thing(const AgentThing& thing) {
  py::dict d;
  d["id"] = U8(thing.id);
  d["title"] = U8(thing.title);
  return d;
}

class PyGame {
 public:
  explicit PyGame(const std::string& path) : path_(path) { reset(); }

  // Starts the game anew from its file; the opening's text.
  std::string reset() {
    // The system would open the file named by the part before the NUL.
    if (path_.find('\0') != std::string::npos)
      throw GameError("Не удалось открыть файл игры: в его имени есть нулевой байт.");
    const std::filesystem::path file(std::u8string(path_.begin(), path_.end()));
    ScriptFile read = ReadScriptFile(file);
    if (!read.ok) throw GameError(WithLineFeeds(UnreadableFileMessage(file, read.reason)));
    game_ = std::make_unique<AgentGame>(std::make_shared<const std::string>(std::move(read.bytes)),
                                        Utf8ToUtf16(file.filename().string()));
    return U8(game_->Opening().text);
  }

  py::tuple step(const std::string& line) {
    const std::u16string typed = Utf8ToUtf16(line);
    if (const std::u16string why = WhyLineCannotBeTyped(typed); !why.empty())
      throw GameError(U8(why));
    const AgentReply reply = game_->Step(typed);
    return py::make_tuple(U8(reply.text), game_->Over(), Info(reply));
  }

  std::vector<std::string> valid_actions() {
    std::vector<std::string> lines;
    for (const std::u16string& line : game_->ValidLines()) lines.push_back(U8(line));
    return lines;
  }

  std::vector<std::string> candidate_actions() const {
    std::vector<std::string> lines;
    for (const std::u16string& line : game_->CandidateLines()) lines.push_back(U8(line));
    return lines;
  }

  std::string get_state() { return game_->Save(); }

  // Goes on from a state that get_state gave (or a saved game's file); the story shown since.
  std::string set_state(const std::string& state) {
    AgentReply reply;
    if (const auto refused = game_->Restore(state, reply)) throw GameError(U8(*refused));
    return U8(reply.text);
  }

  // Takes back the last command; the story as it stands again.
  std::string undo() {
    AgentReply reply;
    if (!game_->Undo(reply)) throw GameError("Отменять нечего.");
    return U8(reply.text);
  }

  std::string world_hash() const { return WorldHashText(game_->Hash()); }
  py::list inventory() const {
    py::list items;
    for (const AgentThing& item : game_->Inventory()) items.append(Thing(item));
    return items;
  }
  py::dict location() const { return Thing(game_->Room()); }
  int moves() const { return game_->Moves(); }
  bool over() const { return game_->Over(); }
  std::string caption() const { return U8(game_->Caption()); }

 private:
  py::dict Info(const AgentReply& reply) const {
    py::list boxes;
    for (const AgentBox& box : reply.boxes) {
      py::dict b;
      b["title"] = U8(box.title);
      b["text"] = U8(box.text);
      boxes.append(b);
    }
    py::dict info;
    info["room"] = location();
    info["inventory"] = inventory();
    info["moves"] = moves();
    info["changed"] = reply.changed;
    info["cleared"] = reply.cleared;
    info["boxes"] = boxes;
    return info;
  }

  std::string path_;
  std::unique_ptr<AgentGame> game_;
};

}  // namespace

PYBIND11_MODULE(talewisp, m) {
  m.doc() = "Talewisp: Russian-language text adventures (.teg scripts) as a function for agents";
  py::register_exception<GameError>(m, "GameError", PyExc_RuntimeError);
  py::class_<PyGame>(m, "Game")
      .def(py::init<const std::string&>(), py::arg("path"),
           "Loads the game file and runs its opening.")
      .def("reset", &PyGame::reset, "Starts the game anew; returns the opening's text.")
      .def("step", &PyGame::step, py::arg("line"),
           "Types a line as a player would: (text, over, info) with info's room, inventory, "
           "moves, changed, cleared and boxes.")
      .def("valid_actions", &PyGame::valid_actions,
           "Every line that would change the world if typed now, each tried and taken back.")
      .def("candidate_actions", &PyGame::candidate_actions,
           "The lines valid_actions tries now: the movement words, the names the matching "
           "reaches and the console's own words.")
      .def("get_state", &PyGame::get_state, "The game as a saved game's text.")
      .def("set_state", &PyGame::set_state, py::arg("state"),
           "Goes on from a state get_state gave; GameError when it is refused.")
      .def("undo", &PyGame::undo, "Takes back the last command; GameError when there is none.")
      .def("world_hash", &PyGame::world_hash,
           "32 hexadecimal digits, equal for worlds no statement can tell apart.")
      .def("inventory", &PyGame::inventory)
      .def("location", &PyGame::location)
      .def("moves", &PyGame::moves)
      .def("over", &PyGame::over)
      .def("caption", &PyGame::caption);
}
