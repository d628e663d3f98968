/*
 * Checks a blackboard component against an asset that has keys of ten types: reading, writing and
 * clearing values, comparing them, telling observers of changes, inheriting keys from a parent
 * asset and resolving key selectors. The fixture fills the asset first and then initialises the
 * component from it, because the component takes its key layout from the asset at that moment.
 * Tests reach values by key name or by the ID looked up from it. Observers are small logs that
 * record the keys they hear about and return a chosen answer; a delegate points back at its log,
 * so the log has to stay in place while it is registered.
 */
#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Class.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Enum.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Name.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Rotator.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_String.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A key's position in Keys decides its ID, so the order of the calls matters, and the keys have to
// be there before a blackboard is initialised from the asset.
template <class T>
void AddKey(UBlackboardData* Asset, const TCHAR* Name)
{
	FBlackboardEntry Entry;
	Entry.EntryName = Name;
	Entry.KeyType = NewObject<T>(Asset);
	Asset->Keys.Add(Entry);
}

// Heard changes, and what to answer to them.
struct FObserverLog
{
	TArray<FBlackboard::FKey> Heard;
	// Read each time the delegate is called, so it can still be changed after registration.
	EBlackboardNotificationResult::Type Answer = EBlackboardNotificationResult::ContinueObserving;

	FOnBlackboardChangeNotification Delegate()
	{
		// Captures the log by address: it must neither move nor go out of scope while a change can
		// still reach it.
		return FOnBlackboardChangeNotification::CreateLambda([this](const UBlackboardComponent&, FBlackboard::FKey Key) {
			Heard.Add(Key);
			return Answer;
		});
	}
};
}

class FBlackboardTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		// Registers the compiled-in classes, which has to happen before the first NewObject.
		ProcessNewlyLoadedUObjects();
		Asset = NewObject<UBlackboardData>();
		// The fixture's pointers are plain members that the garbage collector does not see, so the
		// asset is rooted until TearDown.
		Asset->AddToRoot();
		AddKey<UBlackboardKeyType_Bool>(Asset, TEXT("Bool"));
		AddKey<UBlackboardKeyType_Int>(Asset, TEXT("Int"));
		AddKey<UBlackboardKeyType_Float>(Asset, TEXT("Float"));
		AddKey<UBlackboardKeyType_Enum>(Asset, TEXT("Enum"));
		AddKey<UBlackboardKeyType_Name>(Asset, TEXT("Name"));
		AddKey<UBlackboardKeyType_String>(Asset, TEXT("String"));
		AddKey<UBlackboardKeyType_Vector>(Asset, TEXT("Vector"));
		AddKey<UBlackboardKeyType_Rotator>(Asset, TEXT("Rotator"));
		AddKey<UBlackboardKeyType_Object>(Asset, TEXT("Object"));
		AddKey<UBlackboardKeyType_Class>(Asset, TEXT("Class"));
		// Second keys of the three arithmetic types. The comparison test finds them by adding "2"
		// to the type's name.
		AddKey<UBlackboardKeyType_Int>(Asset, TEXT("Int2"));
		AddKey<UBlackboardKeyType_Float>(Asset, TEXT("Float2"));
		AddKey<UBlackboardKeyType_Enum>(Asset, TEXT("Enum2"));
		Blackboard = NewObject<UBlackboardComponent>(Asset);
		// A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a blackboard
		// without keys.
		ASSERT_TRUE(Blackboard->InitializeBlackboard(*Asset));
	}

	virtual void TearDown() override
	{
		// Unrooted before the collection, or the asset would survive it and pile up from test to
		// test.
		Asset->RemoveFromRoot();
		CollectGarbage(RF_NoFlags);
	}

	FBlackboard::FKey Key(const TCHAR* Name) const { return Blackboard->GetKeyID(Name); }

	UBlackboardData* Asset = nullptr;
	UBlackboardComponent* Blackboard = nullptr;
};

