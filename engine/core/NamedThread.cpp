/*
 * Starts the thread behind a NamedThread: it shortens the name, applies it from inside the new
 * thread where pthreads offer that, then runs the body behind a catch-all.
 */
#include "engine/core/NamedThread.h"

#include "engine/core/Debug.h"

#include <exception>

#if defined(__linux__) || defined(__ANDROID__)
#include <pthread.h>
#endif

namespace Engine {

std::string NamedThread::SystemName(std::string_view name) {
    if (name.size() <= kMaxSystemNameLength) return std::string(name);
    // name[length] is the first byte dropped. With 14 ASCII letters and a two-byte character, byte
    // 15 is a continuation, so the cut moves back to 14.
    std::size_t length = kMaxSystemNameLength;
    // Do not cut a UTF-8 sequence: back up over continuation bytes to the lead byte.
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return std::string(name.substr(0, length));
}

void NamedThread::Launch(std::function<void(std::stop_token)> body) {
    // Captures copies and not `this`, so the NamedThread can be moved while its thread runs.
    _thread = std::jthread([systemName = SystemName(_name), body = std::move(body)](std::stop_token stop) {
#if defined(__linux__) || defined(__ANDROID__)
        pthread_setname_np(pthread_self(), systemName.c_str());
#endif
        // An exception leaving a thread's function would terminate the whole process.
        try {
            body(stop);
        } catch (const std::exception& exception) {
            Debug::LogException(exception);
        } catch (...) {
            Debug::LogError("Unknown exception in thread " + systemName);
        }
    });
}

} // namespace Engine
