// racer-match-service: the game's match service on loopback, kept in one SQLite file, by hand.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <pthread.h>

#include "tools/servers/MatchService.h"

namespace {

// Goes to stderr, because stdout carries the base URL and the request lines.
void Usage() {
    std::fputs("usage: racer-match-service --db FILE [--port N] [--cert-out FILE] [--client-config-out FILE]\n"
               "                           [--min-app-version V] [--add-cdkey SPEC]... [--add-division FILE]...\n"
               "  --db FILE               the SQLite database (made at the first start, with the keys)\n"
               "  --port N                the HTTPS port (default 0: a free one); the base URL is printed\n"
               "  --cert-out FILE         write the HTTPS certificate there, for clients to trust\n"
               "  --client-config-out F   write the game's client settings (its private key included,\n"
               "                          readable by the owner only) at the first start; later starts\n"
               "                          read the key back from it: racer --match-config F\n"
               "  --min-app-version V     answer an older \"appVer\" with 426\n"
               "  --add-cdkey SPEC        seed a gift code: CODE,group=G,coins=C,gems=N,box=B,car=K (the\n"
               "                          parts after the code optional; a stored code keeps its state)\n"
               "  --add-division FILE     seed the division of that JSON file (replacing one of its id)\n"
               "runs until SIGINT or SIGTERM\n",
               stderr);
}

} // namespace

// Reads the flags, blocks the signals, starts and seeds the service, then waits. The exit code is
// 2 for a bad command line, 1 when starting or seeding fails, and 0 after a signal.
int main(int argc, char** argv) {
    Servers::MatchService::Options options;
    std::vector<Servers::MatchService::CdKey> cdKeys;
    std::vector<std::string> divisions;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Every flag takes a value, so a last argument standing alone is an error whatever it
        // says.
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        const std::string value = argv[++i];
        if (flag == "--db") {
            options.database = value;
        } else if (flag == "--port") {
            try {
                const unsigned long port = std::stoul(value);
                // The throw lands in the catch below, so a number out of range gets the same
                // message as text that is no number. "-1" ends there too: stoul wraps it to a huge
                // value.
                if (port > 65535) throw std::out_of_range("port");
                options.port = static_cast<std::uint16_t>(port);
            } catch (const std::exception&) {
                std::fprintf(stderr, "--port needs a port number, not '%s'\n", value.c_str());
                return 2;
            }
        } else if (flag == "--cert-out") {
            options.certificateOut = value;
        } else if (flag == "--client-config-out") {
            options.clientConfig = value;
        } else if (flag == "--min-app-version") {
            options.minAppVersion = value;
        } else if (flag == "--add-cdkey") {
            // The codes are parsed while reading the flags, so a bad one ends the program before
            // the service is started.
            const auto cdKey = Servers::MatchService::ParseCdKey(value);
            if (!cdKey) {
                std::fprintf(stderr, "--add-cdkey needs CODE,group=G,coins=C,gems=N,box=B,car=K, not '%s'\n",
                             value.c_str());
                return 2;
            }
            cdKeys.push_back(*cdKey);
        } else if (flag == "--add-division") {
            divisions.push_back(value);
        } else {
            Usage();
            return 2;
        }
    }
    // The database is the one required flag; the others may be left out.
    if (options.database.empty()) {
        Usage();
        return 2;
    }

    // Threads inherit the signal mask of the thread that starts them. Blocking before the service
    // exists keeps SIGINT and SIGTERM pending for sigwait below instead of ending the process in
    // some other thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Servers::MatchService service(options);
    try {
        service.Start();
        // Seeds are stored in the order of the command line, so of two division files with the
        // same id the later one stays.
        for (const auto& cdKey : cdKeys)
            service.AddCdKey(cdKey);
        for (const auto& file : divisions) {
            std::ifstream in(file);
            if (!in) throw std::runtime_error("cannot read the division file " + file);
            // Without exceptions, broken JSON parses to a discarded value. That is no object, so
            // AddDivision throws its own message and the program ends with 1.
            service.AddDivision(nlohmann::json::parse(in, nullptr, false));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "racer-match-service: %s\n", e.what());
        return 1;
    }
    service.OnRequest([](const Servers::MatchService::LoggedRequest& request) {
        std::printf("%s %s appVer=%s body=%zu bytes\n", request.method.c_str(), request.path.c_str(),
                    request.appVer.c_str(), request.bodyBytes);
        // Output to a pipe or a file is buffered in blocks, so without the flush a reader would
        // see the lines late.
        std::fflush(stdout);
    });
    // Printed after the seeding, so whoever waits for this line finds the codes and divisions in
    // place. With port 0 it is also how the chosen port becomes known.
    std::printf("%s\n", service.BaseUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    // Takes the blocked signal without its default action, which would end the process before Stop
    // runs.
    sigwait(&signals, &received);
    service.Stop();
    return 0;
}
