#include "storage/RefillsDocument.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tournel::RefillsDocument {

namespace {

// Writes into the buffer through a raw pointer: the buffer is sized ahead for the worst case
// of each step and cut to the written length at the end.
class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {
        _out.resize(std::max<size_t>(_out.capacity(), 4096));
        _p = _out.data();
        _end = _p + _out.size();
    }
    ~Writer() { _out.resize(size_t(_p - _out.data())); }

    void raw(std::string_view s) {
        _reserve(s.size());
        std::memcpy(_p, s.data(), s.size());
        _p += s.size();
    }
    void raw(char c) {
        _reserve(1);
        *_p++ = c;
    }

    void integer(int v) {
        _reserve(12);
        _p = std::to_chars(_p, _end, v).ptr;
    }

    // As nlohmann writes a double: the shortest text that reads back the same value, with
    // ".0" after a whole number; not-a-number and infinities as null.
    void real(double v) {
        if (!std::isfinite(v)) {
            raw("null");
            return;
        }
        _reserve(32);
        char* start = _p;
        _p = std::to_chars(_p, _end, v).ptr;
        if (std::find_if(start, _p, [](char c) { return c == '.' || c == 'e'; }) == _p) {
            *_p++ = '.';
            *_p++ = '0';
        }
    }

    // UTF-16 to UTF-8 with JSON escapes; a lone surrogate becomes "?".
    void string(const QString& s) {
        // At most six bytes per UTF-16 unit (a control character's \u00XX), plus the quotes.
        _reserve(size_t(s.size()) * 6 + 2);
        char* o = _p;
        *o++ = '"';
        const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
        const char16_t* end = p + s.size();
        while (p < end) {
            // Eight units at a time while they are plain ASCII (no quote, backslash or control
            // character): most of a week's texts are, and this is most of a batch's writing.
            if (end - p >= 8 && _plainAscii8(p, o)) {
                p += 8;
                o += 8;
                continue;
            }
            const char16_t c = *p++;
            if (c < 0x80) {
                if (c >= 0x20 && c != '"' && c != '\\') {
                    *o++ = char(c);
                    continue;
                }
                o = _escape(o, c);
            } else if (c < 0x800) {
                *o++ = char(0xC0 | (c >> 6));
                *o++ = char(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
                const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
                *o++ = char(0xF0 | (cp >> 18));
                *o++ = char(0x80 | ((cp >> 12) & 0x3F));
                *o++ = char(0x80 | ((cp >> 6) & 0x3F));
                *o++ = char(0x80 | (cp & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                *o++ = '?';  // a lone surrogate, as QString::toUtf8 writes it
            } else {
                *o++ = char(0xE0 | (c >> 12));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
            }
        }
        *o++ = '"';
        _p = o;
    }

private:
    /// Copies eight UTF-16 units as eight bytes when all are ASCII that JSON writes as they are;
    /// false (nothing written) otherwise.
    static bool _plainAscii8(const char16_t* p, char* o) {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i zero = _mm_setzero_si128();
        // Every unit below 0x80 ...
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))), zero);
        // ... and none a control character, a quote or a backslash.
        const __m128i special = _mm_or_si128(
            _mm_cmplt_epi16(v, _mm_set1_epi16(0x20)),
            _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('"')), _mm_cmpeq_epi16(v, _mm_set1_epi16('\\'))));
        if (_mm_movemask_epi8(ascii) != 0xFFFF || _mm_movemask_epi8(special) != 0)
            return false;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
        return true;
#else
        for (int i = 0; i < 8; ++i)
            if (p[i] < 0x20 || p[i] >= 0x80 || p[i] == '"' || p[i] == '\\')
                return false;
        for (int i = 0; i < 8; ++i)
            o[i] = char(p[i]);
        return true;
