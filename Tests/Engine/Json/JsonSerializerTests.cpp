/*
 * Checks the JSON reader, serializer and writer by feeding them short texts and comparing what
 * comes out. Valid texts go from reader to value tree to writer, and nlohmann::json judges whether
 * the meaning survived; invalid texts must leave an empty pointer and a reason on the reader.
 * Other tests pin down nesting depth, root kind, duplicate keys, 64-bit integers, line numbers in
 * failures and the exact text of the pretty forms. No state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"

namespace
{
// The result of Deserialize is dropped, so a failed read shows only as an invalid pointer. Callers
// must test IsValid before they use the value.
TSharedPtr<FJsonValue> ParseValue(const std::string& Text)
{
	TSharedPtr<FJsonValue> Value;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Text)), Value);
	return Value;
}

// The writer is given a pointer to Out, which must outlive it and is read only after Serialize
// returns. EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
std::string WriteCondensed(const TSharedPtr<FJsonValue>& Value)
{
	FString Out;
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	EXPECT_TRUE(FJsonSerializer::Serialize(Value, FString(), Writer));
	return Out.ToStdString();
}
}

// Each input read and written back must mean the same document to an independent parser.
class JsonRoundTripTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(JsonRoundTripTest, ReadThenWrittenMeansTheSame)
{
	const std::string Input = GetParam();
	TSharedPtr<FJsonValue> Value = ParseValue(Input);
	ASSERT_TRUE(Value.IsValid()) << Input;
	const std::string Output = WriteCondensed(Value);
	// Parsed documents are compared, not texts, since the writer may spell a number or an escape
	// differently or order members its own way. Output that is not JSON makes parse throw, which
	// gtest reports as a failure.
	EXPECT_EQ(nlohmann::json::parse(Output), nlohmann::json::parse(Input)) << Output;
}

INSTANTIATE_TEST_SUITE_P(Documents, JsonRoundTripTest,
	::testing::Values(
		"{}", "[]", "null", "true", "false", "0", "-0.5", "1e-7", "\"\"",
		"{\"a\":1,\"b\":[1,2,{\"c\":null}],\"d\":{\"e\":\"f\"}}",
		"\"quote \\\" backslash \\\\ slash / tab \\t newline \\n cr \\r ctrl \\u0001\"",
		"\"caf\\u00e9 \\u65e5\\u672c \\ud83d\\ude00\"",
		"[9007199254740993, -9223372036854775808, 18446744073709551615, 1.7976931348623157e308]",
		"[0.1, 3.14159, -2.5e-300, 123456789012]",
		"{\"\":\"empty key\"}",
		"\"a\\u0000b\"",
		"{\"k\\u0000ey\":\"v\\u0000al\\u0000\"}"));

// An escaped NUL is a character of the string, in values and keys alike.
TEST(JsonSerializer, EmbeddedNulKeepsTheRestOfTheString)
{
	TSharedPtr<FJsonValue> Value = ParseValue("{\"k\\u0000ey\":\"a\\u0000b\"}");
	ASSERT_TRUE(Value.IsValid());
	const TSharedPtr<FJsonObject> Object = Value->AsObject();
	ASSERT_TRUE(Object.IsValid());
	ASSERT_EQ(Object->Values.Num(), 1);
	const auto& Member = *Object->Values.begin();
	// The explicit length is needed: without it std::string would stop at the NUL and hold just
	// "k".
	EXPECT_EQ(Member.Key.ToStdString(), std::string("k\0ey", 4));
	EXPECT_EQ(Member.Value->AsString().ToStdString(), std::string("a\0b", 3));
	EXPECT_EQ(WriteCondensed(Value), "{\"k\\u0000ey\":\"a\\u0000b\"}");
}

// The parameter is a std::string, not a C string, so that a text can hold a raw NUL byte.
class JsonInvalidTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(JsonInvalidTest, IsRefusedWithAReason)
{
	TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(FString(GetParam()));
	TSharedPtr<FJsonValue> Value;
	EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Value));
	EXPECT_FALSE(Value.IsValid());
	EXPECT_FALSE(Reader->GetErrorMessage().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonInvalidTest,
	::testing::Values(
		std::string(""), std::string("   "), std::string("{"), std::string("}"), std::string("[1,]"), std::string("{\"a\":}"),
		std::string("{\"a\" 1}"), std::string("{a:1}"), std::string("nul"), std::string("tru"), std::string("01"),
		std::string("\"unterminated"), std::string("\"bad escape \\x\""), std::string("{} trailing"), std::string("[1] [2]"),
		std::string("1e999"), std::string("-1e999"), std::string("NaN"), std::string("Infinity"),
		std::string("\"\xff\xfe\""), std::string("\"\\ud800\""), std::string("\"raw\ncontrol\""), std::string("// c\n{}"),
		std::string("{\"a\":1", 6), std::string("[\0]", 3),
		std::string(100000, '['), std::string(100000, '{')));

TEST(JsonSerializer, NestingIsBoundedAtMaxDepth)
{
	const int Depth = FJsonSerializer::MaxDepth;
	// Both texts are balanced, so depth alone decides. Were MaxDepth 3, "[[[]]]" would be read and
	// "[[[[]]]]" refused.
	const std::string AtLimit = std::string(Depth, '[') + std::string(Depth, ']');
	const std::string OverLimit = std::string(Depth + 1, '[') + std::string(Depth + 1, ']');
	EXPECT_TRUE(ParseValue(AtLimit).IsValid());
	EXPECT_FALSE(ParseValue(OverLimit).IsValid());
}

TEST(JsonSerializer, DeserializeToObjectNeedsAnObjectRoot)
{
	TSharedPtr<FJsonObject> Object;
	// The text is valid JSON; only the type of the output argument makes its array root a failure.
	EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("[1]")), Object));
	EXPECT_FALSE(Object.IsValid());
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(" {\"a\":1} ")), Object));
	ASSERT_TRUE(Object.IsValid());
	EXPECT_EQ(Object->GetIntegerField(TEXT("a")), 1);

	TArray<TSharedPtr<FJsonValue>> Array;
	EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{}")), Array));
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("[1,\"x\"]")), Array));
	EXPECT_EQ(Array.Num(), 2);
}

TEST(JsonSerializer, LaterDuplicateMemberWinsInPlace)
{
	TSharedPtr<FJsonObject> Object;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{\"a\":1,\"b\":0,\"A\":2}")), Object));
	ASSERT_EQ(Object->Values.Num(), 2) << "keys compare without regard to case";
	EXPECT_EQ(Object->GetIntegerField(TEXT("a")), 2);
	TArray<FString> Keys;
	Object->Values.GetKeys(Keys);
	// "A" overwrites the value at index 0, so "b" stays at index 1. Removing and appending instead
	// would move "b" to index 0.
	EXPECT_EQ(Keys[1], TEXT("b")) << "the replaced member keeps its place";
}

TEST(JsonSerializer, SixtyFourBitIntegersStayExact)
{
	TSharedPtr<FJsonObject> Object;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{\"big\":9007199254740993,\"min\":-9223372036854775808,\"umax\":18446744073709551615}")), Object));
	int64 Big = 0;
	int64 Min = 0;
	uint64 UMax = 0;
	ASSERT_TRUE(Object->TryGetNumberField(TEXT("big"), Big));
	ASSERT_TRUE(Object->TryGetNumberField(TEXT("min"), Min));
	ASSERT_TRUE(Object->TryGetNumberField(TEXT("umax"), UMax));
	EXPECT_EQ(Big, 9007199254740993LL);
	EXPECT_EQ(Min, MIN_int64);
	EXPECT_EQ(UMax, MAX_uint64);
	int64 TooBig = 0;
	// 2^64 - 1 does not fit an int64, so the getter must refuse it and not wrap it to -1.
	EXPECT_FALSE(Object->TryGetNumberField(TEXT("umax"), TooBig));

	TSharedRef<FJsonObject> Out = MakeShared<FJsonObject>();
	// Passed as a 64-bit integer; going through a double would round it to 9007199254740992.
	Out->SetNumberField(TEXT("score"), int64(9007199254740993LL));
	FString Text;
	ASSERT_TRUE(FJsonSerializer::Serialize(Out, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text)));
	EXPECT_EQ(nlohmann::json::parse(Text.ToStdString())["score"].get<int64_t>(), 9007199254740993LL);
}

// A failure names the line it was found on, so a content file's fault can be shown as
// "file:line: reason"; the root's kind has no place in the text.
TEST(JsonSerializer, AFailureNamesItsLine)
{
	const int Deep = FJsonSerializer::MaxDepth + 1;
	struct FCase
	{
		std::string Text;
		// Counted from 1; 0 means the text itself was read and only its root was of the wrong
		// kind.
		int32 Line;
	};
	const FCase Cases[] = {
		{"this is not json", 1},
		{"{\n  \"a\": 1,\n  \"b\": tru\n}", 3},
		{"{\n  \"a\": 1,\n\n  \"b\" 2\n}", 4},
		{"{\n  \"text\": \"a [ { inside\",\n  \"b\": [1,]\n}", 3},
		{"{\n  \"a\": 1\n", 3},
		{"{\"a\":\n" + std::string(Deep, '[') + std::string(Deep, ']') + "}", 2},
		{"[1]", 0},
	};
	for (const FCase& Case : Cases)
	{
		TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(FString(Case.Text));
		TSharedPtr<FJsonObject> Object;
		EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Object)) << Case.Text;
		EXPECT_EQ(Reader->GetLineNumber(), Case.Line) << Case.Text << ": " << TCHAR_TO_UTF8(*Reader->GetErrorMessage());
	}
}

// The CR LF pretty form: tabs per level, members in the order added, all 17 digits of a number.
TEST(JsonSerializer, ThePrettyCrLfFormLaysOutWithCrLfTabsAndFullPrecision)
{
	TSharedRef<FJsonObject> Inner = MakeShared<FJsonObject>();
	// "z" is added before "a" so that a writer sorting its members would fail the comparison.
	Inner->SetNumberField(TEXT("z"), 0.1);
	Inner->SetBoolField(TEXT("a"), true);
	TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetObjectField(TEXT("Body"), Inner);
	Root->SetNumberField(TEXT("Whole"), 60.0);
	FString Out;
	const TSharedRef<TJsonWriter<TCHAR, TPrettyCrLfJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TPrettyCrLfJsonPrintPolicy<TCHAR>>::Create(&Out);
	ASSERT_TRUE(FJsonSerializer::Serialize(Root, Writer));
	EXPECT_EQ(Out.ToStdString(), "{\r\n\t\"Body\": {\r\n\t\t\"z\": 0.10000000000000001,\r\n\t\t\"a\": true\r\n\t},\r\n\t\"Whole\": 60\r\n}");

	// The other forms keep their own line end and shortest numbers.
	FString Plain;
	ASSERT_TRUE(FJsonSerializer::Serialize(Root, TJsonWriterFactory<>::Create(&Plain)));
	EXPECT_EQ(Plain.ToStdString(), "{\n\t\"Body\": {\n\t\t\"z\": 0.1,\n\t\t\"a\": true\n\t},\n\t\"Whole\": 60\n}");
}
