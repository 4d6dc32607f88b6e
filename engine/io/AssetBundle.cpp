/*
 * Packs named byte entries into a single compressed, digest-sealed block, reads such blocks back,
 * and keeps a process-wide list of the loaded bundles. The layout is magic, format version,
 * manifest length, JSON manifest, payload length, zlib payload, then a SHA-256 of everything
 * before it; integers are little-endian. Open checks and decodes without touching the list, and
 * the load functions then register the result under its unique name. Lookups take the list's
 * mutex, so loads on worker threads and searches can overlap. Unload takes a bundle off the list.
 */
#include "engine/io/AssetBundle.h"

#include "engine/crypto/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <mutex>
#include <set>

namespace Engine {
namespace {

constexpr std::array<std::uint8_t, 4> Magic = {'V', 'B', 'D', 'L'};
constexpr std::size_t DigestBytes = 32;
constexpr std::size_t MaxNameLength = 128;

// The mutex guards the vector. The shared pointers keep a loaded bundle alive until Unload, even
// if the caller drops its own. Bundles stand in load order, which FindLoadedEntry depends on.
struct LoadedBundles {
    std::mutex mutex;
    std::vector<std::shared_ptr<AssetBundle>> bundles;
};

// Created on first use, which the language makes thread-safe for a local static.
LoadedBundles& Loaded() {
    static LoadedBundles loaded;
    return loaded;
}

// Returns false in every case, so a bool function can report and leave in one statement. A null
// `error` means the caller does not want the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
// Reader::U32 reverses this.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads forward through the file, refusing to step past its end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    // Cannot wrap around, because _at moves only after a check that enough bytes are left.
    std::size_t Remaining() const { return _bytes.size() - _at; }
    // On failure neither the value nor the position changes.
    bool U32(std::uint32_t& value) {
        if (Remaining() < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(_bytes[_at + i]) << (8 * i);
        _at += 4;
        return true;
    }
    bool U64(std::uint64_t& value) {
        if (Remaining() < 8) return false;
        value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(_bytes[_at + i]) << (8 * i);
        _at += 8;
        return true;
    }
    // Compares the 64-bit count with what remains before narrowing it, so a huge length cannot
    // overflow an addition. The result is a view into the source bytes, not a copy.
    bool Take(std::uint64_t count, std::span<const std::uint8_t>& out) {
        if (count > Remaining()) return false;
        out = _bytes.subspan(_at, static_cast<std::size_t>(count));
        _at += static_cast<std::size_t>(count);
        return true;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

// The length is counted in bytes. Going through unsigned char lets bytes above 0x7f, as in UTF-8
// names, pass the control character test; as a signed char they would be negative.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7f && c != '/' && c != '\\';
    });
}

// Only lower case is accepted, since Open later compares the digest as plain text.
bool IsHexDigest(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    const auto digest = Digest::Sha256(bytes);
    return Digest::ToHex(digest);
}

// compressBound gives the worst-case size, so the buffer is large enough from the start. compress2
// then sets `size` to the bytes really used, and the vector is cut to that.
std::optional<std::vector<std::uint8_t>> Deflate(std::span<const std::uint8_t> data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        return std::nullopt;
    out.resize(size);
    return out;
}

// Exactly `expected` bytes from one complete zlib stream that fills the whole input.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> data, std::uint64_t expected) {
    // Open has already held `expected` to MaxContentBytes, which bounds this allocation.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(expected));
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    // One spare byte shows a stream that holds more than the manifest says.
    std::uint8_t spare = 0;
    stream.next_out = out.empty() ? &spare : out.data();
    stream.avail_out = out.empty() ? 1u : static_cast<uInt>(out.size());
    int status = inflate(&stream, Z_FINISH);
    // The output is full but the stream has not ended, so it gets the spare byte. If 10 bytes were
    // expected and an 11th is written, total_out is 11 and the check below fails.
    if (status == Z_BUF_ERROR && !out.empty() && stream.avail_out == 0) {
        stream.next_out = &spare;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
    }
    // Each part refuses a different mismatch: a stream that is cut short or corrupt, a wrong
    // length, and extra bytes after the stream's end. It is worked out before inflateEnd releases
    // the stream's state.
    const bool complete = status == Z_STREAM_END && stream.total_out == expected && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!complete) return std::nullopt;
    return out;
}

// The name check and the insertion share one lock, so of two threads loading the same name only
// one succeeds.
bool Register(const std::shared_ptr<AssetBundle>& bundle, std::string* error) {
    LoadedBundles& loaded = Loaded();
    std::lock_guard lock(loaded.mutex);
    for (const auto& other : loaded.bundles) {
        if (other->Name() == bundle->Name())
            return Fail(error, "An asset bundle named \"" + bundle->Name() + "\" is already loaded.");
    }
    loaded.bundles.push_back(bundle);
    return true;
}

} // namespace

