#pragma once
// The "Console" page: shows, clears and scrolls the log console, switches line numbers, case-blind
// matching and inverted filtering, and holds the colour presets ("Custom colors"), the text filters
// ("Text match") and the substring zoom. Line numbers, case, zoom and every option's check box are
// remembered; everything else starts off at each rebuild.
#include "framework/tester/ITesterGUIFoldout.h"
#include "framework/tester/foldouts/FilterSubFoldout.h"

#include <memory>
#include <vector>

namespace Vantrel::TesterGUI {
class TesterGUIService;
}

namespace Vantrel::TesterGUI::Foldouts {

class ConsoleFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Console"; }
    void FillContent(IElementFactory& factory) override;

    std::shared_ptr<Foldout> foldout;
    TesterGUIService* service = nullptr;
    // The groups of the last build.
    std::unique_ptr<ColorSubFilter> colorFilter;
    std::vector<std::unique_ptr<FilterSubFoldout>> filterTypes;

private:
    void UpdateTextFilters();
    void UpdateColors();
    Output::OutputPanel* _console = nullptr;
};

} // namespace Vantrel::TesterGUI::Foldouts
