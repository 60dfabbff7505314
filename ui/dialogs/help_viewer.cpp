/*
 * Shows the help file's HTML pages in top-level help windows, each with a contents tree built from
 * topics.txt beside a QTextBrowser. HelpService opens the file, either at once or on the first
 * query, and keeps one window per name. It lends a window to the active modal dialog and watches
 * that dialog's Hide event to hand the window on again. PlaceInsideScreen keeps each shown window
 * inside its screen. ShowGameRules sends a game either to its rules topic or to the custom-game
 * dialog.
 */
#include "ui/dialogs/help_viewer.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "core/util.h"
#include "platform/qt/prompts.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/services.h"
#include "ui/dialogs/custom_help.h"
#include "ui/window/screen_place.h"

namespace tw {

namespace {

constexpr const char* kContentsPage = "contents.html";

// The page file of a context number, relative to the browser's search path: 3012 gives
// "3012.html".
QString PageOf(int context) { return QString::number(context) + ".html"; }

// Takes the larger of the two frame margins on each side, so a rectangle grown by the result holds
// either frame.
QMargins Wider(const QMargins& a, const QMargins& b) {
  return QMargins(std::max(a.left(), b.left()), std::max(a.top(), b.top()),
                  std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
}

}  // namespace

// A help window opened for the first time goes over the window it is
// opened from; it is kept, frame and all, inside the available area of that
// window's screen, made smaller where the screen is.
void PlaceInsideScreen(QWidget* w, const QWidget* near) {
  // Placement goes by the top-level window that holds near, not by near itself; when neither that
  // window nor w has a screen, nothing moves.
  const QWidget* anchor = near ? near->window() : nullptr;
  QScreen* screen = anchor ? anchor->screen() : w->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = anchor ? Wider(FrameAround(w), FrameAround(anchor)) : FrameAround(w);
  // outer is the frame rectangle: the client top-left moved out by the frame, and the client size
  // grown by the frame but never larger than the available area. That cap is where an oversized
  // window shrinks.
  QRect outer(w->geometry().topLeft() - QPoint(frame.left(), frame.top()),
              w->size().grownBy(frame).boundedTo(area.size()));
  // The twPlaced property marks a window already placed once. Only that first time is it centred
  // over the anchor's frame (or over the area when there is no anchor); later calls keep its place
  // and only pull it back inside.
  if (!w->property("twPlaced").toBool()) {
    const QPoint centre = anchor ? anchor->frameGeometry().center() : area.center();
    outer.moveCenter(centre);
    w->setProperty("twPlaced", true);
  }
  // After FitInside brings the frame rectangle into the area, the frame is taken off again,
  // because setGeometry sets the client rectangle.
  w->setGeometry(FitInside(outer, area).marginsRemoved(frame));
}

// ---- Window ----

HelpWindow::HelpWindow(const QString& root, QWidget* parent) : QWidget(parent, Qt::Window) {
  // A help window is not counted among the windows whose closing ends the program, and it stays a
  // top-level window even when it has a parent.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(820, 600);
  browser_ = new QTextBrowser(this);
  // Page names such as "3012.html" resolve against the folder of the help file's pages.
  browser_->setSearchPaths({root});
  browser_->setOpenExternalLinks(true);
  contents_ = new QTreeWidget(this);
  contents_->setHeaderHidden(true);
  contents_->setMinimumWidth(200);
  // Sections from the topic list, topics by title below them.
  std::map<QString, std::map<QString, int>> sections;
  // Each line of topics.txt is tab-separated: context number, section, title. Lines with fewer
  // than three fields are skipped, and an empty section goes under "General". A second line with
  // the same section and title replaces the first one's context. The maps order sections and
  // titles alphabetically.
  QFile list(root + "/topics.txt");
  if (list.open(QIODevice::ReadOnly)) {
    for (const QByteArray& raw : list.readAll().split('\n')) {
      const QList<QByteArray> f = raw.split('\t');
      if (f.size() < 3) continue;
      const QString name = QString::fromUtf8(f[1]);
      const QString section = name.isEmpty() ? QString("General") : name;
      sections[section][QString::fromUtf8(f[2])] = f[0].toInt();
    }
  }
  for (const auto& [section, topics] : sections) {
    auto* s = new QTreeWidgetItem(contents_, {section});
    for (const auto& [title, context] : topics) {
      auto* t = new QTreeWidgetItem(s, {title});
      t->setData(0, Qt::UserRole, context);
    }
  }
  // Only topic items carry a context; section items, which have no parent, open nothing. Both
  // activation and a single click open the page.
  connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
    if (item->parent()) ShowPage(PageOf(item->data(0, Qt::UserRole).toInt()));
  });
  connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (item->parent()) ShowPage(PageOf(item->data(0, Qt::UserRole).toInt()));
  });

  auto* home = new QToolButton(this);
  home->setText("&Contents");
  back_ = new QToolButton(this);
  back_->setText("< &Back");
  forward_ = new QToolButton(this);
  forward_->setText("&Forward >");
  // Back and forward start disabled and then follow the browser's history.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(home, &QToolButton::clicked, this, [this] { ShowPage(kContentsPage); });
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  // The contents follow the page shown.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
    setWindowTitle(browser_->documentTitle() + " - Tarnwell 2000 Help");
    // The context is the page name before its first dot, so "3012.html" gives 3012 and a name that
    // is not a number gives 0. The first topic with that context is selected and its section
    // expanded; when none matches, the selection is cleared.
    const int context = source.fileName().section('.', 0, 0).toInt();
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
      if ((*it)->parent() && (*it)->data(0, Qt::UserRole).toInt() == context) {
        (*it)->parent()->setExpanded(true);
        contents_->setCurrentItem(*it);
        contents_->scrollToItem(*it);
        return;
      }
    }
    contents_->setCurrentItem(nullptr);
  });

  auto* bar = new QHBoxLayout;
  bar->addWidget(home);
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addStretch(1);
  auto* split = new QSplitter(this);
  split->addWidget(contents_);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  split->setSizes({220, 600});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(bar);
  layout->addWidget(split, 1);
}

