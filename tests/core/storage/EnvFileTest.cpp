#include "storage/EnvFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using tournel::EnvFile;
using tournel::EnvFileError;

namespace {

struct EnvCase {
    const char* name;
    const char* text;
    const char* key;
    const char* expected;  // nullptr: key absent
};

class EnvFileRules : public ::testing::TestWithParam<EnvCase> {};

TEST_P(EnvFileRules, ParsesValue) {
    const EnvCase& c = GetParam();
    const EnvFile env = EnvFile::parse(QString::fromUtf8(c.text));
    if (!c.expected) {
        EXPECT_FALSE(env.contains(QString::fromUtf8(c.key)));
    } else {
        ASSERT_TRUE(env.contains(QString::fromUtf8(c.key)));
        EXPECT_EQ(env.value(QString::fromUtf8(c.key)).toStdString(), std::string(c.expected));
    }
}

const EnvCase kCases[] = {
    {"plain", "A=1", "A", "1"},
    {"spacesAroundEquals", "  A = hello  ", "A", "hello"},
    {"commentLine", "# A=1\nB=2", "A", nullptr},
    {"trailingComment", "A=value # note", "A", "value"},
    {"hashInsideQuotes", "A=\"a#b\"", "A", "a#b"},
    {"blankAndNoEquals", "\n\nJUSTTEXT\nA=1", "JUSTTEXT", nullptr},
    {"exportPrefix", "export A=1", "A", "1"},
    {"doubleQuotes", "A=\"x y\"", "A", "x y"},
    {"singleQuotes", "A='x y'", "A", "x y"},
    {"newlineInDoubleQuotes", "A=\"one\\ntwo\"", "A", "one\ntwo"},
    {"newlineKeptInSingleQuotes", "A='one\\ntwo'", "A", "one\\ntwo"},
    {"expandEarlierKey", "HOST=example.org\nURL=http://$HOST/api", "URL", "http://example.org/api"},
    {"expandBraced", "P=7003\nURL=http://h:${P}/api", "URL", "http://h:7003/api"},
    {"expandUnknownIsEmpty", "URL=a$MISSING-b", "URL", "a-b"},
    {"expandLaterKeyIsEmpty", "URL=$LATER\nLATER=x", "URL", ""},
    {"escapedDollar", "A=1\nB=\\$A", "B", "$A"},
    {"expandInDoubleQuotes", "A=1\nB=\"v$A\"", "B", "v1"},
    {"firstOccurrenceWins", "A=first\nA=second", "A", "first"},
    {"valueWithEquals", "A=x=y", "A", "x=y"},
    {"emptyValue", "A=", "A", ""},
    {"crlf", "A=1\r\nB=2\r\n", "B", "2"},
};

INSTANTIATE_TEST_SUITE_P(Rules, EnvFileRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnvFile, MissingAndEmptyFilesAreErrors) {
    QTemporaryDir dir;
    EXPECT_THROW(EnvFile::load(dir.filePath(".env.prod")), EnvFileError);
    QFile empty(dir.filePath(".env.empty"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("  \n");
    empty.close();
    EXPECT_THROW(EnvFile::load(empty.fileName()), EnvFileError);
}

} // namespace
