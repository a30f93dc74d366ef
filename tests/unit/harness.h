#pragma once
// Plays a game in a FakeWindow: scripts are given as text and saved as Windows-1251 bytes.
#include <gtest/gtest.h>

#include <string>

#include "console/game_session.h"
#include "fake_window.h"
#include "text/cp1251.h"

namespace talewisp::testing {

inline std::string Cp1251(std::u16string_view text) {
  const auto bytes = EncodeCp1251(text);
  EXPECT_TRUE(bytes.has_value()) << "test text outside Windows-1251";
  return bytes.value_or(std::string{});
}

// Joins lines with CR LF, as an author's editor saves them.
inline std::u16string Script(std::initializer_list<std::u16string_view> lines) {
  std::u16string text;
  for (const auto line : lines) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

// What the input handler prints for an accepted line: a line break, ">" and the line, a line break.
inline std::u16string Echo(std::u16string_view line) {
  std::u16string text = u"\r\n>";
  text += line;
  text += u"\r\n";
  return text;
}

struct Harness {
  explicit Harness(SessionOptions options = {}) : session(window, std::move(options)) {}

  void Load(std::u16string_view scriptText) { session.LoadScript(Cp1251(scriptText)); }
  void Load(std::initializer_list<std::u16string_view> lines) { Load(Script(lines)); }

  // Types a line into the command box (after any text the game put there) and presses Enter.
  void Type(std::u16string_view line) {
    window.input += line;
    session.Submit(window.input);
  }

  // The output printed from now on.
  std::u16string Since(std::size_t mark) const { return window.output.substr(mark); }
  // Types a line and returns what it printed.
  std::u16string Answer(std::u16string_view line) {
    const std::size_t mark = window.output.size();
    Type(line);
    return Since(mark);
  }

  World& world() { return session.world(); }

  FakeWindow window;
  GameSession session;
};

}  // namespace talewisp::testing
