// Build-time tool: turns the Unicode emoji test file (emoji-test.txt) into the picker's compact
// table. Usage: tournel_emoji_gen <emoji-test.txt> <output>
//
// Only fully-qualified emoji are kept. A skin-tone variant is attached to its base emoji, which
// is written just before its variants, so the table lists each group's bases in the file's
// (CLDR) order. Output, UTF-8, one record a line:
//   #tournel-emoji 1 <Unicode version>
//   @<group name>
//   <emoji>\t<name>                 a base emoji of the last group
//   ~<emoji>\t<tones>               a variant of the last base; tones are the digits 1 (light)
//                                   to 5 (dark), one per skin-tone modifier in the sequence
// Plain standard C++: the tool runs before any library of the program is built.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Variant {
    std::string emoji;
    std::string tones;
};

struct Base {
    std::string emoji;
    std::string name;
    std::vector<Variant> variants;
};

struct Group {
    std::string name;
    std::vector<Base> bases;
};

constexpr char32_t kFirstModifier = 0x1F3FB;
constexpr char32_t kLastModifier = 0x1F3FF;
constexpr char32_t kVariationSelector16 = 0xFE0F;

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The sequence's code points without skin-tone modifiers and emoji presentation selectors:
// a base and its variants share it when the variants only add modifiers.
std::string plainKey(const std::vector<char32_t>& points) {
    std::string key;
    for (char32_t c : points) {
        if ((c >= kFirstModifier && c <= kLastModifier) || c == kVariationSelector16)
            continue;
        key += std::to_string(static_cast<std::uint32_t>(c));
        key += ' ';
    }
    return key;
}

// "kiss: person, person, light skin tone, medium skin tone" -> "kiss: person, person"
std::string nameWithoutTones(const std::string& name) {
    const auto colon = name.find(": ");
    if (colon == std::string::npos)
        return name;
    std::string kept;
    std::stringstream parts(name.substr(colon + 2));
    std::string part;
    while (std::getline(parts, part, ',')) {
        part = trim(part);
        if (part.size() >= 9 && part.compare(part.size() - 9, 9, "skin tone") == 0)
            continue;
        kept += kept.empty() ? part : ", " + part;
    }
    return kept.empty() ? name.substr(0, colon) : name.substr(0, colon) + ": " + kept;
}

struct BaseRef {
    std::size_t group;
    std::size_t base;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tournel_emoji_gen <emoji-test.txt> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "tournel_emoji_gen: cannot read " << argv[1] << '\n';
        return 1;
    }

    std::string version = "unknown";
    std::vector<Group> groups;
    std::map<std::string, BaseRef> byKey;   // plain code point key -> base
    std::map<std::string, BaseRef> byName;  // name -> base
    std::size_t fullyQualified = 0;
    std::size_t unattached = 0;

    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# Version:", 0) == 0) {
            version = trim(line.substr(10));
            continue;
        }
        if (line.rfind("# group:", 0) == 0) {
            groups.push_back(Group{trim(line.substr(8)), {}});
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;

        // "1F44B 1F3FB ; fully-qualified # 👋🏻 E1.0 waving hand: light skin tone"
        const auto semicolon = line.find(';');
        const auto hash = line.find('#', semicolon == std::string::npos ? 0 : semicolon);
        if (semicolon == std::string::npos || hash == std::string::npos || groups.empty())
            continue;
        if (trim(line.substr(semicolon + 1, hash - semicolon - 1)) != "fully-qualified")
            continue;

        std::vector<char32_t> points;
        std::string tones;
        std::stringstream hex(line.substr(0, semicolon));
        std::string token;
        while (hex >> token) {
            const auto c = static_cast<char32_t>(std::stoul(token, nullptr, 16));
            points.push_back(c);
            if (c >= kFirstModifier && c <= kLastModifier)
                tones += static_cast<char>('1' + (c - kFirstModifier));
        }
        std::string emoji;
        for (char32_t c : points)
            appendUtf8(emoji, c);

        // The comment holds the emoji itself, its version ("E1.0"), then the name.
        std::stringstream comment(line.substr(hash + 1));
        std::string shown, age;
        comment >> shown >> age;
        std::string name;
        std::getline(comment, name);
        name = trim(name);
        if (name.empty())
            continue;
        ++fullyQualified;

        const std::size_t g = groups.size() - 1;
        if (!tones.empty()) {
            // A variant: the base shares its plain code points, or (for sequences that change
            // shape with the tones, such as the handshake) its name without the tones.
            const BaseRef* base = nullptr;
            if (auto it = byKey.find(plainKey(points)); it != byKey.end() && it->second.group == g)
                base = &it->second;
            if (!base) {
                const std::string plainName = nameWithoutTones(name);
                if (auto it = byName.find(plainName); it != byName.end() && it->second.group == g)
                    base = &it->second;
                else if (auto head = byName.find(plainName.substr(0, plainName.find(':')));
                         head != byName.end() && head->second.group == g)
                    base = &head->second;
            }
            if (base) {
                groups[base->group].bases[base->base].variants.push_back(Variant{emoji, tones});
                continue;
            }
            ++unattached;  // kept as an emoji of its own
        }
        const BaseRef ref{g, groups[g].bases.size()};
        groups[g].bases.push_back(Base{emoji, name, {}});
        byKey.emplace(plainKey(points), ref);
        byName.emplace(name, ref);
    }

    std::ostringstream out;
    out << "#tournel-emoji 1 " << version << '\n';
    std::size_t bases = 0, variants = 0;
    for (const Group& group : groups) {
        if (group.bases.empty())
            continue;  // the components: skin tones and hair styles on their own
        out << '@' << group.name << '\n';
        for (const Base& base : group.bases) {
            out << base.emoji << '\t' << base.name << '\n';
            for (const Variant& v : base.variants)
                out << '~' << v.emoji << '\t' << v.tones << '\n';
            ++bases;
            variants += base.variants.size();
        }
    }
    if (bases == 0) {
        std::cerr << "tournel_emoji_gen: no fully-qualified emoji in " << argv[1] << '\n';
        return 1;
    }

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file) {
        std::cerr << "tournel_emoji_gen: cannot write " << argv[2] << '\n';
        return 1;
    }
    std::cout << "Emoji " << version << ": " << bases << " emoji, " << variants
              << " skin-tone variants (" << fullyQualified << " fully-qualified, " << unattached
              << " unattached)\n";
    return 0;
}
