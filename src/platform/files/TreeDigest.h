#pragma once
// A fingerprint of a folder's files: FNV-1a (64 bit) over every regular file below the
// folder, in the byte order of their relative paths ('/'-separated), each file as its path,
// a NUL, its size and its bytes. Two folders with the same files give the same value on
// every machine; renaming, adding, removing or editing a file changes it. Top-level
// folders named in `skipTop` are left out (with everything under them). Symbolic links are
// followed. Nothing here throws: a folder that cannot be read, or a file that vanishes
// while it is read, gives false with the reason in `why`.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

bool DigestTree(const std::string& folder, const std::vector<std::string>& skipTop,
                uint64_t& digest, std::string& why);

/// The digest as sixteen lower-case hexadecimal digits.
std::string DigestHex(uint64_t digest);

}  // namespace platform
