// tournel-tour FILE.tsp [--ms N] [--seed S]
//
// Orders a TSPLIB EUC_2D instance as a closed tour with the stop-ordering solver and prints
// one line: "length=<integer> ms=<time>", the length in TSPLIB's rounded distances and the
// time taken from the distance table to the answer.

#include "routing/TourSolver.h"
#include "routing/Tsplib.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

using namespace tournel::routing;

namespace {

int usage() {
    std::cerr << "usage: tournel-tour FILE.tsp [--ms N] [--seed S]\n";
    return 2;
}

template <class T>
bool number(const char* text, T& out) {
    const std::string s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

int main(int argc, char** argv) {
    std::string file;
    long long ms = 100;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--ms" || arg == "--seed") && i + 1 < argc) {
            const bool ok = arg == "--ms" ? number(argv[++i], ms) && ms >= 0 : number(argv[++i], seed);
            if (!ok) {
                std::cerr << "tournel-tour: " << arg << " takes a whole number, not \"" << argv[i] << "\"\n";
                return 2;
            }
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            file = arg;
        } else {
            return usage();
        }
    }
    if (file.empty())
        return usage();
    std::ifstream in(file);
    if (!in) {
        std::cerr << "tournel-tour: cannot read " << file << "\n";
        return 1;
    }
    TsplibInstance instance;
    try {
        instance = readTsplib(in);
    } catch (const std::exception& e) {
        std::cerr << "tournel-tour: " << file << ": " << e.what() << "\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    SolveOptions options;
    options.budget = std::chrono::milliseconds(ms);
    options.seed = seed;
    const SolveResult result = solveTour(instance.matrix(), options);
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("length=%lld ms=%.1f\n", static_cast<long long>(result.length + 0.5), elapsed);
    return 0;
}
