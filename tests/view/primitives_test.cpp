// Corners, the dithered shadow, backgrounds, markers and the picture
// loaders, on small surfaces and on the generated program directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/util.h"
#include "platform/gfx/picture_file.h"
#include "table/view/corners.h"
#include "table/view/markers.h"
#include "tests/platform/temp_dir.h"
#include "tests/view/view_fixture.h"

namespace tw {
namespace {

using testing::ViewTest;

// Scans row by row and keeps the coordinates of each pixel that is exactly kBlack. Because the
// result is an ordered set, tests can compare both the count and the exact positions without
// depending on the order in which things were drawn.
std::set<std::pair<int, int>> BlackPixels(const gfx::Bitmap& b) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (gfx::GetPixel(b, x, y) == gfx::kBlack) out.insert({x, y});
  return out;
}

TEST(CornerTest, ThreePixelsPerCornerOrOneAtTheSmallWidth) {
  // CornerPixels returns positions relative to the rectangle, so the origin (10, 20) never appears
  // in the expected set. Width 25 and height 32 put the far column at 24 and the far row at 31.
  const QRect r(10, 20, 25, 32);
  const std::vector<QPoint> all = CornerPixels(r, kAllCorners, 0);
  // Each corner contributes its corner pixel plus the two pixels next to it along the edges. That
  // gives three per corner and twelve in all.
  const std::set<std::pair<int, int>> expected = {{0, 0},  {1, 0},   {0, 1},   {24, 0},
                                                  {23, 0}, {24, 1},  {0, 31},  {1, 31},
                                                  {0, 30}, {24, 31}, {23, 31}, {24, 30}};
  std::set<std::pair<int, int>> got;
  for (const QPoint& p : all) got.insert({p.x(), p.y()});
  EXPECT_EQ(got, expected);
  // A third argument equal to the rectangle's own width, 25, drops each corner to a single pixel,
  // leaving four in all.
  EXPECT_EQ(CornerPixels(r, kAllCorners, 25).size(), 4u);
  // Asking for one corner alone gives just that corner's three pixels.
  EXPECT_EQ(CornerPixels(r, kBottomRightCorner, 0).size(), 3u);
}

TEST(CornerTest, GroupsCopyBetweenSurfacesWithTheirOwnOffsets) {
  // The source and target are filled with different colours, so every copied pixel shows where it
  // came from.
  gfx::Bitmap source(40, 300), target(40, 300);
  gfx::FillRect(source, QRect(0, 0, 40, 300), gfx::kBlue);
  gfx::FillRect(target, QRect(0, 0, 40, 300), gfx::kWhite);
  // The source is a scrolled table (offset 100), the target a card picture.
  source.SetYOffset(100);
  // SetPixel and the card rectangle both use scrolled coordinates, so the corner read at (0, 50)
  // reaches this same stored pixel. The target has no offset and receives it at local (0, 0).
  gfx::SetPixel(source, 0, 50, gfx::kLime);  // own row 150
  const QRect card(0, 50, 20, 30), local(0, 0, 20, 30);
  // Only the top corners are copied. The lime pixel and the blue pixel beside it arrive, while the
  // bottom-left corner stays white.
  MaskCardTopCorners(source, card, target, 0, local);
  EXPECT_EQ(gfx::GetPixel(target, 0, 0), gfx::kLime);
  EXPECT_EQ(gfx::GetPixel(target, 1, 0), gfx::kBlue);
  EXPECT_EQ(gfx::GetPixel(target, 0, 29), gfx::kWhite);
  // The shaded variant copies the bottom-left corner from the source and paints the bottom-right
  // corner silver.
  MaskCardBottomCornersShaded(source, card, target, 0, local);
  EXPECT_EQ(gfx::GetPixel(target, 0, 29), gfx::kBlue);
  for (const QPoint& p : CornerPixels(local, kBottomRightCorner, 0))
    EXPECT_EQ(gfx::GetPixel(target, p.x(), p.y()), gfx::kSilver);
  // The target held no black before this call, so exactly the twelve corner pixels of the card
  // turn black.
  MarkCardCorners(gfx::kBlack, target, local, 0);
  EXPECT_EQ(BlackPixels(target).size(), 12u);
  // Corners beyond a surface's edge are skipped, not wrapped.
  MaskCardCorners(source, QRect(-10, -200, 20, 30), target, 0, local);
  EXPECT_EQ(gfx::GetPixel(target, 0, 0), gfx::kBlack);
}

TEST(ShadowTest, DitheredShadowPixels) {
  gfx::Bitmap b(120, 160);
  gfx::FillRect(b, QRect(0, 0, 120, 160), gfx::kWhite);
  // L 10, T 20, R 81, B 116.
  DrawDitheredShadow(b, QRect(10, 20, 71, 96));
  const auto black = BlackPixels(b);
  // Right band: six columns of 45 dots and the last of 44; bottom band: five
  // rows of 35, then 34 and 33; the two corner dots; three dots of row B
  // lie in both bands.
  EXPECT_EQ(black.size(), 6u * 45 + 44 + 5 * 35 + 34 + 33 + 2 - 3);
  // Every dot expected here has an even x + y, so the shadow is a checkerboard. Points such as
  // (87, 29) and (84, 122) mark where the tapered ends of the bands start and stop.
  for (auto p : {std::pair{81, 27},
                 {82, 28},
                 {83, 27},
                 {87, 29},
                 {87, 115},
                 {81, 115},
                 {18, 116},
                 {19, 117},
                 {86, 116},
                 {87, 117},
                 {19, 121},
                 {85, 121},
                 {20, 122},
                 {84, 122},
                 {80, 114},
                 {79, 115}})
    EXPECT_TRUE(black.count(p)) << p.first << "," << p.second;
  // Most of these have an odd x + y or lie outside the bands. The even ones, (87, 27), (87, 121)
  // and (86, 122), lie just beyond the tapered ends of the bands.
  for (auto p : {std::pair{81, 26},
                 {81, 28},
                 {87, 27},
                 {88, 30},
                 {17, 116},
                 {87, 121},
                 {86, 122},
                 {81, 117 + 6},
                 {80, 115}})
    EXPECT_FALSE(black.count(p)) << p.first << "," << p.second;
  std::set<std::pair<int, int>> listed;
  // The listed pixels must equal the drawn pixels exactly, so the pixel list and the drawing
  // cannot drift apart.
  for (const QPoint& p : DitheredShadowPixels(QRect(10, 20, 71, 96))) listed.insert({p.x(), p.y()});
  EXPECT_EQ(black, listed);
}

TEST(MarkerTest, ChosenByRulesAndState) {
  GameContext ctx;
  // A program directory that does not exist means no files are read; markers are chosen from rules
  // and pile strings alone.
  CreateSharedGlobals(ctx, "/nonexistent/");
  InitCardsAndPiles(ctx);
  auto& r = ctx.GameRules;
  auto& s = ctx.GameState;
  using M = Marker;
  using code::PileKind;
  // Each case uses set to change rules or state, then names a pile kind and index. The expected
  // choice pairs a marker with a rank index, using -1 where no rank applies.
  struct Case {
    const char* what;
    std::function<void()> set;
    PileKind kind;
    int index;
    MarkerChoice expected;
  };
  const std::vector<Case> cases = {
      {"deal game",
       [&] { r.SetGameKind(code::GameKind::MonteCarlo); },
       PileKind::Stock,
       -1,
       {M::DealMarker, -1}},
      {"redeal left",
       [&] {
         // Two deals are allowed and one redeal is done, so a pass remains and the stock shows its
         // base marker.
         r.TableauRedeal() = 1;
         r.Deals() = 2;
         s.RedealsDone() = 1;
       },
       PileKind::Stock,
       -1,
       {M::StockBase, -1}},
      {"passes and waste",
       [&] {
         r.Deals() = 3;
         s.RedealsDone() = 1;
         ctx.MazzoPiles[1] = "001002";
       },
       PileKind::Stock,
       -1,
       {M::StockBase, -1}},
      {"passes used up",
       [&] {
         // A single allowed deal that is already used up gives the empty marker, even though the
         // waste still holds cards.
         r.Deals() = 1;
         s.RedealsDone() = 1;
         ctx.MazzoPiles[1] = "001002";
       },
       PileKind::Stock,
       -1,
       {M::StockEmpty, -1}},
      {"unlimited",
       [&] {
         // Deals of -1 means passes never run out, so with cards in the waste the base marker is
         // shown.
         r.Deals() = -1;
         ctx.MazzoPiles[1] = "001002";
       },
       PileKind::Stock,
       -1,
       {M::StockBase, -1}},
      {"one waste card",
       [&] {
         // Even with unlimited deals, one waste card alone gives the empty marker.
         r.Deals() = -1;
         ctx.MazzoPiles[1] = "001";
       },
       PileKind::Stock,
       -1,
       {M::StockEmpty, -1}},
      {"waste with stock", [&] { r.HasStock() = 1; }, PileKind::Waste, 0, {M::StockBaseAlt, -1}},
      {"waste no pass", [&] { r.Deals() = 0; }, PileKind::Waste, 0, {M::StockEmpty, -1}},
      {"waste otherwise", [&] { r.Deals() = 2; }, PileKind::Waste, 0, {}},
      {"queen rule",
       [&] {
         // The QueenAlone rule on foundation 2 takes priority over its rank-one base, so the queen
         // marker is chosen.
         r.SetFoundationRule(2, code::BuildRule::QueenAlone);
         r.SetFoundationBase(2, code::RankStart(1));
       },
       PileKind::Foundation,
       2,
       {M::Rank, kQueenMarker}},
      {"rank code",
       [&] { r.SetFoundationBase(0, code::StartCode::AceOfEachSuit); },
       PileKind::Foundation,
       -1,
       {M::Rank, 0}},
      {"no rank",
       [&] { r[rule::FoundationBase + 3] = 14; },
       PileKind::Foundation,
       3,
       {M::FoundationBase, -1}},
      {"reserve 9",
       [&] { r.SetReserveKind(0, code::ReserveKind::CourtCard); },
       PileKind::Reserve,
       3,
       {M::ReserveBase9, -1}},
      {"reserve 8",
       [&] { r.SetReserveKind(0, code::ReserveKind::ThreeKings); },
       PileKind::Reserve,
       1,
       {M::Rank, kKingMarker}},
      {"reserve", [] {}, PileKind::Reserve, 0, {M::ReserveBase, -1}},
      {"tableau start",
       [&] { r.SetTableauStart(4, code::StartCode::KingOfEachSuit); },
       PileKind::Tableau,
       4,
       {M::Rank, kKingMarker}},
      {"no refill", [] {}, PileKind::Tableau, 2, {M::TableauNoFill, -1}},
      {"refill",
       [&] { r[rule::TableauStart + 0] = 99; },
       PileKind::Tableau,
       2,
       {M::TableauBase, -1}},
      {"talon", [] {}, PileKind::Talon, 2, {M::StockBaseAlt, -1}},
      {"none", [] {}, PileKind::None, 0, {}},
  };
  for (const Case& c : cases) {
    // Every case starts from cleared rules, a default state and freshly built piles. The lambdas
    // capture r and s by reference, so changes made in one case cannot leak into the next.
    r.Clear();
    s = GameStateRecord{};
    InitCardsAndPiles(ctx);
    c.set();
    EXPECT_EQ(ChooseMarker(ctx, c.kind, c.index), c.expected) << c.what;
  }
}

TEST(PictureTest, RankMarkerCodes) {
  using enum code::StartCode;
  // Numbers no name knows: not a marker.
  const auto unnamed = [](int n) { return static_cast<code::StartCode>(n); };
  // RankStart(n) maps to n - 1 for n from 1 to 13. The ace-based codes map to 0 and KingOfEachSuit
  // maps to 12. Every other code, named or not, maps to -1.
  const std::pair<code::StartCode, int> cases[] = {
      {code::RankStart(1), 0},   {AceColoursEven, 0},
      {AceOfEachSuit, 0},        {code::RankStart(2), 1},
      {code::RankStart(12), 11}, {code::RankStart(13), 12},
      {KingOfEachSuit, 12},      {NoCard, -1},
      {unnamed(14), -1},         {unnamed(80), -1},
      {SingleCard, -1},          {AnyCard, -1},
      {CompleteRuns, -1}};
  for (auto [start, index] : cases) {
    EXPECT_EQ(RankMarkerIndex(start), index) << code::Number(start);
  }
  // An empty stock has no edge depth. The pairs below fix the depth at set card counts, for
  // example 52 cards give 8 and 104 give 15.
  EXPECT_EQ(StockEdgeDepth(0), 0);
  for (auto [n, d] : {std::pair{1, 0}, {2, 1}, {3, 1}, {6, 1}, {7, 2}, {52, 8}, {104, 15}})
    EXPECT_EQ(StockEdgeDepth(n), d) << n;
}

TEST_F(ViewTest, FacesAreCutFromTheSuitSheets) {
  testing::ViewTest::Deal(testing::kKlondike, 'B');
  CardPictures& p = view.Pictures();
  const char suits[] = "HDCS";
  for (int s = 0; s < 4; ++s) {
    // Each suit has its own sheet, named from CB001 plus the suit letter.
    const gfx::Bitmap sheet = library.LoadBitmap(std::string("CB001") + suits[s]);
    ASSERT_FALSE(sheet.Empty());
    for (int rank : {1, 5, 6, 10, 11, 13}) {
      // Ranks 1 to 10 sit in two rows of five, and ranks 11 to 13 share a third row. For example,
      // rank 13 gives j 12, column 2 and row 2, so its face starts at (142, 192) on the sheet.
      const int j = rank - 1, col = j < 10 ? j % 5 : j - 10, row = j < 10 ? j / 5 : 2;
      // Faces are stored at 13 times the suit plus the rank minus 1, following the order H, D, C,
      // S.
      const gfx::Bitmap& face = p.CardFaces[static_cast<size_t>(13 * s + j)];
      ASSERT_EQ(face.Width(), 71);
      ASSERT_EQ(face.Height(), 96);
      for (auto [x, y] : {std::pair{5, 5}, {35, 48}, {65, 90}})
        EXPECT_EQ(At(face, x, y), At(sheet, col * 71 + x, row * 96 + y)) << suits[s] << rank;
    }
  }
  // A second-deck code draws the first deck's face.
  view.TableBmp().Image().fill(Qt::black);
  // Card 53 is drawn at (100, 100), so face pixel (35, 48) lands at (135, 148). That pixel must
  // match face 0.
  view.DrawCard(53, 100, 100, 0, view.TableBmp(), false);
  EXPECT_EQ(At(view.TableBmp(), 135, 148), At(p.CardFaces[0], 35, 48));
}

TEST_F(ViewTest, PicturesFollowTheCardSizeAndWaitForTheRecords) {
  ctx.CardRecords.clear();
  ctx.SetCfg(cfg::Card_Size, "B");
  ctx.SetCfg(cfg::Card, "001");
  // With no card records loaded, reloading leaves the back empty and the size letter at 0.
  view.ReloadCardPictures();
  EXPECT_TRUE(view.Pictures().CardBackBmp.Empty());
  EXPECT_EQ(view.Pictures().SizeLetter, 0);
  for (char size : {'B', 'M', 'L'}) {
    testing::ViewTest::Deal(testing::kKlondike, size);
    const CardPictures& p = view.Pictures();
    EXPECT_EQ(p.SizeLetter, size);
    // Every picture listed here must take the card size the deal set for this letter.
    for (const gfx::Bitmap* b : {&p.CardBackBmp, &p.TableauBaseBmp, &p.StockBaseBmp,
                                 &p.FoundationRankBmp[12], &p.CardFaces[51], &p.DragBmp}) {
      EXPECT_EQ(b->Width(), ctx.CardWidth) << size;
      EXPECT_EQ(b->Height(), ctx.CardHeight) << size;
    }
    EXPECT_TRUE(p.ShadowBmp1.Transparent());
    // The border picture treats blue as transparent.
    EXPECT_EQ(p.BorderBmp1.TransparentColour(), gfx::kBlue);
  }
  // A face set the small sizes lack falls back to one they have.
  ctx.SetCfg(cfg::Card, "005");
  ctx.SetCfg(cfg::Card_Size, "L");
  // This reload must still produce faces and must do so without any message.
  view.ReloadCardPictures();
  EXPECT_FALSE(view.Pictures().CardFaces[0].Empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ViewTest, MissingBackFallsBackWithOneMessage) {
  testing::ViewTest::Deal(testing::kKlondike, 'B');
  const gfx::Bitmap normal = view.Pictures().CardBackBmp;
  ctx.SetCfg(cfg::Back_Card, "099");
  view.ReloadCardPictures();
  // Reloading twice with the same missing back reports it only once.
  view.ReloadCardPictures();
  ASSERT_EQ(ui.messages.size(), 1u);
  // rfind starting at position 0 returns 0 only when the message begins with this text.
  EXPECT_EQ(ui.messages[0].rfind("Cannot find images file:", 0), 0u);
  // The file name is built from DB plus the back number, and B matches the card size in use.
  EXPECT_NE(ui.messages[0].find("DB099.bmp"), std::string::npos);
  // The default back of the size stands in.
  EXPECT_EQ(view.Pictures().CardBackBmp.Image(), normal.Image());

  // Without any back file a plain built-in back is drawn.
  gfx::Bitmap back;
  ctx.ProgramDir = "/nonexistent/";
  // The call reports failure yet still fills back with a built-in picture, here 59 by 80 for DM.
  // The unreadable program directory adds a second message.
  EXPECT_FALSE(view.Loader().LoadImagesBitmap(back, "DM012"));
  EXPECT_EQ(back.Width(), 59);
  EXPECT_EQ(back.Height(), 80);
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(ViewTest, DamagedBackIsToldAsDamagedAndAStandInIsDrawn) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.File("Images"));
  // The file starts with BM followed by 60 bytes of 0xFF, so it is found but cannot be read as a
  // picture.
  dir.Write("Images/DB011.bmp", std::string("BM") + std::string(60, '\xff'));
  ctx.ProgramDir = dir.Dir();
  gfx::Bitmap back;
  EXPECT_FALSE(view.Loader().LoadImagesBitmap(back, "DB011"));
  EXPECT_EQ(back.Width(), 71);
  EXPECT_EQ(back.Height(), 96);
  ASSERT_EQ(ui.messages.size(), 1u);
  // A damaged file gets its own message, distinct from the one for a missing file.
  EXPECT_EQ(ui.messages[0].rfind("Cannot load damaged images file:", 0), 0u);
}

TEST_F(ViewTest, Backgrounds) {
  testing::ViewTest::Deal(testing::kKlondike, 'B');
  gfx::Bitmap& t = view.TableBmp();
  // Checks the top-left corner, a middle point and the bottom-right corner on both the table and
  // the bare background.
  auto paintedAll = [&](gfx::Colour c) {
    for (auto [x, y] : {std::pair{0, 0}, {500, 300}, {t.Width() - 1, t.Height() - 1}})
      if (At(t, x, y) != c || At(view.BackgroundBmp(), x, y) != c) return false;
    return true;
  };
  view.PaintBackgroundFromSettings(t);
  EXPECT_TRUE(paintedAll(gfx::kTableGreen));
  view.SetColourCount(256);
  view.PaintBackground(t, 0, 0, 0, false);
  EXPECT_TRUE(paintedAll(gfx::kGreen));
  view.SetColourCount(1 << 24);

  // A fixed colour of 1 or more wins over the colour.
  ctx.SetCfg(cfg::Background_def, "N");
  ctx.SetCfg(cfg::Background_bmp, "0");
  ctx.SetCfg(cfg::Background_Col, "255");
  // Any fixed colour of 1 or more is used in place of Background_Col.
  ctx.SetCfg(cfg::Background_Fixed_Col, "32768");
  view.PaintBackgroundFromSettings(t);
  EXPECT_TRUE(paintedAll(gfx::kGreen));
  ctx.SetCfg(cfg::Background_Fixed_Col, "0");
  // With fading on, the top row keeps the colour and the low byte at the bottom row falls below 8.
  ctx.SetCfg(cfg::Fade_Background, "Y");
  view.PaintBackgroundFromSettings(t);
  EXPECT_EQ(At(t, 10, 0), gfx::Rgb(255, 0, 0));
  EXPECT_LT(At(t, 10, t.Height() - 1) & 0xFF, 8);
  // At 256 colours the fade is not drawn, and the whole table is one colour.
  view.SetColourCount(256);
  view.PaintBackgroundFromSettings(t);
  EXPECT_TRUE(paintedAll(gfx::Rgb(255, 0, 0)));
  view.SetColourCount(1 << 24);

  // Pictures below 500 are tiled, from 500 drawn once.
  const gfx::Bitmap tile = gfx::LoadPictureFile(dir_ + "Images/B301.bmp");
  ASSERT_FALSE(tile.Empty());
  view.PaintBackground(t, 301, 0, 0, false);
  const int w = tile.Width(), h = tile.Height();
  // Tiling repeats the picture every w by h pixels. For example, (5w + 7, 3h + 1) must equal tile
  // pixel (7, 1).
  for (auto [x, y] : {std::pair{3, 4}, {w + 3, 4}, {3, 2 * h + 4}, {5 * w + 7, 3 * h + 1}})
    EXPECT_EQ(At(t, x, y), At(tile, x % w, y % h)) << x << "," << y;
  EXPECT_TRUE(ui.messages.empty());
  // A missing picture falls back to the plain table, once reported.
  view.PaintBackground(t, 499, 0, 0, false);
  view.PaintBackground(t, 499, 0, 0, false);
  EXPECT_TRUE(paintedAll(gfx::kTableGreen));
  EXPECT_EQ(ui.messages.size(), 1u);
  // A missing picture of 500 or more adds its own message.
  view.PaintBackground(t, 500, 0, 0, false);
  EXPECT_TRUE(paintedAll(gfx::kTableGreen));
  EXPECT_EQ(ui.messages.size(), 2u);

  // Canvas only leaves the bare table alone; demo mode tiles both.
  ctx.SetCfg(cfg::Fade_Background, "N");
  // The final true argument paints only the table in the given colour. The bare background keeps
  // the green from before.
  view.PaintBackground(t, 1, gfx::kBlue, 0, true);
  EXPECT_EQ(At(t, 5, 5), gfx::kBlue);
  EXPECT_EQ(At(view.BackgroundBmp(), 5, 5), gfx::kTableGreen);
  ctx.DemoMode = 1;
  // In demo mode, the Y001 picture covers both the table and the bare background.
  view.PaintBackground(t, 0, 0, 0, false);
  const gfx::Bitmap demo = gfx::LoadPictureFile(dir_ + "Images/Y001.bmp");
  ASSERT_FALSE(demo.Empty());
  EXPECT_EQ(At(view.BackgroundBmp(), 5, 5), At(demo, 5, 5));
  EXPECT_EQ(At(t, 5, 5), At(demo, 5, 5));
  // An empty option string is rejected with this exact message.
  view.Loader().fnRiempi(t, 10, 10, 0, "");
  EXPECT_EQ(ui.messages.back(), "fnRiempi Image: bad option");
}

TEST_F(ViewTest, BareTableOfAColourFadeOrTileKeepsNoPixels) {
  testing::ViewTest::Deal(testing::kKlondike, 'B');
  gfx::Bitmap& t = view.TableBmp();
  gfx::Bitmap& bare = view.BackgroundBmp();
  struct Case {
    const char* name;
    const char* def;
    const char* picture;
    const char* fade;
    bool demo;
  } cases[] = {
      {"default green", "Y", "0", "N", false}, {"colour", "N", "0", "N", false},
      {"fade", "N", "0", "Y", false},          {"tiled picture", "N", "301", "N", false},
      {"demo tile", "N", "0", "N", true},
  };
  // Only the colour is set once; the other settings change per case.
  ctx.SetCfg(cfg::Background_Col, "16711680");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.SetCfg(cfg::Background_def, c.def);
    ctx.SetCfg(cfg::Background_bmp, c.picture);
    ctx.SetCfg(cfg::Fade_Background, c.fade);
    ctx.DemoMode = c.demo ? 1 : 0;
    // A scroll offset is set so that any copy taken at scrolled rows would show in the comparison
    // below.
    ctx.GameState.ScrollOffsetY() = 37;
    // Drawn into, as the pause screen does, then painted again; then grown,
    // as with a growing window.
    gfx::FillGradient(bare, QRect(0, 0, 300, 200), gfx::kGreen, gfx::kBlack);
    EXPECT_FALSE(bare.Plain());
    for (int grow : {0, 75}) {
      // Growing the table by 75 pixels each way must still leave a plain bare background that
      // matches the table.
      if (grow) view.SetTableSize(t.Width() + grow, t.Height() + grow);
      view.PaintBackgroundFromSettings(t);
      EXPECT_TRUE(bare.Plain()) << grow;
      // Converting the plain bare background to a Bitmap must give the same image as the painted
      // table.
      ASSERT_EQ(gfx::Bitmap(bare).Image(), t.Image()) << grow;
    }
    // Pictures limited to what a window shows hold the same top-left part.
    const QImage whole = t.Image().copy();
    view.LimitPictures(300, 200);
    view.PaintBackgroundFromSettings(t);
    EXPECT_EQ(t.Image(), whole.copy(0, 0, 300, 200));
    EXPECT_EQ(gfx::Bitmap(bare).Image(), t.Image());
    view.LimitPictures(100000, 100000);
  }
}

