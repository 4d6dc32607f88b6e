/*
 * Works out how many screen pixels a panel unit takes, and builds panel settings from a JSON
 * resource. Loading starts from the member defaults and overwrites only what the file gives with
 * the expected type, without range checks, so the scale arithmetic itself handles zero and
 * negative values.
 */
#include "engine/ui/documents/PanelSettings.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

namespace Engine::UIElements {

float PanelSettings::ScaleFor(float screenDpi) const {
    if (scaleMode == PanelScaleMode::ConstantPixelSize) return scale > 0.0f ? scale : 1.0f;
    // A screen without a DPI takes the fallback; if that or the reference is not positive, the
    // scale is 1. With a reference of 96, a 240 DPI screen gives 240 / 96 = 2.5.
    const float dpi = screenDpi > 0.0f ? screenDpi : fallbackDpi;
    if (referenceDpi <= 0.0f || dpi <= 0.0f) return 1.0f;
    return dpi / referenceDpi;
}

std::shared_ptr<PanelSettings> PanelSettings::Load(std::string_view path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogWarning("Panel settings not found: " + std::string(path));
        return nullptr;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below catches both cases.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Debug::LogWarning("Panel settings are not a JSON object: " + std::string(path));
        return nullptr;
    }
    auto settings = std::make_shared<PanelSettings>();
    // The last path part serves as the name unless a "name" member replaces it further down.
    const size_t slash = path.rfind('/');
    settings->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    auto number = [&](const char* key, float& into) {
        if (auto it = json.find(key); it != json.end() && it->is_number()) into = it->get<float>();
    };
    number("sortingOrder", settings->sortingOrder);
    number("scale", settings->scale);
    number("referenceDpi", settings->referenceDpi);
    number("fallbackDpi", settings->fallbackDpi);
    // Any string other than "ConstantPixelSize" selects the physical size mode.
    if (auto it = json.find("scaleMode"); it != json.end() && it->is_string())
        settings->scaleMode = it->get<std::string>() == "ConstantPixelSize" ? PanelScaleMode::ConstantPixelSize
                                                                              : PanelScaleMode::ConstantPhysicalSize;
    if (auto it = json.find("themeStyleSheet"); it != json.end() && it->is_string())
        settings->themeStyleSheet = it->get<std::string>();
    if (auto it = json.find("name"); it != json.end() && it->is_string()) settings->name = it->get<std::string>();
    return settings;
}

std::shared_ptr<PanelSettings> PanelSettings::CloneAs(std::string newName) const {
    auto copy = std::make_shared<PanelSettings>(*this);
    copy->name = std::move(newName);
    return copy;
}

} // namespace Engine::UIElements
