#include "framework/tester/foldouts/BasicAppInfoFoldout.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/device/SystemLanguage.h"
#include "engine/io/Directories.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_BASES(BasicAppInfoFoldout, "Vantrel.TesterGUI.BasicAppInfoFoldout", BASES(ITesterGUIFoldout));

namespace {

std::string PlatformName(Engine::RuntimePlatform platform) {
    switch (platform) {
    case Engine::RuntimePlatform::Android: return "Android";
    case Engine::RuntimePlatform::Headless: return "Headless";
    case Engine::RuntimePlatform::LinuxPlayer: break;
    }
    return "LinuxPlayer";
}

} // namespace

void BasicAppInfoFoldout::FillContent(IElementFactory& factory) {
    factory.AddLabel("SystemLocaleProvider::RegionInfo(): " +
                     Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName());
    factory.AddLabel("Device::systemLanguage(): " +
                     std::string(Engine::SystemLanguageName(Engine::Device::systemLanguage())));
    factory.AddLabel("Platform: " + PlatformName(Engine::Application::platform()));
    if (const std::string installer = Engine::Application::installerName(); !installer.empty())
        factory.AddLabel("Installer: " + installer);
    factory.AddLabel("Company name: " + Engine::Application::companyName());
    factory.AddCopiableValue("Product Name", Engine::Application::productName());
    factory.AddCopiableValue("Engine Version", Engine::Application::engineVersion());
    factory.AddCopiableValue("Device::operatingSystem()", Engine::Device::operatingSystem());
    factory.AddCopiableValue("Version:", Engine::Application::version());
    factory.AddCopiableValue("Persistent Data Path", Engine::Directories::PersistentDataPath());
    factory.AddCopiableValue("Console log path", Engine::Debug::consoleLogPath());
}

} // namespace Vantrel::TesterGUI
