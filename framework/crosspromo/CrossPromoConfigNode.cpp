/*
 * Registers the module's configuration section with the engine's reflection: first the enums, then
 * the settings of each format, then the node that holds them. CrossPromoService asks the
 * configuration for this node by its key. Values that are not given keep the defaults of the
 * member initializers.
 */
#include "framework/crosspromo/CrossPromoConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::CrossPromo {

ENGINE_REFLECT_ENUM(EmbeddedSquareBehaviourOnClick, "Vantrel.CrossPromo.EmbeddedSquareBehaviourOnClick",
                    VALUE(DoNothing), VALUE(ShowNextVideo), VALUE(Hide));
ENGINE_REFLECT_ENUM(EditorEventBehaviour, "Vantrel.CrossPromo.EditorEventBehaviour", VALUE(SendSuccessEvents),
                    VALUE(SendFailedEvents), VALUE(DoNotSendEvents));

ENGINE_REFLECT(AdUnitConfiguration, "Vantrel.CrossPromo.AdUnitConfiguration", FIELD(defaultPlacementIdentifier),
               FIELD(adsDownloadedInAdvance));
// The shared fields are registered once with AdUnitConfiguration and come in through BASES; only
// the square's own fields are listed here.
ENGINE_REFLECT_BASES(EmbeddedSquareAdUnitConfiguration, "Vantrel.CrossPromo.EmbeddedSquareAdUnitConfiguration",
                     BASES(AdUnitConfiguration), FIELD(behaviourOnClick), FIELD(nextVideoDelay));
// This format and the four after it add no fields, but each has its own type.
ENGINE_REFLECT_BASES(BannerAdUnitConfiguration, "Vantrel.CrossPromo.BannerAdUnitConfiguration",
                     BASES(AdUnitConfiguration));
ENGINE_REFLECT_BASES(InterstitialConfiguration, "Vantrel.CrossPromo.InterstitialConfiguration",
                     BASES(AdUnitConfiguration));
ENGINE_REFLECT_BASES(RewardedConfiguration, "Vantrel.CrossPromo.RewardedConfiguration", BASES(AdUnitConfiguration));
ENGINE_REFLECT_BASES(MoreGamesConfiguration, "Vantrel.CrossPromo.MoreGamesConfiguration",
                     BASES(AdUnitConfiguration));
ENGINE_REFLECT_BASES(InteractiveIconsConfiguration, "Vantrel.CrossPromo.InteractiveIconsConfiguration",
                     BASES(AdUnitConfiguration));

// The format settings are held by value, so they exist whenever the node does, and the service can
// hand out pointers into it.
ENGINE_REFLECT_BASES(CrossPromoConfigNode, "Vantrel.CrossPromo.CrossPromoConfigNode", BASES(Config::ConfigNode),
                     FIELD(waterfallsSource), FIELD(prepareQueuesOnInit), FIELD(embeddedSquareConfiguration),
                     FIELD(bannerConfiguration), FIELD(interstitialConfiguration), FIELD(rewardedConfiguration),
                     FIELD(moreGamesConfiguration), FIELD(interactiveIconsConfiguration),
                     FIELD(iosSchemaTranslationUrl), FIELD(maximumConcurrentDownloads),
                     FIELD(editorEventBehaviour), FIELD(additionalQueues));

} // namespace Vantrel::CrossPromo