TEST_F(FBlackboardTest, FreshKeysReadAsUnsetAndTakeTheirValues)
{
	// Read before any write: false, 0, null and the empty string are what an unset key gives,
	// while a vector has its own question for being set.
	EXPECT_FALSE(Blackboard->GetValueAsBool(TEXT("Bool")));
	EXPECT_EQ(Blackboard->GetValueAsInt(TEXT("Int")), 0);
	EXPECT_FALSE(Blackboard->IsVectorValueSet(TEXT("Vector")));
	EXPECT_EQ(Blackboard->GetValueAsObject(TEXT("Object")), nullptr);
	EXPECT_EQ(Blackboard->GetValueAsString(TEXT("String")), FString());

	AActor* Actor = NewObject<AActor>(Asset);
	Blackboard->SetValueAsBool(TEXT("Bool"), true);
	Blackboard->SetValueAsInt(TEXT("Int"), -7);
	// 2.5 has an exact binary form, so the comparison below can ask for equality.
	Blackboard->SetValueAsFloat(TEXT("Float"), 2.5f);
	Blackboard->SetValueAsEnum(TEXT("Enum"), 3);
	// FName keeps a trailing number apart from the text, so this value needs both parts to come
	// back.
	Blackboard->SetValueAsName(TEXT("Name"), TEXT("Door_3"));
	// Long enough to need memory of its own, so storing and clearing it exercises more than a copy
	// of bytes inside the key.
	Blackboard->SetValueAsString(TEXT("String"), TEXT("a longer text than any small-string buffer holds"));
	Blackboard->SetValueAsVector(TEXT("Vector"), FVector(1.f, 2.f, 3.f));
	Blackboard->SetValueAsRotator(TEXT("Rotator"), FRotator(10.f, 20.f, 30.f));
	Blackboard->SetValueAsObject(TEXT("Object"), Actor);
	Blackboard->SetValueAsClass(TEXT("Class"), AActor::StaticClass());

	EXPECT_TRUE(Blackboard->GetValueAsBool(TEXT("Bool")));
	EXPECT_EQ(Blackboard->GetValueAsInt(TEXT("Int")), -7);
	EXPECT_EQ(Blackboard->GetValueAsFloat(TEXT("Float")), 2.5f);
	EXPECT_EQ(Blackboard->GetValueAsEnum(TEXT("Enum")), 3);
	EXPECT_EQ(Blackboard->GetValueAsName(TEXT("Name")), FName(TEXT("Door_3")));
	EXPECT_TRUE(Blackboard->GetValueAsString(TEXT("String")).Equals(TEXT("a longer text than any small-string buffer holds")));
	EXPECT_EQ(Blackboard->GetValueAsVector(TEXT("Vector")), FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Blackboard->GetValueAsRotator(TEXT("Rotator")), FRotator(10.f, 20.f, 30.f));
	EXPECT_EQ(Blackboard->GetValueAsObject(TEXT("Object")), Actor);
	EXPECT_EQ(Blackboard->GetValueAsClass(TEXT("Class")), AActor::StaticClass());

	// A destroyed object reads as none, never as a dangling pointer.
	Actor->MarkPendingKill();
	EXPECT_EQ(Blackboard->GetValueAsObject(TEXT("Object")), nullptr);

	// Clearing brings back the state before the first write, for a fixed-size value as well as for
	// one that owns memory.
	Blackboard->ClearValue(TEXT("Vector"));
	Blackboard->ClearValue(TEXT("String"));
	EXPECT_FALSE(Blackboard->IsVectorValueSet(TEXT("Vector")));
	EXPECT_EQ(Blackboard->GetValueAsString(TEXT("String")), FString());
}

