#pragma once

// The search engine behind solveTour: one closed tour over m points kept as an array with a
// position index, improved by sequential 3-opt moves (2-opt among them) and Or-opt moves over
// candidate lists (the nearest points and the minimum spanning tree's edges) with don't-look bits, then by an iterated local search of local double-bridge
// kicks. Every write to the tour is journalled, so a kick that does not pay is undone in the
// time it took.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace tournel::routing {

class LocalSearch {
public:
    /// Largest distance, in tour positions, between the cuts of one kick.
    static constexpr int kickSpan = 50;

    /// `d` is the full m x m matrix (row-major), symmetric; each point's candidates are its
    /// `neighbours` nearest points and its edges in a minimum spanning tree.
    LocalSearch(const std::vector<double>& d, int m, int neighbours, std::uint64_t seed);

    /// Greedy-edge construction: the shortest candidate edges first, then the fragments joined
    /// end to nearest end.
    void construct();
    /// Local search to a local optimum of 3-opt and Or-opt from every point.
    void optimise();
    /// Kicks until the deadline, `maxKicks` (negative: no limit) or `cancel`; returns the number
    /// of kicks. The tour is never longer afterwards.
    long long iterate(std::chrono::steady_clock::time_point deadline, long long maxKicks,
                      const std::atomic<bool>* cancel);

    std::vector<int> tour() const { return _city; }
    double length() const;

private:
    double dist(int a, int b) const { return _d[static_cast<std::size_t>(a) * _m + b]; }
    int next(int c) const { const int p = _pos[c] + 1; return _city[p == _m ? 0 : p]; }
    int prev(int c) const { const int p = _pos[c]; return _city[p == 0 ? _m - 1 : p - 1]; }
    /// Positions from `from` forward to `to`, both included.
    int span(int fromPos, int toPos) const { return (toPos - fromPos + _m) % _m + 1; }
    int wrap(int p) const { return p >= _m ? p - _m : (p < 0 ? p + _m : p); }

    void put(int p, int c);
    void push(int c);
    void reverse(int from, int to);
    void moveSegment(int first, int length, int after, bool reversed);
    bool tryOrOpt(int a);
    void runQueue();
    void kick();
    void undoTo(std::size_t mark);
    bool tryThreeOpt(int t1);
    void move2(int a, int b, int c, int d);
    std::uint64_t random();
    int randomBelow(int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); }

    const std::vector<double>& _d;
    const int _m;
    double _eps = 0;
    std::vector<int> _neighbours; // the candidates of point i: [_first[i], _first[i + 1]), nearest first
    std::vector<int> _first;
    int _k = 0;
    std::vector<int> _city, _pos;
    std::vector<int> _queue;      // ring of points whose don't-look bit is off
    std::vector<char> _queued;
    std::size_t _head = 0, _count = 0;
    double _length = 0;
    bool _kicking = false;                     // keep the journal from kick to kick's end
    std::vector<std::pair<int, int>> _written; // journal: (position, previous point)
    std::vector<int> _scratch;
    std::uint64_t _rng;
};

} // namespace tournel::routing
