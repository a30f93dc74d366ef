#pragma once
// What each statement does, in one line of the author's guide: for the editors' hovers and
// completions.
#include <string_view>

#include "script/parsed_script.h"

namespace talewisp {

// The statement's form and its effect ("setroom комната — перейти в комнату и осмотреть её");
// empty for Empty and Unknown.
std::u16string_view StatementSummary(StatementCode code);

}  // namespace talewisp
