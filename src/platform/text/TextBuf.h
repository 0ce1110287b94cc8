#pragma once
// A short text on the stack: the pieces a formatted label is made of (a number, a number
// with its unit) before they go into the label's own string, so building a label allocates
// nothing. Appending past kCapacity bytes drops the rest (whole UTF-8 characters only).
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace platform {

class TextBuf {
public:
    static constexpr size_t kCapacity = 120;

    TextBuf() = default;
    explicit TextBuf(std::string_view s) { append(s); }

    void clear() { size_ = 0; }
    void append(std::string_view s);
    void push_back(char c) { append(std::string_view(&c, 1)); }
    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    /// The text of a catalogue key with its placeholders filled (see Lang::Format).
    void Format(std::string_view key, std::initializer_list<std::string_view> args);

private:
    char data_[kCapacity];
    size_t size_ = 0;
};

}  // namespace platform
