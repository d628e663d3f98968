/*
 * Checks how JSON becomes spawn arguments and what these do to the reflected properties of an
 * object. ParseArgs turns the fields of a JSON object into arguments, and ApplyAll writes them to
 * a target under one seed. ApplySpawnArgsWithSeed takes the other path: it resolves random
 * arguments into plain values without touching an object. Random results depend on the seed alone,
 * so tests can compute the expected value from DrawSpawnArgFraction. Further tests cover index
 * suffixes, the class table and the limits on depth and array size.
 */
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Game/Weapons/SpawnArg.h"
#include "Game/Weapons/SpawnArgProperties.h"
#include "Internationalization/Text.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "SpawnArgTestTypes.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
	// Text that does not parse leaves the pointer null. ParseArgs turns that into an empty list,
	// while a caller that dereferences the result directly has to pass valid JSON.
	TSharedPtr<FJsonObject> ParseObject(const FString& Json)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Json), Object);
		return Object;
	}

	// Every field of a JSON object as one argument, in order.
	TArray<FSpawnArg> ParseArgs(const FString& Json)
	{
		TArray<FSpawnArg> Args;
		const TSharedPtr<FJsonObject> Object = ParseObject(Json);
		if (Object.IsValid())
		{
			// Values is walked in the order in which the fields were added, which is what lets the
			// tests below address children by position.
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object->Values)
			{
				Args.Add(FSpawnArg(Field.Key, Field.Value));
			}
		}
		return Args;
	}

	// Takes the first field. Without one it returns a default argument, whose type is Invalid, the
	// same type that null or a mixed array gives.
	FSpawnArg ParseArg(const FString& Json)
	{
		const TArray<FSpawnArg> Args = ParseArgs(Json);
		return Args.Num() > 0 ? Args[0] : FSpawnArg();
	}

	// The arguments share one seed, so two random ones in the same list draw the same fraction.
	void ApplyAll(const TArray<FSpawnArg>& Args, UObject* Target, uint32 Seed)
	{
		for (const FSpawnArg& Arg : Args)
		{
			Arg.ApplyToObjectWithSeed(Target, Seed);
		}
	}

	FSpawnArg MakeArg(const TCHAR* Name, ESpawnArgType Type, double Value = 0.0, double MaxValue = 0.0, const TCHAR* String = TEXT(""))
	{
		FSpawnArg Arg;
		Arg.Name = FName(Name);
		Arg.Type = Type;
		Arg.Value = Value;
		Arg.MaxValue = MaxValue;
		Arg.StringValue = String;
		return Arg;
	}

	class FSpawnArgTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// The strong pointers keep both objects from being garbage collected, since the test
			// fixture is not a UObject and its members are not seen as references.
			Target.Reset(NewObject<USpawnArgTestTarget>(GetTransientPackage()));
			Other.Reset(NewObject<USpawnArgTestTarget>(GetTransientPackage()));
		}

		TStrongObjectPtr<USpawnArgTestTarget> Target;
		TStrongObjectPtr<USpawnArgTestTarget> Other;
	};
}

