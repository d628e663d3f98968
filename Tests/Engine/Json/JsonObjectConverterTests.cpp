/*
 * Checks the conversion between reflected structs and JSON text in both directions. A filled
 * record is written and compared as parsed nlohmann values, so member order and spacing do not
 * matter, and is then read back. Other tests read handwritten texts into a record to show which
 * inputs are accepted, which leave a field alone and which make the whole conversion fail. The
 * rest covers the naming rule for members and the types that are stored as strings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "JsonConverterTestTypes.h"
#include "JsonObjectConverter.h"

using nlohmann::json;

namespace
{
// Gives each field a value other than its default, so a field lost on the way shows up. The
// integers sit at the ends of their ranges, except Long, which is 2^53 + 1 and would change if it
// passed through a double. Items[0].Count stays 0 on purpose of the expected JSON, which lists it.
FJsonTestRecord MakeFilledRecord()
{
	FJsonTestRecord Record;
	Record.Tiny = -128;
	Record.Byte = 255;
	Record.Short = -32768;
	Record.UShort = 65535;
	Record.Int = MIN_int32;
	Record.UInt = MAX_uint32;
	Record.Long = 9007199254740993LL;
	Record.ULong = MAX_uint64;
	// 0.5 is exact in both float and double, so it can be compared with the double 0.5 in the
	// JSON.
	Record.Ratio = 0.5f;
	Record.Precise = 0.1;
	Record.bEnabled = true;
	Record.PlayerID = TEXT("p\"1");
	Record.Tag = FName(TEXT("Boss"));
	Record.Color = EJsonTestColor::Blue;
	Record.Inner.Name = TEXT("in");
	Record.Inner.Count = 3;
	Record.Numbers = {1, -2, 3};
	Record.Items.AddDefaulted();
	Record.Items[0].Name = TEXT("first");
	Record.Counts.Add(TEXT("a"), 1);
	Record.Counts.Add(TEXT("b"), 2);
	Record.Scratch = TEXT("temp");
	return Record;
}

// CheckFlags keeps only properties that have the flag and SkipFlags leaves out those that have it;
// 0 for both writes everything, transient fields included. EXPECT is used because gtest's ASSERT
// macros need a function that returns void.
json ToJson(const FJsonTestRecord& Record, int64 CheckFlags = 0, int64 SkipFlags = 0)
{
	FString Text;
	EXPECT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Record, Text, CheckFlags, SkipFlags));
	return json::parse(Text.ToStdString());
}

// Reads into the record as it stands, so values set beforehand survive where the text does not
// name them.
bool FromJson(const std::string& Text, FJsonTestRecord& Record)
{
	return FJsonObjectConverter::JsonObjectStringToUStruct(FString(Text), &Record);
}
}

TEST(JsonObjectConverter, WritesEveryKindWithTheEngineNames)
{
	const json Written = ToJson(MakeFilledRecord());
	// nlohmann makes an object from a list of pairs that start with a string, and an array from
	// other lists. The additional braces around items therefore give an array with one object in
	// it.
	const json Expected = {
		{"tiny", -128}, {"byte", 255}, {"short", -32768}, {"uShort", 65535}, {"int", MIN_int32}, {"uInt", MAX_uint32},
		{"long", 9007199254740993LL}, {"uLong", MAX_uint64}, {"ratio", 0.5}, {"precise", 0.1}, {"bEnabled", true},
		{"playerId", "p\"1"}, {"tag", "Boss"}, {"color", "Blue"}, {"inner", {{"name", "in"}, {"count", 3}}},
		{"numbers", {1, -2, 3}}, {"items", {{{"name", "first"}, {"count", 0}}}}, {"counts", {{"a", 1}, {"b", 2}}},
		{"scratch", "temp"},
	};
	EXPECT_EQ(Written, Expected);
}

TEST(JsonObjectConverter, SkipAndCheckFlagsFilterProperties)
{
	EXPECT_FALSE(ToJson(MakeFilledRecord(), 0, CPF_Transient).contains("scratch"));
	const json OnlyTransient = ToJson(MakeFilledRecord(), CPF_Transient, 0);
	// The outer parentheses keep the macro from splitting its argument at the comma inside the
	// braces.
	EXPECT_EQ(OnlyTransient, (json{{"scratch", "temp"}}));
}

TEST(JsonObjectConverter, ReadsBackWhatItWrote)
{
	const FJsonTestRecord Original = MakeFilledRecord();
	FString Text;
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Original, Text));
	FJsonTestRecord Read;
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(Text, &Read));
	EXPECT_EQ(ToJson(Read), ToJson(Original));
	// Equal output on both sides would not reveal a value that is lost in the same way each time,
	// so the delicate fields are also checked directly.
	EXPECT_EQ(Read.Long, 9007199254740993LL);
	EXPECT_EQ(Read.ULong, MAX_uint64);
	EXPECT_EQ(Read.Color, EJsonTestColor::Blue);
	EXPECT_EQ(Read.Counts.FindRef(TEXT("b")), 2);
}

TEST(JsonObjectConverter, MatchesMembersWithoutCaseAndKeepsMissingOnes)
{
	FJsonTestRecord Record;
	Record.Int = 77;
	Record.PlayerID = TEXT("keep");
	// Names match in any case, null leaves PlayerID as it was, and a member with no matching field
	// is ignored along with its contents.
	ASSERT_TRUE(FromJson(R"({"TINY":5,"playerid":null,"INNER":{"NAME":"x"},"unknown":{"deep":[1]}})", Record));
	EXPECT_EQ(Record.Tiny, 5);
	EXPECT_EQ(Record.Int, 77);
	EXPECT_EQ(Record.PlayerID, TEXT("keep"));
	EXPECT_EQ(Record.Inner.Name, TEXT("x"));
}

TEST(JsonObjectConverter, ReadsIntegersFromExactTextAndIntegralNumbers)
{
	FJsonTestRecord Record;
	// Quoted text carries the extremes of the 64-bit types, 3.0 is accepted because it has no
	// fraction, and the number 2 selects Blue, the third enum value.
	ASSERT_TRUE(FromJson(R"({"long":"-9223372036854775808","uLong":"18446744073709551615","int":3.0,"color":2})", Record));
	EXPECT_EQ(Record.Long, MIN_int64);
	EXPECT_EQ(Record.ULong, MAX_uint64);
	EXPECT_EQ(Record.Int, 3);
	EXPECT_EQ(Record.Color, EJsonTestColor::Blue);
}

class JsonConverterMismatchTest : public ::testing::TestWithParam<const char*>
{
};

// Each of these does not fit its field: the conversion fails instead of guessing.
TEST_P(JsonConverterMismatchTest, Fails)
{
	FJsonTestRecord Record;
	EXPECT_FALSE(FromJson(GetParam(), Record)) << GetParam();
}

// Several numbers lie just one past a limit: 128 and -129 for int8, 2147483648 for int32,
// 4294967296 for uint32. Booleans accept neither 1 nor "true", and strings accept no number. A bad
// value inside a nested struct, array or map fails the whole conversion.
INSTANTIATE_TEST_SUITE_P(Members, JsonConverterMismatchTest,
	::testing::Values(
		R"({"int":"seven"})", R"({"int":1.5})", R"({"int":2147483648})", R"({"int":true})", R"({"tiny":128})", R"({"tiny":-129})",
		R"({"byte":-1})", R"({"uInt":4294967296})", R"({"uLong":-1})", R"({"long":9223372036854775808})", R"({"int":1e300})",
		R"({"ratio":"fast"})", R"({"ratio":[]})", R"({"bEnabled":"true"})", R"({"bEnabled":1})", R"({"playerId":5})",
		R"({"playerId":{}})", R"({"color":"Purple"})", R"({"inner":[]})", R"({"inner":{"count":"x"}})", R"({"numbers":{}})",
		R"({"numbers":[1,"two"]})", R"({"items":[{"name":1}]})", R"({"counts":[]})", R"({"counts":{"a":"one"}})", R"({"tag":3})"));

// The first letter is lowered and a closing ID becomes Id, as in AccountID to accountId. ID alone
// gives iD rather than id, IDs keeps its D, and a name that starts in lower case stays as it is.
TEST(JsonObjectConverter, StandardizeCaseFollowsTheEngine)
{
	EXPECT_EQ(FJsonObjectConverter::StandardizeCase(TEXT("DisplayName")), TEXT("displayName"));
	EXPECT_EQ(FJsonObjectConverter::StandardizeCase(TEXT("ID")), TEXT("iD"));
	EXPECT_EQ(FJsonObjectConverter::StandardizeCase(TEXT("IDs")), TEXT("iDs"));
	EXPECT_EQ(FJsonObjectConverter::StandardizeCase(TEXT("AccountID")), TEXT("accountId"));
	EXPECT_EQ(FJsonObjectConverter::StandardizeCase(TEXT("bIsChild")), TEXT("bIsChild"));
	EXPECT_EQ(FJsonObjectConverter::StandardizeCase(TEXT("")), TEXT(""));
}

TEST(JsonObjectConverter, DatesAndGuidsTravelAsText)
{
	FJsonTestStamped Stamped;
	Stamped.When = FDateTime(2024, 2, 29, 13, 14, 15);
	Stamped.Id = FGuid(0x01234567, 0x89abcdef, 0x02468ace, 0x13579bdf);
	FString Text;
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Stamped, Text));
	const json Written = json::parse(Text.ToStdString());
	// The expected text comes from the types' own ToString, so the test does not fix a format of
	// its own.
	EXPECT_EQ(Written["when"], Stamped.When.ToString().ToStdString());
	EXPECT_EQ(Written["id"], Stamped.Id.ToString().ToStdString());

	FJsonTestStamped Read;
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(Text, &Read));
	EXPECT_EQ(Read.When, Stamped.When);
	EXPECT_EQ(Read.Id, Stamped.Id);

	// The ISO 8601 form with T and Z is accepted for a date too, and Id may be absent.
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(TEXT(R"({"when":"2024-02-29T13:14:15Z"})"), &Read));
	EXPECT_EQ(Read.When, Stamped.When);
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(TEXT(R"({"when":"yesterday"})"), &Read));
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(TEXT(R"({"id":"not-a-guid"})"), &Read));
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(TEXT(R"({"when":12})"), &Read));
}
