#pragma once
// The transcript streams: the story on one stream, boxes and window changes on another.
#include <cstdio>

#include "term/screen.h"
#include "term/story_encoder.h"

namespace talewisp::term {

class BatchScreen final : public Screen {
 public:
  // Game text bound for a stream that is a terminal is written in caret notation; to a
  // file or pipe it stays byte for byte as the game made it.
  BatchScreen(std::FILE* story, std::FILE* notices);

  void Story(std::u16string_view text) override;
  void ClearStory() override;
  void Box(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
  void Caption(std::u16string_view caption) override;
  void Surface(std::u16string_view text) override;
  void Notice(std::string_view what) override;
  void Flush() override;
  void Finish() override;

 private:
  void WriteStory(std::string_view bytes);
  void WriteNotices(std::string_view bytes);

  std::string StoryBytes(std::string bytes) const;
  std::string NoticeBytes(std::string bytes) const;

  std::FILE* story_;
  std::FILE* notices_;
  bool storyToTerminal_;
  bool noticesToTerminal_;
  StoryEncoder encoder_;
};

// The lines of a box as the notice stream shows them ("--- ICON: TITLE", the text with
// each CR as a line break, "---"), with a final line break.
std::string BoxTranscript(std::u16string_view text, std::u16string_view title, MessageIcon icon);

}  // namespace talewisp::term