TEST_F(FBlackboardTest, AMissingKeyOrAKeyOfAnotherTypeReadsAsUnsetAndWritesNothing)
{
	FObserverLog Log;
	Blackboard->RegisterObserver(Key(TEXT("Int")), nullptr, Log.Delegate());
	Blackboard->SetValueAsInt(TEXT("Int"), 4);
	// Forgets the valid write above, so that anything heard later comes from one of the refused
	// calls.
	Log.Heard.Reset();

	// Int written as a float, read as a bool, and a name no key has.
	Blackboard->SetValueAsFloat(TEXT("Int"), 9.f);
	// The typed setter reports the refusal through its result; the by-name setters around it
	// return nothing, so their effect is checked through the value and the observer.
	EXPECT_FALSE(Blackboard->SetValue<UBlackboardKeyType_Bool>(Key(TEXT("Int")), true));
	Blackboard->SetValueAsInt(TEXT("NoSuchKey"), 9);
	Blackboard->ClearValue(TEXT("NoSuchKey"));
	EXPECT_FALSE(Blackboard->GetValueAsBool(TEXT("Int")));
	EXPECT_EQ(Blackboard->GetValueAsFloat(TEXT("Int")), 0.f);
	EXPECT_FALSE(Blackboard->IsVectorValueSet(TEXT("Int")));
	EXPECT_EQ(Blackboard->GetValueAsInt(TEXT("NoSuchKey")), 0);
	EXPECT_EQ(Blackboard->GetValue<UBlackboardKeyType_Int>(FBlackboard::InvalidKey), 0);

	// The value from before the refused calls is still there, so neither 9 nor true was written
	// over its bytes.
	EXPECT_EQ(Blackboard->GetValueAsInt(TEXT("Int")), 4);
	EXPECT_TRUE(Log.Heard.IsEmpty());
}

