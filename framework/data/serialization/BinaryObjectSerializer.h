#pragma once

#include "framework/data/serialization/ITypeNameConverter.h"
#include "framework/data/serialization/MemberTree.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Vantrel::Serialization {

// Which members of an object are written, and how type names are written and resolved.
struct BinarySerializerSettings {
    // Reflected types have fields only; the switch is kept for callers that select the legacy set.
    bool includePublicProperties = false;
    bool includeAssemblyVersion = false;
    bool includeCulture = false;
    bool includePublicKeyToken = false;
    std::shared_ptr<ITypeNameConverter> typeNameConverter;
};

// Writes object graphs in the size-optimized binary layout (little-endian; compact numbers; the member
// names and types as two tables written before the elements) and reads them back through the type
// registry. Writing keeps no state in the instance, so several threads may write at once.
class BinaryObjectSerializer {
public:
    explicit BinaryObjectSerializer(BinarySerializerSettings settings) { Initialize(std::move(settings)); }

    void Initialize(BinarySerializerSettings settings);

    // Reads the graph of `object` (of `type`) into a tree. Throws InvalidOperationException for a value
    // this layout cannot hold.
    MemberTree CreateMember(const void* object, const Engine::TypeInfo& type) const;
    std::vector<std::uint8_t> Serialize(const MemberNode& root) const;
    // A new object graph; throws on bytes that do not read (FormatException) or name unknown types.
    // With `expected`, a stored root that is not one is refused (FormatException) before it is made;
    // stored types behind pointers are checked against their places the same way.
    Engine::OwnedInstance Deserialize(std::span<const std::uint8_t> bytes, const Engine::TypeInfo*& type,
                                      const Engine::TypeInfo* expected = nullptr) const;

    // The compact number: a size byte (0, 1, 2 or 4), then that many bytes.
    static void WriteNumber(std::vector<std::uint8_t>& out, std::int32_t value);

private:
    std::shared_ptr<ITypeNameConverter> Converter() const;

    std::shared_ptr<const BinarySerializerSettings> _settings;
};

} // namespace Vantrel::Serialization
