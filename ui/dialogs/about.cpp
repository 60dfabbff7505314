// The about box.
#include "ui/dialogs/about.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/ports.h"
#include "platform/gfx/reslib.h"
#include "ui/app/startup.h"

namespace tw {

namespace {

// A label that looks and acts as a link; the click goes to run.
QLabel* LinkLabel(const QString& text, QWidget* parent, std::function<void()> run) {
  // The href value is a placeholder: the slot ignores the link URL and runs the captured callback
  // instead. The text is HTML-escaped, so characters such as '&' or '<' show as typed and are not
  // read as markup.
  auto* label = new QLabel(QString("<a href=\"x\">%1</a>").arg(text.toHtmlEscaped()), parent);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  label->setCursor(Qt::PointingHandCursor);
  // The connection uses parent as its context, so it ends when the parent is destroyed. The
  // callback is moved into the lambda, which owns it from then on.
  QObject::connect(label, &QLabel::linkActivated, parent, [run = std::move(run)] { run(); });
  return label;
}

}  // namespace

// Builds the whole dialog here: the logo sits beside a text column holding the name, version,
// blurb, a rule and a four-row grid of links, with an OK button below. showEvent adds the sound
// when the dialog is shown.
AboutDialog::AboutDialog(GameContext& ctx, const gfx::ResourceLibrary& library, AddressOpener open,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      open_(std::move(open)) {
  setObjectName("frmAbout");
  setWindowTitle(QString("About ") + kProductName);
  setProperty("helpContext", kAboutHelpContext);

  auto* logo = new QLabel(this);
  const QImage picture = library.LoadBitmap("LOGO").Image();
  // A null image leaves the label without a pixmap, but the sunken panel frame set below still
  // shows.
  if (!picture.isNull()) logo->setPixmap(QPixmap::fromImage(picture));
  logo->setFrameShape(QFrame::Panel);
  logo->setFrameShadow(QFrame::Sunken);
  logo->setAlignment(Qt::AlignCenter);

  auto* name = new QLabel(kProductName, this);
  QFont big = name->font();
  big.setBold(true);
  // Scales the inherited point size by half again; for example, a 10-point font becomes 15-point.
  big.setPointSizeF(big.pointSizeF() * 1.5);
  name->setFont(big);
  auto* version = new QLabel(kVersionText, this);
  version->setObjectName("lblVersion");
  auto* blurb =
      new QLabel(QString("A collection of patience games.\nCopyright %1 2026 The Tarnwell team.")
                     .arg(QChar(0xA9)),
                 this);
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);

  // Each link calls the matching public click method, so the same action can also be started by
  // calling that method directly.
  auto* web = LinkLabel(kWebSite, this, [this] { lblWebClick(); });
  web->setObjectName("lblWeb");
  auto* mail = LinkLabel(kInfoMail, this, [this] { lblMailClick(); });
  mail->setObjectName("lblMail");
  auto* mark = LinkLabel(kSalesMail, this, [this] { lblMailMarkClick(); });
  mark->setObjectName("lblMailMark");
  auto* support = LinkLabel(kSupportMail, this, [this] { lblMailSupportClick(); });
  support->setObjectName("lblMailSupport");

  auto* addresses = new QGridLayout;
  addresses->setHorizontalSpacing(12);
  addresses->addWidget(new QLabel("Web site:", this), 0, 0);
  addresses->addWidget(web, 0, 1);
  addresses->addWidget(new QLabel("For general information:", this), 1, 0);
  addresses->addWidget(mail, 1, 1);
  addresses->addWidget(new QLabel("For sales/marketing:", this), 2, 0);
  addresses->addWidget(mark, 2, 1);
  addresses->addWidget(new QLabel("For technical information:", this), 3, 0);
  addresses->addWidget(support, 3, 1);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("btnOK");
  // As the default button, OK is pressed by Enter, which runs accept().
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* text = new QVBoxLayout;
  text->addWidget(name);
  text->addWidget(version);
  text->addSpacing(6);
  text->addWidget(blurb);
  text->addSpacing(8);
  text->addWidget(rule);
  text->addSpacing(4);
  text->addLayout(addresses);
  text->addStretch();
  auto* top = new QHBoxLayout;
  top->setSpacing(16);
  top->addWidget(logo, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(14, 14, 14, 12);
  outer->addLayout(top);
  outer->addLayout(buttons);
  // layout() is the outer layout that QVBoxLayout(this) installed above, so this call has to come
  // after it. SetFixedSize pins the dialog to its size hint, so the user cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::showEvent(QShowEvent* event) {
  // The base handler runs first, so the window is shown before any sound starts.
  QDialog::showEvent(event);
  // Once per opening, not on every return to the window.
  if (sound_played_) return;
  // The flag is set before the settings are checked. A showing that happens while sounds are off
  // still counts, so a later re-show plays nothing.
  sound_played_ = true;
  // The sound plays only when both settings read "Y" and SoundOf returns a port. It is played
  // asynchronously, so the dialog does not wait for it.
  if (ctx_.CfgIs(cfg::Sounds_Enabled, "Y") && ctx_.CfgIs(cfg::Sounds_About, "Y")) {
    if (SoundPort* sound = SoundOf(ctx_)) sound->PlaySound("About", SoundMode::Async);
  }
}

void AboutDialog::lblWebClick() {
  // With no opener set, every link does nothing. The kind string tells the opener whether to treat
  // the address as a web page or as a mail address.
  if (open_) open_("HTTP", kWebSite);
}
void AboutDialog::lblMailClick() {
  if (open_) open_("EMAIL", kInfoMail);
}
void AboutDialog::lblMailMarkClick() {
  if (open_) open_("EMAIL", kSalesMail);
}
void AboutDialog::lblMailSupportClick() {
  if (open_) open_("EMAIL", kSupportMail);
}

}  // namespace tw