// Key types against operations: each row sets two keys of one type and asks for the comparison
// and an arithmetic test of the first against the second's value.
TEST_F(FBlackboardTest, KeyTypesCompareAndTestTheirValues)
{
	// A and B are floats for all rows and are cast to the key's own type when written.
	// ExpectedCompare is the order of A against B, bExpected the answer of Op to that order.
	struct FRow
	{
		const TCHAR* Type;
		float A;
		float B;
		EArithmeticKeyOperation::Type Op;
		EBlackboardCompare::Type ExpectedCompare;
		bool bExpected;
	};
	const FRow Rows[] = {
		{TEXT("Int"), 3, 5, EArithmeticKeyOperation::LessOrEqual, EBlackboardCompare::Less, true},
		{TEXT("Int"), 3, 5, EArithmeticKeyOperation::GreaterOrEqual, EBlackboardCompare::Less, false},
		{TEXT("Int"), 5, 3, EArithmeticKeyOperation::Greater, EBlackboardCompare::Greater, true},
		{TEXT("Int"), 5, 3, EArithmeticKeyOperation::NotEqual, EBlackboardCompare::Greater, true},
		{TEXT("Int"), 4, 4, EArithmeticKeyOperation::Equal, EBlackboardCompare::Equal, true},
		{TEXT("Int"), 4, 4, EArithmeticKeyOperation::LessOrEqual, EBlackboardCompare::Equal, true},
		{TEXT("Int"), 4, 4, EArithmeticKeyOperation::GreaterOrEqual, EBlackboardCompare::Equal, true},
		{TEXT("Int"), 4, 4, EArithmeticKeyOperation::Less, EBlackboardCompare::Equal, false},
		{TEXT("Int"), 4, 4, EArithmeticKeyOperation::NotEqual, EBlackboardCompare::Equal, false},
		{TEXT("Float"), 3, 5, EArithmeticKeyOperation::LessOrEqual, EBlackboardCompare::Less, true},
		{TEXT("Float"), 3, 5, EArithmeticKeyOperation::GreaterOrEqual, EBlackboardCompare::Less, false},
		{TEXT("Float"), 0.5f, 0.5f, EArithmeticKeyOperation::Equal, EBlackboardCompare::Equal, true},
		{TEXT("Float"), 0.5f, 0.5f, EArithmeticKeyOperation::Greater, EBlackboardCompare::Equal, false},
		{TEXT("Enum"), 3, 5, EArithmeticKeyOperation::LessOrEqual, EBlackboardCompare::Less, true},
		{TEXT("Enum"), 3, 5, EArithmeticKeyOperation::GreaterOrEqual, EBlackboardCompare::Less, false},
		{TEXT("Enum"), 2, 2, EArithmeticKeyOperation::GreaterOrEqual, EBlackboardCompare::Equal, true},
	};
	for (const FRow& Row : Rows)
	{
		// Names the row in a failure message, as all rows share the same checks.
		SCOPED_TRACE(*FString::Printf(TEXT("%s %g vs %g, op %d"), Row.Type, Row.A, Row.B, (int32)Row.Op));
		const FString Type(Row.Type);
		const FBlackboard::FKey KeyA = Key(*Type);
		// The joined string is a temporary that lives until the end of the statement, long enough
		// for the lookup.
		const FBlackboard::FKey KeyB = Key(*(Type + TEXT("2")));
		if (Type == TEXT("Int"))
		{
			Blackboard->SetValue<UBlackboardKeyType_Int>(KeyA, (int32)Row.A);
			Blackboard->SetValue<UBlackboardKeyType_Int>(KeyB, (int32)Row.B);
		}
		else if (Type == TEXT("Float"))
		{
			Blackboard->SetValue<UBlackboardKeyType_Float>(KeyA, Row.A);
			Blackboard->SetValue<UBlackboardKeyType_Float>(KeyB, Row.B);
		}
		else
		{
			Blackboard->SetValue<UBlackboardKeyType_Enum>(KeyA, (uint8)Row.A);
			Blackboard->SetValue<UBlackboardKeyType_Enum>(KeyB, (uint8)Row.B);
		}
		const UBlackboardKeyType* KeyType = Blackboard->GetKeyTypeObject(KeyA);
		EXPECT_EQ(KeyType->GetTestOperation(), EBlackboardKeyOperation::Arithmetic);
		// Key against key. For 3 and 5 the answer is Less, which satisfies LessOrEqual and fails
		// GreaterOrEqual; the next check asks just for that translation.
		const EBlackboardCompare::Type Compare = Blackboard->CompareKeyValues(Blackboard->GetKeyType(KeyA), KeyA, KeyB);
		EXPECT_EQ(Compare, Row.ExpectedCompare);
		EXPECT_EQ(UBlackboardKeyType::TestArithmeticResult(Compare, Row.Op), Row.bExpected);
		// Key against a constant, given both as an integer and as a float, of which the key type
		// picks its own. For the Float rows with 0.5 the integer is 0, so Equal only holds if the
		// float is used.
		EXPECT_EQ(KeyType->TestArithmeticOperation(*Blackboard, Blackboard->GetKeyRawData(KeyA), Row.Op, (int32)Row.B, Row.B), Row.bExpected);
	}
}

