#include "platform/files/TreeDigest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {
constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= kPrime;
    }
}
}  // namespace

bool DigestTree(const std::string& folder, const std::vector<std::string>& skipTop,
                uint64_t& digest, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root(folder);
    if (!fs::is_directory(root, ec)) {
        why = folder + " is not a folder";
        return false;
    }
    std::vector<std::string> files;
    fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string rel = it->path().lexically_relative(root).generic_string();
        const std::string top = rel.substr(0, rel.find('/'));
        if (std::find(skipTop.begin(), skipTop.end(), top) != skipTop.end()) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) files.push_back(rel);
    }
    if (ec) {
        why = folder + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    uint64_t h = kOffset;
    std::vector<char> buf(1 << 16);
    for (const std::string& rel : files) {
        std::ifstream in(root / rel, std::ios::binary);
        if (!in) {
            why = (root / rel).string() + " cannot be read";
            return false;
        }
        const auto size = static_cast<uint64_t>(fs::file_size(root / rel, ec));
        if (ec) {
            why = (root / rel).string() + ": " + ec.message();
            return false;
        }
        Mix(h, rel.data(), rel.size() + 1);  // with the string's NUL
        unsigned char le[8];                 // the size in one byte order on every machine
        for (int b = 0; b < 8; ++b) le[b] = static_cast<unsigned char>(size >> (8 * b));
        Mix(h, le, sizeof le);
        uint64_t read = 0;
        while (in) {
            in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
            const auto n = static_cast<size_t>(in.gcount());
            Mix(h, buf.data(), n);
            read += n;
        }
        if (read != size) {
            why = (root / rel).string() + " changed while it was read";
            return false;
        }
    }
    digest = h;
    return true;
}

std::string DigestHex(uint64_t digest) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(digest));
    return s;
}

}  // namespace platform