// The Part's edge cases and the kinds of property it names, one row each: the arguments (a JSON
// object), how the target starts, and what it holds afterwards.
TEST_F(FSpawnArgTest, ThePartsEdgeCasesAsOneTable)
{
	struct FRow
	{
		const TCHAR* What;
		const TCHAR* Json;
		// Null when the row needs nothing but the defaults of a new target; the loop then skips
		// the call.
		TFunction<void(USpawnArgTestTarget&)> Prepare;
		TFunction<void(const USpawnArgTestTarget&)> Check;
	};
	// The random rows run under a single seed, so they check bounds and not how the values spread.
	// Rows that expect no change mostly start from a value other than the default, so that a reset
	// would not pass as untouched.
	const FRow Rows[] = {
		{TEXT("a swapped range is a range from the smaller"), TEXT(R"({"IntValue": {"_min": 5, "_max": 3}})"), nullptr,
			[](const USpawnArgTestTarget& T) { EXPECT_TRUE(T.IntValue >= 3 && T.IntValue <= 5) << T.IntValue; }},
		{TEXT("a float range stays below its top"), TEXT(R"({"FloatValue": {"_min": 1, "_max": 3}})"), nullptr,
			[](const USpawnArgTestTarget& T) { EXPECT_TRUE(T.FloatValue >= 1.f && T.FloatValue < 3.f) << T.FloatValue; }},
		{TEXT("numbers in an array are a choice"), TEXT(R"({"IntValue": [1, 2, 3]})"), nullptr,
			[](const USpawnArgTestTarget& T) { EXPECT_TRUE(T.IntValue >= 1 && T.IntValue <= 3) << T.IntValue; }},
		{TEXT("strings in an array are a list"), TEXT(R"({"Strings": ["a", "b"]})"), [](USpawnArgTestTarget& T) { T.Strings = {TEXT("x")}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Strings, (TArray<FString>{TEXT("a"), TEXT("b")})); }},
		{TEXT("a string and a number are invalid"), TEXT(R"({"Strings": ["a", 1]})"), [](USpawnArgTestTarget& T) { T.Strings = {TEXT("x")}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Strings, (TArray<FString>{TEXT("x")})); }},
		{TEXT("an empty array empties the array"), TEXT(R"({"Ints": []})"), [](USpawnArgTestTarget& T) { T.Ints = {4, 5}; },
			[](const USpawnArgTestTarget& T) { EXPECT_TRUE(T.Ints.IsEmpty()); }},
		{TEXT("an index in range sets that element"), TEXT(R"({"Ints[1]": 5})"), [](USpawnArgTestTarget& T) { T.Ints = {0, 0, 0}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Ints, (TArray<int32>{0, 5, 0})); }},
		{TEXT("an index out of range only warns"), TEXT(R"({"Ints[1]": 5})"), [](USpawnArgTestTarget& T) { T.Ints = {7}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Ints, (TArray<int32>{7})); }},
		{TEXT("an index below -1 only warns"), TEXT(R"({"Ints[-2]": 5})"), [](USpawnArgTestTarget& T) { T.Ints = {7}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Ints, (TArray<int32>{7})); }},
		{TEXT("a number on the plain name resizes down to 3"), TEXT(R"({"Ints": 3})"), [](USpawnArgTestTarget& T) { T.Ints = {1, 2, 3, 4, 5}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Ints, (TArray<int32>{1, 2, 3})); }},
		{TEXT("a number on the plain name resizes up with defaults"), TEXT(R"({"Ints": 3})"), [](USpawnArgTestTarget& T) { T.Ints = {9}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Ints, (TArray<int32>{9, 0, 0})); }},
		{TEXT("-2 empties it"), TEXT(R"({"Ints": -2})"), [](USpawnArgTestTarget& T) { T.Ints = {1, 2, 3, 4, 5}; },
			[](const USpawnArgTestTarget& T) { EXPECT_TRUE(T.Ints.IsEmpty()); }},
		{TEXT("nested on a null reference does nothing"), TEXT(R"({"Child": {"IntValue": 3}})"), nullptr,
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Child, nullptr); EXPECT_EQ(T.IntValue, 0); }},
		{TEXT("nested on a struct sets its members"), TEXT(R"({"StructValue": {"Count": 4, "Scale": 2.5, "Label": "x"}})"), nullptr,
			[](const USpawnArgTestTarget& T) {
				EXPECT_EQ(T.StructValue.Count, 4);
				EXPECT_FLOAT_EQ(T.StructValue.Scale, 2.5f);
				EXPECT_EQ(T.StructValue.Label, TEXT("x"));
			}},
		{TEXT("nested on an indexed struct element"), TEXT(R"({"Structs[1]": {"Count": 2}})"), [](USpawnArgTestTarget& T) { T.Structs.SetNum(2); },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Structs[0].Count, 0); EXPECT_EQ(T.Structs[1].Count, 2); }},
		{TEXT("nested on a plain int only warns"), TEXT(R"({"IntValue": {"Count": 2}})"), [](USpawnArgTestTarget& T) { T.IntValue = 6; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.IntValue, 6); }},
		{TEXT("nested on an array without index only warns"), TEXT(R"({"Structs": {"Count": 2}})"), [](USpawnArgTestTarget& T) { T.Structs.SetNum(1); },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Structs[0].Count, 0); }},
		{TEXT("a number truncates towards zero on an int"), TEXT(R"({"IntValue": -2.7})"), nullptr,
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.IntValue, -2); }},
		{TEXT("a number on a bool sets it"), TEXT(R"({"bFlag": 2})"), nullptr, [](const USpawnArgTestTarget& T) { EXPECT_TRUE(T.bFlag); }},
		{TEXT("a defined enum value"), TEXT(R"({"Mode": 5})"), nullptr, [](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Mode, ESpawnArgTestMode::Fast); }},
		{TEXT("an undefined enum value only warns"), TEXT(R"({"Mode": 3})"), [](USpawnArgTestTarget& T) { T.Mode = ESpawnArgTestMode::Slow; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Mode, ESpawnArgTestMode::Slow); }},
		{TEXT("a float element"), TEXT(R"({"Floats[0]": 1.25})"), [](USpawnArgTestTarget& T) { T.Floats = {0.f}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Floats, (TArray<float>{1.25f})); }},
		{TEXT("a number into a vector array only warns"), TEXT(R"({"Vectors[0]": 1})"), [](USpawnArgTestTarget& T) { T.Vectors = {FVector(2.0)}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Vectors[0], FVector(2.0)); }},
		{TEXT("booleans on a bool and a bool element"), TEXT(R"({"bFlag": true, "Bools[1]": true})"), [](USpawnArgTestTarget& T) { T.Bools = {false, false}; },
			[](const USpawnArgTestTarget& T) {
				EXPECT_TRUE(T.bFlag);
				EXPECT_EQ(T.Bools, (TArray<bool>{false, true}));
			}},
		{TEXT("a boolean on an array without index only warns"), TEXT(R"({"Bools": true})"), [](USpawnArgTestTarget& T) { T.Bools = {false}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Bools, (TArray<bool>{false})); }},
		{TEXT("a boolean into an int element only warns"), TEXT(R"({"Ints[0]": true})"), [](USpawnArgTestTarget& T) { T.Ints = {4}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Ints, (TArray<int32>{4})); }},
		{TEXT("strings on text, name, string, enum and soft reference"),
			TEXT(R"({"Text": "Hello", "NameValue": "Muzzle", "StringValue": "abc", "Mode": "Fast", "SoftRef": "/Game/Guns/Gun.Gun"})"), nullptr,
			[](const USpawnArgTestTarget& T) {
				EXPECT_EQ(T.Text.ToString(), TEXT("Hello"));
				EXPECT_EQ(T.NameValue, FName(TEXT("Muzzle")));
				EXPECT_EQ(T.StringValue, TEXT("abc"));
				EXPECT_EQ(T.Mode, ESpawnArgTestMode::Fast);
				// The comparison uses the path alone, so no asset has to exist or load for this
				// row.
				EXPECT_EQ(T.SoftRef.ToSoftObjectPath().ToString(), TEXT("/Game/Guns/Gun.Gun"));
			}},
		{TEXT("an unknown enum name leaves the enum"), TEXT(R"({"Mode": "Sideways"})"), [](USpawnArgTestTarget& T) { T.Mode = ESpawnArgTestMode::Slow; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Mode, ESpawnArgTestMode::Slow); }},
		{TEXT("a string on an int is ignored"), TEXT(R"({"IntValue": "12"})"), nullptr, [](const USpawnArgTestTarget& T) { EXPECT_EQ(T.IntValue, 0); }},
		{TEXT("strings on indexed name and string elements"), TEXT(R"({"Names[1]": "B", "Strings[0]": "s"})"),
			[](USpawnArgTestTarget& T) {
				// An indexed argument sets an element that exists and does not grow the array, so
				// the elements have to be there first.
				T.Names = {NAME_None, NAME_None};
				T.Strings = {TEXT("")};
			},
			[](const USpawnArgTestTarget& T) {
				EXPECT_EQ(T.Names[1], FName(TEXT("B")));
				EXPECT_EQ(T.Strings[0], TEXT("s"));
			}},
		{TEXT("a string into a vector element only warns"), TEXT(R"({"Vectors[0]": "x"})"), [](USpawnArgTestTarget& T) { T.Vectors = {FVector(2.0)}; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.Vectors[0], FVector(2.0)); }},
		{TEXT("lists of names, enums and classes, and a set of names"),
			TEXT(R"({"Names": ["A", "B"], "Modes": ["Fast", "Nope", "Slow"], "ActorClasses": ["SpawnArgTestActor"], "NameSet": ["X", "Y", "X"]})"), nullptr,
			[](const USpawnArgTestTarget& T) {
				EXPECT_EQ(T.Names, (TArray<FName>{FName(TEXT("A")), FName(TEXT("B"))}));
				// "Nope" names no value of the enum. Its element stays at the default, Off, and is
				// not dropped, so "Slow" keeps its place as the third.
				EXPECT_EQ(T.Modes, (TArray<ESpawnArgTestMode>{ESpawnArgTestMode::Fast, ESpawnArgTestMode::Off, ESpawnArgTestMode::Slow}));
				ASSERT_EQ(T.ActorClasses.Num(), 1);
				EXPECT_EQ(T.ActorClasses[0].Get(), ASpawnArgTestActor::StaticClass());
				// "X" is listed twice and a set holds it once, so three strings give two names.
				EXPECT_EQ(T.NameSet.Num(), 2);
				EXPECT_TRUE(T.NameSet.Contains(FName(TEXT("X"))) && T.NameSet.Contains(FName(TEXT("Y"))));
			}},
		{TEXT("a list on a plain int only warns"), TEXT(R"({"IntValue": ["a"]})"), [](USpawnArgTestTarget& T) { T.IntValue = 3; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.IntValue, 3); }},
		{TEXT("a missing property is silently skipped"), TEXT(R"({"NoSuchThing": 4})"), nullptr,
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.IntValue, 0); }},
		{TEXT("null is invalid and skipped"), TEXT(R"({"IntValue": null})"), [](USpawnArgTestTarget& T) { T.IntValue = 8; },
			[](const USpawnArgTestTarget& T) { EXPECT_EQ(T.IntValue, 8); }},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		// A new object for each row keeps the values set by one row from hiding a failure in the
		// next.
		TStrongObjectPtr<USpawnArgTestTarget> Fresh(NewObject<USpawnArgTestTarget>(GetTransientPackage()));
		if (Row.Prepare)
		{
			Row.Prepare(*Fresh);
		}
		ApplyAll(ParseArgs(Row.Json), Fresh.Get(), 77u);
		Row.Check(*Fresh);
	}
}

