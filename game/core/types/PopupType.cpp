/*
 * Registers every PopupType value with reflection by name, None included, under "Game.PopupType".
 * A popup added to the enum needs its own VALUE entry here before reflection can know it by name.
 */
#include "game/core/types/PopupType.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(PopupType, "Game.PopupType", VALUE(None), VALUE(NotEnoughCurrencies), VALUE(NotEnoughBlueprints),
                    VALUE(LevelUp), VALUE(LeagueEnds), VALUE(CarLocked), VALUE(Story), VALUE(Quests),
                    VALUE(MatchPrepare), VALUE(LevelDetail), VALUE(LicenseGranted), VALUE(LicenseRequired),
                    VALUE(RestartRace), VALUE(QuitRace), VALUE(ChangeName), VALUE(CdKey), VALUE(RealtimeRoom),
                    VALUE(Reward), VALUE(Purchase), VALUE(InAppFailed), VALUE(UpgradeRequired),
                    VALUE(ConnectionError), VALUE(WrongTime));

} // namespace Game