// Entry contents are joined without separators and the manifest stores sizes but no offsets. Open
// finds each entry by adding up the sizes, so the manifest list and the content must keep the same
// order.
std::optional<std::vector<std::uint8_t>> AssetBundle::Pack(std::string_view name, std::uint32_t version,
                                                           std::vector<Entry> entries, std::string* error) {
    if (!IsValidName(name)) {
        Fail(error, "Invalid asset bundle name.");
        return std::nullopt;
    }
    std::set<std::string, std::less<>> seen;
    std::uint64_t total = 0;
    // Made as an array explicitly, so a bundle without entries is written as [] and not as null,
    // which Open would refuse.
    nlohmann::json list = nlohmann::json::array();
    std::vector<std::uint8_t> content;
    for (const Entry& entry : entries) {
        if (!Resources::IsValidPath(entry.path)) {
            Fail(error, "Invalid entry path \"" + entry.path + "\".");
            return std::nullopt;
        }
        if (!seen.insert(entry.path).second) {
            Fail(error, "Entry path \"" + entry.path + "\" is listed twice.");
            return std::nullopt;
        }
        // Checked before the entry is copied, so the content buffer never grows past the limit.
        total += entry.bytes.size();
        if (total > MaxContentBytes) {
            Fail(error, "The entries are larger than an asset bundle may be.");
            return std::nullopt;
        }
        list.push_back(
            {{"path", entry.path}, {"size", entry.bytes.size()}, {"sha256", Sha256Hex(entry.bytes)}});
        content.insert(content.end(), entry.bytes.begin(), entry.bytes.end());
    }
    const std::string manifest =
        nlohmann::json{{"name", std::string(name)}, {"version", version}, {"entries", list}}.dump();
    const auto compressed = Deflate(content);
    if (!compressed) {
        Fail(error, "The entries could not be compressed.");
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
    PutU32(out, FormatVersion);
    PutU32(out, static_cast<std::uint32_t>(manifest.size()));
    out.insert(out.end(), manifest.begin(), manifest.end());
    PutU64(out, compressed->size());
    out.insert(out.end(), compressed->begin(), compressed->end());
    // Taken before the digest itself is appended; Open hashes the same range.
    const auto digest = Digest::Sha256(out);
    out.insert(out.end(), digest.begin(), digest.end());
    return out;
}

// Collects the regular files below the folder and hands them to Pack. One unreadable file fails
// the whole call, so a bundle is never made with entries left out for that reason.
std::optional<std::vector<std::uint8_t>> AssetBundle::PackFolder(const std::filesystem::path& folder,
                                                                 std::string_view name, std::uint32_t version,
                                                                 std::string* error) {
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure)) {
        Fail(error, "No folder " + folder.string() + ".");
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, failure);
         !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure)) {
        // Links are not followed: a bundle holds only what lies inside its folder.
        if (it->is_symlink()) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        Entry entry;
        // Relative to the folder and with forward slashes on each platform: "ui/icon.png" for a
        // file icon.png in the subfolder ui.
        entry.path = it->path().lexically_relative(folder).generic_string();
        auto bytes = Files::ReadBytes(it->path());
        if (!bytes) {
            Fail(error, "Cannot read " + it->path().string() + ".");
            return std::nullopt;
        }
        entry.bytes = std::move(*bytes);
        entries.push_back(std::move(entry));
    }
    // An error while stepping also ends the loop, so it has to be told apart from a normal end
    // here.
    if (failure) {
        Fail(error, "Cannot list " + folder.string() + ": " + failure.message());
        return std::nullopt;
    }
    // The file system lists entries in no fixed order; sorting makes the same files give the same
    // entry order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return Pack(name, version, std::move(entries), error);
}

