// The simple attribute: what a change records and announces, the tolerance below which it is
// silent, the clamp of a step, a new maximum, consumption and the ring a client replays; on a
// component of a plain host actor (a client is the same actor without authority).
#include "PlayerWorldTest.h"
#include "SimpleAttributeTestTypes.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test a fresh active attribute and a recorder already bound to it. SpawnAttribute also
// makes the copies that stand for a client's component.
class FSimpleAttributeTest : public FPlayerWorldTest
{
protected:
	void SetUp() override
	{
		FPlayerWorldTest::SetUp();
		Attribute = SpawnAttribute();
		Recorder = NewObject<USimpleAttributeTestRecorder>(World);
		Recorder->Listen(Attribute);
	}

	USimpleAttributeComponent* SpawnAttribute() const
	{
		AActor* Owner = World->SpawnActor<AActor>();
		USimpleAttributeComponent* Spawned = NewObject<USimpleAttributeComponent>(Owner);
		Spawned->RegisterComponent();
		Spawned->Activate();
		return Spawned;
	}

	// Starts at Value of Max without a record or an announcement.
	void StartAt(float Value, float Max) const
	{
		// Written past SetMax, which would announce the new maximum; what SetValue announces is
		// dropped by the reset.
		Attribute->MaxValue = Max;
		Attribute->SetValue(Value);
		Recorder->Heard.Reset();
	}

	USimpleAttributeComponent* Attribute = nullptr;
	USimpleAttributeTestRecorder* Recorder = nullptr;
};
}

TEST_F(FSimpleAttributeTest, StepsStayWithinTheMaximumAndReachingItIsAnnouncedOnce)
{
	Attribute->SetMax(3.f);
	Recorder->Heard.Reset();
	// The steps go 0 to 1, 1 to 2 and 2 to 3, the last also reaching the maximum; the fourth would
	// give 4 and is held at 3.
	for (int32 Step = 0; Step < 4; ++Step)
	{
		Attribute->ModifyValue(1.f);
	}
	EXPECT_EQ(Recorder->Joined(), TEXT("changed from 0, changed from 1, changed from 2, max")) << "the fourth step changes nothing";

	StartAt(2.f, 3.f);
	// 2 - 5 would be -3; the step stops at 0 and is announced once, with the old value 2.
	Attribute->ModifyValue(-5.f);
	EXPECT_FLOAT_EQ(Attribute->GetValue(), 0.f);
	Attribute->SetValue(0.00005f);
	EXPECT_FLOAT_EQ(Attribute->GetValue(), 0.00005f) << "stored";
	EXPECT_EQ(Recorder->Joined(), TEXT("changed from 2")) << "a change of 0.00005 is not announced";

	Attribute->Deactivate();
	Attribute->ModifyValue(1.f);
	// Both calls must leave the tiny value alone: a step would add 1.
	Attribute->Reset();
	EXPECT_FLOAT_EQ(Attribute->GetValue(), 0.00005f) << "an inactive attribute takes no step and no reset";
}

TEST_F(FSimpleAttributeTest, ANewMaximumClampsTheValueAndAnnouncesAMaximumReached)
{
	struct FCase
	{
		const TCHAR* Name;
		float Value;
		float OldMax;
		float NewMax;
		bool bActive;
		const TCHAR* Expected;
		float ExpectedValue;
	};
	// The first case fixes the order: the new maximum is announced, then the clamp from 3 to 2,
	// then the maximum reached. An inactive attribute announces its maximum but keeps 3, above the
	// new limit of 2.
	const FCase Cases[] = {
		{TEXT("lowered below the value"), 3.f, 4.f, 2.f, true, TEXT("max now 2, changed from 3, max"), 2.f},
		{TEXT("lowered onto the value"), 2.f, 4.f, 2.f, true, TEXT("max now 2, max"), 2.f},
		{TEXT("raised above a full value"), 2.f, 2.f, 4.f, true, TEXT("max now 4"), 2.f},
		{TEXT("lowered on an inactive attribute"), 3.f, 4.f, 2.f, false, TEXT("max now 2"), 3.f},
		{TEXT("the same maximum"), 1.f, 4.f, 4.f, true, TEXT(""), 1.f},
	};
	for (const FCase& Case : Cases)
	{
		StartAt(Case.Value, Case.OldMax);
		Case.bActive ? Attribute->Activate() : Attribute->Deactivate();
		Attribute->SetMax(Case.NewMax);
		EXPECT_EQ(Recorder->Joined(), Case.Expected) << Case.Name;
		EXPECT_FLOAT_EQ(Attribute->GetValue(), Case.ExpectedValue) << Case.Name;
		// The cases share one attribute, so it is switched on again after the inactive one.
		Attribute->Activate();
	}
}

