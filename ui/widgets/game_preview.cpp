/*
 * Renders a preview image of a game's table without touching the game in play. It builds a
 * separate GameContext that shares the main one's game data and game list, and a SilentUi that
 * swallows any messages during setup. It then loads the game's rules, deals a fixed deal number,
 * and applies fixed card, back and display settings. Next it lays out and draws a table through a
 * TableView. Finally it turns the ground colour transparent, crops to what was drawn plus a
 * margin, and shrinks the result into box when it is larger.
 */
#include "ui/widgets/game_preview.h"

#include <QPainter>
#include <algorithm>

#include "core/gamesfile.h"
#include "engine/deal.h"
#include "platform/sys/services.h"
#include "table/geometry.h"
#include "table/layout.h"
#include "table/view/table_view.h"

namespace tw {

namespace {

// Missing pictures are not worth a message box over a preview.
class SilentUi : public sys::UiHooks {
 public:
  // Every hook does nothing, and AskYesNo always answers no, so any question asked during setup is
  // declined without showing anything.
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  void Beep(int) override {}
  void SetHourglass(bool) override {}
  void ProcessMessages() override {}
};

// A ground colour that no card, marker or back uses (BGR).
constexpr gfx::Colour kKey = 0x030201;
// The window the layout is computed for; the table bitmap below is made 30 pixels wider and twice
// as tall.
constexpr int kTableWidth = 860, kTableHeight = 600;

}  // namespace

QImage RenderGamePreview(const GameContext& main, const gfx::ResourceLibrary& library, int game,
                         QSize box) {
  // Negative numbers, numbers from kFirstCustomGame on, and an empty box all give a null image.
  if (game < 0 || game >= kFirstCustomGame || box.isEmpty()) return QImage();
  SilentUi ui;
  GameContext ctx;
  CreateSharedGlobals(ctx, main.ProgramDir);
  ctx.GamesData = main.GamesData;
  ctx.GameList = main.GameList;
  ctx.Ui = &ui;
  InitCardsAndPiles(ctx);
  ctx.SetCfg(cfg::Game, std::to_string(game));
  if (!LoadGameRules(ctx)) return QImage();
  // The same deal number on every call, so a game's preview is the same each time it is drawn.
  ctx.SetCfg(cfg::DealNumber, "0000000000001");
  if (!DealCards(ctx)) return QImage();
  // The medium cards scaled down read better than the small ones scaled up.
  ctx.SetCfg(cfg::Card_Size, "M");
  ctx.SetCfg(cfg::Card, "003");
  ctx.SetCfg(cfg::Back_Card, "006");
  ctx.SetCfg(cfg::Background_def, "N");
  ctx.SetCfg(cfg::Piles_TT, "N");
  ctx.SetCfg(cfg::Cards_Shadowed, "N");
  SetCardSize(ctx);
  SetFanSteps(ctx);
  ResetPilePositions(ctx);
  LayoutInput in;
  // The form is the table plus the 16-pixel scroll bar across and 28 more down (876 by 628), on a
  // fixed 1280 by 1024 screen.
  in.FormWidth = kTableWidth + 16;
  in.FormHeight = kTableHeight + 28;
  in.ClientHeight = kTableHeight;
  in.ScrollBarWidth = 16;
  in.ScreenWidth = 1280;
  in.ScreenHeight = 1024;
  ComputeLayout(ctx, in);

  TableView view(ctx, library);
  const int tableHeight = kTableHeight * 2;
  view.SetTableSize(kTableWidth + 30, tableHeight);
  view.SetWindowSize(kTableWidth, kTableHeight);
  view.ReloadCardPictures();
  ctx.TfrmMain.GameInProgress = 1;
  ctx.GameState.ScrollOffsetY() = 0;
  view.PaintBackground(view.TableBmp(), 1, kKey, 0, false);
  view.DrawTable(view.TableBmp(), false);

  // Ground keyed out, then cut to what was drawn.
  QImage table = view.TableBmp().Image().convertToFormat(QImage::Format_ARGB32);
  // kKey holds blue in its high byte and red in its low byte, so 0x030201 becomes qRgb(1, 2, 3).
  const QRgb key = qRgb(kKey & 0xFF, (kKey >> 8) & 0xFF, (kKey >> 16) & 0xFF);
  int left = table.width(), top = table.height(), right = -1, bottom = -1;
  for (int y = 0; y < table.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(table.scanLine(y));
    for (int x = 0; x < table.width(); ++x) {
      // Only the colour bits are compared. Matching pixels become fully transparent; every other
      // pixel widens the bounding box.
      if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) {
        row[x] = 0;
        continue;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // right is still -1 only when every pixel matched the key, meaning nothing was drawn.
  if (right < left) return QImage();
  const int margin = 6;
  QRect used(QPoint(left, top), QPoint(right, bottom));
  // Cards drawn across x 10..500 give a cut from 4 to 506, clipped to the image's edges.
  used.adjust(-margin, -margin, margin, margin);
  used = used.intersected(table.rect());
  QImage cut = table.copy(used);
  // Only ever shrunk, never enlarged: a 400 by 300 cut in a 200 by 200 box becomes 200 by 150.
  if (cut.width() > box.width() || cut.height() > box.height())
    cut = cut.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return cut;
}

}  // namespace tw
