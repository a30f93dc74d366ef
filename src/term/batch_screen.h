#pragma once
// The transcript streams: the story on one stream, boxes and window changes on another.
#include <cstdio>

#include "term/screen.h"
#include "term/story_encoder.h"

namespace talewisp::term {

class BatchScreen final : public Screen {
 public:
  BatchScreen(std::FILE* story, std::FILE* notices) : story_(story), notices_(notices) {}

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

  std::FILE* story_;
  std::FILE* notices_;
  StoryEncoder encoder_;
};

// The lines of a box as the notice stream shows them ("--- ICON: TITLE", the text with
// each CR as a line break, "---"), with a final line break.
std::string BoxTranscript(std::u16string_view text, std::u16string_view title, MessageIcon icon);

}  // namespace talewisp::term
