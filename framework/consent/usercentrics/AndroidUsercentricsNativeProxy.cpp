/*
 * Shows the consent layers through a Java bridge and returns their answers to C++ callbacks. A
 * show call reads the config, fetches the Java instance, stores the callback and passes the proxy
 * as the listener. Java answers by handler name on a platform thread; the handlers copy the text
 * and move to the main thread, where it becomes a ConsentViewResult, either parsed or holding an
 * error, for the stored callback. The wrapper at the end logs each call and forwards it to the
 * proxy.
 */
#include "framework/consent/usercentrics/AndroidUsercentricsNativeProxy.h"

#include "engine/core/Reflect.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaClass.h"
#include "framework/consent/usercentrics/UsercentricsConfigNode.h"
#include "framework/consent/usercentrics/UsercentricsConsentResult.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"

namespace Vantrel::Privacy::Usercentrics {

ENGINE_REFLECT_INTERFACE(UsercentricsNativeProxyWrapper, "Vantrel.Privacy.Usercentrics.UsercentricsNativeProxyWrapper");

namespace Android {

ENGINE_REFLECT_BASES(AndroidUsercentricsNativeProxyWrapper,
                     "Vantrel.Privacy.Usercentrics.Android.AndroidUsercentricsNativeProxyWrapper",
                     BASES(UsercentricsNativeProxyWrapper));

namespace {

constexpr const char* ProxyName = "AndroidUsercentricsNativeProxy";
constexpr const char* WrapperName = "AndroidUsercentricsNativeProxyWrapper";

// Read anew for each call, so a show or reinitialize call uses the config as it stands then.
// Without such a section the node's built-in defaults apply, and callers never get null.
std::shared_ptr<Configuration::UsercentricsConfigNode> ReadNode() {
    auto node = CoreSeam::GetConfig().GetDeserializedPropertyTree<Configuration::UsercentricsConfigNode>(
        Configuration::UsercentricsConfigNode::ConfigKey);
    return node ? node : std::make_shared<Configuration::UsercentricsConfigNode>();
}

// The platform's instance; a missing bridge class fails the call as Java would.
Engine::JavaObject Instance() {
    Engine::JavaClass bridge{std::string(AndroidUsercentricsNativeProxy::JavaProxyClassName)};
    Engine::JavaObject instance = bridge.CallStatic("getInstance").As<Engine::JavaObject>();
    // A null instance is turned into an exception that names the class, so callers can use the
    // result without checking it.
    if (instance.isNull())
        throw Engine::JavaException(std::string(AndroidUsercentricsNativeProxy::JavaProxyClassName) +
                                    ".getInstance gave no instance");
    return instance;
}

} // namespace

AndroidUsercentricsNativeProxy::AndroidUsercentricsNativeProxy()
    : Engine::JavaProxy(std::string(JavaListenerInterfaceName)) {}

// The handlers are registered here and not in the constructor because they need a weak pointer,
// which exists only once a shared_ptr owns the proxy. They are stored in the proxy itself, so a
// strong capture would keep it alive for ever.
std::shared_ptr<AndroidUsercentricsNativeProxy> AndroidUsercentricsNativeProxy::Create() {
    auto proxy = std::make_shared<AndroidUsercentricsNativeProxy>();
    std::weak_ptr<AndroidUsercentricsNativeProxy> weak = proxy;
    // Answers come on a platform thread: state is touched on the main thread only.
    proxy->On("ResponseReceived", [weak](const Engine::JavaArgs& args) -> Engine::JavaValue {
        // The text is copied out of the arguments before the hop, since the queued work may run
        // after this handler has returned. A call without arguments passes on an empty string.
        std::string json = args.empty() ? std::string() : args[0].As<std::string>();
        Utility::ThreadUtility::ExecuteOnMainThread([weak, json] {
            if (auto self = weak.lock()) self->OnResponseReceived(json);
        });
        return {};
    });
    proxy->On("ResponseFailed", [weak](const Engine::JavaArgs& args) -> Engine::JavaValue {
        std::string message = args.empty() ? std::string() : args[0].As<std::string>();
        Utility::ThreadUtility::ExecuteOnMainThread([weak, message] {
            if (auto self = weak.lock()) self->OnResponseFailed(message);
        });
        return {};
    });
    return proxy;
}

void AndroidUsercentricsNativeProxy::ShowFirstLayerIfNeeded(UsercentricsNativeProxyWrapper::Callback callback) {
    Log::InfoFormat("{0}::{1}", ProxyName, "ShowFirstLayerIfNeeded");
    auto node = ReadNode();
    Engine::JavaObject instance = Instance();
    // Stored only after the config and the instance are at hand: if either step throws, the
    // previous callback stays in place. It must be set before the Java call, which may lead to an
    // answer at once. Both layers use this one slot, so a later show call replaces the callback of
    // an earlier one.
    _showCallback = std::move(callback);
    // Points to the JavaProxy base but shares ownership with this object, so the proxy lives at
    // least as long as Java's argument list holds it.
    std::shared_ptr<Engine::JavaProxy> listener(shared_from_this(), this);
    Engine::JavaArgs args;
    args.reserve(4);
    // The order must match the Java method's parameters: listener, pause flag, layout, forced
    // display. The layout is an enum here and is cast so that it crosses as a 32-bit integer.
    args.emplace_back(listener);
    args.emplace_back(node->shouldPauseEngine);
    args.emplace_back(static_cast<std::int32_t>(node->popupLayout));
    args.emplace_back(node->forcePopupDisplay);
    instance.Call("showFirstLayerIfNeeded", args);
}

void AndroidUsercentricsNativeProxy::ShowSecondLayer(UsercentricsNativeProxyWrapper::Callback callback) {
    Log::InfoFormat("{0}::{1}", ProxyName, "ShowSecondLayer");
    auto node = ReadNode();
    Engine::JavaObject instance = Instance();
    _showCallback = std::move(callback);
    std::shared_ptr<Engine::JavaProxy> listener(shared_from_this(), this);
    Engine::JavaArgs args;
    args.reserve(2);
    // This layer takes only the listener and the pause flag; the layout and forced-display
    // settings apply to the first layer alone.
    args.emplace_back(listener);
    args.emplace_back(node->shouldPauseEngine);
    instance.Call("showSecondLayer", args);
}

// No listener is passed and the stored callback is left as it is, so this call reports nothing
// back to its caller. A missing bridge instance still throws.
void AndroidUsercentricsNativeProxy::ReinitializeConsent() {
    Log::InfoFormat("{0}::{1}", ProxyName, "ReinitializeConsent");
    auto node = ReadNode();
    Engine::JavaArgs args;
    args.emplace_back(node->alternativeRuleSetId);
    Instance().Call("reinitialize", args);
}

void AndroidUsercentricsNativeProxy::OnResponseReceived(const std::string& json) {
    Log::InfoFormat("{0}::{1}", ProxyName, "OnResponseReceived");
    Log::Info(json);
    // Filled by one of two paths: the parsed consents, or an error text. A parser exception saying
    // "bad token" gives "Consent response could not be read: bad token".
    ConsentViewResult result;
    try {
        auto response = Serialization::UsercentricsConsentResult::FromResponseJsonString(json);
        Log::InfoFormat("shouldCollectConsent: {0} count: {1}", response.shouldCollectConsent,
                        static_cast<int>(response.consents.size()));
        result = response.ToConsentViewResult();
    } catch (const std::exception& e) {
        // An unreadable answer ends the waiting request instead of leaving it waiting for ever.
        result = ConsentViewResult(std::string("Consent response could not be read: ") + e.what());
        Log::Error(result.Error());
    }
    // Called outside the try block, so an exception thrown by the callback is not mistaken for an
    // unreadable response.
    if (_showCallback) _showCallback(result);
}

void AndroidUsercentricsNativeProxy::OnResponseFailed(const std::string& message) {
    Log::ErrorFormat("{0}::{1} Error message: {2}", ProxyName, "OnResponseFailed", message);
    // A failure reaches the same callback as a response, with the platform's message as the error,
    // so the caller has one place to handle both.
    if (_showCallback) _showCallback(ConsentViewResult(message));
}

// The callback is moved along, not kept: the proxy's slot is its only holder, and exceptions from
// the proxy pass through to the caller.
void AndroidUsercentricsNativeProxyWrapper::ShowFirstLayerIfNeeded(Callback callback) {
    Log::InfoFormat("{0}::ShowFirstLayerIfNeeded", WrapperName);
    _nativeProxy->ShowFirstLayerIfNeeded(std::move(callback));
}

void AndroidUsercentricsNativeProxyWrapper::ShowSecondLayer(Callback callback) {
    Log::InfoFormat("{0}::ShowSecondLayer", WrapperName);
    _nativeProxy->ShowSecondLayer(std::move(callback));
}

void AndroidUsercentricsNativeProxyWrapper::ReinitializeConsent() {
    Log::InfoFormat("{0}::ReinitializeConsent", WrapperName);
    _nativeProxy->ReinitializeConsent();
}

} // namespace Android
} // namespace Vantrel::Privacy::Usercentrics
