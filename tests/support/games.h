// The games the tests deal, by their numbers in the shipped games file (the
// `game` lines of data/games/). They are game numbers, not game kinds: game
// 19, Decade, is of the kind code::GameKind::Decade, numbered 20.
#pragma once

namespace tw::testing {

inline constexpr int kKlondike = 0;
inline constexpr int kFreeCell = 1;
inline constexpr int kSpider = 2;
inline constexpr int kGolf = 3;
inline constexpr int kYukon = 5;
inline constexpr int kPyramid = 6;
inline constexpr int kCanfield = 7;
inline constexpr int kMonteCarlo = 12;
inline constexpr int kPokerSquares = 13;
inline constexpr int kLaBelleLucie = 15;
inline constexpr int kBlackHole = 16;
inline constexpr int kElevens = 18;
inline constexpr int kDecade = 19;
inline constexpr int kAgnesSorel = 23;
inline constexpr int kAgnesBernauer = 24;
inline constexpr int kWhitehorse = 31;
inline constexpr int kAmericanToad = 72;
inline constexpr int kOsmosis = 98;
inline constexpr int kPeek = 99;
inline constexpr int kBaroness = 107;
inline constexpr int kRoyalMarriage = 110;
inline constexpr int kKlondikeOneCard = 114;

}  // namespace tw::testing