TEST_F(FSpawnArgTest, TheJsonGrammarGivesEachKindOfArgument)
{
	// The bounds are put in order while parsing: 5 and 3 are stored as Value 3 and MaxValue 5.
	// Code that draws from the range can rely on the smaller one coming first.
	const FSpawnArg Range = ParseArg(TEXT(R"({"R": {"_min": 5, "_max": 3, "Other": 1}})"));
	EXPECT_EQ(Range.Type, ESpawnArgType::RandomRange);
	EXPECT_EQ(Range.Value, 3.0);
	EXPECT_EQ(Range.MaxValue, 5.0);
	EXPECT_TRUE(Range.Children.IsEmpty()) << "other fields of a range are ignored";

	const FSpawnArg Nested = ParseArg(TEXT(R"({"N": {"B": 1, "A": "x", "C": false}})"));
	ASSERT_EQ(Nested.Type, ESpawnArgType::Nested);
	ASSERT_EQ(Nested.Children.Num(), 3);
	// The children keep the order of the JSON text, B before A, and are not sorted by name.
	EXPECT_EQ(Nested.Children[0].Name, FName(TEXT("B")));
	EXPECT_EQ(Nested.Children[1].Name, FName(TEXT("A")));
	EXPECT_EQ(Nested.Children[1].Type, ESpawnArgType::String);
	EXPECT_EQ(Nested.Children[2].Type, ESpawnArgType::Bool);
	EXPECT_EQ(Nested.Children[2].Value, 0.0);

	const FSpawnArg Choice = ParseArg(TEXT(R"({"C": [1, 2, 3]})"));
	ASSERT_EQ(Choice.Type, ESpawnArgType::RandomChoice);
	ASSERT_EQ(Choice.Children.Num(), 3);
	// A child applies itself by its own name, so a choice has to hand its name down for the chosen
	// child to find the property.
	EXPECT_EQ(Choice.Children[2].Name, FName(TEXT("C"))) << "choices carry the parent's name";
	EXPECT_EQ(Choice.Children[2].Value, 3.0);

	const FSpawnArg List = ParseArg(TEXT(R"({"L": ["a", "b"]})"));
	ASSERT_EQ(List.Type, ESpawnArgType::List);
	ASSERT_EQ(List.Children.Num(), 2);
	EXPECT_EQ(List.Children[1].Name, FName(TEXT("L")));
	EXPECT_EQ(List.Children[1].StringValue, TEXT("b"));

	// With no element to tell a choice from a list, an empty array counts as a list. That is why
	// it can empty an array property.
	EXPECT_EQ(ParseArg(TEXT(R"({"E": []})")).Type, ESpawnArgType::List);
	// The mixed array is tried in both orders, so neither the first nor the last element can
	// decide the type alone.
	EXPECT_EQ(ParseArg(TEXT(R"({"M": ["a", 1]})")).Type, ESpawnArgType::Invalid);
	EXPECT_EQ(ParseArg(TEXT(R"({"M": [1, "a"]})")).Type, ESpawnArgType::Invalid);
	EXPECT_EQ(ParseArg(TEXT(R"({"Z": null})")).Type, ESpawnArgType::Invalid);
	const FSpawnArg Objects = ParseArg(TEXT(R"({"O": [{"A": 1}, {"A": 2}]})"));
	EXPECT_EQ(Objects.Type, ESpawnArgType::RandomChoice);
	EXPECT_EQ(Objects.Children[1].Type, ESpawnArgType::Nested);

	const FSpawnArg Default;
	EXPECT_TRUE(Default.Name.IsNone());
	EXPECT_EQ(Default.Type, ESpawnArgType::Invalid);
	EXPECT_EQ(Default.Value, 0.0);
	EXPECT_TRUE(Default.StringValue.IsEmpty() && Default.Children.IsEmpty());
}