TEST_F(FSimpleAttributeTest, ConsumingAnnouncesItselfNotAChangeAndTheRingNumbersFromOne)
{
	StartAt(3.f, 3.f);
	Attribute->Deactivate();
	Attribute->Consume();
	EXPECT_EQ(Recorder->Joined(), TEXT("consumed")) << "active or not";
	EXPECT_FLOAT_EQ(Attribute->GetValue(), 0.f);
	Attribute->Activate();

	// 1 (the start), the consumption, then twelve values: the two oldest are written over.
	for (int32 Step = 1; Step <= 12; ++Step)
	{
		// Step % 3 runs 1, 2, 0, so each value differs from the one before it.
		Attribute->SetValue(static_cast<float>(Step % 3));
	}
	TArray<uint32> Numbers;
	for (const FSimpleAttributeValueUpdate& Update : Attribute->GetUpdates())
	{
		Numbers.Add(Update.SequenceNumber);
	}
	// The ring has ten slots and number n sits in slot (n - 1) % 10: 11 to 14 have taken the
	// places of 1 to 4, while 5 to 10 are still in theirs.
	EXPECT_EQ(Numbers, (TArray<uint32>{11, 12, 13, 14, 5, 6, 7, 8, 9, 10}));
}

// The ring as a client receives it, written through reflection on a copy without authority.
TEST_F(FSimpleAttributeTest, AClientReplaysNumbersThatFollowByOneAndSkipsUnknownRecords)
{
	struct FCase
	{
		const TCHAR* Name;
		// Each record holds its number, its type and a value. In the expected texts type 0 is a
		// change, 1 a new maximum and 2 a consumption.
		TArray<FSimpleAttributeValueUpdate> Ring;
		const TCHAR* Expected;
	};
	// An unknown type is passed over but its number still counts, so record 3 follows record 2 and
	// is replayed. A jump from 1 to 2000000 is not followed, and a first number of 11 lies beyond
	// the ten slots, so nothing is replayed.
	const FCase Cases[] = {
		{TEXT("four changes"), {{1, 1, 3.f}, {2, 0, 1.f}, {3, 0, 3.f}, {4, 2, 0.f}}, TEXT("max now 3, changed from 0, changed from 1, max, consumed")},
		{TEXT("a record of another type"), {{1, 0, 1.f}, {2, 7, 9.f}, {3, 0, 2.f}}, TEXT("changed from 0, changed from 1")},
		{TEXT("a number that jumps"), {{1, 0, 1.f}, {2000000, 0, 2.f}}, TEXT("changed from 0")},
		{TEXT("a first number more than a turn ahead"), {{11, 0, 1.f}}, TEXT("")},
		{TEXT("nothing new"), {}, TEXT("")},
	};
	// Both are looked up by name, so renaming the property or the function stops the test at the
	// asserts below.
	FArrayProperty* UpdatesProperty = FindFProperty<FArrayProperty>(USimpleAttributeComponent::StaticClass(), TEXT("Updates"));
	UFunction* OnRep = USimpleAttributeComponent::StaticClass()->FindFunctionByName(TEXT("OnRep_Updates"));
	ASSERT_NE(UpdatesProperty, nullptr);
	ASSERT_NE(OnRep, nullptr);
	for (const FCase& Case : Cases)
	{
		USimpleAttributeComponent* Copy = SpawnAttribute();
		Copy->GetOwner()->SetRole(ROLE_SimulatedProxy);
		Recorder->Heard.Reset();
		// The recorder stays bound to the earlier attributes too, but those no longer change, so
		// only this copy is heard.
		Recorder->Listen(Copy);
		TArray<FSimpleAttributeValueUpdate>& Ring = *UpdatesProperty->ContainerPtrToValuePtr<TArray<FSimpleAttributeValueUpdate>>(Copy);
		for (int32 Index = 0; Index < Case.Ring.Num(); ++Index)
		{
			// Written into slots that are already there: the ring must have its full size before
			// the first record.
			Ring[Index] = Case.Ring[Index];
		}
		Copy->ProcessEvent(OnRep, nullptr);
		Copy->ProcessEvent(OnRep, nullptr);
		EXPECT_EQ(Recorder->Joined(), Case.Expected) << Case.Name << " (a second notify replays nothing again): " << *Recorder->Joined();
	}
}
