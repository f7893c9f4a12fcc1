// The refills batch read while it arrives, compared with the same text read whole: whatever
// the pieces the text comes in, the same weeks come out, and a text refused whole is refused.

#include "model/JsonStream.h"
#include "model/RefillSummary.h"

#include <gtest/gtest.h>

#include <variant>

namespace tournel::test {
namespace {

using Outcome = std::variant<QList<DailySummaryResponse>, QString>; // weeks, or the failure

Outcome readWhole(const std::string& text) {
    simdjson::dom::parser parser;
    try {
        const auto root = json::parse(parser, QByteArray::fromStdString(text));
        return DailySummaryBatchResponse::fromJson(json::Object::from(root, json::Path{})).weeks;
    } catch (const TournelError& e) {
        return e.text();
    }
}

Outcome readStreamed(const std::string& text, size_t pieceBytes, size_t maxElementBytes = 1 << 20) {
    simdjson::dom::parser parser;
    QList<DailySummaryResponse> weeks;
    json::ArrayMemberReader reader(
        parser, "weeks", maxElementBytes, [&](simdjson::dom::element e, const json::Path& path) {
            weeks.append(DailySummaryResponse::fromJson(json::Object::from(e, path)));
        });
    try {
        for (size_t at = 0; at < text.size(); at += pieceBytes)
            reader.feed(QByteArrayView(text.data() + at,
                                       qsizetype(std::min(pieceBytes, text.size() - at))));
        reader.finish();
    } catch (const TournelError& e) {
        return e.text();
    } catch (const json::ElementTooLarge& e) {
        return QStringLiteral("too large: %1").arg(e.limitBytes);
    }
    EXPECT_EQ(reader.elements(), weeks.size());
    return weeks;
}

std::string nested(int levels) {
    return std::string(size_t(levels), '[') + std::string(size_t(levels), ']');
}

struct Case {
    const char* name;
    std::string text;
    int weeks; // weeks read, or -1 when the text is refused
};

const std::string kWeek1 =
    R"({"year":2025,"week_number":7,"week_start_date":"2025-02-10","operators":[
  {"operator_id":"e1","operator_name":"Ana \"la\" {[","days":[{"date":"2025-02-10","day_of_week":0,
  "planned_machines":3,"visited_machines":2,"clients":[{"client_id":"c1","client_name":"Café \\",
  "visits":[{"visit_id":"v1","items":[{"item_name":"Lait","quantity":0.5,"unit":"kg"}]}]}]}]}]})";
const std::string kWeek2 = R"({"year":2025,"week_number":8,"operators":[]})";

const Case kCases[] = {
    {"two weeks", "{\"weeks\": [" + kWeek1 + " ,\n " + kWeek2 + "]}", 2},
    {"spaces everywhere", " \r\n\t{ \"weeks\" :\t[ " + kWeek2 + " ] , \"n\" : 1 }  \n", 1},
    {"other members before and after",
     R"({"a":[1,{"b":"]}"}],"s":"x\"y","weeks":[)" + kWeek2 +
         R"(],"z":{"weeks":[1]},"t":true,"f":false,"n":null,"x":-1.5e3})",
     1},
    {"no weeks member", R"({"other":[{}]})", 0},
    {"weeks null", R"({"weeks":null})", 0},
    {"weeks empty", R"({"weeks":[]})", 0},
    {"empty object", "{}", 0},
    {"first of two weeks members", R"({"weeks":[{}],"weeks":[{},{}]})", 1},
    {"first of two weeks members, null", R"({"weeks":null,"weeks":[{}]})", 0},
    {"key written with an escape", R"({"we\u0065ks":[{},{}]})", 2},
    {"a key that is only like it", R"({"weeks ":[{}],"Weeks":[{}]})", 0},
    {"week of empty object", R"({"weeks":[{}]})", 1},
    {"nesting at the limit", R"({"weeks":[{"x":)" + nested(1021) + "}]}", 1},
    {"nesting past the limit", R"({"weeks":[{"x":)" + nested(1022) + "}]}", -1},
    {"deep other member", R"({"a":)" + nested(1024) + R"(,"weeks":[]})", -1},
    {"weeks an object", R"({"weeks":{}})", -1},
    {"weeks a number", R"({"weeks":3})", -1},
    {"weeks a text", R"({"weeks":"[]"})", -1},
    {"element not an object", R"({"weeks":[{},3]})", -1},
    {"element a text", R"({"weeks":["{}"]})", -1},
    {"element of the wrong shape", R"({"weeks":[{"year":"2025"}]})", -1},
    {"root an array", R"([{"weeks":[]}])", -1},
    {"root a number", "12", -1},
    {"root null", "null", -1},
    {"nothing", "", -1},
    {"only spaces", "  \n", -1},
    {"unclosed", R"({"weeks":[{}])", -1},
    {"unclosed array", R"({"weeks":[{})", -1},
    {"unclosed element", R"({"weeks":[{"year":2025)", -1},
    {"unclosed text", R"({"weeks":[],"a":"abc)", -1},
    {"trailing comma in array", R"({"weeks":[{},]})", -1},
    {"trailing comma in object", R"({"weeks":[],})", -1},
    {"leading comma", R"({"weeks":[,{}]})", -1},
    {"missing comma", R"({"weeks":[{} {}]})", -1},
    {"missing colon", R"({"weeks" [{}]})", -1},
    {"key not a text", R"({weeks:[{}]})", -1},
    {"member without a value", R"({"a":,"weeks":[]})", -1},
    {"text after the end", R"({"weeks":[]} {})", -1},
    {"comma after the end", R"({"weeks":[]},)", -1},
    {"brackets crossed", R"({"weeks":[{"a":[}]]})", -1},
    {"bad literal", R"({"weeks":[],"a":tru})", -1},
    {"bad number", R"({"weeks":[],"a":01})", -1},
    {"bad escape in a key", R"({"we\x":[]})", -1},
    {"control character in a text", "{\"weeks\":[],\"a\":\"x\x01y\"}", -1},
    {"invalid UTF-8 in a skipped member", "{\"a\":\"\xff\",\"weeks\":[]}", -1},
    {"byte order mark", "\xEF\xBB\xBF{\"weeks\":[]}", -1},
};

