// The overall-score dialogs.
#include "ui/dialogs/overall_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/datafiles.h"
#include "core/util.h"
#include "platform/qt/prompts.h"
#include "ui/window/commands.h"

namespace tw {

namespace {

// Design widths, in pixels, of the ranking grid's four columns (number, player, score, time).
// MakeGrid adds 14 to each one to fit this platform's font.
constexpr int kColumnWidths[] = {17, 165, 54, 52};
// Design widths of the details grid's columns (game, score, max, time), widened by MakeGrid in the
// same way.
constexpr int kDetailWidths[] = {148, 46, 33, 47};
// The grids are built with kMinRows - 1 = 10 and kDetailRows - 1 = 21 rows, so a short list still
// shows blank rows. Either grid grows when there is more data than that.
constexpr int kMinRows = 11;
constexpr int kDetailRows = 22;

// A read-only grid of whole rows with the design's column widths, widened
// for this platform's font.
QTableWidget* MakeGrid(QWidget* parent, const char* name, int rows, const int (&widths)[4],
                       const QStringList& header) {
  auto* grid = new QTableWidget(rows, 4, parent);
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels(header);
  grid->verticalHeader()->hide();
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells can never be edited. Both dialogs only show what was read from the data files.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Row height follows the font: the text height plus 6 pixels of padding.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  // Example for the ranking: 17 + 165 + 54 + 52 = 288, plus 4 × 14 = 344 for the widened columns,
  // plus 24 gives a minimum width of 368 beside the always-visible vertical scroll bar.
  int width = 0;
  for (int c = 0; c < 4; ++c) {
    grid->setColumnWidth(c, widths[c] + 14);
    width += widths[c] + 14;
  }
  grid->setMinimumWidth(width + 24);
  grid->setMinimumHeight(260);
  return grid;
}

// The buttons under a grid: the dialog's own on the left, "Close" (the
// default) and "&?" on the right. showHelp is the dialog's help hook.
QHBoxLayout* CloseAndHelpRow(QDialog* dialog, const std::vector<QWidget*>& left,
                             const std::function<void(int)>* showHelp, int context) {
  // Close is wired to reject, so exec() always returns Rejected through it. Callers learn the
  // outcome from the dialog's own fields, such as the action or the chosen game, not from the
  // result code.
  auto* close = new QPushButton("Close", dialog);
  close->setObjectName("btnOK");
  close->setDefault(true);
  auto* help = new QPushButton("&?", dialog);
  help->setObjectName("btnAiuto");
  help->setFixedWidth(32);
  auto* row = new QHBoxLayout;
  for (QWidget* w : left) row->addWidget(w);
  row->addStretch();
  row->addWidget(close);
  row->addWidget(help);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  // showHelp points at the dialog's own member, not a copy of it, so a hook set later through
  // SetShowHelp is still seen. An empty hook makes the button do nothing.
  QObject::connect(help, &QPushButton::clicked, dialog, [showHelp, context] {
    if (*showHelp) (*showHelp)(context);
  });
  return row;
}

// The score-submission page (the publisher's site of this build).
const char* const kScorePage = "www.tarnwell2000.example/scores.htm";

}  // namespace

// ---- Publishing ----

OverallPublishDialog::OverallPublishDialog(const std::string& raw, const std::string& webPage,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmStatisOverallInternet1");
  setWindowTitle("Publishing your Overall score on the Internet");
  // The web page shows as a flat, read-only field with a hand cursor and a button-coloured
  // background. eventFilter turns a click on it into the open_url_ hook.
  edt_web_ = new QLineEdit(qt::FromLatin(webPage), this);
  edt_web_->setObjectName("edtWeb");
  edt_web_->setReadOnly(true);
  edt_web_->setFrame(false);
  edt_web_->setCursor(Qt::PointingHandCursor);
  edt_web_->setStyleSheet("background: palette(button);");
  edt_web_->installEventFilter(this);
  // The field shows the joined parts from ScoreText rather than the raw stored text.
  edt_score_ = new QLineEdit(qt::FromLatin(ScoreText(raw)), this);
  edt_score_->setObjectName("edtScore");
  edt_score_->setReadOnly(true);
  // The whole score shows, to be copied at a glance.
  edt_score_->setMinimumWidth(
      std::max(420, edt_score_->fontMetrics().horizontalAdvance(edt_score_->text()) + 24));
  auto* close = new QPushButton("Close", this);
  close->setObjectName("btnCancel");
  close->setDefault(true);
  auto* help = new QPushButton("&?", this);
  help->setObjectName("btnHelp");
  help->setFixedWidth(32);

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->addWidget(new QLabel("1.", this), 0, 0);
  auto* open = new QHBoxLayout;
  open->addWidget(new QLabel("Open:", this));
  open->addWidget(edt_web_, 1);
  open->addWidget(new QLabel("; then:", this));
  grid->addLayout(open, 0, 1);
  grid->addWidget(new QLabel("2.", this), 1, 0);
  grid->addWidget(new QLabel("fill in the Score field of the web page with the score shown below.",
                             this),
                  1, 1);
  grid->addWidget(new QLabel("This is your encrypted score:", this), 2, 1);
  grid->addWidget(edt_score_, 3, 1);
  grid->addWidget(new QLabel("(Ctrl+C and Ctr+V to copy and paste)", this), 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addWidget(help);
  grid->addLayout(buttons, 5, 0, 1, 2);

  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (show_help_) show_help_(kOverallPublishHelpContext);
  });
  setProperty("helpContext", kOverallPublishHelpContext);
}

