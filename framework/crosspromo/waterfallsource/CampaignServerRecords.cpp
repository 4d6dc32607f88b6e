/*
 * Registers the campaign-server records for reflection, which the JSON code uses to read replies
 * and write requests. FIELD lists a member as it is, while FIELD_ATTR attaches the JSON name to
 * use for it. The two ToString methods pass their record through the same serializer, so they
 * depend on these lists too.
 */
#include "framework/crosspromo/waterfallsource/CampaignServerRecords.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/SerializeToJsonAsAttribute.h"

namespace Vantrel::CrossPromo::WaterfallSource {

namespace {
using Serialization::Json::SerializeToJsonAsAttribute;
} // namespace

ENGINE_REFLECT(CrossPromoScreenResolution, "Vantrel.CrossPromo.WaterfallSource.CrossPromoScreenResolution",
               FIELD(width), FIELD(height));
// A member added to the struct must be added here as well, or reflection does not see it. GetQuery
// leaves gaid, deviceMemory and userAgent at their defaults.
ENGINE_REFLECT(CrossPromoWaterfallQuery, "Vantrel.CrossPromo.WaterfallSource.CrossPromoWaterfallQuery",
               FIELD(productId), FIELD(queueName), FIELD(idfa), FIELD(idfv), FIELD(gaid), FIELD(userCountry),
               FIELD(userRegion), FIELD(resolution), FIELD(osType), FIELD(osVersion), FIELD(deviceMemory),
               FIELD(userAgent), FIELD(supportedClickTargets), FIELD(adUnits), FIELD(deviceModel));
// The waterfall source picks files by comparing adUnitFormat with its format names.
ENGINE_REFLECT(QueueAsset, "Vantrel.CrossPromo.WaterfallSource.QueueAsset", FIELD(url), FIELD(adUnitFormat),
               FIELD(assetId), FIELD(originalName), FIELD(size), FIELD(isSplitScreen));
// clickTargets and clickTarget differ by one letter; ConvertToWaterfallEntry takes the store and
// web targets from the plural one.
ENGINE_REFLECT(QueueItem, "Vantrel.CrossPromo.WaterfallSource.QueueItem", FIELD(productName), FIELD(productId),
               FIELD(assets), FIELD(clickTargets), FIELD(analytics), FIELD(creativeId), FIELD(creativeName),
               FIELD(clickTarget));
ENGINE_REFLECT(CrossPromoQueue, "Vantrel.CrossPromo.WaterfallSource.CrossPromoQueue", FIELD(adUnit), FIELD(queue));
// The root of a parsed queue reply: it nests queues, their items and the items' assets, and each
// of those types has its own registration above.
ENGINE_REFLECT(CrossPromoWaterfallResponse, "Vantrel.CrossPromo.WaterfallSource.CrossPromoWaterfallResponse",
               FIELD(productId), FIELD(productName), FIELD(waterfallId), FIELD(queueName), FIELD(queues));
ENGINE_REFLECT(MoreGamesResponse, "Vantrel.CrossPromo.WaterfallSource.MoreGamesResponse", FIELD(htmlUrl),
               FIELD(clickTargets), FIELD(analytics));
// Registered without its IAdSignature base, so just the fields listed here take part; the
// interface's getters read those same members.
ENGINE_REFLECT(SignResponse, "Vantrel.CrossPromo.WaterfallSource.SignResponse",
               FIELD_ATTR(promotedAppId, SerializeToJsonAsAttribute("promoted_app")),
               FIELD_ATTR(sourceAppId, SerializeToJsonAsAttribute("source_app")),
               FIELD_ATTR(nonce, SerializeToJsonAsAttribute("nonce")),
               FIELD_ATTR(signature, SerializeToJsonAsAttribute("signature")),
               FIELD_ATTR(campaignId, SerializeToJsonAsAttribute("campaign_id")),
               FIELD_ATTR(timestamp, SerializeToJsonAsAttribute("timestamp")),
               FIELD_ATTR(adNetworkSourceIdentifier, SerializeToJsonAsAttribute("adNetworkSourceIdentifier")));
// The keys differ from the reply's for members of the same name: promotedAppId is
// "promoted_app_id" here but "promoted_app" in SignResponse. The strings are not interchangeable.
ENGINE_REFLECT(SignRequest, "Vantrel.CrossPromo.WaterfallSource.SignRequest",
               FIELD_ATTR(promotedAppId, SerializeToJsonAsAttribute("promoted_app_id")),
               FIELD_ATTR(sourceAppId, SerializeToJsonAsAttribute("source_app_id")),
               FIELD_ATTR(adUnit, SerializeToJsonAsAttribute("ad_unit")),
               FIELD_ATTR(apiVersion, SerializeToJsonAsAttribute("api_version")),
               FIELD_ATTR(fidelityType, SerializeToJsonAsAttribute("fidelity_type")));
ENGINE_REFLECT(PayloadBase, "Vantrel.CrossPromo.WaterfallSource.PayloadBase",
               FIELD_ATTR(idfa, SerializeToJsonAsAttribute("tracking_idfa")),
               FIELD_ATTR(idfv, SerializeToJsonAsAttribute("tracking_idfv")),
               FIELD_ATTR(appId, SerializeToJsonAsAttribute("app_id")));
// BASES brings in the three identifiers of PayloadBase. Several keys do not follow their member:
// adUnitType goes under "placement_name", clickTrackingUrl under "url" and assetUrl under "asset".
ENGINE_REFLECT_BASES(EventPayload, "Vantrel.CrossPromo.WaterfallSource.EventPayload", BASES(PayloadBase),
                     FIELD_ATTR(eventType, SerializeToJsonAsAttribute("event_type")),
                     FIELD_ATTR(adUnitType, SerializeToJsonAsAttribute("placement_name")),
                     FIELD_ATTR(promotedAppName, SerializeToJsonAsAttribute("promoted_app_name")),
                     FIELD_ATTR(promotedAppId, SerializeToJsonAsAttribute("promoted_app_id")),
                     FIELD_ATTR(promotedAppType, SerializeToJsonAsAttribute("promoted_app_type")),
                     FIELD_ATTR(clickTrackingUrl, SerializeToJsonAsAttribute("url")),
                     FIELD_ATTR(assetUrl, SerializeToJsonAsAttribute("asset")));

std::string SignResponse::ToString() const { return Serialization::Json::Json::SerializeToString(*this); }
std::string SignRequest::ToString() const { return Serialization::Json::Json::SerializeToString(*this); }

} // namespace Vantrel::CrossPromo::WaterfallSource
