// racer-servers: starts the loopback peers by hand, for playing offline or poking at them with a client.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "tools/servers/AnalyticsCollector.h"
#include "tools/servers/AssetRoutes.h"
#include "tools/servers/CampaignRoutes.h"
#include "tools/servers/DateSource.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/NtpServer.h"
#include "tools/servers/ScriptedRoutes.h"
#include "tools/servers/RemoteConfigRoutes.h"
#include "tools/servers/TestCertificate.h"
#include "tools/servers/TestRoutes.h"

namespace {

void Usage() {
    std::fputs("usage: racer-servers [--http-port N] [--https-port N] [--ntp-port N] [--cert-out FILE]\n"
               "                     [--assets DIR] [--remote-config FILE] [--campaign DIR]\n"
               "  ports default to 8080, 8443 and 8123; 0 picks a free one\n"
               "  --cert-out writes the HTTPS certificate, for clients to trust\n"
               "  --assets serves the files of DIR under /assets/, /slow/, /stalled/ and /failing/, and the\n"
               "    asset bundles DIR/bundles/<name>.vbdl under /bundles/<name>\n"
               "  --remote-config serves the values of FILE ({\"values\": {...}}) under /remote-config, with\n"
               "    updates pushed to ws /ws/remote-config\n"
               "  --campaign plays the cross-promotion campaign server from DIR (queue.json, more-games.json,\n"
               "    templates/ and campaign/; tools/servers/campaign is an example)\n",
               stderr);
}

// The port is written only on success, so a refused value leaves the default in place. "70000" is
// too large and "abc" makes stoul throw; both return false. "0" is accepted and asks for a free
// port.
bool ParsePort(std::string_view text, std::uint16_t& port) {
    try {
        unsigned long value = std::stoul(std::string(text));
        if (value > 65535) return false;
        port = static_cast<std::uint16_t>(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::uint16_t httpPort = 8080, httpsPort = 8443, ntpPort = 8123;
    std::string certOut;
    std::string assets = ".";
    std::string remoteConfig;
    std::string campaign;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        bool hasValue = i + 1 < argc;
        // A flag in last place has no value, so it matches no branch below and ends in the usage
        // text, as an unknown flag does. Testing hasValue first also keeps argv[++i] within the
        // arguments.
        bool ok = hasValue;
        if (flag == "--http-port" && hasValue) {
            ok = ParsePort(argv[++i], httpPort);
        } else if (flag == "--https-port" && hasValue) {
            ok = ParsePort(argv[++i], httpsPort);
        } else if (flag == "--ntp-port" && hasValue) {
            ok = ParsePort(argv[++i], ntpPort);
        } else if (flag == "--cert-out" && hasValue) {
            certOut = argv[++i];
        } else if (flag == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (flag == "--remote-config" && hasValue) {
            remoteConfig = argv[++i];
        } else if (flag == "--campaign" && hasValue) {
            campaign = argv[++i];
        } else {
            ok = false;
        }
        // Status 2 marks a bad command line, as distinct from the 1 returned when starting up
        // fails.
        if (!ok) {
            Usage();
            return 2;
        }
    }

    // Wait for the stop signals synchronously, so block them before any server thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that creates them. Without the block, a signal
    // delivered to any of them would end the process by default action before sigwait could take
    // it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        // Each start makes a new key and certificate, so a client that trusted the previous run's
        // file must load the new one.
        auto certificate =
            std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate());
        // The file is written before the servers start, so it is already in place when the first
        // client can connect.
        if (!certOut.empty()) certificate->WriteCertificate(certOut);

        Servers::HttpServer http({.port = httpPort});
        // The certificate is what sets this server apart from the plain one above; the routes
        // added to the two are the same.
        Servers::HttpServer https({.port = httpsPort, .certificate = certificate});
        Servers::AddTestRoutes(http);
        Servers::AddTestRoutes(https);
        const Servers::AssetRoutes assetRoutes(assets);
        const Servers::DateSource dateSource;
        const Servers::ScriptedRoutes scriptedRoutes;
        // Without a file the set starts empty and can be filled by a POST. A file that cannot be
        // used throws and ends the program before anything listens.
        const Servers::RemoteConfigRoutes remoteConfigRoutes =
            remoteConfig.empty() ? Servers::RemoteConfigRoutes() : Servers::RemoteConfigRoutes::FromFile(remoteConfig);
        const Servers::CampaignRoutes campaignRoutes(campaign);
        Servers::AnalyticsCollector analytics;
        analytics.SetOnRecord([](const nlohmann::ordered_json& record) {
            // The label falls back from "#event_name" to "#type" and then to "?", so a record
            // holding only "#type": "track" prints "analytics track".
            std::printf("analytics %s\n", record.value("#event_name", record.value("#type", "?")).c_str());
            std::fflush(stdout);
        });
        // Both servers get the same route objects and so share their state: a remote-configuration
        // update posted over http also reaches web sockets opened over https, and a script set
        // once answers on both.
        for (Servers::HttpServer* server : {&http, &https}) {
            assetRoutes.AddTo(*server);
            dateSource.AddTo(*server);
            scriptedRoutes.AddTo(*server);
            remoteConfigRoutes.AddTo(*server);
            analytics.AddTo(*server);
            // The campaign routes are constructed even for an empty folder name, but are
            // registered only when a folder was given.
            if (!campaign.empty()) campaignRoutes.AddTo(*server);
        }
        Servers::NtpServer ntp("127.0.0.1", ntpPort);
        // The servers start after all routes are in place, so no early request finds one missing.
        http.Start();
        https.Start();
        ntp.Start();

        // The addresses come from the servers and not from the flags, because a requested port of
        // 0 says nothing about the one in use.
        std::printf("http   %s  (web socket %s)\n", http.BaseUrl().c_str(), http.WebSocketBaseUrl().c_str());
        std::printf("https  %s  (web socket %s)\n", https.BaseUrl().c_str(),
                    https.WebSocketBaseUrl().c_str());
        std::printf("ntp    udp://127.0.0.1:%u\n", static_cast<unsigned>(ntp.Port()));
        std::printf("assets %s/assets/<path> from %s; date %s/date\n", https.BaseUrl().c_str(),
                    assets.c_str(), https.BaseUrl().c_str());
        std::printf("analytics receiver %s/collect\n", https.BaseUrl().c_str());
        if (!campaign.empty())
            std::printf("campaign server %s/api/runtime/queue from %s\n", https.BaseUrl().c_str(), campaign.c_str());
        if (!certOut.empty()) std::printf("certificate written to %s\n", certOut.c_str());
        // Output to a pipe is buffered, so without this flush a script waiting for the addresses
        // would see nothing while the servers run.
        std::fflush(stdout);

        int received = 0;
        // The main thread sleeps here until one of the blocked signals arrives. Leaving the block
        // afterwards destroys the objects in reverse order of creation, the NTP server first and
        // the plain HTTP server after the HTTPS one.
        sigwait(&signals, &received);
        std::printf("stopping\n");
    } catch (const std::exception& error) {
        // Failures thrown during setup, such as an unwritable certificate file, end up here as one
        // line on stderr.
        std::fprintf(stderr, "racer-servers: %s\n", error.what());
        return 1;
    }
    return 0;
}
