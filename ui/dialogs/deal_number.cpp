// The deal-number dialog.
#include "ui/dialogs/deal_number.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datafiles.h"
#include "core/util.h"
#include "platform/qt/prompts.h"
#include "platform/sys/ini.h"

namespace tw {

// Worked example: " 42 " trims to "42", passes the length and digit tests and is padded with
// eleven zeros to "0000000000042". Digits is cleared first, so a refused text never leaves an
// earlier number in it.
DealNumberCheck CheckDealNumber(const std::string& text, std::string& digits) {
  digits.clear();
  // Blanks around the number are no reason to refuse it.
  const std::string t = Trim(text);
  // Length is tested before the characters, so a fourteen-letter text is reported as too long
  // rather than as not digits.
  if (t.size() > 13) return DealNumberCheck::TooLong;
  for (char c : t) {
    if (c < '0' || c > '9') return DealNumberCheck::NotDigits;
  }
  // Covers the empty text, where find_first_not_of gives npos at once, and any run of zeros such
  // as "000"; neither names a deal.
  if (t.find_first_not_of('0') == std::string::npos) return DealNumberCheck::Nothing;
  // Here t holds 1 to 13 digits, so the pad is 0 to 12 zeros and the result is always 13
  // characters.
  digits = std::string(13 - t.size(), '0') + t;
  return DealNumberCheck::Ok;
}

// Ok and Nothing fall to the default and give an empty string; btnOkClick shows a message only for
// the two refusals.
std::string DealNumberMessage(DealNumberCheck check) {
  switch (check) {
    case DealNumberCheck::TooLong:
      return "From 1 up to 13 ciphers.";
    case DealNumberCheck::NotDigits:
      return "Only numbers required.";
    default:
      return "";
  }
}

DealNumberDialog::DealNumberDialog(GameContext& ctx, qt::Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      prompts_(prompts) {
  setObjectName("frmSeleziona");
  setWindowTitle("Select a game number");
  auto* label1 = new QLabel("&Enter a game number:", this);
  auto* label2 = new QLabel("(from 1 to 9999999999999)", this);
  cbo_number_ = new QComboBox(this);
  cbo_number_->setObjectName("cboNumber");
  cbo_number_->setEditable(true);
  // Typed numbers are never added to the list; the recent numbers come only from the configuration
  // file in FormShow.
  cbo_number_->setInsertPolicy(QComboBox::NoInsert);
  // A typed number is the deal asked for: completing "1" from the list of
  // recent ones would deal another. The list stays to pick from.
  cbo_number_->setCompleter(nullptr);
  cbo_number_->setMinimumWidth(190);
  label1->setBuddy(cbo_number_);
  btn_ok_ = new QPushButton("OK", this);
  btn_ok_->setObjectName("btnOk");
  btn_ok_->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("btnAnnulla");
  auto* help = new QPushButton("&?", this);
  help->setObjectName("btnAiuto");
  help->setFixedWidth(32);

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setContentsMargins(14, 14, 14, 12);
  grid->setHorizontalSpacing(16);
  grid->addWidget(label1, 0, 0);
  grid->addWidget(cbo_number_, 1, 0);
  grid->addWidget(label2, 2, 0, Qt::AlignTop);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btn_ok_);
  buttons->addWidget(cancel);
  buttons->addWidget(help, 0, Qt::AlignRight);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 1, 4, 1);
  grid->setRowStretch(3, 1);

  connect(btn_ok_, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (show_help_) show_help_(kDealNumberHelpContext);
  });
  setProperty("helpContext", kDealNumberHelpContext);
  // Filling here means the list and the edit show the configuration as it stands when the dialog
  // is built.
  FormShow();
}

void DealNumberDialog::FormShow() {
  cbo_number_->clear();
  const sys::IniFile ini(CfgFilePath(ctx_));
  // The recent numbers sit under Game001 to Game020; blank entries are skipped, so the list can
  // hold fewer than twenty with no gaps.
  for (int i = 1; i <= 20; ++i) {
    const std::string value = ini.ReadString("Game_Numbers", "Game" + IntToStrPad(i, 3), "");
    if (!Trim(value).empty()) cbo_number_->addItem(qt::FromLatin(Trim(value)));
  }
  cbo_number_->setEditText(qt::FromLatin(Trim(ctx_.Cfg(cfg::DealNumber))));
  cbo_number_->lineEdit()->selectAll();
  cbo_number_->setFocus();
}

void DealNumberDialog::btnOkClick() {
  std::string digits;
  const DealNumberCheck check = CheckDealNumber(qt::ToLatin(cbo_number_->currentText()), digits);
  if (check == DealNumberCheck::Ok) {
    number_ = digits;
    accept();
    return;
  }
  // Nothing, meaning an empty text or only zeros, keeps the dialog open with no message; the other
  // refusals are explained first.
  if (check != DealNumberCheck::Nothing) {
    prompts_.ShowMessage(DealNumberMessage(check));
  }
  // Focus and a full selection go back to the edit so the player can retype at once.
  cbo_number_->setFocus();
  cbo_number_->lineEdit()->selectAll();
}

}  // namespace tw
