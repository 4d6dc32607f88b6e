#pragma once

#include <string>
#include <vector>

namespace Vantrel::UI {

// A text label as screens set it: a translation key or literal text, each with format parameters
// ("{0}", "{1}"...). Every call ends with one refresh of the shown text; the forms with parameters let a
// key and its parameters cost one refresh. Setting parameters from index 0 replaces the entries given
// and keeps the ones after them.
class ILabel {
public:
    virtual ~ILabel() = default;

    // Shows the translation of the key (leaving literal mode); the parameters are kept.
    virtual void SetText(std::string localizedStringKey) = 0;
    virtual void SetText(std::string localizedStringKey, const std::vector<std::string>& parameters) = 0;
    virtual void SetText(std::string localizedStringKey, std::string param1) = 0;
    virtual void SetText(std::string localizedStringKey, std::string param1, std::string param2) = 0;
    virtual void SetText(std::string localizedStringKey, std::string param1, std::string param2,
                         std::string param3) = 0;

    // Shows the text as given (literal mode); the parameters are kept.
    virtual void SetTextDirectly(std::string text) = 0;
    virtual void SetTextDirectly(std::string text, const std::vector<std::string>& parameters) = 0;
    virtual void SetTextDirectly(std::string text, std::string param1) = 0;
    virtual void SetTextDirectly(std::string text, std::string param1, std::string param2) = 0;
    virtual void SetTextDirectly(std::string text, std::string param1, std::string param2,
                                 std::string param3) = 0;

    // Sets one parameter; missing entries before it become empty strings. A negative index is an
    // argument error and changes nothing.
    virtual void SetParameter(int index, std::string val) = 0;
    virtual void SetParameters(const std::vector<std::string>& newParameters) = 0;
    virtual void SetParameters(std::string param1) = 0;
    virtual void SetParameters(std::string param1, std::string param2) = 0;
    virtual void SetParameters(std::string param1, std::string param2, std::string param3) = 0;
};

} // namespace Vantrel::UI
