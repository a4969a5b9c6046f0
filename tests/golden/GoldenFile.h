#pragma once

#include <gtest/gtest.h>

#include <string>

namespace deskfish::golden {

// Compares `actual` with the file `name` beside this header. With DESKFISH_UPDATE_GOLDEN=1 in
// the environment it rewrites the file instead (and passes). A mismatch names the first line
// that differs, with the lines around it from both sides.
::testing::AssertionResult matches_golden(const std::string& name, const std::string& actual);

}  // namespace deskfish::golden
