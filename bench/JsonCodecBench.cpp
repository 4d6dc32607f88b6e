// Parses and writes a 1 MB configuration document with the framework's JSON codec; reports MB/s. Also
// reports the memory a parsed tree keeps per leaf for wide documents of small values, and as a multiple
// of the document's text (`text_multiple`, at most about 20).
#include "AllocationCounting.h"

#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"

#include <benchmark/benchmark.h>

#include <string>

using Vantrel::Serialization::Json::Json;

namespace {

// A configuration-shaped document: sections of records with numbers, flags, texts (some escaped),
// arrays and nested objects, repeated until it reaches about one megabyte.
std::string ConfigurationDocument() {
    std::string json = R"({"diagnostics":{"throwExceptions":"false"},"version":"1.0.42","cars":[)";
    int record = 0;
    while (json.size() < 1'000'000) {
        if (record > 0) json += ',';
        std::string id = std::to_string(record);
        json += R"({"id":"car_)" + id + R"(","name":"Roadster \"Mk )" + id + R"(\"","price":)" +
                std::to_string(1000 + record * 37) + R"(,"topSpeed":)" + std::to_string(180 + record % 90) +
                ".25,\"acceleration\":3.5e-1,\"unlocked\":" + (record % 3 == 0 ? "true" : "false") +
                R"(,"description":"Line one\nLine two \u00e9 \/ tab\t","tags":["fast","red","licence_)" +
                std::to_string(record % 12) + R"("],"parts":{"engine":{"level":)" +
                std::to_string(record % 5) +
                R"(,"cost":[100,250,625,1500]},"tyres":{"level":1,"grip":0.82},"nitro":null}})";
        ++record;
    }
    json += "]}";
    return json;
}

const std::string& Document() {
    static const std::string document = ConfigurationDocument();
    return document;
}

void SetThroughput(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["document_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ParseConfiguration(benchmark::State& state) {
    const std::string& json = Document();
    for (auto _ : state) {
        auto tree = Json::GetPropertyTreeFromJson(json);
        benchmark::DoNotOptimize(tree.get());
        // Configuration trees live for the whole run; freeing one is not part of reading it.
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    SetThroughput(state, json.size());
}
BENCHMARK(BM_ParseConfiguration)->Unit(benchmark::kMillisecond);

void BM_WriteConfiguration(benchmark::State& state) {
    auto tree = Json::GetPropertyTreeFromJson(Document());
    std::size_t bytes = Json::GetJsonFromPropertyTree(*tree).size();
    for (auto _ : state) {
        std::string json = Json::GetJsonFromPropertyTree(*tree);
        benchmark::DoNotOptimize(json.data());
    }
    SetThroughput(state, bytes);
}
BENCHMARK(BM_WriteConfiguration)->Unit(benchmark::kMillisecond);

void BM_WritePrettyConfiguration(benchmark::State& state) {
    auto tree = Json::GetPropertyTreeFromJson(Document());
    std::size_t bytes = Json::GetJsonFromPropertyTree(*tree, true).size();
    for (auto _ : state) {
        std::string json = Json::GetJsonFromPropertyTree(*tree, true);
        benchmark::DoNotOptimize(json.data());
    }
    SetThroughput(state, bytes);
}
BENCHMARK(BM_WritePrettyConfiguration)->Unit(benchmark::kMillisecond);

// A wide document of small values: one array of small numbers (arg 0), one object of short members
// with short texts (arg 1), or one array of one-digit numbers (arg 2), 100,000 leaves each.
constexpr int WideLeaves = 100'000;

std::string WideDocument(int kind) {
    const bool object = kind == 1;
    std::string json = object ? "{" : "[";
    for (int i = 0; i < WideLeaves; ++i) {
        if (i > 0) json += ',';
        if (object) {
            json += "\"k" + std::to_string(i) + "\":\"v" + std::to_string(i % 100) + "\"";
        } else {
            json += std::to_string(i % (kind == 2 ? 10 : 1000));
        }
    }
    json += object ? "}" : "]";
    return json;
}

void BM_MemoryPerLeaf(benchmark::State& state) {
    const std::string json = WideDocument(static_cast<int>(state.range(0)));
    double bytesPerLeaf = 0;
    double allocationsPerLeaf = 0;
    for (auto _ : state) {
        const long long bytesBefore = Bench::LiveBytesOnThisThread();
        const long long allocationsBefore = Bench::AllocationsOnThisThread();
        auto tree = Json::GetPropertyTreeFromJson(json);
        benchmark::DoNotOptimize(tree.get());
        bytesPerLeaf = static_cast<double>(Bench::LiveBytesOnThisThread() - bytesBefore) / WideLeaves;
        allocationsPerLeaf =
            static_cast<double>(Bench::AllocationsOnThisThread() - allocationsBefore) / WideLeaves;
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_leaf"] = bytesPerLeaf;
    state.counters["allocations_per_leaf"] = allocationsPerLeaf;
    state.counters["text_multiple"] = bytesPerLeaf * WideLeaves / static_cast<double>(json.size());
    SetThroughput(state, json.size());
}
BENCHMARK(BM_MemoryPerLeaf)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
