#include <gtest/gtest.h>

#include "core/rule_codes.h"
#include "table/layout.h"

namespace tw {
namespace {

// The layout places a table from a template exactly for the styles the
// vocabulary names as templates: a template left unnamed could not be
// written in the games source, a named one the layout lacks would lay
// nothing out.
TEST(LayoutCodesTest, TheTemplatesAreTheNamedOnes) {
  for (int style = -1; style <= 999; ++style) {
    EXPECT_EQ(IsTemplateStyle(style), code::IsTemplate(style)) << style;
  }
  for (const code::NamedCode& c : code::NameTable<code::TableauStyle>()) {
    EXPECT_FALSE(IsTemplateStyle(c.value)) << c.name;
  }
}

}  // namespace
}  // namespace tw
