#include "Net/NetGUIDCache.h"
#include "NetStructTestTypes.h"
#include "Private/Net/NetValueKey.h"

#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	const FProperty* TestProperty(const TCHAR* Name)
	{
		return ANetStructTestActor::StaticClass()->FindPropertyByName(Name);
	}

	FNetKeyTestValue MakeValue(UObject* Target)
	{
		FNetKeyTestValue Value;
		Value.Count = 3;
		Value.Label = TEXT("abc");
		Value.Numbers = {1, 2, 3};
		Value.Entries.SetNum(2);
		Value.Entries[1].Label = TEXT("second");
		Value.Target = Target;
		Value.WeakTarget = Target;
		Value.SoftTarget = TSoftObjectPtr<UObject>(FSoftObjectPath(TEXT("/Game/Keys/First.First")));
		Value.Caption = FText::FromString(TEXT("Caption"));
		return Value;
	}

	struct FKeyCase
	{
		const char* Name;
		// Changes the value (or what it refers to); false when its net bytes stay the same.
		bool (*Change)(FNetKeyTestValue& Value, UObject* Other);
	};
}

// A key must change whenever what the value writes to the network could: every kind of member,
// in place or by size, and a reference's target going invalid while the pointer stays. What does
// not travel leaves it alone.
TEST(NetValueKey, ChangesWithEverythingThatTravels)
{
	TUniquePtr<FNetValueKey> Key = FNetValueKey::Make(TestProperty(TEXT("KeyTest")));
	ASSERT_TRUE(Key.IsValid());
	const FKeyCase Cases[] = {
		{"nothing", [](FNetKeyTestValue&, UObject*) { return false; }},
		{"a number", [](FNetKeyTestValue& V, UObject*) { V.Count = 4; return true; }},
		{"a string's letter case", [](FNetKeyTestValue& V, UObject*) { V.Label[1] = TEXT('B'); return true; }},
		{"an array element in place", [](FNetKeyTestValue& V, UObject*) { V.Numbers[2] = 9; return true; }},
		{"an array's size", [](FNetKeyTestValue& V, UObject*) { V.Numbers.Add(0); return true; }},
		{"a string inside an array of structs", [](FNetKeyTestValue& V, UObject*) { V.Entries[1].Label[0] = TEXT('S'); return true; }},
		{"a member that does not travel", [](FNetKeyTestValue& V, UObject*) { V.Entries[1].LocalOnly = 5; return false; }},
		{"a reference's target", [](FNetKeyTestValue& V, UObject* O) { V.Target = O; return true; }},
		{"a weak reference's target", [](FNetKeyTestValue& V, UObject* O) { V.WeakTarget = O; return true; }},
		{"a soft reference's path", [](FNetKeyTestValue& V, UObject*) {
			 V.SoftTarget = TSoftObjectPtr<UObject>(FSoftObjectPath(TEXT("/Game/Keys/Second.Second")));
			 return true;
		 }},
		{"a text's display string", [](FNetKeyTestValue& V, UObject*) { V.Caption = FText::FromString(TEXT("CaptioN")); return true; }},
		{"the referenced object destroyed", [](FNetKeyTestValue& V, UObject*) { V.Target->MarkAsGarbage(); return true; }},
	};
	for (const FKeyCase& Case : Cases)
	{
		FNetKeyTestValue Value = MakeValue(NewObject<UObject>(GetTransientPackage()));
		TArray<uint8> Kept;
		ASSERT_TRUE(Key->Store(&Value, Kept, 7)) << Case.Name;
		const bool bChanged = Case.Change(Value, NewObject<UObject>(GetTransientPackage()));
		EXPECT_EQ(Key->Matches(&Value, Kept, 7), !bChanged) << Case.Name;
	}
}

// How a reference travels also depends on the ids the peer was given and on names: a key holds
// for the epoch it was stored with only, and a rename moves the epoch.
TEST(NetValueKey, AReferenceKeyHoldsOnlyForItsEpoch)
{
	TUniquePtr<FNetValueKey> Key = FNetValueKey::Make(TestProperty(TEXT("KeyTest")));
	ASSERT_TRUE(Key.IsValid());
	UObject* Target = NewObject<UObject>(GetTransientPackage());
	FNetKeyTestValue Value = MakeValue(Target);
	TArray<uint8> Kept;
	ASSERT_TRUE(Key->Store(&Value, Kept, 7));
	EXPECT_TRUE(Key->Matches(&Value, Kept, 7));
	EXPECT_FALSE(Key->Matches(&Value, Kept, 8));

	FNetGUIDCache Guids;
	const uint64 Before = FNetValueKey::MakeRefEpoch(Guids);
	Target->Rename(TEXT("RenamedForTheKeyTest"));
	EXPECT_NE(FNetValueKey::MakeRefEpoch(Guids), Before);
}
