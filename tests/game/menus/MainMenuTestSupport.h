/*
 * Builds the tree in code: one root holds the slider with its content and, optionally, the tab
 * bar, and the menu component joins the root last, pointing at both. The caller gets just the menu
 * and reaches the rest through its slider and tab fields. Pages and tabs are made in one pass over
 * the same names, so a page and its tab share an index.
 */
#pragma once
// A main menu for the menus' tests: a slider of named pages and, when asked, a tab bar of one tab a page,
// filled while its object is off and then switched on, so the menu's creation sees them.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TabHighlighter.h"

#include <string>
#include <vector>

namespace GameTesting {

inline Game::MainMenu* MakeMainMenu(const std::vector<std::string>& pages, bool tabs = false) {
    Engine::GameObject* root = Engine::GameObject::Create("MainMenu");
    root->SetActive(false);
    root->AddComponent<Engine::RectTransform>();
    Engine::GameObject* holder = Engine::GameObject::Create("Slider");
    holder->transform()->SetParent(root->transform(), false);
    auto* slider = holder->AddComponent<Game::ContentSlider>();
    Engine::GameObject* content = Engine::GameObject::Create("Content");
    content->transform()->SetParent(holder->transform(), false);
    slider->content = content->AddComponent<Engine::RectTransform>();
    Game::TabHighlighter* bar = nullptr;
    if (tabs) {
        Engine::GameObject* tabsObject = Engine::GameObject::Create("Tabs");
        tabsObject->transform()->SetParent(root->transform(), false);
        bar = tabsObject->AddComponent<Game::TabHighlighter>();
    }
    for (const std::string& name : pages) {
        // The object's name carries the page's identity: the menu tests expect "Shop" to become
        // the Shop screen and an unknown name to be logged.
        Engine::GameObject* page = Engine::GameObject::Create(name);
        page->AddComponent<Engine::RectTransform>();
        page->transform()->SetParent(content->transform(), false);
        page->AddComponent<Game::ContentSliderItem>();
        // For {"Shop", "Lobby"} elements[0] is ShopTab and elements[1] is LobbyTab; without a bar
        // the page is complete here.
        if (!bar) continue;
        Engine::GameObject* button = Engine::GameObject::Create(name + "Tab");
        button->AddComponent<Engine::RectTransform>();
        button->transform()->SetParent(bar->transform(), false);
        Game::TabHighlighter::Element element;
        element.button = button->AddComponent<Game::AnimatedEffectButton>();
        bar->elements.push_back(element);
    }
    auto* menu = root->AddComponent<Game::MainMenu>();
    menu->slider = slider;
    // Null unless tabs was asked for, so a test that reads menu->tab has to pass true.
    menu->tab = bar;
    root->SetActive(true);
    return menu;
}

} // namespace GameTesting
