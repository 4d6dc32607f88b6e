#pragma once
// Which component properties animation clips can drive: a table of (component type name, property
// name) to a setter taking the animated float. Engine parts register theirs; the animation player
// looks a curve's property up here when it is not a transform or game-object property. Built in:
// "Renderer" (any renderer) "enabled" and "material.<shader property>[.r|.g|.b|.a|.x|.y|.z|.w]" (written
// to the renderer's property block), "SpriteRenderer" "color.r|g|b|a", "Light" "intensity",
// "color.r|g|b|a" and "enabled"; for canvas UI, "CanvasGroup" "alpha", "Graphic" (also "Image",
// "RawImage", "Text") "color.r|g|b|a", "Image" "fillAmount", and "RectTransform"
// "anchoredPosition|sizeDelta|anchorMin|anchorMax.x|y".
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Component;
class GameObject;

class AnimationBindings {
public:
    // Sets the property on a component; false for components the property does not apply to.
    using Setter = std::function<bool(Component&, float)>;

    // A property of components: the setter returns false for components it does not apply to.
    static void Register(std::string typeName, std::string property, Setter setter);
    // A family of properties by prefix ("material."): the factory makes the setter for the rest of
    // the name once, when a clip's curve is bound (null when the rest names nothing).
    using SetterFactory = std::function<Setter(std::string_view rest)>;
    static void RegisterPrefix(std::string typeName, std::string prefix, SetterFactory factory);

    // A bound property, resolved once and applied many times; empty when nothing matches.
    struct Binding {
        std::function<bool(Component&, float)> set;
        explicit operator bool() const { return static_cast<bool>(set); }
    };
    static Binding Find(std::string_view typeName, std::string_view property);
    // Applies to the first component of `target` the binding takes; false when none did.
    static bool Apply(const Binding& binding, GameObject& target, float value);
};

} // namespace Engine
