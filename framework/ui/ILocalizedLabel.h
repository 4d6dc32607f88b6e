#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace Engine {
class Font;
class Object;
enum class FontStyle;
} // namespace Engine

namespace Vantrel::UI {

// A label as its layout controller sees it: the rectangle to fit, the design font size and style, the
// font shown, and where the laid-out text goes. SetFont and SetText are fixed entry points over
// ApplyFont and ShowText, so that a label deriving from the engine's text (which has its own SetFont
// and SetText with other meanings) answers both without the names colliding.
class ILocalizedLabel {
public:
    virtual ~ILocalizedLabel() = default;

    // The largest text width and height, in the label's units.
    virtual float MaximumWidth() const = 0;
    virtual float MaximumHeight() const = 0;
    virtual float LineSpacing() const = 0;
    // The design font size: measuring is done at it.
    virtual int FontSize() const = 0;
    // Whether the text is fitted into the rectangle.
    virtual bool Resize() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool SupportRichText() const = 0;
    virtual bool AlwaysApplyBiDi() const = 0;
    virtual void SetAlwaysApplyBiDi(bool value) = 0;
    // The font shown now.
    virtual std::shared_ptr<::Engine::Font> Font() const = 0;
    // Shows another font; a different one raises FontChanged first.
    void SetFont(std::shared_ptr<::Engine::Font> font) { ApplyFont(std::move(font)); }
    virtual ::Engine::FontStyle FontStyle() const = 0;
    // The scene object log messages about this label point at.
    virtual const ::Engine::Object* Context() const = 0;
    virtual float FontPixelScale() const = 0;
    // Shows the text at floor(design size x scale).
    virtual void ApplyScale(float scale) = 0;
    // Shows the laid-out text as it is.
    void SetText(std::string text) { ShowText(std::move(text)); }
    // Called after each completed refresh.
    virtual void Updated() = 0;
    virtual ::Engine::Event<ILocalizedLabel*>& FontChanged() = 0;

protected:
    virtual void ApplyFont(std::shared_ptr<::Engine::Font> font) = 0;
    virtual void ShowText(std::string text) = 0;
};

} // namespace Vantrel::UI
