#pragma once
// Bad content: thrown while content is read, never later. The message names the file, the
// field (a dotted path such as "components[1].hp") and what was expected.
#include <stdexcept>
#include <string>

namespace platform {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, std::string expected)
        : std::runtime_error(file + ": " + (field.empty() ? std::string("<top>") : field) +
                             ": expected " + expected),
          file_(std::move(file)),
          field_(std::move(field)),
          expected_(std::move(expected)) {}
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    const std::string& expected() const { return expected_; }

private:
    std::string file_, field_, expected_;
};

}  // namespace platform
