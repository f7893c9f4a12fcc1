// The stop-ordering solver: tiny and degenerate rounds, optimality against brute force on
// small ones, the three shapes on instances whose optimum is known, determinism for a seed,
// and a loose bound on a published instance (the speed goals are in bench/).

#include "BuildPaths.h"
#include "routing/TourSolver.h"
#include "routing/Tsplib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

using namespace tournel::routing;

namespace {

using Points = std::vector<std::pair<double, double>>;

DistanceMatrix euclid(const Points& p) {
    return DistanceMatrix::build(int(p.size()), [&](int i, int j) {
        return std::hypot(p[i].first - p[j].first, p[i].second - p[j].second);
    });
}

Points randomPoints(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 100);
    Points p;
    for (int i = 0; i < n; ++i)
        p.emplace_back(u(rng), u(rng));
    return p;
}

bool visitsEachOnce(const std::vector<int>& order, int n) {
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(n);
    std::iota(all.begin(), all.end(), 0);
    return sorted == all;
}

/// The optimum by trying every order (n <= 9).
double bruteForce(const DistanceMatrix& d, TourShape shape, int start) {
    const int n = d.size();
    std::vector<int> rest;
    for (int i = 0; i < n; ++i)
        if (shape == TourShape::FreePath || i != start)
            rest.push_back(i);
    double best = INFINITY;
    do {
        std::vector<int> order;
        if (shape != TourShape::FreePath)
            order.push_back(start);
        order.insert(order.end(), rest.begin(), rest.end());
        best = std::min(best, orderLength(d, order, shape == TourShape::ClosedTour));
    } while (std::next_permutation(rest.begin(), rest.end()));
    return best;
}

SolveOptions options(TourShape shape, int start = 0, int ms = 50) {
    SolveOptions o;
    o.shape = shape;
    o.start = start;
    o.budget = std::chrono::milliseconds(ms);
    return o;
}

const TourShape kShapes[] = {TourShape::ClosedTour, TourShape::PathFromStart, TourShape::FreePath};

} // namespace

TEST(TourSolver, TinyAndDegenerateRounds) {
    for (TourShape shape : kShapes) {
        for (int n = 0; n <= 3; ++n) {
            for (int ms : {0, 20}) {
                const SolveResult r = solveTour(euclid(randomPoints(n, 7)), options(shape, n > 1 ? 1 : 0, ms));
                EXPECT_TRUE(visitsEachOnce(r.order, n)) << n;
                if (n > 1 && shape != TourShape::FreePath) {
                    EXPECT_EQ(r.order.front(), 1) << int(shape) << " n=" << n;
                }
            }
        }
    }
    // A start out of range is read as the first point.
    EXPECT_EQ(solveTour(euclid(randomPoints(5, 1)), options(TourShape::PathFromStart, 42)).order.front(), 0);
}

TEST(TourSolver, SmallRoundsAreOptimal) {
    for (TourShape shape : kShapes) {
        for (int n = 4; n <= 9; ++n) {
            const DistanceMatrix d = euclid(randomPoints(n, unsigned(n * 31 + int(shape))));
            const int start = n / 2;
            const SolveResult r = solveTour(d, options(shape, start));
            ASSERT_TRUE(visitsEachOnce(r.order, n));
            if (shape != TourShape::FreePath) {
                EXPECT_EQ(r.order.front(), start);
            }
            EXPECT_NEAR(r.length, bruteForce(d, shape, start), 1e-9) << "shape " << int(shape) << " n=" << n;
            EXPECT_DOUBLE_EQ(r.length, orderLength(d, r.order, shape == TourShape::ClosedTour));
        }
    }
}

