// The tips of the day and every help topic against the program itself: each
// shortcut they name is a command's, each menu exists, a command topic sits
// in the menu it names under its key, "press K to display the X" opens X,
// and every dialog and folder they name is one the player can open. The
// rules topics against their games' rule words: what a topic says of moving
// runs, of what an empty pile takes and of the stock is what the table plays.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTreeWidget>
#include <map>
#include <set>

#include "core/cfg.h"
#include "core/gamesfile.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/card_counter.h"
#include "ui/dialogs/open_game.h"
#include "ui/dialogs/tips.h"

namespace tw::testing {
namespace {

// A text to check and where it comes from.
struct Text {
  QString where, body, title;
  bool command = false;  // a command topic: "<Menu> menu[, <key>]: ..."
};

std::vector<Text> AllTexts() {
  std::vector<Text> out;
  for (int i = 0; i < kTipCount; ++i) {
    out.push_back({QString("tip %1").arg(i + 1, 2, 10, QChar('0')), TipText(i), {}, false});
  }
  const QDir dir(QString(TW_SOURCE_DIR) + "/data/help");
  for (const QString& name : dir.entryList({"*.md"}, QDir::Files, QDir::Name)) {
    if (name == "README.md") continue;
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString all = QString::fromUtf8(f.readAll());
    const qsizetype split = all.indexOf("\n---\n");
    if (split < 0) continue;
    Text t{name, all.mid(split + 5), {}, name.startsWith("command-")};
    for (const QString& line : all.left(split).split('\n')) {
      if (line.startsWith("title:")) t.title = line.mid(6).trimmed();
    }
    out.push_back(t);
  }
  return out;
}

// Menu captions and command texts as the player reads them.
QString Plain(QString s) {
  s.remove('&');
  s = s.trimmed();
  if (s.endsWith("...")) s.chop(3);
  return s.trimmed();
}

// A window's caption without the game or player it names.
QString Named(const QString& title) {
  const qsizetype bracket = title.indexOf(" [");
  return (bracket < 0 ? title : title.left(bracket)).trimmed();
}

class HelpTextsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    Deal(0, "7");
    for (QAction* top : window().menuBar()->actions()) {
      if (top->menu()) Collect(Plain(top->text()), top->menu());
    }
    // The card counter has its own menu bar.
    window().Action("mnuCardCounter")->trigger();
    QApplication::processEvents();
    counter = window().findChild<CardCounterWindow*>();
    if (counter) {
      for (QMenu* m : counter->findChildren<QMenu*>()) menus.insert(Plain(m->title()));
      window().Action("mnuCardCounter")->trigger();
    }
  }

  void Collect(const QString& menu, QMenu* m) {
    menus.insert(menu);
    for (QAction* a : m->actions()) {
      if (a->menu()) {
        Collect(Plain(a->text()), a->menu());
      } else if (!a->isSeparator()) {
        commands[menu][Plain(a->text()).toLower()] = a;
        if (!a->shortcut().isEmpty()) keys[a->shortcut()] = a;
      }
    }
  }

  // The caption of the window the command opens: a modal dialog, or a
  // window of the program that it shows.
  QString Opens(QAction* a) {
    QString title;
    std::set<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) before.insert(w);
    }
    EachModalDialog([a] { a->trigger(); }, [&](QDialog& d) {
      if (title.isEmpty()) title = Named(d.windowTitle());
    });
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || before.count(w)) continue;
      if (title.isEmpty()) title = Named(w->windowTitle());
      w->close();
    }
    return title;
  }

  std::set<QString> menus;
  std::map<QString, std::map<QString, QAction*>> commands;  // menu -> text -> command
  std::map<QKeySequence, QAction*> keys;
  CardCounterWindow* counter = nullptr;
};