// Checks from the outside in: minimum size and magic, digest, layout, manifest, then each entry's
// content. The bundle returned owns copies of its bytes, so the input may go away afterwards. It
// is not registered yet.
std::shared_ptr<AssetBundle> AssetBundle::Open(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < Magic.size() + 4 + 4 + 8 + DigestBytes ||
        !std::equal(Magic.begin(), Magic.end(), bytes.begin())) {
        Fail(error, "The data is not an asset bundle.");
        return nullptr;
    }
    // The size check above guarantees at least 52 bytes (4 + 4 + 4 + 8 + 32), so the subtraction
    // cannot wrap.
    const std::span<const std::uint8_t> sealed = bytes.first(bytes.size() - DigestBytes);
    const auto digest = Digest::Sha256(sealed);
    if (!std::equal(digest.begin(), digest.end(), bytes.end() - DigestBytes)) {
        Fail(error, "The asset bundle does not match its digest.");
        return nullptr;
    }
    Reader reader(sealed.subspan(Magic.size()));
    std::uint32_t format = 0;
    std::uint32_t manifestLength = 0;
    std::span<const std::uint8_t> manifestBytes;
    std::uint64_t payloadLength = 0;
    std::span<const std::uint8_t> payload;
    if (!reader.U32(format) || format != FormatVersion) {
        Fail(error, "The asset bundle has an unknown format version.");
        return nullptr;
    }
    // The conditions run in file order and stop at the first failure, so a length is used only
    // after it was read. Bytes left over after the payload are refused as well.
    if (!reader.U32(manifestLength) || manifestLength > MaxManifestBytes ||
        !reader.Take(manifestLength, manifestBytes) || !reader.U64(payloadLength) ||
        !reader.Take(payloadLength, payload) || reader.Remaining() != 0) {
        Fail(error, "The asset bundle's layout is damaged.");
        return nullptr;
    }

    auto bundle = std::make_shared<AssetBundle>();
    std::vector<std::pair<std::uint64_t, std::string>> sizes; // size and digest per entry
    std::uint64_t total = 0;
    // Parse errors, missing keys from at() and the throws below all end in the one catch, and the
    // half-filled bundle is dropped.
    try {
        const nlohmann::json manifest = nlohmann::json::parse(manifestBytes.begin(), manifestBytes.end());
        const auto& name = manifest.at("name");
        const auto& version = manifest.at("version");
        const auto& entries = manifest.at("entries");
        // Negative and fractional versions are refused by the unsigned test; the range test keeps
        // the conversion to 32 bits from cutting a larger number.
        if (!name.is_string() || !IsValidName(name.get<std::string>()) || !version.is_number_unsigned() ||
            version.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max() || !entries.is_array())
            throw std::invalid_argument("manifest fields");
        bundle->_name = name.get<std::string>();
        bundle->_version = version.get<std::uint32_t>();
        std::set<std::string, std::less<>> seen;
        for (const auto& entry : entries) {
            const auto& path = entry.at("path");
            const auto& size = entry.at("size");
            const auto& sha = entry.at("sha256");
            if (!path.is_string() || !size.is_number_unsigned() || !sha.is_string())
                throw std::invalid_argument("entry fields");
            std::string text = path.get<std::string>();
            if (!Resources::IsValidPath(text) || !seen.insert(text).second ||
                !IsHexDigest(sha.get<std::string>()))
                throw std::invalid_argument("entry path or digest");
            const std::uint64_t bytesOf = size.get<std::uint64_t>();
            // The entry's size is tested alone first, so the sum is formed only from two values
            // that are each within MaxContentBytes.
            if (bytesOf > MaxContentBytes || total + bytesOf > MaxContentBytes)
                throw std::invalid_argument("entry size");
            total += bytesOf;
            // The bytes stay empty until the payload is inflated. `sizes` grows in step with
            // _entries, and the loop below pairs the two by index.
            bundle->_entries.push_back({std::move(text), {}});
            sizes.emplace_back(bytesOf, sha.get<std::string>());
        }
    } catch (const std::exception&) {
        Fail(error, "The asset bundle's manifest is invalid.");
        return nullptr;
    }

    const auto content = Inflate(payload, total);
    if (!content) {
        Fail(error, "The asset bundle's contents do not match its manifest.");
        return nullptr;
    }
    // Running offset into the joined content: sizes 3 and 5 give bytes 0 to 2 and 3 to 7. Inflate
    // returned exactly `total` bytes, so each slice is in bounds.
    std::size_t at = 0;
    for (std::size_t i = 0; i < bundle->_entries.size(); ++i) {
        const auto size = static_cast<std::size_t>(sizes[i].first);
        const std::span<const std::uint8_t> bytesOf(content->data() + at, size);
        if (Sha256Hex(bytesOf) != sizes[i].second) {
            Fail(error,
                 "The asset bundle's entry \"" + bundle->_entries[i].path + "\" does not match its digest.");
            return nullptr;
        }
        bundle->_entries[i].bytes.assign(bytesOf.begin(), bytesOf.end());
        at += size;
    }
    return bundle;
}

// A valid bundle whose name is already taken is also a failure: the result is null and the bundle
// loaded earlier stays as it is.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                         std::string* error) {
    std::shared_ptr<AssetBundle> bundle = Open(bytes, error);
    if (!bundle || !Register(bundle, error)) return nullptr;
    bundle->_loaded = true;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file,
                                                       std::string* error) {
    const auto bytes = Files::ReadBytes(file);
    if (!bytes) {
        Fail(error, "Cannot read the asset bundle file " + file.string() + ".");
        return nullptr;
    }
    return LoadFromMemory(*bytes, error);
}

