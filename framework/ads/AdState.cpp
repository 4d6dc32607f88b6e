/*
 * Registers the AdState values with the engine's reflection and turns a state into text; both
 * lists spell out the names by hand, so a new value needs an entry in each.
 */
#include "framework/ads/AdState.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Advertisements {

ENGINE_REFLECT_ENUM(AdState, "Vantrel.Advertisements.AdState", VALUE(PreInitialization), VALUE(Preparing),
                    VALUE(PrepareFailed), VALUE(Ready), VALUE(WillShow), VALUE(Showing), VALUE(ShowFailed),
                    VALUE(Clicked), VALUE(Hidden), VALUE(Finished), VALUE(Default));

std::string ToString(AdState state) {
    switch (state) {
    case AdState::PreInitialization: return "PreInitialization";
    case AdState::Preparing: return "Preparing";
    case AdState::PrepareFailed: return "PrepareFailed";
    case AdState::Ready: return "Ready";
    case AdState::WillShow: return "WillShow";
    case AdState::Showing: return "Showing";
    case AdState::ShowFailed: return "ShowFailed";
    case AdState::Clicked: return "Clicked";
    case AdState::Hidden: return "Hidden";
    case AdState::Finished: return "Finished";
    case AdState::Default: return "Default";
    }
    // Reached only by a number that no enumerator has: static_cast<AdState>(42) gives "42" instead
    // of an empty or undefined result.
    return std::to_string(static_cast<std::int32_t>(state));
}

} // namespace Vantrel::Advertisements