// Keys written in the texts: F1..F12, or a letter or F-key after modifiers.
const QRegularExpression kKey(R"(\b((?:(?:Shift|Ctrl|Alt)\+)+(?:F\d{1,2}|[A-Z])|F\d{1,2})\b)");
// Keys of the text boxes themselves, not of a command.
const std::set<QString> kEditKeys = {"Ctrl+C", "Ctrl+V"};

TEST_F(HelpTextsTest, KeysMenusAndCommandsAreThoseOfTheProgram) {
  ASSERT_GT(keys.size(), 10u);
  const QRegularExpression menuName(R"((?:^|[\s(])([A-Z?][\w ]*?) menu\b)");
  const QRegularExpression commandLine(R"(^(\S+) menu(?:, ([^:]+))?:)");
  int checked = 0;
  for (const Text& t : AllTexts()) {
    for (auto m = kKey.globalMatch(t.body); m.hasNext();) {
      const QString key = m.next().captured(1);
      if (kEditKeys.count(key)) continue;
      EXPECT_TRUE(keys.count(QKeySequence::fromString(key)))
          << t.where.toStdString() << ": no command has the key " << key.toStdString();
      ++checked;
    }
    for (auto m = menuName.globalMatch(t.body); m.hasNext();) {
      QString menu = m.next().captured(1);
      // "the Tools menu", "its Options menu": the last word names it.
      menu = menu.split(' ').last();
      EXPECT_TRUE(menus.count(menu)) << t.where.toStdString() << ": no menu " << menu.toStdString();
    }
    if (!t.command) continue;
    const auto line = commandLine.match(t.body);
    if (!line.hasMatch()) continue;
    const QString menu = line.captured(1);
    const auto inMenu = commands.find(menu);
    ASSERT_NE(inMenu, commands.end()) << t.where.toStdString() << ": " << menu.toStdString();
    const auto command = inMenu->second.find(Plain(t.title).toLower());
    ASSERT_NE(command, inMenu->second.end())
        << t.where.toStdString() << ": no command " << t.title.toStdString() << " in the "
        << menu.toStdString() << " menu";
    EXPECT_EQ(command->second->shortcut(), QKeySequence::fromString(line.captured(2)))
        << t.where.toStdString();
    ++checked;
  }
  EXPECT_GT(checked, 30);
}

