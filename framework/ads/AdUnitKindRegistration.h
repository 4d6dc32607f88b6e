/*
 * Makes a result interface usable as an ad-unit kind by entering its closed templates in the type
 * registry, each under a generic name that is the same for every kind, with the kind as generic
 * argument. Lookups such as FindClosedType in the ads service go by that pair of name and kind.
 * The registered bases form two chains: AdUnitController through its base and contract to
 * IAdUnitControllerBase, and the cross-promotion selectors through FirstReadySelector and
 * ISelector to ISelectorMarker. Searches for inheriting types depend on these links.
 */
#pragma once
// Registers, for one ad-unit kind, the classes the ads service and the configuration find by name:
// the provider contract ("Vantrel.Advertisements.IAdUnitProvider`1"), the controller contract and
// templates ("Vantrel.Advertisements.AdUnitController`1"), the selector contract and the three simple
// selectors ("Vantrel.Advertisements.Selectors.FirstReadySelector`1").
// Place it once per kind in a .cpp of the module that defines the kind, inside namespace
// Vantrel::Advertisements:
//
//   VANTREL_ADS_REGISTER_AD_UNIT_KIND(IBannerAdResult, Banner);
#include "engine/core/Reflect.h"
#include "framework/ads/AdUnitController.h"
#include "framework/ads/selectors/CrossPromoFirstSelector.h"
#include "framework/ads/selectors/CrossPromoLastSelector.h"
#include "framework/ads/selectors/FirstReadySelector.h"

// Alias is pasted into each using name, so several kinds can be registered in one namespace
// without clashing; it never reaches the registry. With (IBannerAdResult, Banner),
// AdUnitControllerBanner becomes AdUnitController<IBannerAdResult>, registered with
// IBannerAdResult as its argument. Two uses with the same Alias but different kinds would redefine
// the names and fail to compile. Kind is used as written, so it must be visible where the macro
// stands. The last registration has no semicolon because the caller writes it. A new selector
// template needs both an alias and a registration here, with its direct base in BASES.
#define VANTREL_ADS_REGISTER_AD_UNIT_KIND(Kind, Alias)                                                            \
    using AdUnitProvider##Alias = ::Vantrel::Advertisements::IAdUnitProvider<Kind>;                              \
    using AdUnitControllerContract##Alias = ::Vantrel::Advertisements::IAdUnitController<Kind>;                  \
    using AdUnitControllerBase##Alias = ::Vantrel::Advertisements::AdUnitControllerBase<Kind>;                   \
    using AdUnitController##Alias = ::Vantrel::Advertisements::AdUnitController<Kind>;                           \
    using Selector##Alias = ::Vantrel::Advertisements::ISelector<Kind>;                                          \
    using FirstReadySelector##Alias = ::Vantrel::Advertisements::Selectors::FirstReadySelector<Kind>;            \
    using CrossPromoFirstSelector##Alias = ::Vantrel::Advertisements::Selectors::CrossPromoFirstSelector<Kind>;  \
    using CrossPromoLastSelector##Alias = ::Vantrel::Advertisements::Selectors::CrossPromoLastSelector<Kind>;    \
    ENGINE_REFLECT_INTERFACE(AdUnitProvider##Alias, "Vantrel.Advertisements.IAdUnitProvider`1",                  \
                             BASES(::Vantrel::Advertisements::IAdState), GENERIC_ARGS(Kind));                    \
    ENGINE_REFLECT_INTERFACE(AdUnitControllerContract##Alias, "Vantrel.Advertisements.IAdUnitController`1",      \
                             BASES(::Vantrel::Advertisements::IAdUnitControllerBase), GENERIC_ARGS(Kind));       \
    ENGINE_REFLECT_BASES(AdUnitControllerBase##Alias, "Vantrel.Advertisements.AdUnitControllerBase`1",           \
                         BASES(::Vantrel::Advertisements::IAdUnitController<Kind>), GENERIC_ARGS(Kind));         \
    ENGINE_REFLECT_BASES(AdUnitController##Alias, "Vantrel.Advertisements.AdUnitController`1",                   \
                         BASES(::Vantrel::Advertisements::AdUnitControllerBase<Kind>), GENERIC_ARGS(Kind));      \
    ENGINE_REFLECT_INTERFACE(Selector##Alias, "Vantrel.Advertisements.ISelector`1",                              \
                             BASES(::Vantrel::Advertisements::ISelectorMarker), GENERIC_ARGS(Kind));             \
    ENGINE_REFLECT_BASES(FirstReadySelector##Alias, "Vantrel.Advertisements.Selectors.FirstReadySelector`1",     \
                         BASES(::Vantrel::Advertisements::ISelector<Kind>), GENERIC_ARGS(Kind));                 \
    ENGINE_REFLECT_BASES(CrossPromoFirstSelector##Alias,                                                         \
                         "Vantrel.Advertisements.Selectors.CrossPromoFirstSelector`1",                           \
                         BASES(::Vantrel::Advertisements::Selectors::FirstReadySelector<Kind>), GENERIC_ARGS(Kind)); \
    ENGINE_REFLECT_BASES(CrossPromoLastSelector##Alias, "Vantrel.Advertisements.Selectors.CrossPromoLastSelector`1", \
                         BASES(::Vantrel::Advertisements::Selectors::FirstReadySelector<Kind>), GENERIC_ARGS(Kind))