TEST_F(FSpawnArgTest, AnIntRangeGivesEachValueAlikeAndAFloatRangeStaysBelowItsTop)
{
	// On an int property both ends belong to the range, so 1 to 3 has three values and 3,000 seeds
	// should give about 1,000 of each. Rounding a draw between 1 and 3 would instead give 2 about
	// twice as often as 1 or 3, roughly 750, 1,500 and 750, well outside the tolerance of 100.
	const FSpawnArg IntRange = MakeArg(TEXT("IntValue"), ESpawnArgType::RandomRange, 1.0, 3.0);
	const FSpawnArg FloatRange = MakeArg(TEXT("FloatValue"), ESpawnArgType::RandomRange, 1.0, 3.0);
	int32 Counts[3] = {0, 0, 0};
	for (uint32 Seed = 0; Seed < 3000; ++Seed)
	{
		IntRange.ApplyToObjectWithSeed(Target.Get(), Seed);
		// This has to be an ASSERT: the value becomes an index into Counts on the next line, and
		// one outside 1 to 3 would write past the array.
		ASSERT_TRUE(Target->IntValue >= 1 && Target->IntValue <= 3) << Target->IntValue;
		++Counts[Target->IntValue - 1];
		FloatRange.ApplyToObjectWithSeed(Target.Get(), Seed);
		ASSERT_TRUE(Target->FloatValue >= 1.f && Target->FloatValue < 3.f) << Target->FloatValue;
	}
	for (const int32 Count : Counts)
	{
		EXPECT_NEAR(Count, 1000, 100);
	}
}

