#pragma once
// Reaches the game storage from the command line, before the first scene: stores a value given as
// JSON under a container's property and saves it; prints a property's stored text and the raw
// preference-store entry of its container.
#include <string>

namespace App {

struct StorageAddress {
    std::string container;
    std::string key;
};

class StorageCheck {
public:
    // "CONTAINER/KEY"; false for a text without a container or a key.
    static bool ParseAddress(const std::string& text, StorageAddress& out);

    // Prints "Storage 'CONTAINER/KEY' set" once saved. `json` is a JSON value.
    static void Set(const StorageAddress& address, const std::string& json);
    // Prints "CONTAINER/KEY = <value text>" (or "<none>") and "Storage$$CONTAINER = <entry text>".
    static void Print(const StorageAddress& address);
};

} // namespace App
