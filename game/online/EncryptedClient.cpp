#include "game/online/EncryptedClient.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(EncryptedClient::RequestResult, "Game.EncryptedClient+RequestResult", VALUE(Success), VALUE(Error));

} // namespace Game