std::string OverallPublishDialog::ScoreText(const std::string& raw) {
  // A part whose start lies past the end of raw comes back empty instead of making substr throw.
  // substr cuts the length down to what remains, so a 60-character raw string gives characters
  // 0–27, 28–55 and 56–59.
  auto part = [&raw](size_t from, size_t length) {
    return from < raw.size() ? TrimRightSpaces(raw.substr(from, length)) : std::string();
  };
  // Trailing blanks are trimmed from each part before joining, so blanks that pad a part to its 28
  // or 12 characters leave no gap in the middle of the result.
  return part(0, 28) + part(28, 28) + part(56, 12);
}

bool OverallPublishDialog::eventFilter(QObject* watched, QEvent* event) {
  // A mouse release on the web field opens the page through the hook. Returning true keeps the
  // event from the line edit, so the click neither moves its cursor nor selects text.
  if (watched == edt_web_ && event->type() == QEvent::MouseButtonRelease) {
    if (open_url_) open_url_(qt::ToLatin(edt_web_->text()));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Ranking ----

OverallDialog::OverallDialog(GameContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx) {
  setObjectName("frmStatisOverall");
  setWindowTitle("Overall score");
  // The ranking grid starts with 10 blank rows; FillGrid adds more only when there are more
  // players.
  sl_scores_ = MakeGrid(this, "slScores", kMinRows - 1, kColumnWidths,
                        {"N.", "Player", "Score", "Time"});
  btn_details_ = new QPushButton("Details...", this);
  btn_details_->setObjectName("btnDetails");
  // Both buttons start disabled. GridSelectionChanged enables them once a row holding a player
  // name is selected.
  btn_details_->setEnabled(false);
  btn_internet_ = new QPushButton("Publishing on the Internet...", this);
  btn_internet_->setObjectName("btnInternet");
  btn_internet_->setEnabled(false);
  auto* champions = new QLabel(
      qt::FromLatin(ExpandProductPlaceholders("[Program_sw] Champions:")), this);
  champions->setObjectName("lblChampionship");
  // The anchor only gives the label a link's look. The click itself is caught in eventFilter and
  // goes to the open_url_ hook.
  lbl_www_champion_ = new QLabel(
      QString("<a href=\"#\">%1</a>").arg(qt::FromLatin(kChampionsPage)), this);
  lbl_www_champion_->setObjectName("lblWWWChampion");
  lbl_www_champion_->setCursor(Qt::PointingHandCursor);
  lbl_www_champion_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(sl_scores_);
  auto* panel = new QHBoxLayout;
  panel->addWidget(champions);
  panel->addWidget(lbl_www_champion_);
  panel->addStretch();
  layout->addLayout(panel);
  layout->addLayout(
      CloseAndHelpRow(this, {btn_details_, btn_internet_}, &show_help_, kOverallHelpContext));

  connect(btn_internet_, &QPushButton::clicked, this, [this] { btnInternetClick(); });
  connect(btn_details_, &QPushButton::clicked, this, [this] { btnDetailsClick(); });
  // A double-click goes through the same enabled check as the button, so double-clicking a blank
  // padding row does nothing.
  connect(sl_scores_, &QTableWidget::cellDoubleClicked, this, [this] {
    if (btn_details_->isEnabled()) btnDetailsClick();
  });
  connect(sl_scores_, &QTableWidget::itemSelectionChanged, this,
          [this] { GridSelectionChanged(); });
  sl_scores_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu position arrives in viewport coordinates, so it is mapped from the viewport, not from
  // the grid, to place the menu under the pointer.
  connect(sl_scores_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction("Clear Hi-Scores and Overall score...", this, [this] { mnuClearScoresClick(); });
    menu.exec(sl_scores_->viewport()->mapToGlobal(at));
  });
  setProperty("helpContext", kOverallHelpContext);
  // The ranking is read once when the dialog is built. Only mnuClearScoresClick reads it again.
  FillGrid();
}

void OverallDialog::FillGrid() {
  ranking_ = ReadOverallScores(ctx_);
  const int players = static_cast<int>(ranking_.Players.size());
  // The grid grows to hold every player but never shrinks. After a refill with fewer players, the
  // extra rows are blanked rather than removed.
  if (players > sl_scores_->rowCount()) sl_scores_->setRowCount(players);
  for (int r = 0; r < sl_scores_->rowCount(); ++r) {
    const size_t k = static_cast<size_t>(r);
    // Rows past the last player get four empty cells, which replace whatever an earlier fill left
    // there.
    QStringList cells = {"", "", "", ""};
    if (r < players) {
      int64_t seconds = 0;
      // The time shows only when the trimmed stored total parses as a nonzero integer. A value of
      // "0" or unparsable text leaves the cell empty, while "3725" is passed to FormatSeconds.
      const bool timed = ParseInt(Trim(ranking_.TotalTimes[k]), seconds) && seconds != 0;
      cells = {QString::number(r + 1), qt::FromLatin(ranking_.Players[k]),
               qt::FromLatin(Trim(ranking_.TotalScores[k])),
               timed ? qt::FromLatin(FormatSeconds(seconds, 2)) : QString()};
    }
    // setItem replaces the item already in the cell, so refilling does not pile items up.
    for (int c = 0; c < 4; ++c) sl_scores_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  // The buttons are checked again because a refill can leave the current row on what is now a
  // blank row.
  GridSelectionChanged();
}

void OverallDialog::GridSelectionChanged() {
  const int row = sl_scores_->currentRow();
  const QTableWidgetItem* player = row >= 0 ? sl_scores_->item(row, 1) : nullptr;
  // A current row alone is not enough, since it can stay set after the selection is cleared. Both
  // a non-blank name and an actual selection are required.
  const bool named = player && !player->text().trimmed().isEmpty() &&
                     !sl_scores_->selectedItems().isEmpty();
  btn_internet_->setEnabled(named);
  btn_details_->setEnabled(named);
}

bool OverallDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbl_www_champion_ && event->type() == QEvent::MouseButtonRelease) {
    if (open_url_) open_url_(kChampionsPage);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void OverallDialog::showEvent(QShowEvent* event) {
  // Each exec() starts with no action. A dialog closed by Close or the title bar therefore reports
  // None, even after an earlier Publish.
  action_ = Action::None;
  QDialog::showEvent(event);
}

void OverallDialog::btnDetailsClick() {
  const int row = sl_scores_->currentRow();
  // Blank padding rows past the ranking are ignored.
  if (row < 0 || row >= static_cast<int>(ranking_.Players.size())) return;
  // Score and time are passed as the grid shows them, already trimmed and formatted, not read
  // again.
  OverallDetailsDialog details(ctx_, ranking_.Players[static_cast<size_t>(row)],
                               sl_scores_->item(row, 2)->text(), sl_scores_->item(row, 3)->text(),
                               this);
  if (show_help_) details.SetShowHelp(show_help_);
  if (details_prepare_) details_prepare_(details);
  details.exec();
  // If the details dialog closes without a game being chosen, the ranking stays open.
  if (details.PlayGame() < 0) return;
  play_game_ = details.PlayGame();
  action_ = Action::Play;
  // Accepting ends this exec() with Action::Play, and RunOverallDialog hands back play_game_.
  accept();
}

void OverallDialog::mnuClearScoresClick() {
  if (ClearAllHiScores(ctx_)) FillGrid();
}

void OverallDialog::btnInternetClick() {
  const int row = sl_scores_->currentRow();
  // The row is checked against Raw because publishing needs the stored score text of that row.
  if (row < 0 || row >= static_cast<int>(ranking_.Raw.size())) return;
  publish_row_ = row;
  action_ = Action::Publish;
  // The ranking closes first. RunOverallDialog then shows the publishing page and reopens the same
  // dialog, with its grid unchanged.
  accept();
}

void OverallDialog::ShowPublishPage() {
  if (publish_row_ < 0 || publish_row_ >= static_cast<int>(ranking_.Raw.size())) return;
  // The page is parented to the ranking's own parent, since the ranking is hidden while the page
  // is shown.
  OverallPublishDialog dialog(ranking_.Raw[static_cast<size_t>(publish_row_)], kScorePage,
                              parentWidget());
  if (open_url_) dialog.SetOpenUrl(open_url_);
  if (show_help_) dialog.SetShowHelp(show_help_);
  if (publish_prepare_) publish_prepare_(dialog);
  dialog.exec();
}

int RunOverallDialog(OverallDialog& dialog) {
  // Publish loops back to the ranking once the page closes. Play returns the chosen game, and None
  // (any other close) returns -1.
  for (;;) {
    dialog.exec();
    switch (dialog.LastAction()) {
      case OverallDialog::Action::Publish:
        dialog.ShowPublishPage();
        break;
      case OverallDialog::Action::Play:
        return dialog.PlayGame();
      case OverallDialog::Action::None:
        return -1;
    }
  }
}

// ---- Details ----

OverallDetailsDialog::OverallDetailsDialog(GameContext& ctx, const std::string& player,
                                           const QString& score, const QString& time,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx) {
  setObjectName("frmStatisOverallDetails");
  setProperty("helpContext", kOverallDetailsHelpContext);
  // The hourglass covers the reading of the details. Both calls are skipped when the context has
  // no UI.
  if (ctx_.Ui) ctx_.Ui->SetHourglass(true);
  setWindowTitle("Overall score details [" + qt::FromLatin(player) + "]");
  sl_details_ =
      MakeGrid(this, "slDetails", kDetailRows - 1, kDetailWidths, {"Game", "Score", "Max", "Time"});
  sl_details_->setMinimumHeight(360);
  const std::vector<OverallDetail> rows = ReadOverallDetails(ctx_, player);
  if (static_cast<int>(rows.size()) > sl_details_->rowCount()) {
    sl_details_->setRowCount(static_cast<int>(rows.size()));
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    const OverallDetail& d = rows[r];
    // A zero score, a false Max and a zero time each show as an empty cell rather than "0".
    const QStringList cells = {qt::FromLatin(d.Name),
                               d.Score ? QString::number(d.Score) : QString(),
                               d.Max ? QString("Yes") : QString(),
                               d.Time ? qt::FromLatin(FormatSeconds(d.Time, 2)) : QString()};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The game number is kept in the name cell's user data, and btnPlayClick reads it back from
      // there.
      if (c == 0) item->setData(Qt::UserRole, d.Game);
      sl_details_->setItem(static_cast<int>(r), c, item);
    }
  }
  auto* scoreCaption = new QLabel("Overall score:", this);
  auto* lblScore = new QLabel(score, this);
  lblScore->setObjectName("lblScore");
  auto* timeCaption = new QLabel("Overall time:", this);
  auto* lblTime = new QLabel(time, this);
  lblTime->setObjectName("lblTime");
  for (QLabel* l : {lblScore, lblTime}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(80);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  auto* legend = new QLabel("'Max = Yes'  Max score for the Game", this);
  btn_play_ = new QPushButton("Play this game", this);
  btn_play_->setObjectName("btnPlay");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  auto* totals = new QHBoxLayout;
  totals->addWidget(scoreCaption);
  totals->addWidget(lblScore);
  totals->addSpacing(16);
  totals->addWidget(timeCaption);
  totals->addWidget(lblTime);
  totals->addStretch();
  layout->addLayout(totals);
  layout->addWidget(sl_details_, 1);
  layout->addWidget(legend);
  layout->addLayout(CloseAndHelpRow(this, {btn_play_}, &show_help_, kOverallDetailsHelpContext));
  connect(btn_play_, &QPushButton::clicked, this, [this] { btnPlayClick(); });
  // The first row is preselected so Play works at once. When there are no details, that row is
  // blank and btnPlayClick ignores it.
  sl_details_->selectRow(0);
  if (ctx_.Ui) ctx_.Ui->SetHourglass(false);
}

void OverallDetailsDialog::btnPlayClick() {
  const int row = sl_details_->currentRow();
  const QTableWidgetItem* item = row >= 0 ? sl_details_->item(row, 0) : nullptr;
  // Blank padding rows have an empty name cell and start nothing.
  if (!item || item->text().isEmpty()) return;
  // play_game_ is set only here. Closing any other way leaves PlayGame() at -1, and the ranking
  // then stays open.
  play_game_ = item->data(Qt::UserRole).toInt();
  accept();
}

}  // namespace tw
