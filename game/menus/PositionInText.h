#pragma once
// Puts a small image inside a line of text: the text carries "{G}" where the image belongs; the mark
// shows as one space and the image is moved onto that space every frame, however the text is wrapped,
// resized or translated. A text shown again with its marks (a language change, a re-wrap) has them
// replaced again. Templates place it on the text's object; no code calls it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextGenerator.h"

#include <string>
#include <string_view>

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
class Text;
} // namespace Engine

namespace Game {

class PositionInText final : public Engine::Component {
public:
    static constexpr std::string_view Mark = "{G}";

    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<Engine::RectTransform> image;            // the image placed on the mark
    Engine::Ref<Engine::Text> label;                     // the text on this object
    Engine::Ref<Engine::RectTransform> imageParentTrans; // the image's parent
    Engine::Ref<Engine::Canvas> canvas;                  // the enclosing canvas
    int index = -1; // the mark's place in the shown text, in UTF-16 units; -1 when it has none

    // Places the image on the mark's glyph, as laid out now.
    void PrintPos();
    // Moves the image to `point`, given in the label's local space.
    void PrintWorldPos(const Engine::Vector3& point);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Finds the first mark in the label's text and shows every mark as a space; false when the text
    // has none.
    bool ReplaceMarks();

    Engine::TextGenerator _generator;
    std::string _shownText; // the text as this component left it
};

} // namespace Game
