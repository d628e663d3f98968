#include "CorvainHelperLibrary.h"
#include "CorvainValueComparison.h"
#include "GraphTestTypes.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{
	// Names every property of Left's class whose comparison steps say the values in Left and
	// Right differ, and checks each answer against the property's own Identical.
	FString DifferingProperties(const UObject* Left, const UObject* Right)
	{
		FString Differing;
		for (const FProperty* Property : Left->GetClass()->GetProperties())
		{
			TArray<FCorvainValueComparison> Steps;
			FCorvainValueComparison::AddSteps(Property, 0, Steps);
			const void* A = Property->ContainerPtrToValuePtr<void>(Left);
			const void* B = Property->ContainerPtrToValuePtr<void>(Right);
			bool bExpected = true;
			for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
			{
				bExpected &= Property->Identical(Property->ContainerPtrToValuePtr<void>(Left, Element), Property->ContainerPtrToValuePtr<void>(Right, Element));
			}
			const bool bIdentical = FCorvainValueComparison::Identical(Steps, A, B);
			EXPECT_EQ(bIdentical, bExpected) << TCHAR_TO_UTF8(*Property->GetName());
			if (!bIdentical)
			{
				Differing += (Differing.IsEmpty() ? TEXT("") : TEXT(" ")) + Property->GetName();
			}
		}
		return Differing;
	}

	template <typename T>
	struct FComparisonCase
	{
		const char* Name;
		std::function<void(T& Left, T& Right)> Change;
		const TCHAR* Differing;
	};

	template <typename T>
	void ExpectCases(std::initializer_list<FComparisonCase<T>> Cases)
	{
		for (const FComparisonCase<T>& Case : Cases)
		{
			T* Left = NewObject<T>(GetTransientPackage());
			T* Right = NewObject<T>(GetTransientPackage());
			Case.Change(*Left, *Right);
			EXPECT_EQ(DifferingProperties(Left, Right), FString(Case.Differing)) << Case.Name;
			// Written as its changes from the class default, a value that differs reads back whole
			// into a new object: no changed member goes unwritten, wherever it sits. (One only
			// identical to its default, as -0 to 0, is rightly not written.)
			if (FString(Case.Differing).IsEmpty())
			{
				continue;
			}
			TArray<uint8> Changes;
			TArray<uint8> Whole;
			TArray<uint8> ReadBack;
			UCorvainHelperLibrary::SerializeObjectChanges(Left, GetDefault<T>(), Changes);
			T* Read = NewObject<T>(GetTransientPackage());
			ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Changes)) << Case.Name;
			UCorvainHelperLibrary::SerializeObject(Left, Whole);
			UCorvainHelperLibrary::SerializeObject(Read, ReadBack);
			EXPECT_EQ(ReadBack, Whole) << Case.Name;
		}
	}
}

// A value is told from another exactly where its property would tell them apart: numbers equal
// as numbers but not as bytes, or as bytes but not as numbers, one bit of a packed byte, one
// element of a fixed-size array.
TEST(ValueComparison, NumbersAndBitsDifferAsTheirPropertiesSay)
{
	const float NaN = std::nanf("");
	ExpectCases<UGraphTestScalars>({
		{"equal values", [](UGraphTestScalars&, UGraphTestScalars&) {}, TEXT("")},
		{"minus zero", [](UGraphTestScalars& L, UGraphTestScalars&) { L.Single = -0.f; L.Double = -0.0; }, TEXT("")},
		{"not a number", [NaN](UGraphTestScalars& L, UGraphTestScalars& R) { L.Single = R.Single = NaN; L.Double = R.Double = (double)NaN; }, TEXT("Single Double")},
		{"every integer", [](UGraphTestScalars& L, UGraphTestScalars&) { L.Tiny = -1; L.Short = -2; L.UShort = 3; L.Whole = -4; L.UWhole = 5; L.Long = -6; L.ULong = 7; }, TEXT("Tiny Short UShort Whole UWhole Long ULong")},
		{"second bit", [](UGraphTestScalars& L, UGraphTestScalars& R) { L.bFirstBit = R.bFirstBit = 1; L.bSecondBit = 1; }, TEXT("bSecondBit")},
		{"plain bool", [](UGraphTestScalars& L, UGraphTestScalars&) { L.bPlain = true; }, TEXT("bPlain")},
		{"last element", [](UGraphTestScalars& L, UGraphTestScalars&) { L.Triple[2] = 1.f; }, TEXT("Triple")},
		{"enumeration", [](UGraphTestScalars& L, UGraphTestScalars&) { L.Mood = EGraphTestMood::Cross; }, TEXT("Mood")},
		{"containers", [](UGraphTestScalars& L, UGraphTestScalars&) { L.Doubles.Add(1.0); L.Flags.Add(false); }, TEXT("Doubles Flags")},
	});
}

// Structs without a comparison of their own compare member by member, transient members too;
// names by their number as well as their text; object references by the object.
TEST(ValueComparison, StructsNamesAndReferencesDifferAsTheirPropertiesSay)
{
	ExpectCases<UGraphTestNode>({
		{"equal values", [](UGraphTestNode&, UGraphTestNode&) {}, TEXT("")},
		{"transient member of a struct", [](UGraphTestNode& L, UGraphTestNode&) { L.Payload.Scratch = 1; }, TEXT("Payload")},
		{"minus zero in a struct", [](UGraphTestNode& L, UGraphTestNode&) { L.Payload.Weight = -0.f; L.Payload.Offset.Y = -0.0; }, TEXT("")},
		{"reference in a struct", [](UGraphTestNode& L, UGraphTestNode&) { L.Payload.Ref = &L; }, TEXT("Payload")},
		{"name number", [](UGraphTestNode& L, UGraphTestNode& R) { L.Tag = FName(TEXT("Tag"), 1); R.Tag = FName(TEXT("Tag"), 2); }, TEXT("Tag")},
		{"same name", [](UGraphTestNode& L, UGraphTestNode& R) { L.Tag = R.Tag = FName(TEXT("Tag"), 1); }, TEXT("")},
		{"text", [](UGraphTestNode& L, UGraphTestNode&) { L.Label = TEXT("x"); }, TEXT("Label")},
		{"one slot", [](UGraphTestNode& L, UGraphTestNode&) { L.Slots[1] = &L; }, TEXT("Slots")},
		{"class", [](UGraphTestNode& L, UGraphTestNode&) { L.NodeClass = UGraphTestNode::StaticClass(); }, TEXT("NodeClass")},
		{"transient member", [](UGraphTestNode& L, UGraphTestNode&) { L.Scratch = 1; }, TEXT("Scratch")},
	});
}
