/*
 * Writes a played game as a transcript on two streams. Story text passes through the encoder,
 * which can hold something back between calls, and then through caret notation if its stream is a
 * terminal. Boxes, captions and other window changes become "---" notices and take the same
 * terminal filter on their own stream. Finish has to be the last call, because it writes what the
 * encoder still holds.
 */
#include "term/batch_screen.h"

#include <string>

#include "term/output_streams.h"
#include "text/utf8.h"

namespace talewisp::term {
namespace {

std::string_view IconWord(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop: return "stop";
    case MessageIcon::Exclamation: return "exclamation";
    case MessageIcon::None: break;
  }
  return "none";
}

}  // namespace

std::string BoxTranscript(std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  std::string lines = "--- ";
  lines += IconWord(icon);
  lines += ": ";
  // An empty title gives "--- stop: " followed by kDefaultTitle.
  lines += Utf16ToUtf8(title.empty() ? kDefaultTitle : title);
  lines += '\n';
  for (const char byte : Utf16ToUtf8(text)) lines += byte == '\r' ? '\n' : byte;
  lines += "\n---\n";
  return lines;
}

BatchScreen::BatchScreen(std::FILE* story, std::FILE* notices)
    : story_(story),
      notices_(notices),
      storyToTerminal_(IsTerminal(story)),
      noticesToTerminal_(IsTerminal(notices)) {}

std::string BatchScreen::StoryBytes(std::string bytes) const {
  return storyToTerminal_ ? CaretNotation(bytes) : bytes;
}

std::string BatchScreen::NoticeBytes(std::string bytes) const {
  return noticesToTerminal_ ? CaretNotation(bytes) : bytes;
}

// The two streams interleave in the order of the window's calls: each is flushed before
// the other is written.
void BatchScreen::WriteStory(std::string_view bytes) {
  // Text that the encoder holds back entirely leaves nothing to write, so the notices need no
  // flush either.
  if (bytes.empty()) return;
  FlushOrEnd(notices_);
  WriteOrEnd(story_, bytes);
}

void BatchScreen::WriteNotices(std::string_view bytes) {
  FlushOrEnd(story_);
  WriteOrEnd(notices_, bytes);
  // Notices go out at once, while story bytes may stay buffered until the next notice or Flush.
  FlushOrEnd(notices_);
}

void BatchScreen::Story(std::u16string_view text) { WriteStory(StoryBytes(encoder_.Encode(text))); }

// Held text belongs to the story being cleared, so it goes first. The form feed is added after the
// caret filter, so even a terminal gets the raw byte.
void BatchScreen::ClearStory() { WriteStory(StoryBytes(encoder_.TakeHeld()) + '\f'); }

void BatchScreen::Box(std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  WriteNotices(NoticeBytes(BoxTranscript(text, title, icon)));
}

void BatchScreen::Caption(std::u16string_view caption) {
  Notice("caption: " + Utf16ToUtf8(caption));
}

void BatchScreen::Surface(std::u16string_view text) {
  std::string line = "surface: ";
  for (const char byte : Utf16ToUtf8(text)) {
    if (byte == '\r') {
      line += "\\r";
    } else {
      line += byte;
    }
  }
  Notice(line);
}

void BatchScreen::Notice(std::string_view what) {
  std::string line = "--- ";
  line += what;
  line += '\n';
  WriteNotices(NoticeBytes(line));
}

void BatchScreen::Flush() {
  FlushOrEnd(story_);
  FlushOrEnd(notices_);
}

void BatchScreen::Finish() {
  WriteStory(StoryBytes(encoder_.TakeHeld()));
  Flush();
}

}  // namespace talewisp::term
