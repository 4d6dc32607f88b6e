/*
 * Connects the Java messaging class to the framework's events. Initialize sets up a receiver
 * object, asks Java for the push token and reads the extras of the intent that opened the game;
 * later answers come back through the receiver into the On... methods. Both routes, the intent and
 * a live message, fill _lastMessageData with the prefixed entries and then raise _messageReceived.
 * A message id seen in the intent is remembered, so reading the same intent again refreshes the
 * data without a second event.
 */
#include "framework/analytics/messaging/AndroidFirebaseMessagingService.h"

#include "engine/core/Reflect.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaBundle.h"
#include "engine/device/JavaValue.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/analytics/messaging/AndroidFirebaseMessagingComponent.h"
#include "framework/consent/native/NativeProxyUtility.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

#include <exception>
#include <stdexcept>

namespace Vantrel::Firebase {

ENGINE_REFLECT_INTERFACE(IFirebaseMessagingService, "Vantrel.Firebase.IFirebaseMessagingService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));
ENGINE_REFLECT_BASES(AndroidFirebaseMessagingService, "Vantrel.Firebase.AndroidFirebaseMessagingService",
                     BASES(CoreService, IFirebaseMessagingService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IFirebaseService>()})));

namespace {

constexpr const char* ServiceName = "AndroidFirebaseMessagingService";

// The prefix has 6 characters: "orvik.level" matches, while "orvik" is cut to 5 characters and
// does not. Starting at 0, substr accepts names shorter than the prefix, the empty one too.
bool HasDataPrefix(std::string_view name) {
    return name.substr(0, AndroidFirebaseMessagingService::DataPrefix.size()) == AndroidFirebaseMessagingService::DataPrefix;
}

} // namespace

// A receiver left behind must not reach a service that is gone (at exit the registry may be gone first).
AndroidFirebaseMessagingService::~AndroidFirebaseMessagingService() {
    // The receiver may already point at another service object, so it is cleared only if it still
    // points here.
    if (AndroidFirebaseMessagingComponent* receiver = _receiver.get(); receiver && receiver->Service == this)
        receiver->Service = nullptr;
}

// A token "abcdefghij" becomes "abcdef... (10 characters)".
std::string AndroidFirebaseMessagingService::MaskToken(std::string_view token) {
    return std::string(token.substr(0, 6)) + "... (" + std::to_string(token.size()) + " characters)";
}

void AndroidFirebaseMessagingService::Initialize() {
    _javaClass.emplace(std::string(MessagingJavaClass));
    // The name comes from the Java class, so both sides address the same object.
    _receiverObjectName = _javaClass->GetStatic<std::string>("RECEIVER_OBJECT_NAME");
    auto* receiver = Native::NativeProxyUtility::GetOrAddNativeProxy<AndroidFirebaseMessagingComponent>(_receiverObjectName);
    // The link must stand before fetchToken is called, because the answer arrives as a message to
    // this receiver.
    receiver->Service = this;
    _receiver = receiver;
    _javaClass->CallStatic("fetchToken");
    // This can raise _messageReceived before Initialize returns; a subscriber that joins later
    // finds the launch data in LastMessageData.
    ProcessIntentExtras();
}

void AndroidFirebaseMessagingService::Deinitialize() {
    // Cut the link first, so that a message during removal finds no service.
    if (AndroidFirebaseMessagingComponent* receiver = _receiver.get()) receiver->Service = nullptr;
    _receiver = nullptr;
    Native::NativeProxyUtility::RemoveNativeProxy<AndroidFirebaseMessagingComponent>(_receiverObjectName);
    // With the class gone, ClearMessages and ManualRegisterNotification only write their log line.
    _javaClass.reset();
}

void AndroidFirebaseMessagingService::ClearMessages() {
    Log::InfoFormat("{0}::ClearNotifications", ServiceName);
    if (_javaClass) _javaClass->CallStatic("clearNotifications");
}

void AndroidFirebaseMessagingService::ManualRegisterNotification() {
    Log::InfoFormat("{0}::ManualRegisterNotification", ServiceName);
    if (_javaClass) _javaClass->CallStatic("manualRegisterNotification");
}

void AndroidFirebaseMessagingService::FetchMessages() {
    ProcessIntentExtras();
}