TEST_F(ViewTest, ScrolledTableKeepsBothSidesOfEveryCopyInStep) {
  testing::ViewTest::Deal(testing::kFreeCell, 'B');
  ctx.SetCfg(cfg::Background_def, "N");
  ctx.SetCfg(cfg::Background_bmp, "0");
  ctx.SetCfg(cfg::Background_Col, "16711680");
  // Fading gives each row its own colour, so a pixel read from the wrong row shows up.
  ctx.SetCfg(cfg::Fade_Background, "Y");
  gfx::Bitmap& t = view.TableBmp();
  view.PaintBackgroundFromSettings(t);
  // The offset is set after painting, so window rows now sit 100 rows down in the table picture.
  ctx.GameState.ScrollOffsetY() = 100;
  // Window position (200, 50) is table row 150: a gradient row of its own.
  view.DrawCard(1, 200, 50, 0, t, false);
  // Every corner pixel of the card drawn at window (200, 50) must match the bare background at the
  // same window position.
  for (const QPoint& p : CornerPixels(QRect(200, 50, 71, 96), kAllCorners, 0)) {
    const int x = 200 + p.x(), y = 50 + p.y();
    EXPECT_EQ(gfx::GetPixel(t, x, y), gfx::GetPixel(view.BackgroundBmp(), x, y)) << x << "," << y;
  }
  // The raw image row is the window row plus the offset: 50 + 48 + 100 = 198. The alpha byte is
  // masked off before comparing.
  EXPECT_EQ(t.Image().pixel(235, 150 + 48) & 0xFFFFFF,
            view.Pictures().CardFaces[0].Image().pixel(35, 48) & 0xFFFFFF);
  // The recorded table height reaches the card's bottom plus the offset: 50 + 96 + 100 = 246.
  EXPECT_EQ(ctx.GameState.TableHeight(), 50 + 96 + 100);

  // Inverting inside the table picture lands at the scrolled rows too.
  const QRgb before = t.Image().pixel(235, 198);
  // Inverting through the window canvas changes the table image at raw row 198. A second inversion
  // restores the exact original pixel.
  view.InvertCardRect(view.WindowCanvas(), false, QRect(200, 50, 71, 96));
  EXPECT_EQ(t.Image().pixel(235, 198) & 0xFFFFFF, (before ^ 0xFFFFFF) & 0xFFFFFF);
  view.InvertCardRect(view.WindowCanvas(), false, QRect(200, 50, 71, 96));
  EXPECT_EQ(t.Image().pixel(235, 198), before);

  // A card at an unused position is not drawn and raises nothing.
  const QImage snapshot = t.Image();
  // Positions of -10000 and -10001 leave both the picture and the table height unchanged.
  view.DrawCard(5, -10000, 50, 0, t, false);
  view.DrawCardBack(20, -10001, 96, t, false);
  EXPECT_EQ(t.Image(), snapshot);
  EXPECT_EQ(ctx.GameState.TableHeight(), 50 + 96 + 100);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST_F(ViewTest, SelectedCardsAreInvertedWithTableCorners) {
  testing::ViewTest::Deal(testing::kFreeCell, 'B');
  DrawDealt();
  // The game kind is switched after dealing, while the FreeCell layout is kept.
  ctx.GameRules.SetGameKind(code::GameKind::FourteenOut);
  const int top = TopCard(ctx.FilaPiles[0]);
  const int covered = PileCardAt(ctx.FilaPiles[1], 2);
  // The pile string holds the covered card's code followed by the top card's code.
  ctx.DestPiles[0] = CardCodeText(covered) + CardCodeText(top);
  gfx::Bitmap& t = view.TableBmp();
  const QImage before = t.Image().copy();
  Rect r;
  // Only the top card has a rectangle on the table, and that rectangle is what the highlight must
  // stay inside.
  ASSERT_TRUE(FindCardRect(ctx, top, r));
  view.HighlightSelectedCards(t, false);
  int changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != t.Image().pixel(x, y)) {
        ++changed;
        // Only the found card changes; a covered one is left alone.
        EXPECT_TRUE(QRect(r.Left, r.Top, 71, 96).contains(x, y)) << x << "," << y;
      }
  // Almost every pixel of the 71 by 96 card changes. The corner pixels, which show the table,
  // account for the allowance of 20.
  EXPECT_GT(changed, 71 * 96 - 20);
  const gfx::Colour face = At(view.Pictures().CardFaces[static_cast<size_t>(top - 1)], 35, 48);
  // Highlighting flips all three colour bytes of the face pixel.
  EXPECT_EQ(At(t, r.Left + 35, r.Top + 48), face ^ 0xFFFFFF);
  // After highlighting, every corner shows the bare table rather than an inverted pixel.
  for (const QPoint& p : CornerPixels(QRect(r.Left, r.Top, 71, 96), kAllCorners, 0))
    EXPECT_EQ(At(t, r.Left + p.x(), r.Top + p.y()),
              At(view.BackgroundBmp(), r.Left + p.x(), r.Top + p.y()));
  // Inverting again gives the card back, its top corners now the table's.
  view.InvertCardRect(t, false, QRect(r.Left, r.Top, 71, 96));
  EXPECT_EQ(At(t, r.Left + 35, r.Top + 48), face);
}

