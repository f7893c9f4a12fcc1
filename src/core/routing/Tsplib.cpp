#include "Tsplib.h"

#include <cmath>
#include <sstream>

namespace tournel::routing {

namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

} // namespace

int TsplibInstance::distance(int i, int j) const {
    const double dx = x[i] - x[j], dy = y[i] - y[j];
    return static_cast<int>(std::sqrt(dx * dx + dy * dy) + 0.5);
}

DistanceMatrix TsplibInstance::matrix() const {
    return DistanceMatrix::build(size(), [this](int i, int j) { return distance(i, j); });
}

TsplibInstance readTsplib(std::istream& in) {
    TsplibInstance inst;
    long long dimension = -1;
    std::string weightType;
    std::string line;
    bool coords = false;
    while (std::getline(in, line)) {
        const std::string t = trimmed(line);
        if (t.empty())
            continue;
        if (!coords) {
            if (t == "NODE_COORD_SECTION") {
                if (weightType != "EUC_2D")
                    throw std::runtime_error("edge weight type " + (weightType.empty() ? std::string("missing") : weightType) +
                                             ", only EUC_2D is read");
                if (dimension < 1 || dimension > 1000000)
                    throw std::runtime_error("missing or invalid DIMENSION");
                coords = true;
                continue;
            }
            const auto colon = t.find(':');
            if (colon == std::string::npos)
                continue;
            const std::string key = trimmed(t.substr(0, colon)), value = trimmed(t.substr(colon + 1));
            if (key == "NAME")
                inst.name = value;
            else if (key == "EDGE_WEIGHT_TYPE")
                weightType = value;
            else if (key == "DIMENSION") {
                try {
                    dimension = std::stoll(value);
                } catch (const std::exception&) {
                    throw std::runtime_error("invalid DIMENSION: " + value);
                }
            }
            continue;
        }
        if (t == "EOF" || static_cast<long long>(inst.x.size()) == dimension)
            break;
        std::istringstream fields(t);
        long long id = 0;
        double x = 0, y = 0;
        if (!(fields >> id >> x >> y) || !std::isfinite(x) || !std::isfinite(y))
            throw std::runtime_error("malformed coordinate line: " + t);
        inst.x.push_back(x);
        inst.y.push_back(y);
    }
    if (!coords)
        throw std::runtime_error("no NODE_COORD_SECTION");
    if (static_cast<long long>(inst.x.size()) != dimension)
        throw std::runtime_error("expected " + std::to_string(dimension) + " coordinates, read " +
                                 std::to_string(inst.x.size()));
    return inst;
}

} // namespace tournel::routing
