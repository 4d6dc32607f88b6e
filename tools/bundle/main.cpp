// racer-bundle pack <folder> <output.vbdl> --name NAME --version N
//   Packs every file below <folder> (a folder of content/, such as content/UI) into an asset bundle:
//   entries are named by their paths relative to the folder, as Resources names them.
// racer-bundle list <bundle.vbdl>
//   Checks a bundle and prints its name, version and entries.
#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Returns exit code 2 for a wrong command line, which scripts can tell from the 1 that Pack and
// List return when the work itself fails.
int Usage() {
    std::fputs("usage: racer-bundle pack <folder> <output.vbdl> --name NAME --version N\n"
               "       racer-bundle list <bundle.vbdl>\n",
               stderr);
    return 2;
}

// argv[1] is the command, so the two paths are argv[2] and argv[3] and the flags start at 4. Flags
// may come in either order, and a repeated one overrides the earlier value.
int Pack(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::filesystem::path folder = argv[2];
    const std::filesystem::path output = argv[3];
    std::string name;
    std::uint32_t version = 0;
    // Zero is an acceptable version, so the number alone cannot show whether --version was given.
    bool hasVersion = false;
    for (int i = 4; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // A flag that ends the line without its value fails this test and falls through to the
        // usage text.
        if (flag == "--name" && i + 1 < argc) {
            name = argv[++i];
        } else if (flag == "--version" && i + 1 < argc) {
            const std::string_view text = argv[++i];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
            // The whole text must be a number that fits 32 unsigned bits: "12x" stops before the
            // x, "-1" has no digits where they are expected, and 4294967296 is out of range.
            if (error != std::errc() || end != text.data() + text.size()) return Usage();
            hasVersion = true;
        } else {
            return Usage();
        }
    }
    if (name.empty() || !hasVersion) return Usage();
    std::string error;
    const auto bytes = Engine::AssetBundle::PackFolder(folder, name, version, &error);
    if (!bytes) {
        std::fprintf(stderr, "racer-bundle: %s\n", error.c_str());
        return 1;
    }
    // Reads the packed bytes back before anything is written, so a bundle that cannot be opened
    // leaves an existing output file untouched. The opened bundle also supplies the file count
    // printed at the end.
    const auto bundle = Engine::AssetBundle::Open(*bytes, &error);
    if (!bundle) {
        std::fprintf(stderr, "racer-bundle: the packed bundle does not read back: %s\n", error.c_str());
        return 1;
    }
    std::error_code failure;
    // A bare file name has no parent to create. An error here does not throw and is left for the
    // write below to report.
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), failure);
    if (!Engine::Files::WriteBytes(output, *bytes)) {
        std::fprintf(stderr, "racer-bundle: cannot write %s\n", output.string().c_str());
        return 1;
    }
    std::printf("Packed %zu files into %s (bundle \"%s\", version %u, %zu bytes)\n",
                bundle->EntryPaths().size(), output.string().c_str(), name.c_str(), version, bytes->size());
    return 0;
}

int List(int argc, char** argv) {
    if (argc != 3) return Usage();
    const auto bytes = Engine::Files::ReadBytes(argv[2]);
    if (!bytes) {
        std::fprintf(stderr, "racer-bundle: cannot read %s\n", argv[2]);
        return 1;
    }
    std::string error;
    // Opening is the check: a file that can be read but is no proper bundle ends here with the
    // reason and exit code 1.
    const auto bundle = Engine::AssetBundle::Open(*bytes, &error);
    if (!bundle) {
        std::fprintf(stderr, "racer-bundle: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s version %u\n", bundle->Name().c_str(), bundle->Version());
    for (const std::string& path : bundle->EntryPaths())
        std::printf("  %s\n", path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    if (command == "pack") return Pack(argc, argv);
    if (command == "list") return List(argc, argv);
    return Usage();
}