TEST(ArrayMemberReader, ReadsWhatTheWholeReadingReadsWhateverThePieces) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Outcome whole = readWhole(c.text);
        ASSERT_EQ(std::holds_alternative<QString>(whole), c.weeks < 0)
            << (c.weeks < 0 ? "read whole" : std::get<QString>(whole).toStdString());
        if (c.weeks >= 0)
            ASSERT_EQ(std::get<0>(whole).size(), c.weeks);
        for (size_t pieceBytes :
             {size_t(1), size_t(2), size_t(7), size_t(64), std::max<size_t>(c.text.size(), 1)}) {
            SCOPED_TRACE(pieceBytes);
            const Outcome streamed = readStreamed(c.text, pieceBytes);
            if (c.weeks < 0)
                EXPECT_TRUE(std::holds_alternative<QString>(streamed));
            else if (std::holds_alternative<QString>(streamed))
                ADD_FAILURE() << std::get<QString>(streamed).toStdString();
            else
                EXPECT_EQ(std::get<0>(streamed), std::get<0>(whole));
        }
    }
}

TEST(ArrayMemberReader, FailuresNameThePathOrTheFault) {
    EXPECT_EQ(std::get<QString>(readStreamed(R"({"weeks":[{},{"year":"2025"}]})", 5)),
              std::get<QString>(readWhole(R"({"weeks":[{},{"year":"2025"}]})")));
    EXPECT_EQ(std::get<QString>(readStreamed(R"({"weeks":{}})", 3)),
              "FormatError: weeks: expected array, got object");
    EXPECT_EQ(std::get<QString>(readStreamed(R"({"weeks":[{},7]})", 3)),
              "FormatError: weeks[1]: expected object, got integer");
    EXPECT_EQ(std::get<QString>(readStreamed("[]", 1)), "FormatError: $: expected object, got array");
    EXPECT_EQ(std::get<QString>(readWhole("[]")), "FormatError: $: expected object, got array");
    EXPECT_TRUE(std::get<QString>(readStreamed(R"({"weeks":[{"x":)" + nested(1022) + "}]}", 4096))
                    .contains("too deep"));
}

TEST(ArrayMemberReader, HoldsNoElementKeyOrMemberPastItsLimit) {
    // Each week just under the limit passes however many there are; one byte more is refused
    // before the element is complete, as is any other member or key that long.
    const std::string week = R"({"week_start_date":")" + std::string(80, 'x') + R"("})";
    std::string many = R"({"weeks":[)";
    for (int i = 0; i < 50; ++i)
        many += (i ? "," : "") + week;
    many += "]}";
    EXPECT_EQ(std::get<0>(readStreamed(many, 7, week.size())).size(), 50);
    const QString refused = QStringLiteral("too large: %1").arg(week.size() - 1);
    EXPECT_EQ(std::get<QString>(readStreamed(many.substr(0, 200), 7, week.size() - 1)), refused);
    EXPECT_EQ(std::get<QString>(readStreamed(R"({"a":")" + std::string(200, 'y') + "", 7, 100)),
              QStringLiteral("too large: 100"));
    EXPECT_EQ(std::get<QString>(readStreamed(R"({")" + std::string(200, 'k'), 7, 100)),
              QStringLiteral("too large: 100"));
    EXPECT_EQ(std::get<QString>(readStreamed(R"({"weeks":[{"a":)" + std::string(200, '['), 7, 100)),
              QStringLiteral("too large: 100"));
    // Spaces between the elements are not held.
    EXPECT_EQ(
        std::get<0>(readStreamed(R"({"weeks":[{})" + std::string(5000, ' ') + ",{}]}", 64, 16))
            .size(),
        2);
}

} // namespace
} // namespace tournel::test
