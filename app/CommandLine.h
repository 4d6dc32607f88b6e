#pragma once
// The game's command line.
#include <string>

namespace App {

struct CommandLine {
    bool headless = false;
    bool verbose = false;
    bool help = false;
    long long frames = -1;
    double seconds = -1.0;
    std::string contentDir;
    std::string dataRoot;
    std::string screenshot; // PNG of the last frame
    std::string inputFile; // a recorded input stream to replay

    static bool Parse(int argc, char** argv, CommandLine& out, std::string& error);
    static const char* Usage();
};

} // namespace App
