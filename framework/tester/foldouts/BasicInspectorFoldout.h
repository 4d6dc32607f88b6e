#pragma once
// The "Basic Inspector" page (hidden by default): a browser of the loaded scenes' objects. Each
// object opens on its "Active:" switch, its components and its children; a component shows its public
// fields (number sliders, switches, or the value's text) and a button for each method its type
// registers. Objects are filled the first time they are opened.
#include "framework/tester/ITesterGUIFoldout.h"

namespace Engine {
class Component;
class GameObject;
} // namespace Engine

namespace Vantrel::TesterGUI {

class BasicInspectorFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Basic Inspector"; }
    void FillContent(IElementFactory& factory) override;

    // A sub-foldout for the object that fills itself on its first opening.
    static void AddObject(IElementFactory& factory, Engine::GameObject& object, std::string title);
    // The object's switch, components and children.
    static void FillObject(IElementFactory& factory, Engine::GameObject& object);
    // The component's fields and methods.
    static void FillComponent(IElementFactory& factory, Engine::Component& component);
};

} // namespace Vantrel::TesterGUI
