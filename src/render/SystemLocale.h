#pragma once
// The languages the system says its user prefers, best first, as SDL reports them
// ("en_US", "ja", "de"); empty when it reports none (an unset or "C" locale).
#include <string>
#include <vector>

namespace render {

std::vector<std::string> SystemLocales();

}  // namespace render
