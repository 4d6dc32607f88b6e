/*
 * Keeps an ad state and offers three ways to change it. SetStateAndNotify calls the listeners
 * directly, SetState shields the caller and the other listeners from one that throws, and
 * SetStateWithoutNotify tells nobody. The two that notify store the state before the first
 * listener runs. A configuration node, cached for all instances, decides whether SetState logs the
 * change.
 */
#include "framework/ads/StateEventBase.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/configuration/AdvertisementsConfigNode.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Advertisements {

ENGINE_REFLECT_INTERFACE(IAdState, "Vantrel.Advertisements.IAdState");
ENGINE_REFLECT_BASES(StateEventBase, "Vantrel.Advertisements.StateEventBase", BASES(IAdState));

namespace {
// Shared by every provider; fetched again once the configuration's node is gone.
std::weak_ptr<Configuration::AdvertisementsConfigNode> s_configNode;
} // namespace

std::shared_ptr<Configuration::AdvertisementsConfigNode> StateEventBase::ConfigNode() {
    // The weak pointer does not keep the node alive; the returned shared_ptr does, for as long as
    // the caller holds it.
    if (auto node = s_configNode.lock()) return node;
    auto node = CoreSeam::GetConfig().GetConfigNode<Configuration::AdvertisementsConfigNode>(
        Configuration::AdvertisementsConfigNode::ConfigKey);
    s_configNode = node;
    return node;
}

void StateEventBase::SetStateAndNotify(AdState value) {
    _state = value;
    // An exception from a listener passes through to the caller: the listeners after it are not
    // told, while the new state stays stored.
    if (_stateChanged) _stateChanged.Invoke(value);
}

void StateEventBase::SetState(AdState newState) {
    const std::string className = ClassNameOf(*this);
    if (const auto node = ConfigNode(); node && node->debugProviderStateChanges) {
        // The comparison only picks the log text; setting the state it already has still notifies
        // the listeners.
        if (newState == _state)
            Log::InfoFormat("[Advertisements:{0}]: warning, state was already {1}", className, newState);
        else
            Log::InfoFormat("[Advertisements:{0}]: {1} -> setting state {2} ", className, "SetState", newState);
    }
    _state = newState;
    if (!_stateChanged) return;
    // Each listener on its own: one that throws must not keep the others from the state, nor
    // reach the provider that reported it.
    const AdStateCallback listeners = _stateChanged;
    for (const auto& entry : listeners.Entries()) {
        try {
            entry.handler(newState);
        } catch (const std::exception& e) {
            Log::ErrorFormat("[Advertisements:{0}]: exception captured {1}", className, e.what());
        } catch (...) {
            Log::ErrorFormat("[Advertisements:{0}]: exception captured {1}", className, "unknown error");
        }
    }
}

void StateEventBase::SetStateWithoutNotify(AdState newState) {
    // Logged before the write because the message carries the old state; unlike in SetState, the
    // configuration is not consulted.
    Log::InfoFormat("[Advertisements:{0}] : {1} : {2}: was {3} [silent state change]", ClassNameOf(*this),
                    "SetState", newState, _state);
    _state = newState;
}

} // namespace Vantrel::Advertisements