#endif
    }

    void _reserve(size_t n) {
        if (size_t(_end - _p) >= n)
            return;
        const size_t used = size_t(_p - _out.data());
        _out.resize(std::max(_out.size() * 2, used + n + 4096));
        _p = _out.data() + used;
        _end = _out.data() + _out.size();
    }

    static char* _escape(char* o, char16_t c) {
        *o++ = '\\';
        switch (c) {
        case '"': *o++ = '"'; return o;
        case '\\': *o++ = '\\'; return o;
        case '\b': *o++ = 'b'; return o;
        case '\f': *o++ = 'f'; return o;
        case '\n': *o++ = 'n'; return o;
        case '\r': *o++ = 'r'; return o;
        case '\t': *o++ = 't'; return o;
        default: {
            static const char hex[] = "0123456789abcdef";
            *o++ = 'u';
            *o++ = '0';
            *o++ = '0';
            *o++ = hex[(c >> 4) & 0xF];
            *o++ = hex[c & 0xF];
            return o;
        }
        }
    }

    std::string& _out;
    char* _p = nullptr;
    char* _end = nullptr;
};

void writeItem(Writer& w, const RefillItem& item) {
    w.raw("{\"item_name\":");
    w.string(item.itemName);
    w.raw(",\"quantity\":");
    w.real(item.quantity);
    w.raw(",\"unit\":");
    w.string(item.unit);
    w.raw('}');
}

void writeVisit(Writer& w, const MachineVisit& v) {
    w.raw("{\"visit_id\":");
    w.string(v.visitId);
    w.raw(",\"machine_serial\":");
    w.string(v.machineSerial);
    w.raw(",\"machine_type_name\":");
    w.string(v.machineTypeName);
    w.raw(",\"location_description\":");
    w.string(v.locationDescription);
    w.raw(",\"visit_time\":");
    w.string(v.visitTime);
    w.raw(",\"items\":[");
    for (qsizetype i = 0; i < v.items.size(); ++i) {
        if (i)
            w.raw(',');
        writeItem(w, v.items[i]);
    }
    w.raw("]}");
}

void writeClient(Writer& w, const ClientVisits& c) {
    w.raw("{\"client_id\":");
    w.string(c.clientId);
    w.raw(",\"client_name\":");
    w.string(c.clientName);
    w.raw(",\"client_address\":");
    w.string(c.clientAddress);
    w.raw(",\"total_machines\":");
    w.integer(c.totalMachines);
    w.raw(",\"visits\":[");
    for (qsizetype i = 0; i < c.visits.size(); ++i) {
        if (i)
            w.raw(',');
        writeVisit(w, c.visits[i]);
    }
    w.raw("]}");
}

void writeDay(Writer& w, const DaySummary& d) {
    w.raw("{\"date\":");
    w.string(d.date);
    w.raw(",\"day_of_week\":");
    w.integer(d.dayOfWeek);
    w.raw(",\"planned_machines\":");
    w.integer(d.plannedMachines);
    w.raw(",\"visited_machines\":");
    w.integer(d.visitedMachines);
    w.raw(",\"clients\":");
    if (!d.clients) {
        w.raw("null}");
        return;
    }
    w.raw('[');
    for (qsizetype i = 0; i < d.clients->size(); ++i) {
        if (i)
            w.raw(',');
        writeClient(w, (*d.clients)[i]);
    }
    w.raw("]}");
}

void writeOperator(Writer& w, const OperatorSummary& o) {
    w.raw("{\"operator_id\":");
    w.string(o.operatorId);
    w.raw(",\"operator_name\":");
    w.string(o.operatorName);
    w.raw(",\"days\":[");
    for (qsizetype i = 0; i < o.days.size(); ++i) {
        if (i)
            w.raw(',');
        writeDay(w, o.days[i]);
    }
    w.raw("]}");
}

} // namespace

void write(const DailySummaryResponse& summary, std::string& out) {
    Writer w(out);
    w.raw("{\"year\":");
    w.integer(summary.year);
    w.raw(",\"week_number\":");
    w.integer(summary.weekNumber);
    w.raw(",\"week_start_date\":");
    w.string(summary.weekStartDate);
    w.raw(",\"operators\":[");
    for (qsizetype i = 0; i < summary.operators.size(); ++i) {
        if (i)
            w.raw(',');
        writeOperator(w, summary.operators[i]);
    }
    w.raw("]}");
}

std::string text(const DailySummaryResponse& summary) {
    std::string out;
    write(summary, out);
    return out;
}

} // namespace tournel::RefillsDocument
