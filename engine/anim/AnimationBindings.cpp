/*
 * Turns a component type name and a property name into a setter that writes one float to a
 * matching component. Find searches a table filled with built-in properties on first use and
 * extended by Register and RegisterPrefix; exact entries are tried before prefix entries, whose
 * factories build a setter from the rest of the name. Apply then offers the value to the
 * components of an object until one setter call returns true. A setter returning false therefore
 * means that the component is of another type and the search should go on.
 */
#include "engine/anim/AnimationBindings.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {
namespace {

// Matched on both strings in full.
struct Entry {
    std::string type;
    std::string property;
    AnimationBindings::Setter setter;
};

// Covers an open set of names: the factory receives what follows the prefix and may return an
// empty setter to refuse it.
struct PrefixEntry {
    std::string type;
    std::string prefix;
    AnimationBindings::SetterFactory factory;
};

// A colour channel by its suffix letter: r g b a (or x y z w); -1 for none.
int Channel(std::string_view suffix) {
    if (suffix.size() != 1) return -1;
    switch (suffix[0]) {
    case 'r':
    case 'x':
        return 0;
    case 'g':
    case 'y':
        return 1;
    case 'b':
    case 'z':
        return 2;
    case 'a':
    case 'w':
        return 3;
    default:
        return -1;
    }
}

// Wraps a plain function as a setter for T. The cast also accepts classes derived from T, which is
// how an entry for Renderer serves the concrete renderers.
template <class T> AnimationBindings::Setter For(void (*apply)(T&, float)) {
    return [apply](Component& c, float v) {
        T* t = dynamic_cast<T*>(&c);
        if (!t) return false;
        apply(*t, v);
        return true;
    };
}

// Sets one channel through a getter and setter pair. The whole colour is read first so the other
// channels stay: channel 3 at 0.25 turns (1, 1, 1, 1) into (1, 1, 1, 0.25). The channel is used as
// an index unchecked, so it must be 0 to 3.
template <class T>
AnimationBindings::Setter ColorChannel(int channel, Color (T::*get)() const, void (T::*set)(const Color&)) {
    return [=](Component& c, float v) {
        T* t = dynamic_cast<T*>(&c);
        if (!t) return false;
        Color color = (t->*get)();
        color[channel] = v;
        (t->*set)(color);
        return true;
    };
}

// A colour channel of a graphic; its setter marks the vertices for rebuild.
AnimationBindings::Setter GraphicChannel(int channel) {
    // The cast is to the common base, so the same setter serves each graphic type name in the
    // table.
    return [=](Component& c, float v) {
        auto* graphic = dynamic_cast<Graphic*>(&c);
        if (!graphic) return false;
        Color color = graphic->color();
        color[channel] = v;
        graphic->SetColor(color);
        return true;
    };
}

// One component of a rect transform's vector (anchoredPosition, sizeDelta, anchorMin, anchorMax),
// written through its setter so the layout is marked for rebuild.
AnimationBindings::Setter RectAxis(int axis, Vector2 (RectTransform::*get)() const,
                                   void (RectTransform::*set)(const Vector2&)) {
    return [=](Component& c, float v) {
        auto* rect = dynamic_cast<RectTransform*>(&c);
        if (!rect) return false;
        // The other axis is carried over: a sizeDelta of (100, 50) with axis 1 set to 80 becomes
        // (100, 80).
        Vector2 value = (rect->*get)();
        (axis == 0 ? value.x : value.y) = v;
        (rect->*set)(value);
        return true;
    };
}

// A shader property of the renderer, written into its property block ("_Color.a", "_Fade").
AnimationBindings::Setter MaterialProperty(std::string_view rest) {
    // Stays -1 for a name without a dot, which is then written as a float. "_Color.a" splits into
    // "_Color" and channel 3, while "_Fade" keeps -1.
    int channel = -1;
    std::string_view name = rest;
    if (const size_t dot = rest.rfind('.'); dot != std::string_view::npos) {
        channel = Channel(rest.substr(dot + 1));
        // An unknown suffix gives an empty setter, so Find goes on to the next prefix entry.
        if (channel < 0) return nullptr;
        name = rest.substr(0, dot);
    }
    if (name.empty()) return nullptr;
    // The id is looked up once per binding. The setter keeps the id and not the name, which is a
    // view into the caller's string.
    const int id = Shader::PropertyToID(name);
    // One block is allocated per setter and reused for each write. It carries nothing over between
    // renderers, because it is loaded from the renderer before each change.
    return [id, channel, block = std::make_shared<MaterialPropertyBlock>()](Component& c, float v) {
        auto* renderer = dynamic_cast<Renderer*>(&c);
        if (!renderer) return false;
        // Loaded first so that writing the block back keeps the renderer's other overrides.
        renderer->GetPropertyBlock(*block);
        if (channel < 0) {
            block->SetFloat(id, v);
        } else {
            // A single channel needs the other three from somewhere: the block if it already has
            // the property, otherwise the shared material. A material colour of (1, 0.5, 0, 1)
            // with channel 3 set to 0.3 gives (1, 0.5, 0, 0.3) in the block, and the material
            // itself is not changed.
            Vector4 value = block->HasProperty(id) ? block->GetVector(id) : Vector4{};
            if (!block->HasProperty(id))
                if (const auto& m = renderer->sharedMaterial()) value = m->GetVector(id);
            (&value.x)[channel] = v;
            block->SetVector(id, value);
        }
        renderer->SetPropertyBlock(*block);
        return true;
    };
}

struct Table {
    std::vector<Entry> entries;
    std::vector<PrefixEntry> prefixes;
    // Entries are pushed directly and not through Register, which would call Get while its static
    // table is still being constructed.
    Table() {
        entries.push_back(
            {"Renderer", "enabled", For<Renderer>([](Renderer& r, float v) { r.SetEnabled(v > 0.5f); })});
        // These four letters are the only colour suffixes registered here; x, y, z and w work for
        // material properties, which parse their own suffix.
        for (const char* letter : {"r", "g", "b", "a"}) {
            const int ch = Channel(letter);
            entries.push_back(
                {"SpriteRenderer", std::string("color.") + letter,
                 ColorChannel<SpriteRenderer>(ch, &SpriteRenderer::color, &SpriteRenderer::SetColor)});
            entries.push_back({"Light", std::string("color.") + letter,
                               ColorChannel<Light>(ch, &Light::color, &Light::SetColor)});
        }
        entries.push_back({"Light", "intensity", For<Light>([](Light& l, float v) { l.SetIntensity(v); })});
        entries.push_back(
            {"Light", "enabled", For<Light>([](Light& l, float v) { l.SetEnabled(v > 0.5f); })});
        // Shader property names are not known in advance, so they go through a prefix:
        // "material._Color.a" reaches the factory as "_Color.a".
        prefixes.push_back({"Renderer", "material.", &MaterialProperty});
        AddCanvasProperties();
    }

