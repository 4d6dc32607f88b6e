#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ReflectAccess.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/KeyEvent.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "framework/kernel/events/Event.h"
#include "framework/kernel/observable/IContentContainer.h"
#include "framework/kernel/observable/IContentUpdateNotifier.h"
#include "framework/ui/Selectable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Camera;
class CanvasRenderer;
class Graphic;
class RectTransform;
class TextGenerator;
class VertexHelper;
} // namespace Engine

namespace Vantrel::UI {

class Label;

// A text-entry control that edits its text in place with a hardware keyboard and an input-method
// editor, or through the platform's on-screen keyboard. It validates typed characters by a content
// type, shows the text (or asterisks) through its text component with its own caret and selection,
// and reports each change and the end of each edit.
class InputField : public Selectable,
                   public ::Engine::IUpdateSelectedHandler,
                   public ::Engine::IBeginDragHandler,
                   public ::Engine::IDragHandler,
                   public ::Engine::IEndDragHandler,
                   public ::Engine::ISubmitHandler,
                   public IContentContainer<std::string>,
                   public IContentUpdateNotifier<std::string> {
    ENGINE_REFLECT_ACCESS(InputField);

public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class EditState { Continue = 0, Finish = 1 };

    using SubmitEvent = Events::Event<std::string>;
    using OnChangeEvent = Events::Event<std::string>;
    // Takes the text, the insertion index and the added character; returns the character to insert,
    // or 0 to refuse it.
    using OnValidateInput =
        std::function<char16_t(const std::string& text, int charIndex, char16_t addedChar)>;

    // Word boundaries for word-wise caret moves.
    static constexpr std::u16string_view kSeparators = u" .,";
    // Seconds between selection steps while a drag is outside the text.
    static constexpr float kHScrollSpeed = 0.05f;
    static constexpr float kVScrollSpeed = 0.1f;
    static constexpr std::u16string_view kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

    InputField();
    ~InputField() override;

    // The on-screen keyboard's live text while it is open for this field, else the stored text.
    const std::string& text() const;
    // Stores the text as typing would take it (validated, cut to the character limit), runs onValueChange
    // and refreshes the label; text that comes out equal does nothing.
    void SetText(const std::string& value);
    // Content binding: the text, and its final value at the end of each edit.
    void SetContent(std::string value) override { SetText(value); }
    ::Engine::Event<const std::string&>& ValueChanged() override { return valueChanged; }

    SubmitEvent& onEndEdit() { return m_EndEdit; }
    OnChangeEvent& onValueChange() { return m_OnValueChange; }
    const OnValidateInput& onValidateInput() const { return m_OnValidateInput; }
    void SetOnValidateInput(OnValidateInput value) { m_OnValidateInput = std::move(value); }
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int value);
    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType value);
    LineType lineType() const { return m_LineType; }
    void SetLineType(LineType value);
    InputType inputType() const { return m_InputType; }
    void SetInputType(InputType value);
    ::Engine::TouchScreenKeyboardType keyboardType() const { return m_KeyboardType; }
    void SetKeyboardType(::Engine::TouchScreenKeyboardType value);
    CharacterValidation characterValidation() const { return m_CharacterValidation; }
    void SetCharacterValidation(CharacterValidation value);
    char16_t asteriskChar() const { return m_AsteriskChar; }
    void SetAsteriskChar(char16_t value);
    float caretBlinkRate() const { return m_CaretBlinkRate; }
    void SetCaretBlinkRate(float value);
    const ::Engine::Color& selectionColor() const { return m_SelectionColor; }
    void SetSelectionColor(const ::Engine::Color& value);
    Label* textComponent() const { return m_TextComponent.get(); }
    void SetTextComponent(Label* value);
    ::Engine::Graphic* placeholder() const { return m_Placeholder.get(); }
    void SetPlaceholder(::Engine::Graphic* value);
    // The stored flag on phones; elsewhere the keyboard never shows its own input line.
    bool shouldHideMobileInput() const;
    void SetShouldHideMobileInput(bool value);

    bool multiLine() const { return m_LineType != LineType::SingleLine; }
    bool isFocused() const { return m_AllowInput; }
    bool wasCanceled() const { return m_WasCanceled; }

    // Caret and selection, as UTF-16 indices of the text; setters are ignored during a composition.
    int caretPosition() const;
    void SetCaretPosition(int value);
    int selectionAnchorPosition() const;
    void SetSelectionAnchorPosition(int value);
    int selectionFocusPosition() const;
    void SetSelectionFocusPosition(int value);
    bool hasSelection() const { return m_CaretPosition != m_CaretSelectPosition; }

    // Starts editing on the next late update (the field needs a text component with a font and must be
    // active and interactable).
    void ActivateInputField();
    // Ends editing: a canceled edit gets its first text back; onEndEdit and ValueChanged report the text.
    void DeactivateInputField();
    void SelectAll();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    // Shows the text (with the composition, or as asterisks) in the draw range around the caret.
    void UpdateLabel();
    void SendOnValueChangedAndUpdateLabel();

    // Types text as from the keyboard: each character above U+001F.
    virtual void Append(std::string_view input);
    // Types one character through the validation and the character limit.
    virtual void Append(char16_t input);

    void OnUpdateSelected(::Engine::BaseEventData& eventData) override;
    void OnBeginDrag(::Engine::PointerEventData& eventData) override;
    void OnDrag(::Engine::PointerEventData& eventData) override;
    void OnEndDrag(::Engine::PointerEventData& eventData) override;
    void OnPointerDown(::Engine::PointerEventData& eventData) override;
    void OnPointerClick(::Engine::PointerEventData& eventData) override;
    void OnSelect(::Engine::BaseEventData& eventData) override;
    void OnDeselect(::Engine::BaseEventData& eventData) override;
    void OnSubmit(::Engine::BaseEventData& eventData) override;

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void DoStateTransition(SelectionState state, bool instant) override;
    std::string ReadContent(std::type_identity<std::string>) const override { return text(); }

    // Whether the character may be inserted at `pos` of `text` under the validation (0: refused).
    char16_t Validate(std::u16string_view text, int pos, char16_t ch) const;
    EditState KeyPressed(const ::Engine::KeyEvent& evt);

