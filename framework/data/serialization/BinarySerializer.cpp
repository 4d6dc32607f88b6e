#include "framework/data/serialization/BinarySerializer.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/crypto/Base64.h"
#include "framework/data/serialization/FormerlyKnownAsSupportingTypeNameConverter.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/FormatException.h"
#include "framework/kernel/InvalidOperationException.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace Vantrel::Serialization {

namespace {

std::atomic<bool> legacyDataCompatible{false};
std::mutex membersMutex;
std::list<MemberTree> serializedMembers;

} // namespace

BinarySerializerSettings BinarySerializer::DefaultBinarySettings() {
    BinarySerializerSettings settings;
    settings.typeNameConverter = std::make_shared<FormerlyKnownAsSupportingTypeNameConverter>();
    return settings;
}

BinarySerializerSettings BinarySerializer::LegacyBinarySettings() {
    BinarySerializerSettings settings = DefaultBinarySettings();
    settings.includePublicProperties = true;
    return settings;
}

BinaryObjectSerializer& BinarySerializer::Serializer() {
    static BinaryObjectSerializer serializer(DefaultBinarySettings());
    return serializer;
}

bool BinarySerializer::LegacyDataCompatible() {
    return legacyDataCompatible;
}

void BinarySerializer::SetLegacyDataCompatibleMode(bool value) {
    if (legacyDataCompatible.exchange(value) == value) return;
    Reinitialize(value ? LegacyBinarySettings() : DefaultBinarySettings());
}

std::optional<std::vector<std::uint8_t>> BinarySerializer::Serialize(const void* object,
                                                                     const Engine::TypeInfo& type) {
    if (!object) {
        Exceptions::Throw(ArgumentNullException("input"));
        return std::nullopt;
    }
    const MemberTree tree = Serializer().CreateMember(object, type);
    return Serializer().Serialize(*tree);
}

std::optional<std::string> BinarySerializer::SerializeToString(const void* object,
                                                               const Engine::TypeInfo& type) {
    const auto bytes = Serialize(object, type);
    if (!bytes) return std::nullopt;
    return Engine::Base64::Encode(*bytes);
}

void BinarySerializer::SerializeAsync(const void* object, const Engine::TypeInfo& type,
                                      SerializedBytesCallback callback) {
    if (!object) throw ArgumentNullException("input");
    if (!callback) throw ArgumentNullException("callback");
    MemberTree tree = Serializer().CreateMember(object, type);
    std::list<MemberTree>::iterator entry;
    {
        std::lock_guard lock(membersMutex);
        entry = serializedMembers.insert(serializedMembers.end(), tree);
    }
    std::thread([tree = std::move(tree), entry, callback = std::move(callback)]() mutable {
        std::optional<std::vector<std::uint8_t>> bytes;
        std::string error;
        try {
            bytes = Serializer().Serialize(*tree);
        } catch (const std::exception& exception) {
            error = exception.what();
        } catch (...) {
            error = "Unknown error while writing the data.";
        }
        // Nothing escapes the worker: the outcome, good or bad, goes to the main thread.
        Engine::MainThreadQueue::Instance().Post(
            [callback = std::move(callback), bytes = std::move(bytes), error = std::move(error)]() mutable {
                callback(std::move(bytes), error);
            });
        std::lock_guard lock(membersMutex);
        serializedMembers.erase(entry);
    }).detach();
}

void BinarySerializer::SerializeToStringAsync(const void* object, const Engine::TypeInfo& type,
                                              SerializedTextCallback callback) {
    if (!callback) throw ArgumentNullException("callback");
    SerializeAsync(object, type,
                   [callback = std::move(callback)](std::optional<std::vector<std::uint8_t>> bytes,
                                                    const std::string& error) {
                       if (!bytes) return callback(std::nullopt, error);
                       callback(Engine::Base64::Encode(*bytes), error);
                   });
}

std::shared_ptr<void> BinarySerializer::Deserialize(std::span<const std::uint8_t> bytes,
                                                    const Engine::TypeInfo& expected) {
    if (bytes.empty()) {
        Exceptions::Throw(ArgumentNullException("input"));
        return nullptr;
    }
    const Engine::TypeInfo* type = nullptr;
    Engine::OwnedInstance object = Serializer().Deserialize(bytes, type, &expected);
    if (!object) return nullptr;
    void* cast = type->Upcast(object.get(), expected);
    if (!cast)
        throw InvalidOperationException("Invalid cast from '" + type->FullName() + "' to '" +
                                        expected.FullName() + "'.");
    std::shared_ptr<void> owner(object.release(), object.get_deleter());
    return std::shared_ptr<void>(owner, cast);
}

std::shared_ptr<void> BinarySerializer::Deserialize(std::string_view text, const Engine::TypeInfo& expected) {
    if (text.empty()) {
        Exceptions::Throw(ArgumentNullException("input"));
        return nullptr;
    }
    const auto bytes = Engine::Base64::Decode(text);
    if (!bytes) throw FormatException("The stored text is not Base64.");
    return Deserialize(std::span<const std::uint8_t>(*bytes), expected);
}

std::size_t BinarySerializer::SerializedMembersCount() {
    std::lock_guard lock(membersMutex);
    return serializedMembers.size();
}

} // namespace Vantrel::Serialization