TEST_F(FSpawnArgTest, TheFractionIsTheFirstDrawOfTheEnginesStream)
{
	// The largest seed makes the unsigned multiplication wrap, which is part of the expected
	// result.
	for (const uint32 Seed : {0u, 1u, 12345u, 0xFFFFFFFFu})
	{
		const uint32 S = Seed * 196314165u + 907633515u;
		// The upper 23 bits of S become the mantissa of a float whose exponent is that of 1.0.
		// This gives a number from 1 up to but not including 2, and subtracting 1 gives the
		// fraction. For seed 0, S is 907633515, S >> 9 is 1772721, and the fraction is about
		// 0.2113.
		const uint32 Bits = 0x3F800000u | (S >> 9);
		float G;
		// Copying the bytes reads the bit pattern as a float without breaking the aliasing rules
		// of C++.
		std::memcpy(&G, &Bits, sizeof(G));
		EXPECT_EQ(SpawnArgProperties::DrawSpawnArgFraction(Seed), G - 1.f) << Seed;
	}
}

TEST_F(FSpawnArgTest, ResolvingWithOneSeedGivesTheSameValuesAndOneFractionPerLevel)
{
	const TArray<FSpawnArg> Source = ParseArgs(TEXT(R"({
		"A": {"_min": 0, "_max": 1}, "B": {"_min": 0, "_max": 1}, "IntValue": {"_min": 0, "_max": 10},
		"C": [10, 20, 30, 40], "FloatValue": 2.5, "Ints[0]": 2.5, "bFlag": true, "NoType": 0,
		"Child": {"IntValue": 2.5, "FloatValue": {"_min": 0, "_max": 1}},
		"Structs[0]": {"Count": 1.5}, "StructValue": {"Count": 1.5}})"));
	TArray<FSpawnArg> First;
	TArray<FSpawnArg> Second;
	// Resolving gets a class and no object. The class is used just to find out which properties
	// are ints and need rounded values.
	ApplySpawnArgsWithSeed(First, Source, 99u, USpawnArgTestTarget::StaticClass());
	ApplySpawnArgsWithSeed(Second, Source, 99u, USpawnArgTestTarget::StaticClass());
	EXPECT_EQ(First, Second);

	const double F = SpawnArgProperties::DrawSpawnArgFraction(99u);
	const FSpawnArg* A = FindSpawnArg(First, TEXT("A"));
	const FSpawnArg* B = FindSpawnArg(First, TEXT("B"));
	ASSERT_TRUE(A != nullptr && B != nullptr);
	EXPECT_EQ(A->Type, ESpawnArgType::Number);
	EXPECT_EQ(A->Value, F);
	EXPECT_EQ(B->Value, A->Value) << "every random argument of a level shares the fraction";
	// Resolving rounds the drawn number, so with a fraction of 0.26 the range 0 to 10 gives 2.6
	// and then 3. Applying a range directly to an int works differently: it scales by the number
	// of values and truncates, as the choice test below shows.
	EXPECT_EQ(FindSpawnArg(First, TEXT("IntValue"))->Value, std::round(10.0 * F)) << "rounded for an int property";
	// The fraction times the number of choices, truncated, is the index. With 0.6 and four choices
	// that is 2.4, so index 2, and the value is 30.
	EXPECT_EQ(FindSpawnArg(First, TEXT("C"))->Value, 10.0 * (1 + static_cast<int32>(F * 4)));
	EXPECT_EQ(FindSpawnArg(First, TEXT("FloatValue"))->Value, 2.5);
	EXPECT_EQ(FindSpawnArg(First, TEXT("Ints[0]"))->Value, 3.0) << "an indexed int array rounds half away from zero";
	EXPECT_EQ(FindSpawnArg(First, TEXT("bFlag"))->Type, ESpawnArgType::Bool);

	const FSpawnArg* Child = FindSpawnArg(First, TEXT("Child"));
	ASSERT_NE(Child, nullptr);
	ASSERT_EQ(Child->Children.Num(), 2);
	EXPECT_EQ(Child->Children[0].Value, 3.0) << "nested arguments resolve against the referenced class";
	// Nested arguments do not reuse the fraction of their parent. The top level draws with 99, so
	// the fields of Child draw with 100.
	EXPECT_EQ(Child->Children[1].Value, static_cast<double>(SpawnArgProperties::DrawSpawnArgFraction(100u))) << "one level down draws from seed + 1";
	EXPECT_EQ(FindSpawnArg(First, TEXT("Structs[0]"))->Children[0].Value, 2.0) << "an indexed struct element gives its struct";
	// Count is an int here as well, but without a type for the struct its 1.5 is not rounded,
	// whereas the same value under Structs[0] became 2.
	EXPECT_EQ(FindSpawnArg(First, TEXT("StructValue"))->Children[0].Value, 1.5) << "a plain struct property gives no type";

	TArray<FSpawnArg> Untyped;
	ApplySpawnArgsWithSeed(Untyped, Source, 99u, nullptr);
	EXPECT_EQ(FindSpawnArg(Untyped, TEXT("IntValue"))->Value, 10.0 * F) << "no type, no rounding";

	// Three of these four cannot be resolved: an Invalid one, one with an undefined type and a
	// choice without children. The string after them still has to come through.
	TArray<FSpawnArg> Mixed = {MakeArg(TEXT("X"), ESpawnArgType::Invalid), MakeArg(TEXT("Y"), static_cast<ESpawnArgType>(9)),
		MakeArg(TEXT("Z"), ESpawnArgType::RandomChoice), MakeArg(TEXT("S"), ESpawnArgType::String, 0, 0, TEXT("t"))};
	TArray<FSpawnArg> Out = {MakeArg(TEXT("Old"), ESpawnArgType::Number)};
	ApplySpawnArgsWithSeed(Out, Mixed, 1u, nullptr);
	ASSERT_EQ(Out.Num(), 1) << "invalid, unknown and childless choices are skipped; the output is emptied first";
	EXPECT_EQ(Out[0].StringValue, TEXT("t"));
}

