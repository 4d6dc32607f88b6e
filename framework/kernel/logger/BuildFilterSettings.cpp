/*
 * Registers the logger's settings types with the engine's reflection, and turns the output class
 * name held in the settings into a creatable type. The name is kept as text and is checked each
 * time it is resolved, not when it is stored.
 */
#include "framework/kernel/logger/BuildFilterSettings.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/CategoryConfig.h"
#include "framework/kernel/logger/ILoggerOutput.h"
#include "framework/kernel/utility/ReflectionUtility.h"

namespace Vantrel::FilteredLogger {

ENGINE_REFLECT_ENUM(Severity, "Vantrel.FilteredLogger.Severity", VALUE(None), VALUE(Info), VALUE(Warning),
                    VALUE(Error), VALUE(All));
ENGINE_REFLECT(CategoryConfig, "Vantrel.FilteredLogger.CategoryConfig", FIELD(category), FIELD(logTypeFilter),
               FIELD(minimumPriority), FIELD(readOnlyCategory));

} // namespace Vantrel::FilteredLogger

namespace Vantrel::FilteredLoggerConfigurator {

ENGINE_REFLECT(BuildFilterSettings, "Vantrel.FilteredLoggerConfigurator.BuildFilterSettings",
               FIELD(outputType), FIELD(typeFilter), FIELD(autogenerateCategories));

FilteredLogger::LoggerOutputType BuildFilterSettings::OutputProviderType() const {
    // Only registered output classes can be named: configuration reaches no other type.
    const Engine::TypeInfo* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(outputType);
    const Engine::TypeInfo* output = Engine::TypeOf<FilteredLogger::ILoggerOutput>();
    // The null tests come first because the later ones dereference both pointers. A name that
    // resolves to a class that is not an output, or that cannot be instantiated, gives the same
    // empty result as an unknown name.
    if (type == nullptr || output == nullptr || !output->IsAssignableFrom(*type) ||
        !type->CanCreateInstance())
        return {};
    return FilteredLogger::LoggerOutputType::Of(*type);
}

void BuildFilterSettings::SetOutputProviderType(const Engine::TypeInfo& type) {
    outputType = type.FullName();
}

} // namespace Vantrel::FilteredLoggerConfigurator