private:
    // The validation itself, whether or not the field is enabled.
    char16_t ValidateCharacter(std::u16string_view text, int pos, char16_t ch) const;
    // Text that does not come in by typing (the text setter): each character passes the validator or
    // the content type's validation as if typed at the end, and the whole is cut to the character limit.
    std::u16string AcceptedUnits(std::u16string_view units) const;
    int ClampPos(int pos) const;
    int TextLength() const { return static_cast<int>(m_Units.size()); }
    void StoreUnits();
    void ActivateInputFieldInternal();
    void EnforceContentType();
    void SetToCustomIfContentTypeIsNot(ContentType a, ContentType b = ContentType::Custom);
    bool InPlaceEditing() const;
    bool MayDrag(const ::Engine::PointerEventData& eventData) const;
    bool IsValidChar(char16_t c) const;
    void Insert(char16_t c);
    // Removes the selection; false when there was none.
    bool Delete();
    void Backspace();
    void ForwardSpace();
    std::u16string SelectedUnits() const;
    void CopyToClipboard() const;
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift);
    void MoveDown(bool shift);
    int FindPrevWordBegin() const;
    int FindNextWordBegin() const;
    int LineUpCharacterPosition(int originalPos) const;
    int LineDownCharacterPosition(int originalPos) const;
    int DetermineCharacterLine(int charPos, const ::Engine::TextGenerator& generator) const;
    int GetCharacterIndexFromPosition(const ::Engine::Vector2& pos) const;
    ::Engine::Vector2 ScreenToLocal(const ::Engine::Vector2& screen, const ::Engine::Camera* camera) const;
    void SetDrawRangeToContainCaretPosition(int caretPos, const ::Engine::TextGenerator& generator);
    void UpdateKeyboardText();
    void SetCaretVisible();
    void SetCaretActive();
    void MarkGeometryAsDirty();
    void SubscribeToLabel();
    void UnsubscribeFromLabel();
    void EnsureCaret();
    void DestroyCaret();
    void RebuildCaret();
    ::Engine::Routine CaretBlink();
    ::Engine::Routine MouseDragOutsideRect(::Engine::Ref<::Engine::Camera> camera);

    std::shared_ptr<::Engine::TouchScreenKeyboard> m_Keyboard;
    ::Engine::Ref<Label> m_TextComponent;
    ::Engine::Ref<::Engine::Graphic> m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    InputType m_InputType = InputType::Standard;
    char16_t m_AsteriskChar = u'*';
    ::Engine::TouchScreenKeyboardType m_KeyboardType = ::Engine::TouchScreenKeyboardType::Default;
    LineType m_LineType = LineType::SingleLine;
    bool m_HideMobileInput = false;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    int m_CharacterLimit = 0;
    SubmitEvent m_EndEdit;
    OnChangeEvent m_OnValueChange;
    OnValidateInput m_OnValidateInput;
    ::Engine::Color m_SelectionColor{168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};
    std::string m_Text;
    float m_CaretBlinkRate = 0.85f;
    int m_CaretPosition = 0;
    int m_CaretSelectPosition = 0;

    // The caret object, its renderer and mesh.
    ::Engine::Ref<::Engine::RectTransform> caretRectTrans;
    ::Engine::Ref<::Engine::CanvasRenderer> m_CachedInputRenderer;
    std::unique_ptr<::Engine::VertexHelper> m_Mesh;
    bool m_PreventFontCallback = false;
    bool m_CaretDirty = false;

    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    bool m_UpdateDrag = false;
    bool m_DragPositionOutOfBounds = false;
    bool m_CaretVisible = false;
    ::Engine::Routine m_BlinkCoroutine;
    float m_BlinkStartTime = 0.0f;
    int m_DrawStart = 0;
    int m_DrawEnd = 0;
    ::Engine::Routine m_DragCoroutine;
    ::Engine::Vector2 m_DragScreenPosition;
    std::string m_OriginalText;
    bool m_WasCanceled = false;
    bool m_HasDoneFocusTransition = false;

    // The text as UTF-16 units, the unit every index above counts.
    std::u16string m_Units;
    // What the text component shows (reused between refreshes).
    std::string m_Shown;
    // The composition shown by the last refresh.
    std::string m_ShownComposition;
    ::Engine::Event<const std::string&> valueChanged;
};

} // namespace Vantrel::UI
