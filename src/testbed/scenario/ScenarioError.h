#pragma once
// A malformed scenario: where in the file (a JSON position such as "steps[3].field", or
// "<top>" for the file as a whole) and what was expected there. The runner turns it into
// one line "FILE: WHERE: expected WHAT" on the error stream and a non-zero exit.
#include <stdexcept>
#include <string>

namespace game {

class ScenarioError : public std::runtime_error {
public:
    ScenarioError(std::string where, std::string expected)
        : std::runtime_error((where.empty() ? std::string("<top>") : where) + ": expected " +
                             expected),
          where_(std::move(where)),
          expected_(std::move(expected)) {}
    const std::string& where() const { return where_; }
    const std::string& expected() const { return expected_; }

private:
    std::string where_, expected_;
};

}  // namespace game
