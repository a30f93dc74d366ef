#include "script/language_rules.h"

#include "text/case_fold.h"

namespace talewisp {

std::u16string LabelKeyOfLine(std::u16string_view line) { return ToLower(line); }

std::u16string LabelKeyOfGoto(std::u16string_view label) { return ToLower(label) + u":"; }

bool IsLabelLine(std::u16string_view line) {
  return IsGotoTargetLine(line) &&
         CodeOfKeyword(ToLower(StatementKeyword(line))) <= StatementCode::Unknown;
}

int RunTargetSlot(const Room& room, std::u16string_view name) {
  int slot = -1;
  for (int f = 0; f <= kMaxFuncSlot; ++f)
    for (int n = 0; n < kRunNames; ++n)
      if (room.FuncNames[f][n] == name) slot = f;
  return slot;
}

}  // namespace talewisp
