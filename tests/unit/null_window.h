#pragma once
// A window that keeps nothing but counts, for the benchmarks (which time the game alone) and the
// fuzz targets (which watch only for crashes and hangs).
#include <cstddef>
#include <string>

#include "game/quiet_window.h"

namespace talewisp::testing {

class NullWindow : public QuietWindow {
 public:
  void AppendOutput(std::u16string_view text) override { printed += text.size(); }
  void SetInputText(std::u16string_view text) override { input = text; }
  void ShowMessage(std::u16string_view, std::u16string_view, MessageIcon) override { ++boxes; }
  void EndProgram() override { ended = true; }

  std::u16string input;
  std::size_t printed = 0;
  int boxes = 0;
  bool ended = false;
};

}  // namespace talewisp::testing
