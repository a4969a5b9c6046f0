#pragma once

#include <string>
#include <string_view>

namespace deskfish::test {

// A parameterised case's name as gtest and ctest show it: gtest allows only letters, digits
// and '_', so every other run of characters becomes one '_' ("simulate --runs 0" gives
// "simulate_runs_0"). Empty text gives "empty".
std::string case_name(std::string_view words);

}  // namespace deskfish::test
