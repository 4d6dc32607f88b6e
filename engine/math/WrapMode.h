#pragma once

namespace Engine {

// How a curve or clip continues past its first and last key.
enum class WrapMode {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

} // namespace Engine
