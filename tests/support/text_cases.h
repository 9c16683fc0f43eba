#pragma once
// What the conversion tests share: a named row of a table of cases, a table of such rows for
// a fixture (ORV_ROWS), and a readable form of a text for failure messages (Utf8, from the
// reference codec rather than the codec under test).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/utf8_reference.h"

namespace orv_test {

// One row: `name` names the test (unique within its table), `in` converts to `out`.
struct Case {
  const char* name;
  std::u32string_view in, out;
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
inline std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// The test name of a row of any table whose rows have a `name`, for INSTANTIATE_TEST_SUITE_P.
struct RowName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

}  // namespace orv_test

// A named table of rows for `fixture`, its tests named group/row.
#define ORV_ROWS(fixture, group, ...)                           \
  constexpr orv_test::Case k##fixture##group[] = {__VA_ARGS__}; \
  INSTANTIATE_TEST_SUITE_P(group, fixture, testing::ValuesIn(k##fixture##group), orv_test::CaseName)
