#pragma once
// `Lines`: the script's line table, kept as the file's own Windows-1251 bytes (a script at the
// line limit has 32,767 lines) and decoded when a line is read. Once filled it never changes,
// so copies share it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/cp1251.h"

namespace talewisp {

class ScriptLines {
 public:
  // Where one slot's bytes lie in the file: from the byte after its CR (and after the LFs
  // that follow it) up to its own CR. An LF further inside is not part of the line.
  struct Span {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    bool lineFeedInside = false;
  };

  ScriptLines() = default;
  // `spans` lie within `*file`.
  ScriptLines(std::shared_ptr<const std::string> file, std::vector<Span> spans)
      : table_(std::make_shared<const Table>(Table{std::move(file), std::move(spans)})) {}

  // The number of slots; none before a script is loaded.
  std::size_t size() const { return table_ ? table_->spans.size() : 0; }
  bool empty() const { return size() == 0; }
  void clear() { table_.reset(); }

  // Stands for the table: copies share it, a newly filled table has another.
  const void* Identity() const { return table_.get(); }

  // The text of slot `k` (less than size()), into `text`.
  void Read(std::size_t k, std::u16string& text) const {
    const Span& span = table_->spans[k];
    const std::string_view bytes = Raw(span);
    if (!span.lineFeedInside) return DecodeCp1251(bytes, text);
    text.clear();
    for (const char b : bytes)
      if (b != '\n') text.push_back(Cp1251ToUnicode(static_cast<unsigned char>(b)));
  }
  std::u16string operator[](std::size_t k) const {
    std::u16string text;
    Read(k, text);
    return text;
  }
  // Slot `k` (less than size()) holds exactly `bytes`, an ASCII text without LF.
  bool Holds(std::size_t k, std::string_view bytes) const {
    const Span& span = table_->spans[k];
    return span.lineFeedInside ? Without(Raw(span)) == bytes : Raw(span) == bytes;
  }
  // The last character of slot `k` (less than size()) is `byte`, an ASCII character.
  bool EndsWith(std::size_t k, char byte) const {
    const Span& span = table_->spans[k];
    return span.lineFeedInside ? Without(Raw(span)).ends_with(byte) : Raw(span).ends_with(byte);
  }

  // Two tables are equal when every slot holds the same text.
  friend bool operator==(const ScriptLines& a, const ScriptLines& b) {
    if (a.table_ == b.table_) return true;
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (a.Kept(k) != b.Kept(k)) return false;
    return true;
  }

 private:
  struct Table {
    std::shared_ptr<const std::string> file;
    std::vector<Span> spans;
  };

  std::string Kept(std::size_t k) const {
    const Span& span = table_->spans[k];
    return span.lineFeedInside ? Without(Raw(span)) : std::string(Raw(span));
  }
  std::string_view Raw(const Span& span) const {
    return std::string_view(*table_->file).substr(span.begin, span.end - span.begin);
  }
  static std::string Without(std::string_view bytes) {
    std::string kept;
    for (const char b : bytes)
      if (b != '\n') kept.push_back(b);
    return kept;
  }

  std::shared_ptr<const Table> table_;
};

}  // namespace talewisp