TEST_F(FBlackboardTest, BasicAndTextKeysAnswerSetAndTextTests)
{
	struct FRow
	{
		const TCHAR* Key;
		// Kept as a function because the setters differ in name and argument type; it runs inside
		// the loop, after the unset state was checked.
		TFunction<void()> Set;
	};
	const FRow BasicRows[] = {
		{TEXT("Bool"), [this] { Blackboard->SetValueAsBool(TEXT("Bool"), true); }},
		{TEXT("Vector"), [this] { Blackboard->SetValueAsVector(TEXT("Vector"), FVector::ZeroVector); }},
		{TEXT("Rotator"), [this] { Blackboard->SetValueAsRotator(TEXT("Rotator"), FRotator::ZeroRotator); }},
		{TEXT("Object"), [this] { Blackboard->SetValueAsObject(TEXT("Object"), Asset); }},
		{TEXT("Class"), [this] { Blackboard->SetValueAsClass(TEXT("Class"), UBlackboardData::StaticClass()); }},
	};
	for (const FRow& Row : BasicRows)
	{
		SCOPED_TRACE(Row.Key);
		const FBlackboard::FKey KeyID = Key(Row.Key);
		const UBlackboardKeyType* KeyType = Blackboard->GetKeyTypeObject(KeyID);
		EXPECT_EQ(KeyType->GetTestOperation(), EBlackboardKeyOperation::Basic);
		// Checked on the untouched key first, or the later Set answer could be one the key gives
		// all the time.
		EXPECT_TRUE(KeyType->TestBasicOperation(*Blackboard, Blackboard->GetKeyRawData(KeyID), EBasicKeyOperation::NotSet));
		// The zero vector and rotator are values like any other, not "unset".
		Row.Set();
		EXPECT_TRUE(KeyType->TestBasicOperation(*Blackboard, Blackboard->GetKeyRawData(KeyID), EBasicKeyOperation::Set));
		EXPECT_FALSE(KeyType->TestBasicOperation(*Blackboard, Blackboard->GetKeyRawData(KeyID), EBasicKeyOperation::NotSet));
		// Clears by ID, where other tests clear by name.
		Blackboard->ClearValue(KeyID);
		EXPECT_TRUE(KeyType->TestBasicOperation(*Blackboard, Blackboard->GetKeyRawData(KeyID), EBasicKeyOperation::NotSet));
	}

	// Both keys get the same text, so one loop can put the same questions to the string and the
	// name.
	Blackboard->SetValueAsString(TEXT("String"), TEXT("Hunting"));
	Blackboard->SetValueAsName(TEXT("Name"), TEXT("Hunting"));
	for (const TCHAR* Name : {TEXT("String"), TEXT("Name")})
	{
		SCOPED_TRACE(Name);
		const FBlackboard::FKey KeyID = Key(Name);
		const UBlackboardKeyType* KeyType = Blackboard->GetKeyTypeObject(KeyID);
		// Points at the key's value inside the blackboard, so it is taken after the text was
		// written.
		const uint8* Raw = Blackboard->GetKeyRawData(KeyID);
		EXPECT_EQ(KeyType->GetTestOperation(), EBlackboardKeyOperation::Text);
		// Equal ignores case: "hunting" matches the stored "Hunting".
		EXPECT_TRUE(KeyType->TestTextOperation(*Blackboard, Raw, ETextKeyOperation::Equal, TEXT("hunting")));
		EXPECT_FALSE(KeyType->TestTextOperation(*Blackboard, Raw, ETextKeyOperation::NotEqual, TEXT("Hunting")));
		// "unt" lies inside "Hunting", so a part of the text is enough.
		EXPECT_TRUE(KeyType->TestTextOperation(*Blackboard, Raw, ETextKeyOperation::Contain, TEXT("unt")));
		EXPECT_TRUE(KeyType->TestTextOperation(*Blackboard, Raw, ETextKeyOperation::NotContain, TEXT("Alert")));
	}
	// Two keys of different types never compare equal, whatever their bytes.
	EXPECT_EQ(Blackboard->CompareKeyValues(UBlackboardKeyType_Int::StaticClass(), Key(TEXT("Int")), Key(TEXT("Enum"))), EBlackboardCompare::NotEqual);
}

TEST_F(FBlackboardTest, ObserversHearChangesOfTheirKeyOnly)
{
	FObserverLog IntLog;
	FObserverLog FloatLog;
	Blackboard->RegisterObserver(Key(TEXT("Int")), nullptr, IntLog.Delegate());
	Blackboard->RegisterObserver(Key(TEXT("Float")), nullptr, FloatLog.Delegate());

	Blackboard->SetValueAsInt(TEXT("Int"), 1);
	Blackboard->SetValueAsInt(TEXT("Int"), 1); // no change, nothing to hear
	Blackboard->ClearValue(TEXT("Int"));
	// The key is already unset, so this is no change either.
	Blackboard->ClearValue(TEXT("Int"));

	// Four calls, two changes: from unset to 1, and from 1 back to unset.
	EXPECT_EQ(IntLog.Heard, TArray<FBlackboard::FKey>({Key(TEXT("Int")), Key(TEXT("Int"))}));
	EXPECT_TRUE(FloatLog.Heard.IsEmpty());

	// Text changes letter for letter, though FString's == ignores case.
	FObserverLog StringLog;
	Blackboard->RegisterObserver(Key(TEXT("String")), nullptr, StringLog.Delegate());
	Blackboard->SetValueAsString(TEXT("String"), TEXT("alert"));
	Blackboard->SetValueAsString(TEXT("String"), TEXT("Alert"));
	// From empty to "alert" and from "alert" to "Alert". A comparison that ignores case would miss
	// the second and leave the old spelling stored.
	EXPECT_EQ(StringLog.Heard.Num(), 2);
	EXPECT_TRUE(Blackboard->GetValueAsString(TEXT("String")).Equals(TEXT("Alert"), ESearchCase::CaseSensitive));
}