TEST_F(HelpTextsTest, NamedDialogsAndFoldersAreThereToOpen) {
  // Every dialog a command opens, and the windows they open in their turn.
  std::set<QString> dialogs;
  for (const auto& [menu, list] : commands) {
    for (const auto& [text, a] : list) {
      const QString name = a->objectName();
      // Commands that end the deal, the program or open the browser.
      if (name == "mnuEsci" || name == "mnuNew" || name == "mnuRestartGame" ||
          name == "mnuQuitGame" || name == "mnuSave" || name == "mnuPause" || name == "mnuWeb" ||
          name == "mnuSeeChampions" || !a->isEnabled() || a->isCheckable()) {
        continue;
      }
      const QString title = Opens(a);
      if (!title.isEmpty()) dialogs.insert(title);
    }
  }
  if (counter) dialogs.insert(Named(counter->windowTitle()));
  ASSERT_GT(dialogs.size(), 10u);

  // "press F4 to display the Statistics dialog": that key opens that window.
  const QRegularExpression display(
      R"(press(?:ing)? ((?:(?:Shift|Ctrl|Alt)\+)*(?:F\d{1,2}|[A-Z])) to display the ([A-Z][\w\- ]*?)(?: dialog(?: box)?)?\.)");
  // "the Options dialog", "Players dialog box", "in the Open a game dialog".
  const QRegularExpression dialog(R"(([A-Z][\w\-]*(?: [a-zA-Z][\w\-]*)*?) dialog\b)");
  const QRegularExpression folder(R"re(folder (?:"([^"]+)"|\*\*([^*]+)\*\*))re");
  std::set<QString> folders;
  OpenGameDialog& chooser = program->OpenGame();
  chooser.show();
  QApplication::processEvents();
  for (QTreeWidgetItemIterator it(chooser.findChild<QTreeWidget*>()); *it; ++it) {
    folders.insert((*it)->text(0));
  }
  chooser.hide();

  int checked = 0;
  for (const Text& t : AllTexts()) {
    for (auto it = display.globalMatch(t.body); it.hasNext();) {
      const auto m = it.next();
      const auto key = keys.find(QKeySequence::fromString(m.captured(1)));
      ASSERT_NE(key, keys.end()) << t.where.toStdString();
      EXPECT_EQ(Opens(key->second), m.captured(2)) << t.where.toStdString();
      ++checked;
    }
    // Bold text names controls ("**Show dialog box enter Hi-Scores**").
    QString prose = t.body;
    prose.remove(QRegularExpression(R"(\*\*[^*]+\*\*)"));
    for (auto m = dialog.globalMatch(prose); m.hasNext();) {
      // The longest tail of the words before "dialog" that names a dialog;
      // "the dialog" names none.
      const QStringList words = m.next().captured(1).split(' ');
      if (QStringList{"the", "this", "a", "its", "each"}.contains(words.last())) continue;
      bool known = false;
      for (qsizetype from = 0; from < words.size() && !known; ++from) {
        known = dialogs.count(words.mid(from).join(' ')) != 0;
      }
      EXPECT_TRUE(known) << t.where.toStdString() << ": no dialog "
                         << words.join(' ').toStdString();
      ++checked;
    }
    for (auto m = folder.globalMatch(t.body); m.hasNext();) {
      const auto f = m.next();
      const QString name = f.captured(1).isEmpty() ? f.captured(2) : f.captured(1);
      EXPECT_TRUE(folders.count(name)) << t.where.toStdString() << ": no folder "
                                       << name.toStdString();
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);
}

// A rules topic with its game's rule words as the built games file holds
// them (the deal sets some of them further, such as a base rank).
struct RulesTopic {
  std::string where;
  QString body;
  GameRulesRecord rules;
};

std::vector<RulesTopic> RulesTopics() {
  std::vector<RulesTopic> out;
  GameContext ctx;
  ctx.ProgramDir = std::string(TW_DIST_DIR) + "/";
  std::string error;
  if (!LoadGameCatalogue(ctx, error)) return out;
  std::map<int, GameRulesRecord> games;
  for (const std::string& line : ctx.GameList) {
    const int number = CatalogueNumber(line);
    ctx.SetCfg(cfg::Game, std::to_string(number));
    if (number >= 0 && LoadGameRules(ctx)) games[number] = ctx.GameRules;
  }
  for (const Text& t : AllTexts()) {
    if (!t.where.startsWith("rules-")) continue;
    const auto game = games.find(t.where.mid(6, 4).toInt() - 3000);
    if (game != games.end()) out.push_back({t.where.toStdString(), t.body, game->second});
  }
  return out;
}

// The sentences of a text: list items and clauses after a full stop, a
// semicolon or a colon each stand alone.
QStringList Sentences(const QString& text) {
  QStringList out;
  for (const QString& s : text.split(QRegularExpression(R"((?<=[.;:])\s+|\n)"), Qt::SkipEmptyParts))
    if (!s.trimmed().isEmpty()) out << s.trimmed();
  return out;
}

// The topic's section under "## heading", up to the next heading.
QString Section(const QString& body, const QString& heading) {
  const qsizetype from = body.indexOf("## " + heading + "\n");
  if (from < 0) return {};
  const qsizetype start = from + heading.size() + 4;
  const qsizetype end = body.indexOf("\n## ", start);
  return body.mid(start, end < 0 ? -1 : end - start);
}

QString NumberWord(int n) {
  static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six",
                                      "seven", "eight", "nine", "ten"};
  if (n == 20) return "twenty";
  return n >= 0 && n <= 10 ? words[n] : QString::number(n);
}

bool SingleCards(const GameRulesRecord& g) {
  return g.MaxMoveCards() == code::MoveCount(0) || g.MaxMoveCards() == code::MoveCount(1);
}

// "Drag a card or a run", "runs may be moved", "any group of face-up cards
// may be moved": a topic offers runs only in a game whose rules lift more
// than one card, and a game that lifts runs says so, in its moves and in the
// line on dragging.
TEST(RulesTopicsTest, RunsAreOfferedExactlyWhereTheGameMovesThem) {
  const std::vector<RulesTopic> topics = RulesTopics();
  if (topics.empty()) GTEST_SKIP() << "no games file in " << TW_DIST_DIR;
  const QRegularExpression run(R"(\b(runs?|groups?)\b)", QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression move(R"(\b(move[sd]?|drag)\b)", QRegularExpression::CaseInsensitiveOption);
  // Emptied piles help to move a run "one by one": that is no run moved.
  const QRegularExpression oneByOne(R"(one by one|card by card|one (card )?at a time)");
  int single = 0, runs = 0;
  for (const RulesTopic& t : topics) {
    QStringList claims;
    for (const QString& s : Sentences(t.body))
      if (s.contains(run) && s.contains(move) && !s.contains(oneByOne)) claims << s;
    if (SingleCards(t.rules)) {
      ++single;
      EXPECT_TRUE(claims.isEmpty()) << t.where << ": the table moves single cards only, but \""
                                    << claims.value(0).toStdString() << "\"";
    } else if (t.rules.TableauCount() > 0) {
      ++runs;
      EXPECT_FALSE(claims.isEmpty()) << t.where << ": the table moves runs; the topic never says so";
      EXPECT_TRUE(Section(t.body, "Playing").contains(run))
          << t.where << ": the table moves runs; its line on dragging offers a card only";
    }
  }
  EXPECT_GT(single, 30);
  EXPECT_GT(runs, 30);
}

// What a topic says an empty tableau pile takes is what the game's start
// code lets in (any card, a King, an Ace, a card one rank below the base,
// a single card, nothing) and, where the game fills spaces by itself, that
// it does. Games that only discard or select, and waste piles, are left out.
TEST(RulesTopicsTest, EmptyPilesTakeWhatTheGameLetsIn) {
  const std::vector<RulesTopic> topics = RulesTopics();
  if (topics.empty()) GTEST_SKIP() << "no games file in " << TW_DIST_DIR;
  const QRegularExpression space(R"(\b(empty (tableau )?(pile|row|fan|bed)|spaces?)\b)",
                                 QRegularExpression::CaseInsensitiveOption);
  int checked = 0;
  for (const RulesTopic& t : topics) {
    const GameRulesRecord& g = t.rules;
    using enum code::BuildRule;
    const code::BuildRule rule = g.TableauRule(0);
    if (g.GameKind() != code::GameKind::Building || g.SelectionFoundation() != 0 || g.TableauCount() < 1 ||
        rule == Never || rule == NoBuilding || rule == NotFromTableau ||
        rule == NotFromTableauOrReserve)
      continue;
    // Whole lines: "filled at once from the reserve; once the reserve is
    // empty, it takes any card" is one rule.
    QString said;
    for (const QString& line : t.body.split('\n'))
      if (line.contains(space)) said += line + " ";
    QStringList want;
    const code::StartCode ace = code::RankStart(code::kAceRank);
    const code::StartCode start = g.TableauStart(0);
    if (start == ace) {
      want << "Ace";
    } else if (start == code::RankStart(code::kKingRank)) {
      want << "King";
    } else {
      switch (start) {
        case code::StartCode::AnyCard: want << "any card"; break;
        case code::StartCode::NoCard: want << "not refilled"; break;
        case code::StartCode::SingleCard: want << "single card"; break;
        case code::StartCode::OneBelowBase:
          // One rank below the base: a King over Ace foundations.
          if (g.FirstCardToFoundation() == 1) {
            want << "one rank below the base";
          } else if (g.FoundationBase(0) == ace) {
            want << "King";
          }
          break;
        default:
          ADD_FAILURE() << t.where << ": start code " << code::Number(start) << " unknown here";
      }
    }
    if (g.FillEmptyTableauFrom() != code::FillSource::Never) want << "filled at once";
    for (const QString& w : want)
      EXPECT_TRUE(said.contains(w)) << t.where << ": an empty pile, \"" << w.toStdString()
                                    << "\" in the game's rules, but the topic says: "
                                    << said.toStdString();
    ++checked;
  }
  EXPECT_GT(checked, 60);
}

// The stock as a topic tells it: the cards a click turns onto the waste and
// the passes allowed, the redeals of the games that deal the table again,
// and the last, short deal of a stock dealt to every pile in turn.
TEST(RulesTopicsTest, StockClicksAndPassesAreTheGames) {
  const std::vector<RulesTopic> topics = RulesTopics();
  if (topics.empty()) GTEST_SKIP() << "no games file in " << TW_DIST_DIR;
  const QRegularExpression turn(R"(\bturn(s|ed)?\b)");
  int turned = 0, dealt = 0;
  for (const RulesTopic& t : topics) {
    const GameRulesRecord& g = t.rules;
    QString body = t.body;
    body.remove(Section(body, "Playing"));
    const int deals = g.Deals();
    int receivers = 0;
    for (int i = 0; i < g.TableauCount(); ++i)
      receivers += g.StockDealToTableau(i) == code::TableauDeal::Deal ||
                   g.StockDealToTableau(i) == code::TableauDeal::DealWithoutSpaces;
    for (int i = 0; i < g.ReserveCount(); ++i)
      receivers += g.StockDealToReserve(i) == code::ReserveDeal::Deal;
    auto expectOneOf = [&](const QStringList& phrases, const char* what) {
      for (const QString& p : phrases)
        if (body.contains(p, Qt::CaseInsensitive)) return;
      ADD_FAILURE() << t.where << ": " << what << ", \"" << phrases.join("\" or \"").toStdString()
                    << "\" by the game's rules";
    };
    if (g.TableauRedeal() > 0) {
      expectOneOf({deals == 1 ? QString("no redeal") : NumberWord(deals - 1) + " redeals"},
                  "redeals");
    } else if (g.HasStock() == 1 && g.HasWaste() == 1 && receivers == 0) {
      ++turned;
      const int n = g.CardsPerStockTurn();
      QStringList clicks;
      for (const QString& s : Sentences(body.toLower()))
        if (s.contains("stock") && s.contains(turn)) clicks << s;
      const QString said = clicks.join(" ");
      QStringList want{NumberWord(n) + " card"};
      if (n == 1) want << "top card" << "one at a time";
      bool named = false;
      for (const QString& w : want) named = named || said.contains(w);
      EXPECT_TRUE(named) << t.where << ": a click turns " << n << " cards; the topic says: "
                         << said.toStdString();
      if (n == 1) {
        EXPECT_FALSE(said.contains(QRegularExpression(R"(\b(three|twenty) cards\b)"))) << t.where;
      }
      if (deals < 0) {
        expectOneOf({"as often as you like", "no limit"}, "unlimited passes");
      } else if (deals == 1) {
        expectOneOf({"no redeal", "one pass", "turned once"}, "a single pass");
      } else {
        expectOneOf({NumberWord(deals) + " passes", NumberWord(deals) + " times"}, "passes");
      }
    } else if (receivers > 0 && g.StockCards() % receivers != 0) {
      ++dealt;
      const int left = g.StockCards() % receivers;
      expectOneOf({NumberWord(left) + " remaining card", "last " + NumberWord(left) + " card"},
                  "the last click deals fewer cards than there are piles");
    }
  }
  EXPECT_GT(turned, 30);
  EXPECT_GE(dealt, 4);
}

}  // namespace
}  // namespace tw::testing
