#include "engine/core/TickCount.h"

#include <atomic>
#include <chrono>

namespace Engine::Environment {

namespace {

std::atomic<std::int64_t> tickCountBase{0};

} // namespace

std::int32_t TickCount() noexcept {
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    auto milliseconds =
        static_cast<std::uint64_t>(now.count() + tickCountBase.load(std::memory_order_relaxed));
    // Keep the low 32 bits as a two's complement value (well defined since C++20).
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds));
}

void SetTickCountBase(std::int64_t milliseconds) noexcept {
    tickCountBase.store(milliseconds, std::memory_order_relaxed);
}

} // namespace Engine::Environment
