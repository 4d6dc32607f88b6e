#pragma once

namespace Vantrel::Plugins {

// Where the game is, as the native plugins are told.
enum class GameState { Gameplay = 0, MainMenu = 1, Store = 2 };

enum class VibrationLevel { Lowest = 0, Low = 1, Medium = 2, High = 3, Highest = 4 };

// Where a banner sits on the screen.
enum class BannerPlacement { BottomLeft = 0, BottomCenter = 1, BottomRight = 2, TopLeft = 3, TopCenter = 4, TopRight = 5 };

enum class GameAnalyticsProgressionStatus { Start = 1, Complete = 2, Fail = 3 };
enum class GameAnalyticsResourceFlowType { Source = 1, Sink = 2 };

} // namespace Vantrel::Plugins

namespace Vantrel::Plugins::GameServices {

// The period a leaderboard shows.
enum class TimeScope { All = 0, Today = 1, Week = 2 };

} // namespace Vantrel::Plugins::GameServices
