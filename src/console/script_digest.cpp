#include "console/script_digest.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace talewisp {

std::string ScriptDigest(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;  // the FNV-1a 64-bit offset basis
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;  // the FNV 64-bit prime
  }
  std::array<char, 17> hex{};
  std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash));
  return std::string("fnv1a64:") + hex.data();
}

}  // namespace talewisp