TEST_F(FBlackboardTest, AnObserverThatAnswersRemoveHearsOneChangeOnly)
{
	FObserverLog Once;
	Once.Answer = EBlackboardNotificationResult::RemoveObserver;
	FObserverLog Always;
	Blackboard->RegisterObserver(Key(TEXT("Int")), nullptr, Once.Delegate());
	// Registered after the one that goes away, so removing an observer during the telling must not
	// make the next one miss its turn.
	Blackboard->RegisterObserver(Key(TEXT("Int")), nullptr, Always.Delegate());

	// Starts at 1 because an unset integer reads as 0; each of the three values differs from the
	// one before and counts as a change.
	for (int32 Value = 1; Value <= 3; ++Value)
	{
		Blackboard->SetValueAsInt(TEXT("Int"), Value);
	}
	EXPECT_EQ(Once.Heard.Num(), 1);
	EXPECT_EQ(Always.Heard.Num(), 3);
}

// Both observers share the key and have no owner, so the handle is all that tells them apart.
TEST_F(FBlackboardTest, EveryRegistrationHasItsOwnHandle)
{
	FObserverLog First;
	FObserverLog Second;
	const FDelegateHandle FirstHandle = Blackboard->RegisterObserver(Key(TEXT("Int")), nullptr, First.Delegate());
	const FDelegateHandle SecondHandle = Blackboard->RegisterObserver(Key(TEXT("Int")), nullptr, Second.Delegate());
	EXPECT_TRUE(FirstHandle.IsValid());
	EXPECT_FALSE(FirstHandle == SecondHandle);

	// Only the first may go; the second still hears the change that follows.
	Blackboard->UnregisterObserver(Key(TEXT("Int")), FirstHandle);
	Blackboard->SetValueAsInt(TEXT("Int"), 1);
	EXPECT_TRUE(First.Heard.IsEmpty());
	EXPECT_EQ(Second.Heard.Num(), 1);

	// A key that does not exist takes no observer.
	EXPECT_FALSE(Blackboard->RegisterObserver(FBlackboard::InvalidKey, nullptr, First.Delegate()).IsValid());
}