void AndroidFirebaseMessagingService::ProcessIntentExtras() {
    Log::InfoFormat("{0}::ProcessIntentExtras", ServiceName);
    // Cleared before the early returns, so an intent without extras or without a message id leaves
    // the last data empty.
    _lastMessageData.clear();
    const Engine::JavaClass player{std::string(Engine::JavaActivity::PlayerClassName)};
    const Engine::JavaObject activity = player.GetStatic<Engine::JavaObject>(Engine::JavaActivity::CurrentActivityField);
    const Engine::JavaObject extras = activity.isNull() ? Engine::JavaObject()
                                                        : activity.Call("getIntentExtras").As<Engine::JavaObject>();
    if (extras.isNull()) {
        Log::Info("Intent extras null");
        return;
    }
    const std::int32_t size = extras.Call("size").As<std::int32_t>();
    Log::InfoFormat("Intent extras size: {0}", size);
    if (size <= 0) return;
    // The key set is turned into a Java array so that the loop can read it by index through the
    // static "get" call.
    const Engine::JavaObject keys = extras.Call("keySet").As<Engine::JavaObject>().Call("toArray").As<Engine::JavaObject>();
    std::optional<std::string> messageId;
    MessageData data;
    for (std::int32_t i = 0; i < size; ++i) {
        const std::string key =
            Engine::JavaBridge::CallStatic(Engine::JavaBundle::ArrayClassName, "get", Engine::JavaArgsOf(keys, i))
                .As<std::string>();
        const Engine::JavaObject extra = extras.Call("get", Engine::JavaArgsOf(key)).As<Engine::JavaObject>();
        // Values of any Java type are taken as their toString text; a null extra becomes an empty
        // string.
        const std::string value = extra.isNull() ? std::string() : extra.Call("toString").As<std::string>();
        if (key == IntentExtrasMessageID) messageId = value;
        if (HasDataPrefix(key)) data[key] = value;
        Log::InfoFormat("Intent extras {0} = {1}", key, value);
    }
    // Other launches may carry extras too; only a message id marks them as a notification.
    if (!messageId) return;
    Log::Info("Intent extras contain message, storing data");
    _lastMessageData = std::move(data);
    // insert reports true only for an id not yet in the set. FetchMessages on an unchanged intent
    // therefore restores the data but raises no event.
    if (_processedNotifications.insert(*messageId).second) {
        Log::Info("Intent extras contain new message, sending event");
        _messageReceived(std::optional<MessageData>(_lastMessageData));
    }
}

// Reads a live message. Any exception while reading ends in one event without data; a readable
// message ends in one event with the prefixed entries, which may be an empty map.
void AndroidFirebaseMessagingService::OnMessageReceived(const std::string& json) {
    try {
        const std::shared_ptr<PropertyTree> message = Serialization::Json::Json::GetPropertyTreeFromJson(json);
        if (!message || json.find_first_not_of(" \t\r\n") == std::string::npos)
            throw std::runtime_error("The message is empty.");
        // Cleared only after the text has parsed: unreadable JSON keeps the earlier data, while a
        // message without a "data" object leaves it empty.
        _lastMessageData.clear();
        const PropertyTree::PropertyTreePtr data = message->GetPropertyTree("data");
        if (!data || data->HasSequentialLayout()) throw std::runtime_error("The message has no \"data\" object.");
        for (const auto& [name, leaf] : data->Properties()) {
            const std::string value = leaf ? leaf->Value() : std::string();
            Log::InfoFormat("Notification data {0} = {1}", name, value);
            if (HasDataPrefix(name)) _lastMessageData[name] = value;
        }
        // Nested objects and arrays under "data" are kept as JSON text, since MessageData holds
        // strings only.
        for (const auto& [name, tree] : data->PropertyTrees()) {
            const std::string value = tree ? Serialization::Json::Json::GetJsonFromPropertyTree(*tree) : std::string();
            Log::InfoFormat("Notification data {0} = {1}", name, value);
            if (HasDataPrefix(name)) _lastMessageData[name] = value;
        }
    } catch (const std::exception& e) {
        Log::ErrorFormat("{0} Error while loading json\n{1}\n{2}", ServiceName, e.what(), "");
        _messageReceived(std::nullopt);
        return;
    }
    // Raised outside the try block, so an exception from a subscriber is not taken for a read
    // error.
    _messageReceived(std::optional<MessageData>(_lastMessageData));
}

void AndroidFirebaseMessagingService::OnTokenFetchSucceeded(const std::string& token) {
    if (!IsInitialized()) InitializationSucceeded();
    // Stored before the event, so a subscriber that calls PushToken already gets the new token.
    _pushToken = token;
    _tokenReceived(token);
}

void AndroidFirebaseMessagingService::OnTokenFetchFailed(const std::string&) {
    // Once the service counts as initialized, a failed fetch changes nothing here and an earlier
    // token stays.
    if (!IsInitialized()) InitializationFailed();
}

} // namespace Vantrel::Firebase
