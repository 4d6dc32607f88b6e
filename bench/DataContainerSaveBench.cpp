// Serializes and saves a string-serialized container of 10,000 properties into the preference store
// (binary records as Base64, chunked, one commit per save); reports saves per second and stored bytes.
#include "engine/io/Directories.h"
#include "engine/io/PreferenceStore.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/containers/StringSerializedDataContainer.h"
#include "framework/kernel/observable/SmartProperty.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Vantrel;
using namespace Vantrel::Data;

namespace {

// Times SaveAll on one fixed set of records, built once and reused in each iteration. The data
// root is moved to a fresh temporary folder before the container is set up, so the saves and the
// later size count work on that folder. After the loop the stored size is read back through the
// store's own list of chunk keys, and the folder is deleted last.
PropertiesData TenThousandProperties() {
    PropertiesData records;
    for (int i = 0; i < 10000; ++i) {
        const std::string key = "property_" + std::to_string(i);
        auto record = std::make_shared<PropertyData>();
        record->Key = key;
        record->RequestDataContainerKey = "Local";
        record->RequestTag = i % 10 == 0 ? "rare" : "";
        // The value type cycles with i: 3 stores the integer 111, 4 the text "value of
        // property_4", 5 the bool false.
        if (i % 3 == 0) {
            record->SetProperty(std::make_shared<SmartProperty<std::int32_t>>(i * 37));
        } else if (i % 3 == 1) {
            record->SetProperty(std::make_shared<SmartProperty<std::string>>("value of " + key));
        } else {
            record->SetProperty(std::make_shared<SmartProperty<bool>>(i % 2 == 0));
        }
        records[key] = record;
    }
    return records;
}

void BM_SaveContainerOfTenThousandProperties(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "racer-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the real folder name.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Engine::Directories::SetRoot(pattern);
    const PropertiesData records = TenThousandProperties();
    StringSerializedDataContainer container;
    // Copied by value, so the address given to SetupProvider stays valid while the container is in
    // use.
    const auto definition =
        Configuration::DataConfigNode::DefaultLocalContainer().dataContainerDefinitionHistory.back();
    container.SetupProvider("0", "", &definition);
    container.Initialize(nullptr);

    // Sticky: one failed save marks the whole run, whatever the later saves report.
    bool failed = false;
    for (auto _ : state) {
        // Forced onto this thread, as an immediate save is; the save commits before it returns.
        container.SaveAll(records, true,
                          [&](const DataResult& result) { failed = failed || !result->IsSuccess(); });
    }
    if (failed) state.SkipWithError("a save failed");

    std::size_t storedBytes = 0;
    Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
    const std::string list = store.GetString("dict_formatter_meta_0");
    // For "a;b" this reads keys at 0 and 2, then begin becomes 4 and the loop ends. The last key
    // has no separator after it, so min turns find's npos into the list's length.
    for (std::size_t begin = 0; begin <= list.size();) {
        const std::size_t end = std::min(list.find(';', begin), list.size());
        storedBytes += store.GetString(list.substr(begin, end - begin)).size();
        begin = end + 1;
    }
    state.counters["stored_bytes"] = static_cast<double>(storedBytes);
    state.counters["saves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * storedBytes));

    Engine::Directories::SetRoot(std::filesystem::path(pattern) / "gone");
    std::error_code error;
    // With an error code passed in, a failed deletion is not thrown.
    std::filesystem::remove_all(pattern, error);
}
BENCHMARK(BM_SaveContainerOfTenThousandProperties)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