TEST(TourSolver, ShapesOnPointsInALine) {
    // 40 points at x = 0..39 given shuffled; the optima are known: 78 closed, 39 as a free path,
    // and from x = 20 the shorter end first: 19 + 39.
    std::vector<int> xs(40);
    std::iota(xs.begin(), xs.end(), 0);
    std::shuffle(xs.begin(), xs.end(), std::mt19937(3));
    Points p;
    for (int x : xs)
        p.emplace_back(x, 0);
    const int start = int(std::find(xs.begin(), xs.end(), 20) - xs.begin());
    const DistanceMatrix d = euclid(p);
    const struct {
        TourShape shape;
        double optimum;
    } cases[] = {{TourShape::ClosedTour, 78}, {TourShape::FreePath, 39}, {TourShape::PathFromStart, 58}};
    for (const auto& c : cases) {
        const SolveResult r = solveTour(d, options(c.shape, start, 100));
        ASSERT_TRUE(visitsEachOnce(r.order, 40));
        EXPECT_NEAR(r.length, c.optimum, 1e-9) << int(c.shape);
        if (c.shape != TourShape::FreePath) {
            EXPECT_EQ(r.order.front(), start);
        }
    }
}

TEST(TourSolver, DuplicatePointsZeroBudgetAndGrid) {
    // A 10 x 10 grid with every point twice (clients in the same building): the optimal
    // closed tour is 100 long.
    Points p;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            p.emplace_back(i, j);
            p.emplace_back(i, j);
        }
    std::shuffle(p.begin(), p.end(), std::mt19937(11));
    const DistanceMatrix d = euclid(p);
    const SolveResult constructed = solveTour(d, options(TourShape::ClosedTour, 0, 0));
    ASSERT_TRUE(visitsEachOnce(constructed.order, 200));
    EXPECT_EQ(constructed.kicks, 0);
    // A budget well beyond what the grid needs on a quiet machine: the search has only the
    // time the machine gives it, and a test run may share two cores with many others.
    const SolveResult solved = solveTour(d, options(TourShape::ClosedTour, 0, 2000));
    ASSERT_TRUE(visitsEachOnce(solved.order, 200));
    EXPECT_LE(solved.length, 101.0);
    EXPECT_LE(solved.length, constructed.length);
}

TEST(TourSolver, SameSeedSameOrder) {
    const DistanceMatrix d = euclid(randomPoints(80, 5));
    SolveOptions o = options(TourShape::PathFromStart, 3, 10000);
    o.maxKicks = 3000;
    o.seed = 42;
    const SolveResult a = solveTour(d, o), b = solveTour(d, o);
    EXPECT_EQ(a.order, b.order);
    EXPECT_EQ(a.kicks, 3000);
    // Cancelled before it starts: the construction and its local optimum only.
    std::atomic<bool> cancel{true};
    o.cancel = &cancel;
    EXPECT_EQ(solveTour(d, o).kicks, 0);
}

TEST(TourSolver, PublishedInstanceWithinLooseBound) {
    // berlin52, optimum 7542; 2 % above it is far beyond what a working search leaves.
    const std::string path = tournel::test::sourceDir().toStdString() + "/../shared/data/tsplib/berlin52.tsp";
    std::ifstream in(path);
    if (!in)
        GTEST_SKIP() << "no TSPLIB folder beside the sources: " << path;
    const TsplibInstance instance = readTsplib(in);
    ASSERT_EQ(instance.size(), 52);
    const SolveResult r = solveTour(instance.matrix(), options(TourShape::ClosedTour, 0, 300));
    EXPECT_LE(r.length, 7542 * 1.02);
    EXPECT_GE(r.length, 7542);
}

TEST(Tsplib, ReadsEuc2dAndRefusesTheRest) {
    std::istringstream good("NAME : t\nTYPE : TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE : EUC_2D\n"
                            "NODE_COORD_SECTION\n1 0 0\n2 3 4\n3 0 1.6\nEOF\n");
    const TsplibInstance t = readTsplib(good);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t.name, "t");
    EXPECT_EQ(t.distance(0, 1), 5);
    EXPECT_EQ(t.distance(0, 2), 2); // 1.6 rounds to 2
    const char* bad[] = {
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE : GEO\nNODE_COORD_SECTION\n1 0 0\n2 1 1\n",
        "DIMENSION: 3\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n1 0 0\n2 1 1\nEOF\n",
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n1 0 zero\n2 1 1\n",
        "DIMENSION: two\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n",
        "DIMENSION: 2\nEDGE_WEIGHT_TYPE : EUC_2D\n",
    };
    for (const char* text : bad) {
        std::istringstream in(text);
        EXPECT_THROW(readTsplib(in), std::runtime_error) << text;
    }
}
