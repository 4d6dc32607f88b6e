#pragma once
// The active language's text of a localization key.
#include <string>

namespace Game {

// The key's text in the active language; the key itself when the language has none (or no localization
// service runs).
std::string LocalizedText(const std::string& key);

} // namespace Game
