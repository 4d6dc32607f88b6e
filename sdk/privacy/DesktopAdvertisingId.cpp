/*
 * Answers one static bridge call with a random identifier that stays the same between runs because
 * it is read back from a file. The call itself runs on the caller's thread: it is recorded, the
 * settings are read and the file path is fixed. A pool task then waits out the delay, loads or
 * makes the identifier, records the answer and invokes the listener.
 */
#include "sdk/privacy/DesktopAdvertisingId.h"

#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/device/JavaBridge.h"
#include "engine/io/Directories.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace Sdk::Privacy {

namespace {

// A random identifier in the platform's 36-character form.
std::string MakeId() {
    std::random_device device;
    std::mt19937_64 random(device());
    std::array<unsigned char, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<unsigned char>(random() & 0xFF);
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits: 32 digits and 4
        // dashes make 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        // Two hex digits and the terminating null that snprintf writes.
        std::array<char, 3> hex{};
        std::snprintf(hex.data(), hex.size(), "%02x", bytes[i]);
        id += hex.data();
    }
    return id;
}

std::string LoadOrCreateId(const std::filesystem::path& file) {
    {
        // The inner scope closes this stream before the same file is opened for writing below.
        std::ifstream in(file, std::ios::binary);
        std::string id;
        // A missing file and an empty first line both count as no identifier, so a new one is
        // made.
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    std::string id = MakeId();
    std::error_code ignored;
    // With an error code this call does not throw; if the file cannot be written either, the new
    // identifier is still returned, but the next call makes another.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << id << '\n';
    return id;
}

} // namespace

std::filesystem::path DesktopAdvertisingId::IdFile() {
    return std::filesystem::path(Engine::Directories::PersistentDataPath()) / "sdk-standins" / "advertising-id.txt";
}

void DesktopAdvertisingId::Register() {
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(std::string(ClassName))
        .Static("fetchAdvertisingIdInfo", [](const Engine::JavaArgs& args) -> Engine::JavaValue {
            CallLog::Record(CallLogName, "fetchAdvertisingIdInfo");
            const nlohmann::json settings = StandInSettings::Section(SettingsSection);
            const std::string fault = settings.value("fault", std::string());
            // Thrown on the caller's thread, after the call was recorded and before the listener
            // is looked at.
            if (fault == "throw") throw Engine::JavaException("java.lang.IllegalStateException: Google Play services not available");
            auto listener = args.empty() ? nullptr : args[0].As<std::shared_ptr<Engine::JavaProxy>>();
            if (!listener || fault == "never") return {};
            const bool limited = settings.value("limitAdTracking", true);
            const std::string error = settings.value("errorMessage", std::string());
            const double delay = settings.value("answerDelaySeconds", 0.0);
            const bool withId = fault != "noId";
            // The platform answers on a thread of its own; the file is the one of the data folder at the call.
            Engine::ThreadPool::Shared().Enqueue([listener, limited, error, delay, withId, file = IdFile()] {
                if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
                // With "noId" the file is neither read nor created.
                const std::string id = withId ? LoadOrCreateId(file) : std::string();
                CallLog::Record(CallLogName, "AdvertisingIdInfoReceived",
                                nlohmann::json::array({limited, id.empty() ? "<no id>" : "<id set>", error}));
                try {
                    listener->Invoke("AdvertisingIdInfoReceived", Engine::JavaArgsOf(limited, id, error));
                } catch (const std::exception& e) {
                    Engine::Debug::LogException(e);
                }
            });
            return {};
        }));
}

} // namespace Sdk::Privacy
