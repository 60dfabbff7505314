#include <gtest/gtest.h>

#include "core/rule_codes.h"
#include "table/layout.h"
#include "table_fixture.h"

namespace tw {
namespace {

// The layout places a table from a template exactly for the styles the
// vocabulary names as templates, the games file's 51..101 and 103..106: a
// template left unnamed could not be written in the games source, a named
// one the layout lacks would lay nothing out.
TEST(LayoutCodesTest, TheTemplatesAreTheNamedOnes) {
  for (int style = -1; style <= 999; ++style) {
    const bool inFile = (style >= 51 && style <= 101) || (style >= 103 && style <= 106);
    const code::TableauStyle word{static_cast<int16_t>(style)};
    EXPECT_EQ(code::TemplateOf(word).has_value(), inFile) << style;
    EXPECT_EQ(code::IsTemplate(style), inFile) << style;
  }
  for (const code::NamedCode& c : code::NameTable<code::TableauStyle>()) {
    EXPECT_FALSE(code::TemplateOf(code::TableauStyle{c.value})) << c.name;
  }
  // Every named template places piles of a game that counts every pile.
  for (const code::NamedCode& c : code::NameTable<code::LayoutTemplate>()) {
    GameContext ctx;
    const auto layoutTemplate = code::LayoutTemplate{c.value};
    ASSERT_EQ(code::TemplateOf(code::TemplateStyle(layoutTemplate)), layoutTemplate) << c.name;
    testing::SetPlacements(ctx.GameRules, {.tableau = {1, code::TemplateStyle(layoutTemplate)},
                                           .stockCount = 2, .foundationCount = kMaxFoundations,
                                           .tableauCount = kMaxTableaus,
                                           .reserveCount = kMaxReserves, .talonCount = 1});
    testing::PlaceByRules(ctx, testing::Window(1280, 1024), "M");
    int placed = 0;
    for (int16_t x : ctx.StockX) placed += x >= kUnusedBelow;
    for (int16_t x : ctx.FoundationX) placed += x >= kUnusedBelow;
    for (int16_t x : ctx.TableauX) placed += x >= kUnusedBelow;
    for (int16_t x : ctx.ReserveX) placed += x >= kUnusedBelow;
    EXPECT_GT(placed, 0) << c.name;
  }
}

}  // namespace
}  // namespace tw