    // Canvas UI: group alpha, graphic colours (for the graphic types by name), image fill and the
    // rect transform's placement.
    void AddCanvasProperties() {
        entries.push_back(
            {"CanvasGroup", "alpha", For<CanvasGroup>([](CanvasGroup& g, float v) { g.SetAlpha(v); })});
        // Each type name needs its own entries, since the lookup compares names and knows nothing
        // of inheritance between graphics.
        for (const char* type : {"Graphic", "MaskableGraphic", "Image", "RawImage", "Text"})
            for (const char* letter : {"r", "g", "b", "a"})
                entries.push_back({type, std::string("color.") + letter,
                                   GraphicChannel(Channel(letter))});
        entries.push_back({"Image", "fillAmount", For<Image>([](Image& i, float v) { i.SetFillAmount(v); })});
        const struct {
            const char* name;
            Vector2 (RectTransform::*get)() const;
            void (RectTransform::*set)(const Vector2&);
        } vectors[] = {{"anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition},
                       {"sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta},
                       {"anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin},
                       {"anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax}};
        // Makes two entries per vector, such as "sizeDelta.x" and "sizeDelta.y".
        for (const auto& v : vectors)
            for (int axis = 0; axis < 2; ++axis)
                entries.push_back({"RectTransform", std::string(v.name) + (axis == 0 ? ".x" : ".y"),
                                   RectAxis(axis, v.get, v.set)});
    }
};

Table& Get() {
    // Built on the first call, so code registering bindings during static initialization finds the
    // built-in entries already in place, whatever the order of initialization.
    static Table table;
    return table;
}

} // namespace

// Takes effect for later calls to Find; a track that is already bound keeps the setter it found
// until it binds again.
void AnimationBindings::Register(std::string typeName, std::string property, Setter setter) {
    Get().entries.push_back({std::move(typeName), std::move(property), std::move(setter)});
}

void AnimationBindings::RegisterPrefix(std::string typeName, std::string prefix, SetterFactory factory) {
    Get().prefixes.push_back({std::move(typeName), std::move(prefix), std::move(factory)});
}

// Returns an empty binding when nothing matches, which tests as false.
AnimationBindings::Binding AnimationBindings::Find(std::string_view typeName, std::string_view property) {
    Table& table = Get();
    // Later registrations win, so a game can replace a built-in binding.
    for (auto it = table.entries.rbegin(); it != table.entries.rend(); ++it)
        if (it->type == typeName && it->property == property) return {it->setter};
    // Renderer properties also answer for the concrete renderer types.
    const bool isRenderer = typeName.find("Renderer") != std::string_view::npos;
    // A second pass, so an exact entry for the concrete type beats a Renderer one even if it was
    // registered earlier. "MeshRenderer" with "enabled" has no built-in entry of its own and ends
    // here.
    for (auto it = table.entries.rbegin(); it != table.entries.rend(); ++it)
        if (isRenderer && it->type == "Renderer" && it->property == property) return {it->setter};
    for (auto it = table.prefixes.rbegin(); it != table.prefixes.rend(); ++it) {
        if (it->type != typeName && !(isRenderer && it->type == "Renderer")) continue;
        // substr stops at the end of the string, so a property shorter than the prefix simply
        // fails to match.
        if (property.substr(0, it->prefix.size()) != it->prefix) continue;
        if (Setter setter = it->factory(property.substr(it->prefix.size()))) return {std::move(setter)};
    }
    return {};
}

// Returns true once a component has taken the value, and false for an empty binding or when none
// accepts it. Later components of the same type are not written.
bool AnimationBindings::Apply(const Binding& binding, GameObject& target, float value) {
    if (!binding) return false;
    const auto& components = target.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // Destroyed components can still be in the list, and one of them must not take the value
        // ahead of a live one.
        if (!c->IsDestroyed() && binding.set(*c, value)) return true;
    }
    return false;
}

} // namespace Engine
