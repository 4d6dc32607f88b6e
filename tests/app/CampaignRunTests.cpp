// The campaign-server source in the real executable, started headless: once against the loopback campaign
// server on a copy of the packaged content, once with the packaged configuration and no server. Both runs
// end cleanly under the leak checker: the requests still under way at the quit are cancelled.
#include "app/GameRun.h"
#include "tools/servers/CampaignRoutes.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/TestCertificate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;

constexpr const char* NotAssignable = "not assignable to IWaterfallsSource";

class CampaignRun : public ::testing::Test {
protected:
    CampaignRun()
        : _certificate(std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate())),
          _server(Servers::HttpServer::Options{.certificate = _certificate}),
          _campaign(Servers::CampaignRoutes::DefaultFolder(RACER_SOURCE_DIR)) {
        _certificate->WriteCertificate(_root / "ca.pem");
        _campaign.AddTo(_server);
        _server.Start();
    }

    // The packaged content with its information lines in the console and, when `loopback`, the campaign
    // source pointed at the loopback server.
    std::string Content(bool loopback) {
        const std::filesystem::path copy = _root / "content";
        std::filesystem::copy(AppTesting::PackagedContent(), copy, std::filesystem::copy_options::recursive);
        std::ifstream in(copy / "Core" / "config.json");
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(in);
        in.close();
        for (auto& [key, node] : document.items())
            if (key.starts_with("Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode"))
                node["releaseBuildFilterSettings"]["typeFilter"] = 2147483647;
        if (loopback) {
            auto& node = document["CrossPromoWaterfallSourceConfigNode"];
            node["useProductionServer"] = false;
            node["customServerUrl"] = _server.BaseUrl();
            node["bannerHtmlContainer"] = _server.BaseUrl() + "/templates/banner-container.html";
        }
        std::ofstream(copy / "Core" / "config.json", std::ios::trunc) << document.dump(1);
        return copy.string();
    }

    GameRun Run(const std::string& content, int frames, const AppTesting::RunOptions& options = {}) {
        GameRun run = AppTesting::RunGame({"--headless", "--frames", std::to_string(frames), "--content", content,
                                           "--data-root", Data().string(), "--ca-file", (_root / "ca.pem").string()},
                                          options);
        EXPECT_EQ(run.exitCode, 0) << run.All();
        return run;
    }

    std::filesystem::path Data() const { return _root / "data"; }
    std::optional<std::filesystem::path> Stored(const std::string& name) const {
        return AppTesting::FindBelow(Data(), name);
    }

    AppTesting::DataRoot _root;
    std::shared_ptr<const Servers::TestCertificate> _certificate;
    Servers::HttpServer _server;
    Servers::CampaignRoutes _campaign;
};

TEST_F(CampaignRun, AsksTheLoopbackServerAndKeepsTheOfflineReply) {
    // The default queue gets no answer, so the offline reply is the one processed (and kept), and the
    // quit finds the default query under way. The loopback answers come in real time, while headless
    // frames do not wait for them: the frame count is only a bound, and the game is told to quit once
    // the first campaign file has arrived.
    _campaign.Script("default", {Servers::CampaignRoutes::Step::Hang()});
    AppTesting::RunOptions untilDownloaded;
    untilDownloaded.signalWhen = "[CP] Received asset ";
    const GameRun run = Run(Content(true), 30000, untilDownloaded);
    const std::string all = run.All();
    EXPECT_EQ(all.find(NotAssignable), std::string::npos) << all;
    EXPECT_NE(all.find("[CPWaterfallSource] Querying for ad units, queueName: offline."), std::string::npos) << all;
    EXPECT_NE(all.find("[CPWaterfallSource] processing Banner response 1 count."), std::string::npos) << all;
    EXPECT_NE(all.find("[CPWaterfallSource] processing Rewarded response 1 count."), std::string::npos) << all;
    EXPECT_TRUE(Stored("cross-promo-offline-cached-response.json")) << all;
    EXPECT_EQ(_campaign.Queries(Servers::CampaignRoutes::QueueRoute).size(), 2u);
    EXPECT_NE(all.find("[CPWaterfallSource] The request has been cancelled."), std::string::npos) << all;
    std::size_t campaignFiles = 0;
    for (const std::string& path : _campaign.Downloads())
        campaignFiles += path.starts_with("/campaign/") ? 1 : 0;
    EXPECT_GT(campaignFiles, 0u) << all;
}

TEST_F(CampaignRun, ThePackagedConfigurationStartsAndPlaysOnWithoutNetwork) {
    const GameRun run = Run(Content(false), 60);
    const std::string all = run.All();
    EXPECT_EQ(all.find(NotAssignable), std::string::npos) << all;
    EXPECT_NE(all.find("[CPWaterfallSource] Querying for ad units, queueName: offline."), std::string::npos) << all;
    // The default queue keeps retrying without a connection until the game quits, which ends it.
    EXPECT_NE(all.find("[CPWaterfallSource] The request has been cancelled."), std::string::npos) << all;
    EXPECT_TRUE(_campaign.Queries().empty());
}

} // namespace
