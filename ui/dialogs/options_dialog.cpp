/*
 * Builds and runs the Options dialog, which has four tabs of check boxes, an undo radio group and
 * two clear buttons. The constructor lays out the widgets and then calls FormShow, which loads
 * each control from the configuration file or from the context's settings. OK writes the choices
 * to both places and accepts the dialog. The help and clear-statistics buttons call optional
 * callbacks, which do nothing when empty. Hi-Scores are cleared directly through the context.
 */
#include "ui/dialogs/options_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datafiles.h"
#include "core/overall.h"
#include "core/util.h"
#include "platform/sys/ini.h"

namespace tw {

namespace {

constexpr const char* kPrefs = "Preference";
constexpr int kHelpContext = 1004;

// Turns a check state into the "Y"/"N" text the configuration file and the context's settings
// store.
const char* YesNo(bool on) { return on ? "Y" : "N"; }

// The object name is how Check() and Button() find the box later with findChild, so every name
// read there must be one given here.
QCheckBox* AddCheck(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  layout->addWidget(c);
  return c;
}

}  // namespace

TfrmOpzioni::TfrmOpzioni(GameContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("frmOpzioni");
  setWindowTitle("Options");
  // The fixed-size hint and the title-bar flags go with setFixedSize at the end of the
  // constructor: the dialog cannot be resized.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("TabbedNotebook1");

  auto* general = new QWidget;
  auto* gl = new QVBoxLayout(general);
  auto* dialogs = new QGroupBox("Dialog box ", general);
  auto* dl = new QVBoxLayout(dialogs);
  AddCheck(dialogs, dl, "chkConfermaUscita", "Confirm on e&xit");
  AddCheck(dialogs, dl, "chkConfirmQuitGame", "C&onfirm quit game");
  AddCheck(dialogs, dl, "chkConfirmEnterHiScores", "Show dialog box enter &Hi-Scores");
  gl->addWidget(dialogs);
  AddCheck(general, gl, "chkWinningAnimation", "&Winning animation");
  AddCheck(general, gl, "chkVertScrollBar", "Ver&tical Scroll bar");
  gl->addStretch();
  pages_->addTab(general, " &General ");

  auto* toolbar = new QWidget;
  auto* tl = new QVBoxLayout(toolbar);
  auto* buttons = new QGroupBox("Buttons ", toolbar);
  auto* bl = new QVBoxLayout(buttons);
  AddCheck(buttons, bl, "chkTBLargeIcons", "&Large buttons");
  AddCheck(buttons, bl, "chkTBFlatBtn", "&Flat buttons");
  tl->addWidget(buttons);
  auto* panels = new QGroupBox("Time / Scores options", toolbar);
  auto* pl = new QVBoxLayout(panels);
  AddCheck(panels, pl, "chkTempo", "Show &time");
  AddCheck(panels, pl, "chkShowScore", "Show sco&re");
  tl->addWidget(panels);
  AddCheck(toolbar, tl, "chkShowToolTips", "&Show ToolTips");
  tl->addStretch();
  pages_->addTab(toolbar, " T&oolbar ");

  auto* undo = new QWidget;
  auto* ul = new QVBoxLayout(undo);
  auto* group = new QGroupBox("Undo/Redo options ", undo);
  group->setObjectName("rgUndoOptions");
  auto* rl = new QVBoxLayout(group);
  // The radio index is the stored undo value: 0 unlimited, 1 one level, 2 disabled. FormShow and
  // btnOKClick both rely on this order.
  const char* items[3] = {"U&nlimited levels", "Only &one undo/redo", "Di&sable"};
  for (int i = 0; i < 3; ++i) {
    undo_[i] = new QRadioButton(items[i], group);
    undo_[i]->setObjectName(QString("rgUndoOptions%1").arg(i));
    rl->addWidget(undo_[i]);
  }
  ul->addWidget(group);
  ul->addStretch();
  pages_->addTab(undo, "&Undo/Redo");

  auto* clear = new QWidget;
  auto* cl = new QVBoxLayout(clear);
  // Each clear group is a wrapping label beside its button. The label is the button's buddy, so
  // its mnemonic (&k, &s) moves focus to the button. Auto-default is off, so Enter still reaches
  // OK.
  auto clearGroup = [&](const char* title, const char* label, const char* name,
                        const char* caption) {
    auto* g = new QGroupBox(title, clear);
    auto* l = new QHBoxLayout(g);
    auto* text = new QLabel(label, g);
    text->setWordWrap(true);
    auto* b = new QPushButton(caption, g);
    b->setObjectName(name);
    b->setAutoDefault(false);
    text->setBuddy(b);
    l->addWidget(text, 1);
    l->addWidget(b);
    cl->addWidget(g);
    return b;
  };
  QPushButton* scores = clearGroup("Clear Hi-Scores ",
                                   "Clic&k this button to clear Hi-Scores and Overall score:",
                                   "btnClearScores", "Clear ");
  QPushButton* stats = clearGroup("Clear statistics ", "Click this button to clear &statistics:",
                                  "btnClearStatistics", "Clear...");
  cl->addStretch();
  pages_->addTab(clear, "Clear &values");

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("btnOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("btnAnnulla");
  cancel->setAutoDefault(false);
  auto* help = new QPushButton("&?", this);
  help->setObjectName("btnAiuto");
  help->setAutoDefault(false);
  // The width is the button's height plus 6, so the "?" button stays about square.
  help->setFixedWidth(help->sizeHint().height() + 6);
  connect(ok, &QPushButton::clicked, this, &TfrmOpzioni::btnOKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // No help is shown until a help callback has been set.
  connect(help, &QPushButton::clicked, this, [this] {
    if (help_) help_(kHelpContext);
  });
  connect(scores, &QPushButton::clicked, this, &TfrmOpzioni::btnClearScoresClick);
  connect(stats, &QPushButton::clicked, this, [this] {
    if (clear_statistics_) clear_statistics_();
  });

  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(row);
  // Loads the current values before the size is fixed, so the dialog opens already showing the
  // saved settings.
  FormShow();
  // The dialog takes its layout's size, but never less than 360 by 280.
  setFixedSize(sizeHint().expandedTo(QSize(360, 280)));
}

// Returns null for a name not set in the constructor. The callers dereference the result, so names
// must match exactly.
QCheckBox* TfrmOpzioni::Check(const char* name) const { return findChild<QCheckBox*>(name); }
// The index must be 0, 1 or 2, the size of the radio array.
QRadioButton* TfrmOpzioni::UndoItem(int index) const { return undo_[index]; }
QPushButton* TfrmOpzioni::Button(const char* name) const { return findChild<QPushButton*>(name); }
bool TfrmOpzioni::ToolbarLarge() const { return Check("chkTBLargeIcons")->isChecked(); }
bool TfrmOpzioni::ToolbarFlat() const { return Check("chkTBFlatBtn")->isChecked(); }

// Some boxes read the configuration file and some read the context's cached settings.
void TfrmOpzioni::FormShow() {
  const sys::IniFile ini(CfgFilePath(ctx_));
  auto ini_is = [&](const char* key, const char* def, const char* value) {
    // The second argument is the default used for a missing key, and the result is an exact text
    // match. For ConfirmQuit the default is "N", so a missing key leaves the box unchecked, while
    // any stored value other than "N" checks it.
    return ini.ReadString(kPrefs, key, def) == value;
  };
  Check("chkConfermaUscita")->setChecked(!ini_is("ConfirmQuit", "N", "N"));
  Check("chkConfirmQuitGame")->setChecked(!ini_is("ConfirmQuitGame", "Y", "N"));
  Check("chkConfirmEnterHiScores")->setChecked(!ini_is("ConfirmEnterHiScores", "Y", "N"));
  Check("chkWinningAnimation")->setChecked(ctx_.CfgIs(cfg::Winning_Animation, "Y"));
  Check("chkVertScrollBar")->setChecked(ctx_.CfgIs(cfg::VertScrollBar, "Y"));
  // Only an exact "Y" checks this box, so a missing key leaves it unchecked because the default is
  // "N". ToolBar_Flat defaults to "Y" instead.
  Check("chkTBLargeIcons")->setChecked(ini_is("ToolBar_Large", "N", "Y"));
  Check("chkTBFlatBtn")->setChecked(ini_is("ToolBar_Flat", "Y", "Y"));
  Check("chkTempo")->setChecked(!ctx_.CfgIs(cfg::Show_Time, "N"));
  Check("chkShowScore")->setChecked(!ctx_.CfgIs(cfg::Show_Score, "N"));
  Check("chkShowToolTips")->setChecked(ini_is("Show_ToolTips", "Y", "Y"));
  const std::string undo = ctx_.Cfg(cfg::Undo_Enabled);
  // Any value other than "1" or "2", including an empty one, selects unlimited levels.
  undo_[undo == "2" ? 2 : undo == "1" ? 1 : 0]->setChecked(true);
}

void TfrmOpzioni::btnOKClick() {
  auto on = [this](const char* name) { return Check(name)->isChecked(); };
  const bool time = on("chkTempo"), score = on("chkShowScore");
  const bool quit = on("chkConfermaUscita"), quitGame = on("chkConfirmQuitGame");
  const bool hiScores = on("chkConfirmEnterHiScores"), scroll = on("chkVertScrollBar");
  const bool winning = on("chkWinningAnimation"), tips = on("chkShowToolTips");
  // Exactly one radio is checked, so testing 2 and then 1 and falling back to 0 recovers the
  // stored index.
  const int undo = undo_[2]->isChecked() ? 2 : undo_[1]->isChecked() ? 1 : 0;
  // This must come before SetCfg stores the new VertScrollBar value, or the comparison would
  // always find no change.
  scroll_changed_ = scroll != ctx_.CfgIs(cfg::VertScrollBar, "Y");

  sys::IniFile ini(CfgFilePath(ctx_));
  ini.WriteString(kPrefs, "Show_Time", YesNo(time));
  ini.WriteString(kPrefs, "Show_Score", YesNo(score));
  // There is no language choice: the English texts.
  ini.WriteInteger(kPrefs, "Language", 20000);
  ini.WriteString(kPrefs, "ConfirmQuit", YesNo(quit));
  ini.WriteString(kPrefs, "ConfirmQuitGame", YesNo(quitGame));
  ini.WriteString(kPrefs, "ConfirmEnterHiScores", YesNo(hiScores));
  ini.WriteString(kPrefs, "VertScrollBar", YesNo(scroll));
  ini.WriteInteger(kPrefs, "Undo_Enabled", undo);
  ini.WriteString(kPrefs, "Winning_Animation", YesNo(winning));
  ini.WriteString(kPrefs, "ToolBar_Large", YesNo(ToolbarLarge()));
  ini.WriteString(kPrefs, "ToolBar_Flat", YesNo(ToolbarFlat()));
  ini.WriteString(kPrefs, "Show_ToolTips", YesNo(tips));

  // Only these settings are copied into the context. The other keys written above go only to the
  // file.
  ctx_.SetCfg(cfg::Show_Time, YesNo(time));
  ctx_.SetCfg(cfg::Show_Score, YesNo(score));
  ctx_.SetCfg(cfg::Language, "20000");
  ctx_.SetCfg(cfg::Undo_Enabled, std::to_string(undo));
  ctx_.SetCfg(cfg::Winning_Animation, YesNo(winning));
  ctx_.SetCfg(cfg::VertScrollBar, YesNo(scroll));
  ctx_.SetCfg(cfg::ConfirmQuitGame, YesNo(quitGame));
  ctx_.SetCfg(cfg::ConfirmEnterHiScores, YesNo(hiScores));
  ctx_.SetCfg(cfg::Show_ToolTips, YesNo(tips));
  accept();
}

void TfrmOpzioni::btnClearScoresClick() {
  // The confirmation appears only when ClearAllHiScores reports success. Otherwise nothing is
  // shown here.
  if (ClearAllHiScores(ctx_)) ShowMsg(ctx_, "Hi-Scores cleared.");
}

}  // namespace tw