TEST_F(FSpawnArgTest, AChoiceAppliesOneChildWithTheNextSeed)
{
	FSpawnArg Choice = MakeArg(TEXT("IntValue"), ESpawnArgType::RandomChoice);
	// The two children make the pick visible: the second gives exactly 7, while the first needs a
	// draw of its own.
	Choice.Children = {MakeArg(TEXT("IntValue"), ESpawnArgType::RandomRange, 0, 1000), MakeArg(TEXT("IntValue"), ESpawnArgType::Number, 7)};
	for (uint32 Seed = 0; Seed < 50; ++Seed)
	{
		Choice.ApplyToObjectWithSeed(Target.Get(), Seed);
		// The seed picks the child and seed + 1 drives the draw inside it. With a first fraction
		// of 0.3 the index is 0, and a second fraction of 0.5 gives 0.5 * 1001 = 500.5, truncated
		// to 500. With a first fraction of 0.7 the index is 1 and the result is 7. The factor is
		// 1001 because both 0 and 1000 can be drawn.
		const int32 Pick = FMath::Min(static_cast<int32>(SpawnArgProperties::DrawSpawnArgFraction(Seed) * 2), 1);
		const int32 Expected = Pick == 1 ? 7 : static_cast<int32>(SpawnArgProperties::DrawSpawnArgFraction(Seed + 1) * 1001);
		ASSERT_EQ(Target->IntValue, Expected) << Seed;
	}
	// There is no child to pick, so this call just has to return; no value is checked afterwards.
	MakeArg(TEXT("IntValue"), ESpawnArgType::RandomChoice).ApplyToObjectWithSeed(Target.Get(), 3u);
}

