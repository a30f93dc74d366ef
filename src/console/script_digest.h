#pragma once
// A digest of a script's bytes, by which a saved game knows the script it belongs to.
#include <string>
#include <string_view>

namespace talewisp {

// 64-bit FNV-1a of the bytes as 16 lower-case hex digits, after "fnv1a64:". Not a
// defence against a forged file (restoring checks every value anyway): it tells one
// script, or one version of a script, from another.
std::string ScriptDigest(std::string_view bytes);

}  // namespace talewisp
