#pragma once

#include "framework/kernel/services/CoreService.h"
#include "framework/testplugins/IPluginsService.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::TestPlugins {

// The mock native-plugins service, for builds without the phone's native plugins: its remote
// parameters are the ones set on it, its tracking keeps the events it was given, and its system
// notifications never fire.
class TestPluginsService final : public CoreService, public Plugins::IPluginsService {
public:
    class Parameters final : public Plugins::IConfig {
    public:
        std::string GetParameter(std::string_view key, std::string_view defaultValue) override;
        ::Engine::Event<>& NewConfigDownloaded() override { return _newConfigDownloaded; }
        // Stores the value and announces it as a newly downloaded configuration.
        void SetParameter(std::string_view key, std::string value);

    private:
        std::map<std::string, std::string, std::less<>> _values;
        ::Engine::Event<> _newConfigDownloaded;
    };

    class RecordedTracking final : public Plugins::ITracking {
    public:
        void LogEvent(std::string_view name) override { _events.emplace_back(name); }
        const std::vector<std::string>& Events() const { return _events; }

    private:
        std::vector<std::string> _events;
    };

    class SilentSystem final : public Plugins::ISystem {
    public:
        ::Engine::Event<>& DisableAllTouches() override { return _disableAllTouches; }
        ::Engine::Event<>& EnableAllTouches() override { return _enableAllTouches; }

    private:
        ::Engine::Event<> _disableAllTouches;
        ::Engine::Event<> _enableAllTouches;
    };

    ::Engine::Event<>& Initialized() override { return _initialized; }
    Plugins::IConfig& Config() override { return _parameters; }
    Plugins::ITracking& Tracking() override { return _tracking; }
    Plugins::ISystem& System() override { return _system; }

    Parameters& GetParameters() { return _parameters; }
    const RecordedTracking& GetTracking() const { return _tracking; }

protected:
    void Initialize() override;
    void Deinitialize() override {}

private:
    ::Engine::Event<> _initialized;
    Parameters _parameters;
    RecordedTracking _tracking;
    SilentSystem _system;
};

} // namespace Vantrel::TestPlugins