TEST_F(FSpawnArgTest, NestedArgumentsReachAnObjectAnObjectElementAndInheritedProperties)
{
	Target->Child = Other.Get();
	TStrongObjectPtr<USpawnArgTestDerived> Derived(NewObject<USpawnArgTestDerived>(GetTransientPackage()));
	// The first element is null, so the argument for Children[0] below has nothing to write to and
	// must be passed over without a crash.
	Target->Children = {nullptr, Derived.Get()};
	ApplyAll(ParseArgs(TEXT(R"({"Child": {"IntValue": 3, "Child": {"IntValue": 1}}, "Children[1]": {"DerivedValue": 4, "IntValue": 5},
		"Children[0]": {"IntValue": 9}})")), Target.Get(), 5u);
	EXPECT_EQ(Other->IntValue, 3);
	EXPECT_EQ(Other->Child, nullptr);
	// Children is declared with the base class, which has no DerivedValue. Setting it shows that
	// applying looks at the actual class of the object, unlike resolving, which sees just the
	// declared one.
	EXPECT_EQ(Derived->DerivedValue, 4);
	EXPECT_EQ(Derived->IntValue, 5);

	// Nothing for null or dead targets, and nothing for a null type.
	FSpawnArg Number = MakeArg(TEXT("IntValue"), ESpawnArgType::Number, 2);
	Number.ApplyToObject(nullptr);
	Number.ApplyToContainer(Target.Get(), nullptr, 1u);
	Number.ApplyToContainer(nullptr, USpawnArgTestTarget::StaticClass(), 1u);
	// Still 0 after the three calls above: two had no target, and the one that had a target came
	// without a type.
	EXPECT_EQ(Target->IntValue, 0);
	Number.ApplyToObject(Target.Get());
	EXPECT_EQ(Target->IntValue, 2);
}

TEST_F(FSpawnArgTest, ASlotGroupArgumentGivesAWeaponItsFreeSlotsByIndex)
{
	FName Name(TEXT("UpgradeSlots[0]"));
	// The name is both input and output: the function returns the index and removes the suffix
	// from the name it was given.
	EXPECT_EQ(ParseSpawnArgIndex(Name), 0);
	EXPECT_EQ(Name, FName(TEXT("UpgradeSlots")));
	const TArray<FSpawnArg> Args = ParseArgs(TEXT(R"({"UpgradeSlots[0]": {"Slots": 2}})"));
	EXPECT_EQ(FindSpawnArg(Args, TEXT("UpgradeSlots")), nullptr) << "the plain name does not find an indexed argument";
	EXPECT_NE(FindSpawnArg(Args, TEXT("UpgradeSlots[0]")), nullptr);
	// The weapon itself is in WeaponSpawnArgTests (it needs a world).
}

TEST_F(FSpawnArgTest, TheIndexSuffixReadsLeadingDigitsBetweenTheFirstOpenAndTheLastClose)
{
	struct FRow
	{
		const TCHAR* Name;
		int32 Index;
		const TCHAR* Bare;
	};
	// A result of -1 with an unchanged name means there is no index, as for "Slots[]". Other
	// suffixes are removed even if the index makes no sense: "[-3]" gives -3 and "[x]" gives 0. In
	// "A[1]]" the text runs to the last bracket, "1]", and reads as 1. In "A]1[" the last close
	// comes before the first open, so nothing is read. A number too large for an int32 stops at
	// its maximum.
	const FRow Rows[] = {
		{TEXT("Slots[2]"), 2, TEXT("Slots")},
		{TEXT("Slots"), -1, TEXT("Slots")},
		{TEXT("Slots[]"), -1, TEXT("Slots[]")},
		{TEXT("Slots[-3]"), -3, TEXT("Slots")},
		{TEXT("Slots[x]"), 0, TEXT("Slots")},
		{TEXT("Slots[12ab]"), 12, TEXT("Slots")},
		{TEXT("A[1]]"), 1, TEXT("A")},
		{TEXT("A]1["), -1, TEXT("A]1[")},
		{TEXT("A[99999999999999]"), MAX_int32, TEXT("A")},
	};
	for (const FRow& Row : Rows)
	{
		// Parsing changes the name, so it works on a copy made for this row.
		FName Name(Row.Name);
		EXPECT_EQ(ParseSpawnArgIndex(Name), Row.Index) << Row.Name;
		EXPECT_EQ(Name, FName(Row.Bare)) << Row.Name;
	}
}

TEST_F(FSpawnArgTest, AClassTableKeysBlueprintsByTheirGeneratedClassAndSkipsNonObjects)
{
	// The table already has a list for PlayerGun, which shows that reading adds to an existing
	// entry and does not replace it.
	TMap<FName, TArray<FSpawnArg>> Table;
	Table.FindOrAdd(TEXT("PlayerGun")).Add(MakeArg(TEXT("Old"), ESpawnArgType::Number, 1));
	ReadSpawnArgsFromJsonObject(*ParseObject(TEXT(R"({"BP_Gun": {"A": 1, "B": "x"}, "bp_small": {"C": true}, "PlayerGun": {"D": 2}, "Skip": 3})")), Table);
	// A key starting with BP_, in upper or lower case, gets _C at its end, the suffix Unreal gives
	// the class generated from a blueprint. PlayerGun has no such prefix and stays as it is.
	ASSERT_TRUE(Table.Contains(TEXT("BP_Gun_C")));
	EXPECT_EQ(Table[TEXT("BP_Gun_C")].Num(), 2);
	EXPECT_EQ(Table[TEXT("BP_Gun_C")][1].StringValue, TEXT("x"));
	EXPECT_TRUE(Table.Contains(TEXT("bp_small_C")));
	ASSERT_EQ(Table[TEXT("PlayerGun")].Num(), 2) << "appended to the class's list";
	EXPECT_EQ(Table[TEXT("PlayerGun")][1].Name, FName(TEXT("D")));
	EXPECT_FALSE(Table.Contains(TEXT("Skip")));
	// Exactly BP_Gun_C, bp_small_C and PlayerGun. This rules out a second entry under a name
	// without the suffix.
	EXPECT_EQ(Table.Num(), 3);
}

TEST_F(FSpawnArgTest, JsonDeeperThanThirtyTwoLevelsIsInvalidThere)
{
	// Builds the text from the inside out, with Top as level 1. Nest(3) wraps the number twice and
	// gives Top holding N holding N, where the last N is the number 1.
	auto Nest = [](int32 Levels) {
		FString Json = TEXT("1");
		for (int32 Level = 1; Level < Levels; ++Level)
		{
			Json = FString::Printf(TEXT("{\"N\": %s}"), *Json);
		}
		return FString::Printf(TEXT("{\"Top\": %s}"), *Json);
	};
	// Follows the single child of each nested argument and returns how many levels it passed, with
	// the type of the last one. For Nest(3) that is 3 and Number.
	auto Innermost = [](const FSpawnArg& Top) {
		const FSpawnArg* Arg = &Top;
		int32 Levels = 1;
		while (Arg->Type == ESpawnArgType::Nested && Arg->Children.Num() == 1)
		{
			Arg = &Arg->Children[0];
			++Levels;
		}
		return TPair<int32, ESpawnArgType>(Levels, Arg->Type);
	};
	const TPair<int32, ESpawnArgType> AtLimit = Innermost(ParseArg(Nest(32)));
	EXPECT_EQ(AtLimit.Key, 32);
	EXPECT_EQ(AtLimit.Value, ESpawnArgType::Number);
	const TPair<int32, ESpawnArgType> Beyond = Innermost(ParseArg(Nest(33)));
	EXPECT_EQ(Beyond.Key, 33);
	EXPECT_EQ(Beyond.Value, ESpawnArgType::Invalid) << "level 33 is not read";
	// 200 levels end at the same place as 33. Parsing stops at the limit, so its depth does not
	// grow with the input.
	const TPair<int32, ESpawnArgType> Far = Innermost(ParseArg(Nest(200)));
	EXPECT_EQ(Far.Key, 33);
	EXPECT_EQ(Far.Value, ESpawnArgType::Invalid);
}

TEST_F(FSpawnArgTest, AResizeAboveTheCapWarnsAndChangesNothing)
{
	Target->Ints = {1, 2};
	// One above the cap is refused as a whole; the array is not cut down to the largest size
	// allowed.
	MakeArg(TEXT("Ints"), ESpawnArgType::Number, FSpawnArg::MaxArrayNum + 1.0).ApplyToObjectWithSeed(Target.Get(), 1u);
	EXPECT_EQ(Target->Ints, (TArray<int32>{1, 2}));
	// 1e18 does not fit into an int32, and C++ leaves such a conversion undefined, so the size has
	// to be compared with the cap while it is still a double.
	MakeArg(TEXT("Ints"), ESpawnArgType::Number, 1e18).ApplyToObjectWithSeed(Target.Get(), 1u);
	EXPECT_EQ(Target->Ints, (TArray<int32>{1, 2}));
	// A size that comes from a random draw is held to the same cap as a fixed one.
	MakeArg(TEXT("Ints"), ESpawnArgType::RandomRange, 1e9, 2e9).ApplyToObjectWithSeed(Target.Get(), 1u);
	EXPECT_EQ(Target->Ints, (TArray<int32>{1, 2}));
	// The cap itself is still allowed, so the limit is inclusive.
	MakeArg(TEXT("Ints"), ESpawnArgType::Number, FSpawnArg::MaxArrayNum).ApplyToObjectWithSeed(Target.Get(), 1u);
	EXPECT_EQ(Target->Ints.Num(), FSpawnArg::MaxArrayNum);

	FSpawnArg List = MakeArg(TEXT("Strings"), ESpawnArgType::List);
	// A list sets the size through its number of children. One child too many refuses the list
	// before the old contents are touched, so "kept" is still there.
	List.Children.SetNum(FSpawnArg::MaxArrayNum + 1);
	Target->Strings = {TEXT("kept")};
	List.ApplyToObjectWithSeed(Target.Get(), 1u);
	EXPECT_EQ(Target->Strings, (TArray<FString>{TEXT("kept")}));
}

TEST_F(FSpawnArgTest, AClassIsSetOnlyWhenItLoadsAndDerivesFromTheMetaClass)
{
	MakeArg(TEXT("ActorClass"), ESpawnArgType::String, 0, 0, TEXT("SpawnArgTestActor")).ApplyToObjectWithSeed(Target.Get(), 1u);
	EXPECT_EQ(Target->ActorClass.Get(), ASpawnArgTestActor::StaticClass());
	// This class exists and can be found, but it does not derive from AActor, which the property
	// demands. The class set before stays in place.
	MakeArg(TEXT("ActorClass"), ESpawnArgType::String, 0, 0, TEXT("SpawnArgTestTarget")).ApplyToObjectWithSeed(Target.Get(), 1u);
	EXPECT_EQ(Target->ActorClass.Get(), ASpawnArgTestActor::StaticClass()) << "not an actor class";
	// Tries both forms of a class name, a full asset path and a bare name. Neither failure may
	// clear the property.
	MakeArg(TEXT("ActorClass"), ESpawnArgType::String, 0, 0, TEXT("/Game/NoSuch/BP_Nothing.BP_Nothing_C")).ApplyToObjectWithSeed(Target.Get(), 1u);
	MakeArg(TEXT("ActorClass"), ESpawnArgType::String, 0, 0, TEXT("NoSuchClass")).ApplyToObjectWithSeed(Target.Get(), 1u);
	EXPECT_EQ(Target->ActorClass.Get(), ASpawnArgTestActor::StaticClass()) << "a class that does not load";

	// Unlike the single property, a list gives the array its own length first. Both entries fail
	// here, one through its class and one by being a number, yet each keeps its place as a null
	// element.
	FSpawnArg List = MakeArg(TEXT("ActorClasses"), ESpawnArgType::List);
	List.Children = {MakeArg(TEXT("ActorClasses"), ESpawnArgType::String, 0, 0, TEXT("SpawnArgTestTarget")),
		MakeArg(TEXT("ActorClasses"), ESpawnArgType::Number, 1)};
	List.ApplyToObjectWithSeed(Target.Get(), 1u);
	ASSERT_EQ(Target->ActorClasses.Num(), 2);
	EXPECT_EQ(Target->ActorClasses[0].Get(), nullptr) << "left at its default";
	EXPECT_EQ(Target->ActorClasses[1].Get(), nullptr);
}
