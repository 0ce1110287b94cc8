#include "platform/text/PseudoLang.h"

#include <cmath>

#include "platform/content/Assets.h"

namespace platform {

namespace {

// Accented stand-ins for the ASCII letters, all in Latin-1 and Latin Extended-A.
const char* Accented(char c) {
    static const char* lower[26] = {"à", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î",
                                    "ĵ", "ķ", "ļ", "ɱ", "ñ", "ö", "þ", "ǫ", "ŕ",
                                    "š", "ţ", "û", "ŭ", "ŵ", "ĸ", "ý", "ž"};
    static const char* upper[26] = {"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î",
                                    "Ĵ", "Ķ", "Ļ", "Ɯ", "Ñ", "Ö", "Þ", "Ǫ", "Ŕ",
                                    "Š", "Ţ", "Û", "Ŭ", "Ŵ", "Ǩ", "Ý", "Ž"};
    if (c >= 'a' && c <= 'z') return lower[c - 'a'];
    if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
    return nullptr;
}

size_t Characters(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void Line(std::string_view line, std::string& out) {
    const size_t start = out.size();
    for (size_t i = 0; i < line.size(); ++i) {
        // A placeholder stays as it is.
        if (line[i] == '{') {
            size_t close = line.find('}', i);
            if (close != std::string_view::npos) {
                out.append(line.substr(i, close - i + 1));
                i = close;
                continue;
            }
        }
        if (const char* a = Accented(line[i]))
            out += a;
        else
            out += line[i];
    }
    const size_t chars = Characters(line);
    if (chars == 0) return;
    size_t extra = static_cast<size_t>(std::ceil(static_cast<float>(chars) * PseudoLang::kGrowth));
    // Words of up to five letters, so that a text that wraps can still wrap.
    static const char* filler[] = {"à", "é", "î", "ö", "ü"};
    const bool words = line.find(' ') != std::string_view::npos;
    size_t inWord = 0;
    if (words && extra > 1) {
        out += ' ';
        --extra;
    }
    for (size_t k = 0; k < extra; ++k) {
        if (words && inWord == 5 && k + 1 < extra) {
            out += ' ';
            inWord = 0;
            continue;
        }
        out += filler[k % 5];
        ++inWord;
    }
    (void)start;
}

}  // namespace

std::string PseudoLang::Text(std::string_view text) {
    std::string out;
    size_t begin = 0;
    while (true) {
        size_t end = text.find('\n', begin);
        Line(text.substr(begin,
                         end == std::string_view::npos ? std::string_view::npos : end - begin),
             out);
        if (end == std::string_view::npos) break;
        out += '\n';
        begin = end + 1;
    }
    return out;
}

std::unique_ptr<LangCatalog> PseudoLang::From(const LangCatalog& from) {
    auto cat = std::make_unique<LangCatalog>();
    cat->name = std::string(kCode);
    cat->displayName = Text(from.displayName);
    for (auto& [key, text] : from.texts)
        cat->texts.emplace(key, key.rfind("format.", 0) == 0 ? text : Text(text));
    return cat;
}

bool PseudoLang::Ensure() {
    if (Lang::Catalog(kCode)) return true;
    const LangCatalog* from = Lang::Catalog("en");
    if (!from) from = Lang::Catalog(Lang::kDefault);
    if (!from) return false;
    Assets::Get().Add(From(*from), "(pseudo language)");
    return true;
}

}  // namespace platform
