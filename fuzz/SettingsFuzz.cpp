// settings.json: read as the game reads it at start, from a scratch folder (a file that is not
// settings is moved aside there). Settings that load must save as a file that loads back as
// the same settings (saving keeps volumes and scales to hundredths, so the file, not the
// values read first, is what must come back).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "game/frame/Settings.h"

namespace {
const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("riftrooms_fuzz_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = Folder();
    for (const auto& e : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(e.path());
    const std::string path = (dir / "settings.json").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    game::GameSettings s;
    std::string message;
    if (game::Settings::Load(path, s, &message) != game::Settings::LoadResult::loaded) return 0;
    if (!game::Settings::Save(path, s)) std::abort();
    game::GameSettings again;
    if (game::Settings::Load(path, again) != game::Settings::LoadResult::loaded ||
        game::Settings::ToText(again) != game::Settings::ToText(s))
        std::abort();  // what the game writes it must read back
    return 0;
}
