/*
 * Checks that records are written as JSON and read back through a JsonFields specialisation that
 * lists each type's fields. ToJson follows the order of that list. Overwrite changes an existing
 * record in place, returns one mismatch for each member that does not fit its field, and throws
 * JsonError when the text is not one whole JSON object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/services/JsonError.h"
#include "engine/services/JsonSerializer.h"

namespace {

struct Inner {
    int32_t A = 1;
    bool B = false;

    bool operator==(const Inner&) const = default;
};

// Count, On and Name have defaults that differ from zero, false and empty, so a field that was
// cleared instead of left alone shows up in a comparison.
struct Sample {
    int32_t Count = 7;
    bool On = true;
    std::string Name = "ball";
    Inner Nested;

    bool operator==(const Sample&) const = default;
};

}  // namespace

// The specialisations must stand before the first ToJson or Overwrite call that uses these types,
// because a type's template may not be specialised after it has been instantiated.
template <>
struct tb::services::JsonFields<Inner> {
    static constexpr auto List = std::make_tuple(JsonField("A", &Inner::A), JsonField("B", &Inner::B));
};

template <>
struct tb::services::JsonFields<Sample> {
    static constexpr auto List =
        std::make_tuple(JsonField("Count", &Sample::Count), JsonField("On", &Sample::On),
                        JsonField("Name", &Sample::Name), JsonField("Nested", &Sample::Nested));
};

namespace tb::services {
namespace {

TEST(JsonSerializerTest, WritesCompactMembersInFieldOrder) {
    Sample sample;
    sample.Count = -3;
    sample.Name = "say \"hi\"";
    sample.Nested.B = true;
    EXPECT_EQ(JsonSerializer::ToJson(sample),
              R"({"Count":-3,"On":true,"Name":"say \"hi\"","Nested":{"A":1,"B":true}})");
}

TEST(JsonSerializerTest, OverwriteTakesPresentMembersInAnyOrderAndLeavesTheRest) {
    Sample sample;
    sample.Name = "kept";
    JsonSerializer::Overwrite(R"({"Nested":{"B":true},"Extra":[1,2],"Count":12})", sample);
    EXPECT_EQ(sample.Count, 12);
    EXPECT_TRUE(sample.On);
    EXPECT_EQ(sample.Name, "kept");
    // Only B was present inside Nested, so A keeps its default 1: nested records are merged, not
    // replaced.
    EXPECT_EQ(sample.Nested.A, 1);
    EXPECT_TRUE(sample.Nested.B);
}

TEST(JsonSerializerTest, ReadingWhatWasWrittenGivesTheSameRecord) {
    // Every value here differs from the default in a new Sample, so a field lost on the way out or
    // back breaks the equality.
    Sample written{-5, false, "x", {9, true}};
    Sample read;
    JsonSerializer::Overwrite(JsonSerializer::ToJson(written), read);
    EXPECT_EQ(read, written);
}

class WrongTypeTest : public testing::TestWithParam<const char*> {};

TEST_P(WrongTypeTest, MemberOfAnotherTypeIsLeftUntakenAndReported) {
    Sample sample;
    EXPECT_EQ(JsonSerializer::Overwrite(GetParam(), sample).size(), 1u);
    EXPECT_EQ(sample, Sample());
}

// Nothing is converted to fit: "3" and true are not numbers, and 1 is not a bool. 4294967296 is 2
// to the power 32, which would become 0 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(Members, WrongTypeTest,
                         testing::Values(R"({"Count":"3"})", R"({"Count":3.5})", R"({"Count":true})",
                                         R"({"Count":4294967296})", R"({"Count":null})", R"({"On":1})",
                                         R"({"On":"true"})", R"({"Name":5})", R"({"Nested":5})",
                                         R"({"Nested":{"A":[1]}})"));

TEST(JsonSerializerTest, EachMemberNotTakenIsReportedWithWhatWasFoundAndWhatTheFieldTakes) {
    Sample sample;
    auto mismatches = JsonSerializer::Overwrite(
        R"({"Name":null,"Count":1e30,"Nested":{"A":2147483648,"B":true},"On":false,"Extra":"x"})", sample);
    // The loop below indexes a three-entry array by this size, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(mismatches.size(), 3u);
    // The entries follow the field list, Count, Name, Nested, although the text has Name first. A
    // nested member is named by its path, and the unknown "Extra" is not reported.
    const JsonMismatch expected[] = {
        {"Count", "1e+30", "a whole number from -2147483648 to 2147483647"},
        {"Name", "null", "a text"},
        {"Nested.A", "2147483648", "a whole number from -2147483648 to 2147483647"},
    };
    for (size_t i = 0; i < mismatches.size(); ++i) {
        EXPECT_EQ(mismatches[i].Member, expected[i].Member);
        EXPECT_EQ(mismatches[i].Found, expected[i].Found);
        EXPECT_EQ(mismatches[i].Wanted, expected[i].Wanted);
    }
    EXPECT_FALSE(sample.On) << "the members that fit are still taken";
    EXPECT_TRUE(sample.Nested.B);
    EXPECT_TRUE(JsonSerializer::Overwrite(R"({"On":true,"Nested":{"B":false}})", sample).empty());
}

class NotAnObjectTest : public testing::TestWithParam<const char*> {};

TEST_P(NotAnObjectTest, FailsWithJsonErrorAndChangesNothing) {
    Sample sample;
    // 99 is neither the default 7 nor the 3 in some of the texts, so both a reset and a partly
    // applied text would be noticed.
    sample.Count = 99;
    EXPECT_THROW(JsonSerializer::Overwrite(GetParam(), sample), JsonError);
    EXPECT_EQ(sample.Count, 99);
}

// Two of these hold a good "Count":3 before the text goes wrong, so nothing may be taken until the
// whole text has been parsed. "3" and "null" are valid JSON but not objects.
INSTANTIATE_TEST_SUITE_P(Texts, NotAnObjectTest,
                         testing::Values("", "{", R"({"Count":3)", "[1]", "3", "null", R"("text")",
                                         R"({"Count":3} trailing)"));

}  // namespace
}  // namespace tb::services
