/*
 * Holds one profile's key together with whether it lacks stored data, as a plain value that can be
 * filled after construction.
 */
#pragma once

#include "framework/data/IProfileState.h"

#include <string>
#include <utility>

namespace Vantrel::Data {

class ProfileState final : public IProfileState {
public:
    ProfileState() = default;
    ProfileState(std::string key, bool isEmpty) : _key(std::move(key)), _isEmpty(isEmpty) {}

    const std::string& Key() const override { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }
    bool IsEmpty() const override { return _isEmpty; }
    void SetIsEmpty(bool isEmpty) { _isEmpty = isEmpty; }

private:
    std::string _key;
    // A default-built state therefore reads as not empty.
    bool _isEmpty = false;
};

} // namespace Vantrel::Data