void HelpWindow::ShowPage(const QString& page) { browser_->setSource(QUrl(page)); }

QString HelpWindow::CurrentPage() const { return browser_->source().fileName(); }

// ---- Service ----

std::string DamagedHelpFileText(const std::string& path) {
  return "The help file " + sys::ShownPath(path) +
         " is damaged.\rHelp is not available; reinstall the program to restore the file.";
}

std::string UnreadableHelpFileText(const std::string& path) {
  return "The help file " + sys::ShownPath(path) +
         " cannot be read.\rHelp is not available until it can be read.";
}

std::string MissingHelpFileText(const std::string& path) {
  return "The help file " + sys::ShownPath(path) +
         " cannot be found.\rHelp is not available; reinstall the program to restore the file.";
}

HelpService::HelpService() = default;

// Windows still alive are deleted here, whether parentless or lent to a dialog; the QPointer of a
// window already destroyed is null.
HelpService::~HelpService() {
  for (auto& [name, w] : windows_) delete w.data();
  windows_.clear();
}

bool HelpService::Open(const std::string& path) {
  // Windows of the previous file are dropped first, because their browsers search that file's page
  // folder.
  for (auto& [name, w] : windows_) delete w.data();
  windows_.clear();
  const gfx::ResourceFile::Status status = file_.Open(path);
  // The path is kept even when the open fails, so ShowTopic can try it again later.
  path_ = path;
  // There, but not a file that can be read (no permission, a folder or a
  // broken link in its place).
  unreadable_ =
      (status == gfx::ResourceFile::Status::Damaged && file_.Problem() == "cannot be read") ||
      (status == gfx::ResourceFile::Status::Missing && sys::PathExists(path));
  // Damaged and unreadable are never both true; a plainly missing file leaves both false.
  damaged_ = status == gfx::ResourceFile::Status::Damaged && !unreadable_;
  return status == gfx::ResourceFile::Status::Ok;
}

void HelpService::OpenPending() const {
  if (!pending_) return;
  // The request is taken out before opening, so a failed open is not retried here; ShowTopic
  // retries it through path_. The const_cast lets the const queries below open the file on first
  // use.
  const std::string path = std::move(*pending_);
  pending_.reset();
  const_cast<HelpService*>(this)->Open(path);
}

std::string HelpService::UnavailableText() const {
  if (IsOpen()) return std::string();
  // When no path was ever asked for, the default help file name is shown. Damaged is checked
  // before unreadable, and missing covers everything else.
  const std::string path = path_.empty() ? std::string(kHelpFileName) : path_;
  if (damaged_) return DamagedHelpFileText(path);
  if (unreadable_) return UnreadableHelpFileText(path);
  return MissingHelpFileText(path);
}

bool HelpService::IsOpen() const {
  OpenPending();
  return file_.IsOpen();
}

bool HelpService::HasTopic(int context) const {
  OpenPending();
  return file_.Titles().count(context) != 0;
}

