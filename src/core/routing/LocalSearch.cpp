#include "LocalSearch.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>

namespace tournel::routing {

LocalSearch::LocalSearch(const std::vector<double>& d, int m, int neighbours, std::uint64_t seed)
    : _d(d), _m(m), _k(std::max(0, std::min(neighbours, m - 1))), _city(m), _pos(m), _queue(m),
      _queued(m, 0), _rng(seed ^ 0x9E3779B97F4A7C15ull) {
    double largest = 0;
    for (double v : _d)
        largest = std::max(largest, v);
    _eps = std::max(largest, 1.0) * 1e-10;

    // Candidates: the k nearest points, and the point's edges in a minimum spanning tree, which
    // join clusters that no nearest-neighbour list reaches. Each list is sorted by distance.
    std::vector<std::vector<int>> lists(_m);
    const auto byDistanceFrom = [this](int i) {
        return [this, i](int a, int b) {
            return std::tie(_d[std::size_t(i) * _m + a], a) < std::tie(_d[std::size_t(i) * _m + b], b);
        };
    };
    std::vector<int> others;
    others.reserve(_m);
    for (int i = 0; i < _m; ++i) {
        others.clear();
        for (int j = 0; j < _m; ++j)
            if (j != i)
                others.push_back(j);
        std::partial_sort(others.begin(), others.begin() + _k, others.end(), byDistanceFrom(i));
        lists[i].assign(others.begin(), others.begin() + _k);
    }
    if (_m > 1) {
        const double inf = std::numeric_limits<double>::infinity();
        std::vector<double> reach(_m, inf);
        std::vector<int> parent(_m, -1);
        std::vector<char> inTree(_m, 0);
        reach[0] = 0;
        for (int step = 0; step < _m; ++step) {
            int u = -1;
            for (int v = 0; v < _m; ++v)
                if (!inTree[v] && (u < 0 || reach[v] < reach[u]))
                    u = v;
            inTree[u] = 1;
            if (const int p = parent[u]; p >= 0) {
                if (std::find(lists[u].begin(), lists[u].end(), p) == lists[u].end())
                    lists[u].push_back(p);
                if (std::find(lists[p].begin(), lists[p].end(), u) == lists[p].end())
                    lists[p].push_back(u);
            }
            for (int v = 0; v < _m; ++v)
                if (!inTree[v] && dist(u, v) < reach[v]) {
                    reach[v] = dist(u, v);
                    parent[v] = u;
                }
        }
    }
    _first.assign(_m + 1, 0);
    for (int i = 0; i < _m; ++i) {
        std::sort(lists[i].begin(), lists[i].end(), byDistanceFrom(i));
        _first[i + 1] = _first[i] + int(lists[i].size());
        _neighbours.insert(_neighbours.end(), lists[i].begin(), lists[i].end());
    }
    std::iota(_city.begin(), _city.end(), 0);
    std::iota(_pos.begin(), _pos.end(), 0);
}

std::uint64_t LocalSearch::random() {
    // splitmix64: the same numbers for a seed on every platform.
    std::uint64_t z = (_rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double LocalSearch::length() const {
    double total = 0;
    for (int i = 0; i < _m; ++i)
        total += dist(_city[i], _city[i + 1 == _m ? 0 : i + 1]);
    return total;
}

void LocalSearch::construct() {
    // Greedy edge over the candidate edges: shortest first, no point of degree three, no cycle.
    std::vector<std::tuple<double, int, int>> edges;
    edges.reserve(_neighbours.size());
    for (int i = 0; i < _m; ++i)
        for (int t = _first[i]; t < _first[i + 1]; ++t) {
            const int j = _neighbours[t];
            edges.emplace_back(dist(i, j), std::min(i, j), std::max(i, j));
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<int> root(_m), degree(_m, 0), link(2 * static_cast<std::size_t>(_m), -1);
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&](int x) {
        while (root[x] != x)
            x = root[x] = root[root[x]];
        return x;
    };
    for (const auto& [w, a, b] : edges) {
        if (degree[a] == 2 || degree[b] == 2)
            continue;
        const int ra = find(a), rb = find(b);
        if (ra == rb)
            continue;
        root[ra] = rb;
        link[2 * a + degree[a]++] = b;
        link[2 * b + degree[b]++] = a;
    }

    // Fragments joined in a walk: from the end of one fragment to the nearest free end.
    std::vector<char> seen(_m, 0);
    int filled = 0;
    int at = 0;
    while (degree[at] == 2)
        ++at; // greedy edge never closes a cycle, so a fragment end exists
    while (true) {
        for (int from = -1, x = at; x != -1;) {
            seen[x] = 1;
            _city[filled] = x;
            _pos[x] = filled++;
            int y = link[2 * x] != from ? link[2 * x] : link[2 * x + 1];
            if (y != -1 && seen[y])
                y = -1;
            from = x;
            x = y;
        }
        if (filled == _m)
            break;
        const int end = _city[filled - 1];
        int nearest = -1;
        for (int y = 0; y < _m; ++y)
            if (!seen[y] && degree[y] < 2 && (nearest == -1 || dist(end, y) < dist(end, nearest)))
                nearest = y;
        at = nearest;
    }
}

void LocalSearch::put(int p, int c) {
    _written.emplace_back(p, _city[p]);
    _city[p] = c;
    _pos[c] = p;
}

void LocalSearch::push(int c) {
    if (_queued[c])
        return;
    _queued[c] = 1;
    _queue[(_head + _count++) % _m] = c;
}

void LocalSearch::reverse(int from, int to) {
    int i = _pos[from], j = _pos[to];
    int len = span(i, j);
    if (2 * len > _m) { // the rest of the cycle is shorter: reversing it gives the same tour
        const int oldI = i;
        i = wrap(j + 1);
        j = wrap(oldI - 1);
        len = _m - len;
    }
    for (int t = 0; t < len / 2; ++t) {
        const int pi = wrap(i + t), pj = wrap(j - t);
        const int ci = _city[pi], cj = _city[pj];
        put(pi, cj);
        put(pj, ci);
    }
}

void LocalSearch::moveSegment(int first, int length, int after, bool reversed) {
    // The segment leaves positions first..first+length-1 and goes between `after` and the next
    // point; the points in between shift, on whichever side of the cycle is shorter.
    _scratch.resize(length);
    for (int t = 0; t < length; ++t)
        _scratch[reversed ? length - 1 - t : t] = _city[wrap(first + t)];
    const int forward = span(wrap(first + length), after);
    const int backward = _m - length - forward;
    if (forward <= backward) {
        for (int t = 0; t < forward; ++t)
            put(wrap(first + t), _city[wrap(first + length + t)]);
        for (int t = 0; t < length; ++t)
            put(wrap(first + forward + t), _scratch[t]);
    } else {
        const int w = wrap(after + 1);
        for (int t = backward - 1; t >= 0; --t)
            put(wrap(w + length + t), _city[wrap(w + t)]);
        for (int t = 0; t < length; ++t)
            put(wrap(w + t), _scratch[t]);
    }
}

bool LocalSearch::tryOrOpt(int a) {
    for (int len = 1; len <= 3 && len + 3 <= _m; ++len) {
        for (int side = 0; side < (len == 1 ? 1 : 2); ++side) {
            // The segment f..l (forward) of `len` points that begins (side 0) or ends at a.
            int f = a, l = a;
            for (int t = 1; t < len; ++t) {
                if (side == 0)
                    l = next(l);
                else
                    f = prev(f);
            }
            const int p = prev(f), nx = next(l);
            const double removed = dist(p, f) + dist(l, nx) - dist(p, nx);
            if (removed <= _eps)
                continue;
            const int pf = _pos[f];
            const auto inside = [&](int c) { return span(pf, _pos[c]) <= len; };
            for (int end = 0; end < (len == 1 ? 1 : 2); ++end) {
                const int x = end == 0 ? f : l, y = end == 0 ? l : f;
                for (int t = _first[x]; t < _first[x + 1]; ++t) {
                    const int c = _neighbours[t];
                    const double g1 = removed - dist(x, c);
                    if (g1 <= _eps)
                        break;
                    if (inside(c))
                        continue;
                    for (int e : {next(c), prev(c)}) {
                        if (inside(e))
                            continue;
                        const double gain = g1 + dist(c, e) - dist(y, e);
                        if (gain <= _eps)
                            continue;
                        // x next to c and y next to e, between c and e.
                        const bool eAfter = e == next(c);
                        const int u = eAfter ? c : e;
                        const int firstAfterU = eAfter ? x : y;
                        moveSegment(pf, len, _pos[u], firstAfterU != f);
                        _length -= gain;
                        push(p), push(nx), push(f), push(l), push(c), push(e);
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

void LocalSearch::runQueue() {
    while (_count > 0) {
        const int a = _queue[_head];
        _head = (_head + 1) % _m;
        --_count;
        _queued[a] = 0;
        if (tryThreeOpt(a) || tryOrOpt(a))
            push(a);
        if (!_kicking)
            _written.clear();
    }
}

void LocalSearch::optimise() {
    _length = length();
    for (int i = 0; i < _m; ++i)
        push(_city[i]);
    runQueue();
}

void LocalSearch::kick() {
    // A double bridge among neighbouring positions: three cuts at most `kickSpan` apart cut the
    // cycle into X Y Z, which becomes Y X Z with Y and X each reversed or not at random. Of the
    // three ways to write the result, the one that rewrites the two shortest segments is used.
    const int spread = std::max(1, std::min(kickSpan, (_m - 2) / 3));
    int cut[3];
    cut[0] = randomBelow(_m);
    cut[1] = cut[0] + 1 + randomBelow(spread);
    cut[2] = wrap(cut[1] + 1 + randomBelow(spread));
    cut[1] = wrap(cut[1]);
    std::sort(cut, cut + 3);

    const int sizes[3] = {cut[1] - cut[0], cut[2] - cut[1], _m - (cut[2] - cut[0])};
    const int longest = int(std::max_element(sizes, sizes + 3) - sizes);
    const int first = (longest + 1) % 3;
    const int start = wrap(cut[first] + 1);
    const int lp = sizes[first], lq = sizes[(first + 1) % 3];
    int ends[6];
    double removed = 0;
    for (int i = 0; i < 3; ++i) {
        ends[2 * i] = _city[cut[i]];
        ends[2 * i + 1] = _city[wrap(cut[i] + 1)];
        removed += dist(ends[2 * i], ends[2 * i + 1]);
    }
    const std::uint64_t r = random();
    const bool reverseQ = r & 1, reverseP = r & 2;
    _scratch.resize(lp + lq);
    for (int t = 0; t < lq; ++t)
        _scratch[reverseQ ? lq - 1 - t : t] = _city[wrap(start + lp + t)];
    for (int t = 0; t < lp; ++t)
        _scratch[lq + (reverseP ? lp - 1 - t : t)] = _city[wrap(start + t)];
    for (int t = 0; t < lp + lq; ++t)
        put(wrap(start + t), _scratch[t]);
    _length += dist(_city[wrap(start - 1)], _city[start]) +
               dist(_city[wrap(start + lq - 1)], _city[wrap(start + lq)]) +
               dist(_city[wrap(start + lp + lq - 1)], _city[wrap(start + lp + lq)]) - removed;
    for (int c : ends)
        push(c);
}

void LocalSearch::undoTo(std::size_t mark) {
    for (std::size_t i = _written.size(); i-- > mark;)
        _city[_written[i].first] = _written[i].second;
    for (std::size_t i = mark; i < _written.size(); ++i)
        _pos[_city[_written[i].first]] = _written[i].first;
    _written.resize(mark);
}

void LocalSearch::move2(int a, int b, int c, int d) {
    // Breaks a-b and c-d, joins a-c and b-d; b follows a as d follows c (in either direction).
    if (next(a) == b)
        reverse(b, c);
    else
        reverse(a, d);
}

bool LocalSearch::tryThreeOpt(int t1) {
    // Sequential 3-opt from t1 (Lin-Kernighan's first three levels): break t1-t2, join t2-t3,
    // break t3-t4; close with t4-t1 (2-opt), or go on with t4-t5, break t5-t6, close t6-t1.
    for (int dir = 0; dir < 2; ++dir) {
        const bool fwd = dir == 0;
        const auto suc = [&](int c) { return fwd ? next(c) : prev(c); };
        const auto pre = [&](int c) { return fwd ? prev(c) : next(c); };
        // b on the way from a to c, in the direction of the search
        const auto between = [&](int a, int b, int c) {
            return fwd ? span(_pos[a], _pos[b]) <= span(_pos[a], _pos[c])
                       : span(_pos[c], _pos[b]) <= span(_pos[c], _pos[a]);
        };
        const int t2 = suc(t1);
        const double g0 = dist(t1, t2);
        for (int i = _first[t2]; i < _first[t2 + 1]; ++i) {
            const int t3 = _neighbours[i];
            const double g1 = g0 - dist(t2, t3);
            if (g1 <= _eps)
                break;
            if (t3 == t1 || t3 == suc(t2))
                continue;
            for (int choice = 0; choice < 2; ++choice) {
                const bool valid2 = choice == 0; // t4 before t3: closing at t1 gives a tour
                const int t4 = valid2 ? pre(t3) : suc(t3);
                if (t4 == t2)
                    continue;
                const double g2 = g1 + dist(t3, t4);
                if (valid2 && g2 - dist(t4, t1) > _eps) {
                    move2(t1, t2, t4, t3);
                    _length -= g2 - dist(t4, t1);
                    push(t1), push(t2), push(t3), push(t4);
                    return true;
                }
                for (int j = _first[t4]; j < _first[t4 + 1]; ++j) {
                    const int t5 = _neighbours[j];
                    const double g3 = g2 - dist(t4, t5);
                    if (g3 <= _eps)
                        break;
                    if (t5 == t1 || t5 == t2 || t5 == t3)
                        continue;
                    if (valid2) {
                        const int t6 = between(t2, t5, t4) ? suc(t5) : pre(t5);
                        if (t6 == t4 || t6 == t1)
                            continue;
                        const double gain = g3 + dist(t5, t6) - dist(t6, t1);
                        if (gain <= _eps)
                            continue;
                        move2(t1, t2, t4, t3);
                        move2(t1, t4, t6, t5);
                        _length -= gain;
                        push(t1), push(t2), push(t3), push(t4), push(t5), push(t6);
                        return true;
                    }
                    if (!between(t2, t5, t3))
                        continue;
                    for (int side = 0; side < 2; ++side) {
                        const int t6 = side == 0 ? suc(t5) : pre(t5);
                        if (t6 == t1 || t6 == t4)
                            continue;
                        const double gain = g3 + dist(t5, t6) - dist(t6, t1);
                        if (gain <= _eps)
                            continue;
                        if (side == 0) {
                            move2(t1, t2, t5, t6);
                            move2(t2, t6, t3, t4);
                            move2(t1, t5, t6, t4);
                        } else {
                            move2(t1, t2, t6, t5);
                            move2(t2, t5, t3, t4);
                        }
                        _length -= gain;
                        push(t1), push(t2), push(t3), push(t4), push(t5), push(t6);
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

long long LocalSearch::iterate(std::chrono::steady_clock::time_point deadline, long long maxKicks,
                               const std::atomic<bool>* cancel) {
    if (_m < 8)
        return 0;
    long long kicks = 0;
    _kicking = true;
    while (maxKicks < 0 || kicks < maxKicks) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        const double before = _length;
        _written.clear();
        kick();
        runQueue();
        ++kicks;
        if (_length > before + _eps) { // a longer tour: back to the one before the kick
            undoTo(0);
            _length = before;
        }
    }
    _kicking = false;
    _written.clear();
    _length = length();
    return kicks;
}

} // namespace tournel::routing
