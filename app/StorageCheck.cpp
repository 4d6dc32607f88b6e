/*
 * Splits an address text into container and key, then writes or prints the value held there. Set
 * parses the JSON before it touches the storage, so malformed input changes nothing. Print reads
 * twice, through the container and straight from the preference store. Failures these two catch go
 * to stderr, with no status for the caller.
 */
#include "app/StorageCheck.h"

#include "engine/core/OutsideJson.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/storage/Storage.h"

#include <cstdio>
#include <exception>

namespace App {

bool StorageCheck::ParseAddress(const std::string& text, StorageAddress& out) {
    const auto slash = text.find('/');
    // Only the first slash splits: "a/b/c" gives container "a" and key "b/c", while "/b" and "a/"
    // are refused with `out` untouched.
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) return false;
    out.container = text.substr(0, slash);
    out.key = text.substr(slash + 1);
    return true;
}

void StorageCheck::Set(const StorageAddress& address, const std::string& json) {
    try {
        std::string error;
        const auto document = Engine::OutsideJson::Parse(json, &error);
        if (!document) {
            std::fprintf(stderr, "Storage '%s/%s' not set: %s\n", address.container.c_str(), address.key.c_str(),
                         error.c_str());
            std::fflush(stdout);
            return;
        }
        // Kept in the writer's own compact form.
        const std::string text = document->dump();
        // Inside the try, so an exception from the lookup or the save skips the "set" line.
        Tamsol::Storage::Storage::GetContainer(address.container).SaveText(address.key, text);
        std::printf("Storage '%s/%s' set\n", address.container.c_str(), address.key.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Storage '%s/%s' not set: %s\n", address.container.c_str(), address.key.c_str(),
                     error.what());
    }
    std::fflush(stdout);
}

void StorageCheck::Print(const StorageAddress& address) {
    // A pointer, because a reference could not be bound inside the try and used after it.
    Tamsol::Storage::StorageContainer* found = nullptr;
    try {
        found = &Tamsol::Storage::Storage::GetContainer(address.container);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Storage '%s' not readable: %s\n", address.container.c_str(), error.what());
        return;
    }
    auto& container = *found;
    const auto text = container.StoredText(address.key);
    std::printf("%s/%s = %s\n", address.container.c_str(), address.key.c_str(),
                text ? text->c_str() : "<none>");
    // "<absent>" is the fallback for a missing entry.
    const std::string entry = Engine::PreferenceStore::Default().GetString(container.Key(), "<absent>");
    std::printf("%s = %s\n", container.Key().c_str(), entry.c_str());
    std::fflush(stdout);
}

} // namespace App
