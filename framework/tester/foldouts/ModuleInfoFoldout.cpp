/*
 * Gathers the version list twice in one loop: as rows on the page, one per module, and as plain
 * text for the clipboard. The copy button is added before the loop, so its handler shares
 * ownership of the text, which the loop goes on extending and which outlives FillContent.
 */
#include "framework/tester/foldouts/ModuleInfoFoldout.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/device/Device.h"
#include "framework/kernel/metadata/CoreModuleInfo.h"

#include <memory>

namespace Vantrel::ModuleInfo::TesterGUI {

ENGINE_REFLECT_BASES(ModuleInfoFoldout, "Vantrel.ModuleInfo.TesterGUI.ModuleInfoFoldout",
                     BASES(Vantrel::TesterGUI::ITesterGUIFoldout));

void ModuleInfoFoldout::FillContent(Vantrel::TesterGUI::IElementFactory& factory) {
    // The button copies the text as it stands once the page is filled.
    auto clipboard = std::make_shared<std::string>("Core Module Versions:\n");
    factory.AddButton("Copy versions to clipboard", [clipboard] {
        Engine::Device::SetClipboard(*clipboard);
        Engine::Debug::Log("Module versions Copied to clipboard:\n");
    });
    for (const Data::CoreModuleData& module : CoreModuleInfo::ModulesSorted()) {
        const std::string version = module.Version().ToString();
        std::string value = Engine::Format("{0} {1}", module.id, version);
        *clipboard += Engine::Format("{0} : {1}", module.displayName, version);
        const std::optional<std::string> stream = module.Stream();
        // The stream is appended to the row and to the text unless it is "beta": id "abc" at
        // version 1.2.0 reads "abc 1.2.0" on beta and "abc 1.2.0 / live" on a stream named "live".
        if (stream.value_or("") != "beta") {
            value += " / " + stream.value_or("");
            *clipboard += " / " + stream.value_or("") + "\n";
        } else {
            *clipboard += "\n";
        }
        factory.AddCopiableValue(module.displayName, std::string_view(value));
    }
}

} // namespace Vantrel::ModuleInfo::TesterGUI
