#include "game/progression/ExpSystem.h"

namespace Game {

namespace {
int s_currentId = 0;
}

int ExpSystem::CurrentId() {
    return s_currentId;
}

void ExpSystem::SetCurrentId(int id) {
    s_currentId = id;
}

} // namespace Game