// Reading, checking and registering all happen on the worker thread, so the bundle can turn up in
// FindLoaded before the request is asked for it. The path is captured by value because the
// caller's may be gone by then. As the future comes from std::async, letting go of its last holder
// waits for the worker.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& file) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    request->_future = std::async(std::launch::async, [file] {
                           AssetBundleCreateRequest::Result result;
                           const auto bytes = Files::ReadBytes(file);
                           std::shared_ptr<AssetBundle> bundle;
                           if (!bytes) {
                               result.error = "Cannot read the asset bundle file " + file.string() + ".";
                           } else {
                               bundle = Open(*bytes, &result.error);
                           }
                           // Set before registration, so a name clash leaves an error but does not
                           // count as damage. A file that cannot be read does count.
                           result.damaged = bundle == nullptr;
                           if (bundle && Register(bundle, &result.error)) {
                               bundle->_loaded = true;
                               result.bundle = std::move(bundle);
                           }
                           return result;
                       }).share();
    return request;
}

// Returns a copy of the list, so the caller can walk it without the lock while other threads load
// or unload.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    LoadedBundles& loaded = Loaded();
    std::lock_guard lock(loaded.mutex);
    return loaded.bundles;
}

std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(std::string_view name) {
    LoadedBundles& loaded = Loaded();
    std::lock_guard lock(loaded.mutex);
    for (const auto& bundle : loaded.bundles) {
        if (bundle->Name() == name) return bundle;
    }
    return nullptr;
}

// Searches the newest bundle first, so a later bundle's entry hides an earlier one with the same
// path. The bytes are copied under the lock and stay usable after the bundle is unloaded.
std::optional<std::pair<std::string, std::vector<std::uint8_t>>>
AssetBundle::FindLoadedEntry(std::string_view path) {
    if (!Resources::IsValidPath(path)) return std::nullopt;
    LoadedBundles& loaded = Loaded();
    std::lock_guard lock(loaded.mutex);
    for (auto it = loaded.bundles.rbegin(); it != loaded.bundles.rend(); ++it) {
        if (const auto* bytes = (*it)->EntryBytes(path)) return std::pair((*it)->Name(), *bytes);
    }
    return std::nullopt;
}

std::vector<std::string> AssetBundle::EntryPaths() const {
    std::vector<std::string> paths;
    paths.reserve(_entries.size());
    for (const Entry& entry : _entries)
        paths.push_back(entry.path);
    return paths;
}

// The pointer leads into the bundle's own storage, so the caller has to keep the bundle alive
// while using it.
const std::vector<std::uint8_t>* AssetBundle::EntryBytes(std::string_view path) const {
    if (!Resources::IsValidPath(path)) return nullptr;
    for (const Entry& entry : _entries) {
        if (entry.path == path) return &entry.bytes;
    }
    return nullptr;
}

// Matches by address, not by name. The entries are kept, so whoever still holds the bundle can go
// on reading them. The inner scope releases the mutex before Resources is called, because the
// mutex is not recursive and a lookup from there would block.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    {
        LoadedBundles& loaded = Loaded();
        std::lock_guard lock(loaded.mutex);
        std::erase_if(loaded.bundles, [this](const auto& bundle) { return bundle.get() == this; });
    }
    _loaded = false;
    // Later loads no longer find its entries; resources made from them live on with their holders.
    (void)unloadAllLoadedObjects;
    Resources::ForgetBundle(_name);
}

// A wait of zero seconds only polls. A request without a future or a result is never done.
bool AssetBundleCreateRequest::IsDone() const {
    return _result.has_value() ||
           (_future.valid() && _future.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

// get() would block on unfinished work, so the accessors check IsDone first. The stored result
// then serves later calls.
void AssetBundleCreateRequest::Settle() {
    if (!_result && _future.valid()) _result = _future.get();
}

// Null while loading and also after a failure; IsDone and Error tell the two apart.
std::shared_ptr<AssetBundle> AssetBundleCreateRequest::Bundle() {
    if (!IsDone()) return nullptr;
    Settle();
    return _result ? _result->bundle : nullptr;
}

bool AssetBundleCreateRequest::IsDamaged() {
    if (!IsDone()) return false;
    Settle();
    return _result && _result->damaged;
}

// Empty while loading and after a success, so it says something only once IsDone is true.
std::string AssetBundleCreateRequest::Error() {
    if (!IsDone()) return {};
    Settle();
    return _result ? _result->error : std::string();
}

} // namespace Engine
