#pragma once
// The document toolkit's elements as tester pages name them.
#include "engine/ui/documents/Controls.h"
#include "engine/ui/documents/ScrollView.h"
#include "engine/ui/documents/TextElement.h"
#include "engine/ui/documents/VisualElement.h"

namespace Vantrel::TesterGUI {

using VisualElement = Engine::UIElements::VisualElement;
using Button = Engine::UIElements::Button;
using Label = Engine::UIElements::Label;
using Foldout = Engine::UIElements::Foldout;
using Slider = Engine::UIElements::Slider;
using Toggle = Engine::UIElements::Toggle;
using DropdownField = Engine::UIElements::DropdownField;

} // namespace Vantrel::TesterGUI