// The first observer alters the list it is being called from: it removes a later observer, adds a
// new one and sets the key again. The list has to stay usable and the nested change must not get
// lost.
TEST_F(FBlackboardTest, ObserversMayRegisterAndUnregisterWhileTheyAreTold)
{
	const FBlackboard::FKey IntKey = Key(TEXT("Int"));
	FObserverLog Added;
	FObserverLog Later;
	// Declared ahead of the lambda, which captures it by reference: the handle gets its value only
	// after the first observer is registered.
	FDelegateHandle LaterHandle;
	int32 FirstCalls = 0;
	// Stands for whoever registers observers, so that all of them can be removed together without
	// their handles.
	UObject* Owner = NewObject<UBlackboardData>(Asset);
	Blackboard->RegisterObserver(IntKey, nullptr, FOnBlackboardChangeNotification::CreateLambda([&](const UBlackboardComponent&, FBlackboard::FKey) {
		// Only the first call changes anything. The nested change calls this observer again, and
		// without the guard it would register Added a second time.
		if (++FirstCalls == 1)
		{
			// Removes the one registered after it, and adds one that waits for the next change;
			// a change made from here is heard too, once this one is told.
			Blackboard->UnregisterObserver(IntKey, LaterHandle);
			Blackboard->RegisterObserver(IntKey, Owner, Added.Delegate());
			Blackboard->SetValueAsInt(TEXT("Int"), 100);
		}
		return EBlackboardNotificationResult::ContinueObserving;
	}));
	LaterHandle = Blackboard->RegisterObserver(IntKey, nullptr, Later.Delegate());

	Blackboard->SetValueAsInt(TEXT("Int"), 1);
	// One call for the value 1 and one for the nested 100. Later was removed before its turn, and
	// Added, though registered before the key became 100, hears neither.
	EXPECT_EQ(FirstCalls, 2);
	EXPECT_TRUE(Later.Heard.IsEmpty());
	EXPECT_TRUE(Added.Heard.IsEmpty());

	// The key holds 100 by now, so 2 is a change: the third call for the first observer and the
	// first for Added.
	Blackboard->SetValueAsInt(TEXT("Int"), 2);
	EXPECT_EQ(Added.Heard.Num(), 1);

	// Removes Added through its owner. The first observer has no owner and stays, so the value 3
	// brings it to its fourth call.
	Blackboard->UnregisterObserversFrom(Owner);
	Blackboard->SetValueAsInt(TEXT("Int"), 3);
	EXPECT_EQ(Added.Heard.Num(), 1);
	EXPECT_EQ(FirstCalls, 4);
}

TEST_F(FBlackboardTest, AChildAssetsKeysFollowItsParents)
{
	UBlackboardData* Child = NewObject<UBlackboardData>(Asset);
	// Set before the blackboard is initialised, which is when the keys of both assets are put
	// together.
	Child->Parent = Asset;
	AddKey<UBlackboardKeyType_Int>(Child, TEXT("Own"));
	UBlackboardComponent* ChildBoard = NewObject<UBlackboardComponent>(Asset);
	ASSERT_TRUE(ChildBoard->InitializeBlackboard(*Child));
	EXPECT_EQ(ChildBoard->GetNumKeys(), Asset->Keys.Num() + 1);
	// The parent's 13 keys take the IDs 0 to 12, so the child's first own key gets 13. An ID
	// learned from the parent therefore means the same key in the child.
	EXPECT_EQ(ChildBoard->GetKeyID(TEXT("Own")), Asset->Keys.Num());
	// Key names ignore case, which is also why "int" further down clashes with the parent's "Int".
	EXPECT_EQ(ChildBoard->GetKeyID(TEXT("own")), Asset->Keys.Num());
	EXPECT_EQ(ChildBoard->GetKeyID(TEXT("Int")), Key(TEXT("Int")));
	ChildBoard->SetValueAsInt(TEXT("Own"), 5);
	ChildBoard->SetValueAsInt(TEXT("Int"), 6);
	EXPECT_EQ(ChildBoard->GetValueAsInt(TEXT("Own")), 5);
	EXPECT_EQ(ChildBoard->GetValueAsInt(TEXT("Int")), 6);

	// Assets a blackboard cannot take: a key without a type, a name twice, parents in a loop.
	UBlackboardData* Untyped = NewObject<UBlackboardData>(Asset);
	// A default entry has no key type; only its name is filled in.
	Untyped->Keys.AddDefaulted();
	Untyped->Keys[0].EntryName = TEXT("Untyped");
	UBlackboardData* Twice = NewObject<UBlackboardData>(Asset);
	Twice->Parent = Asset;
	AddKey<UBlackboardKeyType_Bool>(Twice, TEXT("int"));
	UBlackboardData* Loop = NewObject<UBlackboardData>(Asset);
	// The shortest loop there is: an asset that is its own parent. Walking up the parents without
	// a check would never end.
	Loop->Parent = Loop;
	for (UBlackboardData* Bad : {Untyped, Twice, Loop})
	{
		// Tried on the blackboard that already works, so that the value read afterwards shows
		// whether a refusal touched it.
		EXPECT_FALSE(ChildBoard->InitializeBlackboard(*Bad));
	}
	// The refused asset left the blackboard as it was.
	EXPECT_EQ(ChildBoard->GetValueAsInt(TEXT("Own")), 5);
}

