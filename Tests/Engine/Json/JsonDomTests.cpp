/*
 * Checks the JSON object and value types, the writer and the serializer through what they return
 * and the text they produce. Objects are built by hand or parsed from short texts, then read
 * through typed getters that convert or refuse. Writer tests drive a writer call by call and judge
 * the result at Close, which tells whether the whole sequence formed one document. Where the text
 * matters, it is compared exactly or parsed again with nlohmann, an independent reader.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"

TEST(JsonObject, FieldsKeepInsertionOrderAndMatchWithoutCase)
{
	FJsonObject Object;
	Object.SetStringField(TEXT("zeta"), TEXT("z"));
	Object.SetNumberField(TEXT("Alpha"), 1.5);
	Object.SetBoolField(TEXT("mid"), true);
	// Differs from Alpha only in case, so it replaces that value where it stands: three keys
	// remain, still with alpha in the middle, and the number is 2.5.
	Object.SetNumberField(TEXT("ALPHA"), 2.5);

	TArray<FString> Keys;
	for (const auto& Pair : Object.Values)
	{
		Keys.Add(Pair.Key);
	}
	ASSERT_EQ(Keys.Num(), 3);
	EXPECT_EQ(Keys[0], TEXT("zeta"));
	EXPECT_EQ(Keys[1], TEXT("alpha"));
	EXPECT_EQ(Keys[2], TEXT("mid"));
	EXPECT_DOUBLE_EQ(Object.GetNumberField(TEXT("alpha")), 2.5);
	EXPECT_TRUE(Object.HasField(TEXT("ZETA")));
	EXPECT_TRUE(Object.HasTypedField<EJson::Boolean>(TEXT("mid")));
	EXPECT_FALSE(Object.HasTypedField<EJson::String>(TEXT("mid")));

	Object.RemoveField(TEXT("Zeta"));
	EXPECT_FALSE(Object.HasField(TEXT("zeta")));
	EXPECT_EQ(Object.Values.Num(), 2);
}

// The Try getters report failure by returning false, while the plain getters give back a default.
// Conversion goes both ways between numbers and text: 42 reads as "42", and "12.5" reads as 12.5,
// but "hello" is no number.
TEST(JsonObject, TypedGettersConvertLikeTheEngineAndDefaultOnMismatch)
{
	FJsonObject Object;
	Object.SetNumberField(TEXT("num"), 42);
	Object.SetStringField(TEXT("text"), TEXT("12.5"));
	Object.SetStringField(TEXT("word"), TEXT("hello"));
	Object.SetBoolField(TEXT("flag"), true);
	TSharedPtr<FJsonObject> Inner = MakeShared<FJsonObject>();
	Inner->SetStringField(TEXT("k"), TEXT("v"));
	Object.SetObjectField(TEXT("inner"), Inner);
	Object.SetArrayField(TEXT("list"), {MakeShared<FJsonValueString>(TEXT("a")), MakeShared<FJsonValueString>(TEXT("b"))});

	FString Text;
	EXPECT_TRUE(Object.TryGetStringField(TEXT("num"), Text));
	EXPECT_EQ(Text, TEXT("42"));
	double Number = 0.0;
	EXPECT_TRUE(Object.TryGetNumberField(TEXT("text"), Number));
	EXPECT_DOUBLE_EQ(Number, 12.5);
	EXPECT_FALSE(Object.TryGetNumberField(TEXT("word"), Number));
	EXPECT_FALSE(Object.TryGetNumberField(TEXT("missing"), Number));
	bool Flag = false;
	EXPECT_TRUE(Object.TryGetBoolField(TEXT("flag"), Flag));
	EXPECT_TRUE(Flag);

	// The getter hands out a pointer to a shared pointer, hence the double dereference below.
	const TSharedPtr<FJsonObject>* Found = nullptr;
	ASSERT_TRUE(Object.TryGetObjectField(TEXT("inner"), Found));
	EXPECT_EQ((*Found)->GetStringField(TEXT("k")), TEXT("v"));
	EXPECT_FALSE(Object.TryGetObjectField(TEXT("list"), Found));
	// A field of the wrong kind is treated like a missing one: an array asked for as an object
	// gives an invalid pointer, and an object asked for as an array gives an empty array.
	EXPECT_FALSE(Object.GetObjectField(TEXT("list")).IsValid());
	EXPECT_EQ(Object.GetArrayField(TEXT("inner")).Num(), 0);

	TArray<FString> Strings;
	EXPECT_TRUE(Object.TryGetStringArrayField(TEXT("list"), Strings));
	EXPECT_EQ(Strings.Num(), 2);
	EXPECT_EQ(Object.GetStringField(TEXT("missing")), TEXT(""));
}

// One number and what it converts to. AsInt32 counts only when bInt32Ok is true; the refused rows
// hold a 0 there that nothing reads.
struct FIntegerCase
{
	double Value;
	bool bInt32Ok;
	int32 AsInt32;
	bool bUInt32Ok;
};

class JsonIntegerConversionTest : public ::testing::TestWithParam<FIntegerCase>
{
};

TEST_P(JsonIntegerConversionTest, RoundsAndRefusesOutOfRange)
{
	const FIntegerCase& Case = GetParam();
	FJsonValueNumber Value(Case.Value);
	// No row expects -7, so a conversion that returns true without writing its result is caught.
	int32 Int32 = -7;
	EXPECT_EQ(Value.TryGetNumber(Int32), Case.bInt32Ok);
	if (Case.bInt32Ok)
	{
		EXPECT_EQ(Int32, Case.AsInt32);
	}
	// For uint32 only acceptance is checked, not the converted value.
	uint32 UInt32 = 0;
	EXPECT_EQ(Value.TryGetNumber(UInt32), Case.bUInt32Ok);
}

// The rows sit on the edges of both ranges. 1.5 gives 2 and -1.5 gives -2, so fractions are not
// cut off. 2147483648 is one past MAX_int32 but still fits uint32, while 4294967296 is one past
// MAX_uint32 and fits neither.
INSTANTIATE_TEST_SUITE_P(Values, JsonIntegerConversionTest,
	::testing::Values(
		FIntegerCase{0.0, true, 0, true},
		FIntegerCase{1.5, true, 2, true},
		FIntegerCase{-1.5, true, -2, false},
		FIntegerCase{2147483647.0, true, MAX_int32, true},
		FIntegerCase{2147483648.0, false, 0, true},
		FIntegerCase{-2147483648.0, true, MIN_int32, false},
		FIntegerCase{4294967296.0, false, 0, false},
		FIntegerCase{1e300, false, 0, false}));

TEST(JsonValue, CompareEqualIsDeep)
{
	// The result of Deserialize is not looked at and callers dereference the returned pointer, so
	// Text has to be valid JSON.
	auto Make = [](const TCHAR* Text)
	{
		TSharedPtr<FJsonValue> Value;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Value);
		return Value;
	};
	EXPECT_TRUE(FJsonValue::CompareEqual(*Make(TEXT("{\"a\":[1,{\"b\":null}]}")), *Make(TEXT("{\"a\":[1,{\"b\":null}]}"))));
	// The texts differ only in the innermost value, null against 0, so the comparison must descend
	// through object and array and must tell null from zero.
	EXPECT_FALSE(FJsonValue::CompareEqual(*Make(TEXT("{\"a\":[1,{\"b\":null}]}")), *Make(TEXT("{\"a\":[1,{\"b\":0}]}"))));
	// String values compare with case, unlike field names.
	EXPECT_FALSE(FJsonValue::CompareEqual(*Make(TEXT("\"A\"")), *Make(TEXT("\"a\""))));
}

TEST(JsonWriter, CondensedAndPrettyWriteTheSameDocument)
{
	// Takes the base class, so the same calls run through both print policies and any difference
	// in the output comes from the policy.
	auto Write = [](FJsonWriterBase& Writer)
	{
		Writer.WriteObjectStart();
		Writer.WriteValue(TEXT("name"), TEXT("a \"b\"\n"));
		Writer.WriteValue(TEXT("count"), 3);
		// The magnitude is 2^53 + 1, which a double cannot hold: a writer that went through double
		// would print a last digit of 2 instead of 3.
		Writer.WriteValue(TEXT("big"), int64(-9007199254740993LL));
		Writer.WriteValue(TEXT("ratio"), 0.25);
		Writer.WriteValue(TEXT("on"), false);
		Writer.WriteNull(TEXT("nothing"));
		Writer.WriteArrayStart(TEXT("list"));
		// Inside an array values carry no identifier; inside an object they need one.
		Writer.WriteValue(1);
		Writer.WriteObjectStart();
		Writer.WriteObjectEnd();
		Writer.WriteArrayEnd();
		Writer.WriteObjectEnd();
		return Writer.Close();
	};
	FString Condensed;
	FString Pretty;
	ASSERT_TRUE(Write(*TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Condensed)));
	ASSERT_TRUE(Write(*TJsonWriterFactory<>::Create(&Pretty)));
	EXPECT_EQ(Condensed.ToStdString(), "{\"name\":\"a \\\"b\\\"\\n\",\"count\":3,\"big\":-9007199254740993,\"ratio\":0.25,\"on\":false,\"nothing\":null,\"list\":[1,{}]}");
	// Pretty output puts each member on its own line, here indented by one tab, with a space after
	// the colon.
	EXPECT_NE(Pretty.Find(TEXT("\n\t\"count\": 3")), INDEX_NONE);
	// Parsing both drops the white space, so only the content is compared.
	EXPECT_EQ(nlohmann::json::parse(Condensed.ToStdString()), nlohmann::json::parse(Pretty.ToStdString()));
}

// The writing calls return nothing that is checked here: a mistake made midway must still be known
// when Close is called. Writing nothing at all also fails, since an empty text is not a JSON
// document.
TEST(JsonWriter, MisuseMakesCloseFail)
{
	struct FCase
	{
		const char* Name;
		// A plain function pointer is enough because the lambdas capture nothing.
		void (*Write)(FJsonWriterBase&);
	};
	const FCase Cases[] = {
		{"value without identifier in object", [](FJsonWriterBase& W) { W.WriteObjectStart(); W.WriteValue(1); W.WriteObjectEnd(); }},
		{"identifier in array", [](FJsonWriterBase& W) { W.WriteArrayStart(); W.WriteValue(TEXT("k"), 1); W.WriteArrayEnd(); }},
		{"unclosed object", [](FJsonWriterBase& W) { W.WriteObjectStart(); }},
		{"mismatched end", [](FJsonWriterBase& W) { W.WriteObjectStart(); W.WriteArrayEnd(); }},
		{"two roots", [](FJsonWriterBase& W) { W.WriteValue(1); W.WriteValue(2); }},
		{"nothing", [](FJsonWriterBase&) {}},
	};
	for (const FCase& Case : Cases)
	{
		FString Out;
		TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
		Case.Write(*Writer);
		EXPECT_FALSE(Writer->Close()) << Case.Name;
	}
}

TEST(JsonWriter, ControlCharactersAreEscaped)
{
	FString Out;
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	Writer->WriteValue(FString(std::string("\x01\x1f\t\\/\xc3\xa9", 7)));
	ASSERT_TRUE(Writer->Close());
	EXPECT_EQ(Out.ToStdString(), "\"\\u0001\\u001f\\t\\\\/\xc3\xa9\"");
	EXPECT_EQ(nlohmann::json::parse(Out.ToStdString()).get<std::string>(), std::string("\x01\x1f\t\\/\xc3\xa9", 7));
}

TEST(JsonSerializer, ValueThatContainsItselfFailsInsteadOfRecursingForever)
{
	TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetObjectField(TEXT("self"), Object);
	FString Out;
	EXPECT_FALSE(FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out)));
	// The object holds a shared reference to itself, so its count would never reach zero; removing
	// the field breaks the cycle and lets it be freed.
	Object->RemoveField(TEXT("self"));
}
