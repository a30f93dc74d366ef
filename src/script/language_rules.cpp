/*
 * Resolves the names that `goto` and `run` refer to. The label tables key each target line by its
 * lower-cased text, colon included, and LabelSlot builds the same key from a goto's operand, so
 * the two key functions must change together.
 */
#include "script/language_rules.h"

#include "text/case_fold.h"

namespace talewisp {

std::u16string LabelKeyOfLine(std::u16string_view line) { return ToLower(line); }

std::u16string LabelKeyOfGoto(std::u16string_view label) { return ToLower(label) + u":"; }

bool IsLabelLine(std::u16string_view line) {
  // Relies on Empty and Unknown being the lowest codes; a real statement numbered below Unknown
  // would pass as a label.
  return IsGotoTargetLine(line) &&
         CodeOfKeyword(ToLower(StatementKeyword(line))) <= StatementCode::Unknown;
}

LabelTable LabelTableOf(const ScriptLines& lines) {
  LabelTable table;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (!lines.EndsWith(k, ':')) continue;  // decodes only the lines that may be targets
    const std::u16string line = lines[k];
    if (IsGotoTargetLine(line)) table[LabelKeyOfLine(line)] = static_cast<int>(k);
  }
  return table;
}

LabelTable LabelTableOf(const std::vector<std::u16string>& lines) {
  LabelTable table;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (IsGotoTargetLine(lines[k])) table[LabelKeyOfLine(lines[k])] = static_cast<int>(k);
  return table;
}

std::optional<int> LabelSlot(const LabelTable& table, std::u16string_view label) {
  const auto found = table.find(LabelKeyOfGoto(label));
  if (found == table.end()) return std::nullopt;
  return found->second;
}

int RunTargetSlot(const Room& room, std::u16string_view name) {
  int slot = -1;
  // Goes on after a match so that the highest slot wins. Names compare exactly, without the case
  // folding that labels get.
  for (int f = 0; f <= kMaxFuncSlot; ++f)
    for (int n = 0; n < kRunNames; ++n)
      if (room.FuncNames[f][n] == name) slot = f;
  return slot;
}

}  // namespace talewisp
