/*
 * Exposes the language switch as event commands: the reflection entries describe the parameter and
 * command classes, the static initializer registers both methods by name, and a call passes the
 * parameter's language to the localization service. The older LocaleCommands logs a warning and
 * forwards to LocalizationCommands.
 */
#include "framework/kernel/localization/LocalizationCommands.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/events/EventMethodAttribute.h"
#include "framework/kernel/localization/LanguageParam.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"

namespace Vantrel::Localization {

ENGINE_REFLECT_BASES(LanguageParam, "Vantrel.Localization.LanguageParam",
                     BASES(Events::EventParameterComponent), FIELD(language));
ENGINE_REFLECT(LocalizationCommands, "Vantrel.Localization.LocalizationCommands",
               ATTR(Events::EventMethodAttribute()));
ENGINE_REFLECT(LocaleCommands, "Vantrel.Localization.LocaleCommands", ATTR(Events::EventMethodAttribute()));

void LocalizationCommands::SetActiveLanguage(LanguageParam* param) {
    ILocalizationService* service = CoreSeam::GetService<ILocalizationService>();
    // The service is tested first, so with both missing the exception names the service. No
    // language is switched on either failure.
    if (service == nullptr) throw InvalidOperationException("No localization service is running.");
    if (param == nullptr) throw InvalidOperationException("The language parameter is missing.");
    service->SetActiveLanguage(param->language);
}

void LocaleCommands::SetActiveLanguage(LanguageParam* param) {
    Log::Warning(
        "LocaleCommands is obsolete and will be removed in the future. Use LocalizationCommands instead.");
    // The warning is logged on each call, before the forwarded checks can throw.
    LocalizationCommands::SetActiveLanguage(param);
}

namespace {
// The variable exists for its initializer, which registers the commands when this unit's static
// objects are set up. The class names repeat those given to ENGINE_REFLECT above.
[[maybe_unused]] const bool registered = [] {
    Events::EventCommandRegistry& registry = Events::EventCommandRegistry::Instance();
    registry.Register<&LocalizationCommands::SetActiveLanguage>("Vantrel.Localization.LocalizationCommands",
                                                                "SetActiveLanguage");
    registry.Register<&LocaleCommands::SetActiveLanguage>("Vantrel.Localization.LocaleCommands",
                                                          "SetActiveLanguage");
    return true;
}();
} // namespace

} // namespace Vantrel::Localization