// Empty-pile frames are drawn for the default green. There they come out as
// drawn; on a blue, red or pictured table they are a darker patch of that
// table with a light edge, never a green card.
// A card is drawn straight onto the surface and its corners set there: the
// top corners keep what lay beneath, the bottom ones show the bare table (the
// bottom left only, shaded), as masking a copy of the picture drew them. A
// back cut short keeps no bottom corners.
TEST_F(ViewTest, CardsKeepWhatLayBeneathTheirCorners) {
  struct Case {
    char size;
    bool back, shaded;
    // A rows value above 0 draws only that many rows of the back.
    int rows;  // of a back; 0: whole
  };
  const Case cases[] = {{'B', false, false, 0}, {'B', false, true, 0}, {'M', true, false, 0},
                        {'M', true, true, 0},   {'M', true, false, 7}, {'L', false, false, 0}};
  for (const Case& c : cases) {
    Deal(testing::kKlondike, c.size);
    DrawDealt();
    const int cw = ctx.CardWidth, ch = ctx.CardHeight;
    // Over the dealt cards' edges and the bare table, partly off the table.
    const QPoint places[] = {{ctx.TableauX[0] + cw / 2, ctx.TableauY[0] + 5},
                             {ctx.TableauX[2] - 3, ctx.TableauY[2] + ch / 3},
                             {view.TableBmp().Width() - cw / 2, 40}};
    for (const QPoint& at : places) {
      const int height = c.rows ? c.rows : ch;
      // The expected picture is built by hand. Take a copy of the table, mask the corners of a
      // copy of the card as described above, then paste the card in.
      gfx::Bitmap expected = view.TableBmp();
      gfx::Bitmap card = c.back ? view.Pictures().CardBackBmp : view.Pictures().CardFaces[12];
      const int mask = ctx.TfrmMain.CardMaskMode;
      const QRect r(at.x(), at.y(), cw, ch), local(0, 0, cw, ch);
      // The top corners are read from the table as it is before drawing, over the cut height only.
      MaskCardTopCorners(expected, QRect(at.x(), at.y(), cw, height), card, mask,
                         QRect(0, 0, cw, height));
      if (c.shaded)
        MaskCardBottomCornersShaded(view.BackgroundBmp(), r, card, mask, local);
      else
        MaskCardBottomCorners(view.BackgroundBmp(), r, card, mask, local);
      // Only as many rows as are drawn are pasted, so a back cut to 7 rows never reaches its
      // masked bottom corners.
      gfx::Copy(expected, at.x(), at.y(), cw, std::min(height, ch), card, 0, 0);
      if (c.back)
        view.DrawCardBack(at.x(), at.y(), height, view.TableBmp(), c.shaded);
      else
        view.DrawCard(13, at.x(), at.y(), -1, view.TableBmp(), c.shaded);
      // The whole table must match, including the off-table place where part of the card is
      // clipped.
      ASSERT_EQ(view.TableBmp().Image(), expected.Image())
          << c.size << (c.back ? " back" : " face") << (c.shaded ? " shaded" : "") << " at "
          << at.x() << "," << at.y();
    }
  }
}