// A selector names a key and may list the types it accepts. Resolving looks the name up in the
// asset and yields an ID only if the type is on the list.
TEST_F(FBlackboardTest, AKeySelectorResolvesOnlyToAKeyOfAnAllowedType)
{
	UBlackboardData* Owner = NewObject<UBlackboardData>(Asset);
	struct FRow
	{
		const TCHAR* Name;
		// Adds the row's filters to a fresh selector. No filter at all accepts a key of any type,
		// and several filters accept a key that fits one of them, as in the row with float and
		// int.
		TFunction<void(FBlackboardKeySelector&)> Filter;
		bool bResolves;
	};
	const FRow Rows[] = {
		{TEXT("Int"), [](FBlackboardKeySelector&) {}, true},
		{TEXT("Int"), [&](FBlackboardKeySelector& S) { S.AddIntFilter(Owner, TEXT("Key")); }, true},
		{TEXT("Int"), [&](FBlackboardKeySelector& S) { S.AddFloatFilter(Owner, TEXT("Key")); }, false},
		{TEXT("Int"), [&](FBlackboardKeySelector& S) { S.AddFloatFilter(Owner, TEXT("Key")); S.AddIntFilter(Owner, TEXT("Key")); }, true},
		{TEXT("Object"), [&](FBlackboardKeySelector& S) { S.AddObjectFilter(Owner, TEXT("Key"), UObject::StaticClass()); }, true},
		{TEXT("Object"), [&](FBlackboardKeySelector& S) { S.AddObjectFilter(Owner, TEXT("Key"), AActor::StaticClass()); }, false},
		{TEXT("NoSuchKey"), [](FBlackboardKeySelector&) {}, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		FBlackboardKeySelector Selector;
		// Before it is resolved a selector holds the invalid ID, so using it too early reads an
		// unset value and not some other key.
		EXPECT_EQ(Selector.GetSelectedKeyID(), FBlackboard::InvalidKey);
		Row.Filter(Selector);
		// The filters and the name are both in place before the selector is resolved, since that
		// call reads them.
		Selector.SelectedKeyName = Row.Name;
		EXPECT_EQ(Selector.ResolveSelectedKey(*Asset), Row.bResolves);
		EXPECT_EQ(Selector.IsSet(), Row.bResolves);
		// The expected ID comes from the fixture's blackboard, which ties the asset's numbering to
		// the component's.
		EXPECT_EQ(Selector.GetSelectedKeyID(), Row.bResolves ? Key(Row.Name) : FBlackboard::InvalidKey);
	}

	// Without a name, the first key of an allowed type, unless none is allowed as the value.
	FBlackboardKeySelector FirstFloat;
	FirstFloat.AddFloatFilter(Owner, TEXT("Key"));
	EXPECT_TRUE(FirstFloat.ResolveSelectedKey(*Asset));
	// The asset has two float keys, "Float" with ID 2 and "Float2" with ID 11; the one that comes
	// first in the asset is chosen.
	EXPECT_EQ(FirstFloat.GetSelectedKeyID(), Key(TEXT("Float")));
	EXPECT_EQ(FirstFloat.GetSelectedKeyType(), UBlackboardKeyType_Float::StaticClass());
	FBlackboardKeySelector NoneAllowed;
	// With none allowed, an empty name is an answer in itself, so no key is put in its place and
	// resolving reports false.
	NoneAllowed.AllowNoneAsValue(true);
	EXPECT_FALSE(NoneAllowed.ResolveSelectedKey(*Asset));
}