QString HelpService::Title(int context) const {
  OpenPending();
  auto it = file_.Titles().find(context);
  return it == file_.Titles().end() ? QString() : it->second;
}

HelpWindow* HelpService::Window(const std::string& name) const {
  auto it = windows_.find(name);
  // Also null for a window that has since been destroyed, since the map holds QPointers.
  return it == windows_.end() ? nullptr : it->second.data();
}

HelpWindow* HelpService::Ensure(const std::string& name) {
  // The map entry is made on first use, and an entry whose window was destroyed (with a dialog it
  // was lent to) gets a new window. A new window has no parent until Lend gives it one.
  QPointer<HelpWindow>& w = windows_[name];
  if (!w) w = new HelpWindow(file_.Root(), nullptr);
  return w.data();
}

void HelpService::Lend(HelpWindow* w, QWidget* owner) {
  // No owner means the home window, which may itself be null and then leaves the window
  // parentless.
  if (!owner) owner = home_;
  // When the window already belongs to owner, nothing changes and no second filter is installed.
  if (w->parentWidget() == owner) return;
  // setParent hides the widget, so a window that was shown is put back where it was and shown
  // again.
  const bool shown = w->isVisible();
  const QRect frame = w->geometry();
  w->setParent(owner, Qt::Window);
  if (shown) {
    w->setGeometry(frame);
    w->show();
  }
  // Only a dialog is watched, so that its Hide can hand its help windows on.
  if (owner && owner != home_) owner->installEventFilter(this);
}

bool HelpService::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    // The dialog closes: its help windows go to the dialog under it, if any,
    // else back to the home window.
    QWidget* next = QApplication::activeModalWidget();
    // While the dialog is being hidden it can still be the active modal widget, so it is not taken
    // as the next owner; null sends the windows home.
    if (next == watched) next = nullptr;
    for (auto& [name, w] : windows_) {
      if (w && w->parentWidget() == watched) Lend(w, next);
    }
    // A single Hide hands on every window the dialog held, so the dialog is watched no longer; the
    // event itself passes on unchanged.
    watched->removeEventFilter(this);
  }
  return QObject::eventFilter(watched, event);
}

bool HelpService::ShowTopic(const std::string& window, int context) {
  // A file put back (or made readable) while the program runs is taken.
  if (!IsOpen() && !path_.empty()) Open(path_);
  // The reason is told each time help is asked for while no file is open.
  if (!IsOpen()) {
    if (tell_) tell_(UnavailableText());
    return false;
  }
  HelpWindow* w = Ensure(window);
  // The active modal dialog becomes the owner, or the home window when there is none, so the
  // window stays usable over the dialog.
  Lend(w, QApplication::activeModalWidget());
  const bool found = HasTopic(context);
  // A context missing from the file's titles shows the contents page instead.
  w->ShowPage(found ? PageOf(context) : QString(kContentsPage));
  // Placed near its owner, or near the home window when it is parentless.
  PlaceInsideScreen(w, w->parentWidget() ? w->parentWidget() : home_.data());
  w->show();
  w->raise();
  w->activateWindow();
  return found;
}

// The result is dropped: either the contents context or the contents page is shown.
void HelpService::ShowContents() { ShowTopic("proc", kContentsContext); }

// ---- Rules of a game ----

void ShowGameRules(GameContext& ctx, HelpService& help, int game, const std::string& name,
                   QWidget* parent) {
  // A negative game means the configured current game; an unreadable or negative value shows
  // nothing.
  if (game < 0) {
    int64_t current = -1;
    if (!ParseInt(Trim(ctx.Cfg(cfg::Game)), current) || current < 0) return;
    game = static_cast<int>(current);
  }
  // Numbers below 8000 have a rules topic at game + 3000, so game 12 opens context 3012; higher
  // numbers open the custom-game dialog.
  if (game < 8000) {
    help.ShowTopic("rules", game + kRulesContextBase);
    return;
  }
  const std::string shown = name.empty() ? TrimRightSpaces(ctx.Cfg(cfg::Game_name)) : name;
  // The hourglass covers only building the dialog, not its modal run.
  if (ctx.Ui) ctx.Ui->SetHourglass(true);
  CustomHelpDialog dialog(ctx, game, shown, parent);
  // Base rules asked for from the dialog go to the rules window; since the dialog is then the
  // active modal widget, ShowTopic lends that window to it.
  dialog.SetShowBaseRules([&help](int base) { help.ShowTopic("rules", base + kRulesContextBase); });
  if (ctx.Ui) ctx.Ui->SetHourglass(false);
  dialog.exec();
}

}  // namespace tw