TEST_F(ViewTest, EmptyPileFramesSuitTheTable) {
  testing::ViewTest::Deal(testing::kFreeCell, 'B');
  gfx::Bitmap& t = view.TableBmp();
  const gfx::Bitmap& frame = view.Pictures().ReserveBaseBmp;
  const int x = 300, y = 200;
  auto rgb = [&](int px, int py) { return gfx::ToQRgb(At(t, x + px, y + py)); };
  const int w = frame.Width(), h = frame.Height();
  // Inside the frame and on its outer edge.
  const QPoint inside(w / 2, h / 2), edge(0, h / 2);

  view.PaintBackground(t, 0, 0, 0, false);
  // On the default green, the frame is copied unchanged. The checks sample every fifth column and
  // every seventh row, skipping a 2-pixel border.
  view.DrawPileBase(code::PileKind::Reserve, x, y, 0, t);
  for (int py = 2; py < h - 2; py += 7)
    for (int px = 2; px < w - 2; px += 5)
      ASSERT_EQ(At(t, x + px, y + py), At(frame, px, py)) << px << "," << py;

  const struct {
    const char* name;
    gfx::Colour table;
  } tables[] = {{"blue", gfx::Rgb(0, 0, 160)}, {"red", gfx::Rgb(150, 20, 20)},
                {"grey", gfx::Rgb(128, 128, 128)}};
  for (const auto& c : tables) {
    // The argument 1 with a colour paints a single-colour table of that colour.
    view.PaintBackground(t, 1, c.table, 0, false);
    view.DrawPileBase(code::PileKind::Reserve, x, y, 0, t);
    const QRgb table = gfx::ToQRgb(c.table), in = rgb(inside.x(), inside.y()),
               rim = rgb(edge.x(), edge.y());
    // The patch keeps the table's own hue, a little darker.
    EXPECT_LT(qGray(in), qGray(table)) << c.name;
    EXPECT_GT(qGray(in), qGray(table) / 2) << c.name;
    // Green must not be the strongest channel, so the patch never turns into a green card. Grey
    // passes because all its channels are equal.
    EXPECT_LE(qGreen(in), std::max(qRed(in), qBlue(in))) << c.name;
    // The edge stands out light.
    EXPECT_GT(qGray(rim), qGray(table) + 40) << c.name;
  }
}

TEST_F(ViewTest, EmptyTableauTopCardDrawsNothing) {
  testing::ViewTest::Deal(testing::kFreeCell, 'M');
  DrawDealt();
  ctx.FilaPiles[2].clear();
  const QImage before = view.TableBmp().Image().copy();
  // Pile 3, at index 2, is now empty, so drawing its top card must leave the table untouched.
  view.DrawPileTopCard("Fila3", 2, view.TableBmp());
  EXPECT_EQ(view.TableBmp().Image(), before);
  // Unchanged pile strings repair nothing either.
  view.RedrawPileAfterRemoval(ctx.FilaPiles[0], ctx.FilaPiles[0], ctx.TableauX[0], view.TableBmp(),
                              "Fila1");
  EXPECT_EQ(view.TableBmp().Image(), before);
}

}  // namespace
}  // namespace tw
