// Recording fakes of the engine's ports, for tests.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ports.h"
#include "platform/sys/services.h"

namespace tw::testing {

// Every ViewPort call appends one text entry to `calls`, so a test can compare the order and kind
// of redraws; coordinates are dropped, and only card numbers and the animation mode are kept.
class FakeView : public ViewPort {
 public:
  std::vector<std::string> calls;
  void RedrawPile(const std::string& pileName) override { calls.push_back("pile " + pileName); }
  void RedrawTable() override { calls.push_back("table"); }
  void AnimateCardMove(int card, int, int, int, int) override {
    calls.push_back("animate " + std::to_string(card));
  }
  void DrawCard(int card, int, int) override { calls.push_back("draw " + std::to_string(card)); }
  // Runs while the animation plays (a close request, say).
  std::function<void()> duringWinAnimation;
  void PlayWinAnimation(int mode) override {
    calls.push_back("win animation " + std::to_string(mode));
    // The hook runs after the entry is recorded, so `calls` shows "win animation N" even when the
    // hook changes the context mid-animation.
    if (duringWinAnimation) duringWinAnimation();
  }
  void DrawFoundationHints() override { calls.push_back("foundation hints"); }
};

// Keeps the current caption and counts how often it was set; each score text, clock text and menu,
// filter or customize switch is appended to its own vector in call order.
class FakeWindow : public WindowPort {
 public:
  std::string caption;
  int captionSets = 0;
  std::vector<std::string> scores;
  // Returns whatever was last set through SetCaption or assigned directly by the test; empty until
  // then.
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override {
    caption = text;
    ++captionSets;
  }
  void ShowScore(const std::string& text) override { scores.push_back(text); }
  std::vector<bool> dealMenus, wonFilter;
  int closes = 0;
  void EnableDealMenus(bool enabled) override { dealMenus.push_back(enabled); }
  void SetWonAnimationFilter(bool on) override { wonFilter.push_back(on); }
  void CloseMainWindow() override { ++closes; }
  std::vector<std::string> clocks;
  void ShowClock(const std::string& text) override { clocks.push_back(text); }
  std::vector<bool> customize;
  void EnableCustomize(bool enabled) override { customize.push_back(enabled); }
};

class FakeSound : public SoundPort {
 public:
  std::vector<std::string> played;
  int stops = 0;
  std::function<void()> onStop;
  // Only the sound name is recorded; the mode is ignored.
  void PlaySound(const std::string& name, SoundMode) override { played.push_back(name); }
  void StopSound() override {
    ++stops;
    // The hook runs after the stop is counted, so a test can react at the moment sound is stopped.
    if (onStop) onStop();
  }
};

class FakeCounter : public CardCounterPort {
 public:
  // Mirrors the four arguments of one UpdateCard call; operator== and operator<< let gtest compare
  // vectors of updates and print a mismatch, with the kind printed as its number.
  struct Update {
    int card;
    code::PileKind kind;
    int mode, refresh;
    bool operator==(const Update&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Update& u) {
      return out << "{" << u.card << ", " << code::Number(u.kind) << ", " << u.mode << ", "
                 << u.refresh << "}";
    }
  };
  bool visible = true;
  std::vector<Update> updates;
  std::vector<code::PileKind> wasteTops;
  // Answers whatever the test sets; true unless changed.
  bool Visible() const override { return visible; }
  void UpdateCard(int card, code::PileKind kind, int mode, int refresh) override {
    updates.push_back({card, kind, mode, refresh});
  }
  void UpdateWasteTop(code::PileKind oldKind) override { wasteTops.push_back(oldKind); }
};

class FakeDialogs : public DialogPort {
 public:
  int gameWonShown = 0;
  void ShowGameWon() override { ++gameWonShown; }
  std::vector<std::pair<int, std::string>> hiScores;
  void ShowHiScores(int place, const std::string& title) override {
    hiScores.emplace_back(place, title);
  }
};

// Records every target offered and answers with the engine's own legality,
// moving nothing; `accept` may override the answer.
class FakeDrop : public DropPort {
 public:
  // Holds the arguments of one DropOnPile call; the context is not kept.
  struct Offer {
    int card;
    code::PileKind kind;
    int index;
    bool autoplay;
  };
  std::vector<Offer> offers;
  bool (*accept)(GameContext&, int card, code::PileKind kind, int index) = nullptr;
  bool DropOnPile(GameContext& ctx, int card, code::PileKind kind, int index,
                  bool autoplay) override {
    offers.push_back({card, kind, index, autoplay});
    // With no `accept` function set, every offer is answered false.
    return accept ? accept(ctx, card, kind, index) : false;
  }
};

// A fixed sequence of answers for Random.Next.
class FakeRandom : public sys::RandomSource {
 public:
  std::vector<int32_t> answers;
  std::vector<int32_t> ranges;
  size_t next = 0;
  int32_t Next(int32_t range) override {
    ranges.push_back(range);
    // Once `answers` is used up, Next returns 0; each requested range is recorded even then, and
    // no answer is checked against its range.
    return next < answers.size() ? answers[next++] : 0;
  }
  // Seeding does nothing, so reseeding never restarts the answer sequence.
  void Seed(uint64_t) override {}
};

// Every fake wired into one EnginePorts.
struct FakePorts {
  FakeView view;
  FakeWindow window;
  FakeSound sound;
  FakeCounter counter;
  FakeDialogs dialogs;
  FakeDrop drop;
  // Holds pointers to the members above, which are declared first so they exist when this is
  // initialised; a copied FakePorts would still point at the original's fakes.
  EnginePorts ports{&view, &window, &sound, &counter, &dialogs, &drop};
};

}  // namespace tw::testing
