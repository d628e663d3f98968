// The simple attribute: what a change records and announces, the tolerance below which it is
// silent, the clamp of a step and the empty value; on a component of a plain host actor.
#include "PlayerWorldTest.h"
#include "SimpleAttributeTestTypes.h"

#include <gtest/gtest.h>

namespace
{
class FSimpleAttributeTest : public FPlayerWorldTest
{
protected:
	void SetUp() override
	{
		FPlayerWorldTest::SetUp();
		AActor* Owner = World->SpawnActor<AActor>();
		Attribute = NewObject<USimpleAttributeComponent>(Owner);
		Attribute->RegisterComponent();
		Attribute->Activate();
		Attribute->MaxValue = 3.f;
		Attribute->Value = 1.f;
		Recorder = NewObject<USimpleAttributeTestRecorder>(World);
		Recorder->Listen(Attribute);
	}

	USimpleAttributeComponent* Attribute = nullptr;
	USimpleAttributeTestRecorder* Recorder = nullptr;
};
}

TEST_F(FSimpleAttributeTest, AChangeIsRecordedAndAnnouncedAndTheMaximumAfterIt)
{
	Attribute->SetValue(1.00005f);
	EXPECT_FLOAT_EQ(Attribute->Value, 1.00005f) << "stored silently";
	EXPECT_TRUE(Recorder->Heard.IsEmpty());
	EXPECT_TRUE(Attribute->GetUpdates().IsEmpty());

	Attribute->SetValue(3.f);
	EXPECT_EQ(Recorder->Heard, (TArray<FString>{TEXT("changed from 1.00005"), TEXT("max")}));
	ASSERT_EQ(Attribute->GetUpdates().Num(), USimpleAttributeComponent::UpdateRingSize);
	EXPECT_EQ(Attribute->GetUpdates()[0].Kind, 0);
	EXPECT_FLOAT_EQ(Attribute->GetUpdates()[0].Value, 3.f);

	// Steps stay within 0 and the maximum; an inactive attribute takes none.
	Recorder->Heard.Reset();
	Attribute->ModifyValue(5.f);
	EXPECT_TRUE(Recorder->Heard.IsEmpty()) << "already at the maximum";
	Attribute->ModifyValue(-10.f);
	EXPECT_FLOAT_EQ(Attribute->Value, 0.f);
	Attribute->ModifyValue(2.f);
	Attribute->Deactivate();
	Attribute->ModifyValue(1.f);
	Attribute->EmptyValue();
	EXPECT_FLOAT_EQ(Attribute->Value, 2.f);
	Attribute->Activate();
	Attribute->EmptyValue();
	EXPECT_FLOAT_EQ(Attribute->Value, 0.f);

	// The ring keeps the latest changes, the oldest written over, numbered in order.
	for (int32 Step = 1; Step <= 10; ++Step)
	{
		Attribute->SetValue(static_cast<float>(Step % 3));
	}
	int32 Newest = -1;
	for (const FSimpleAttributeValueUpdate& Update : Attribute->GetUpdates())
	{
		Newest = FMath::Max(Newest, Update.Sequence);
	}
	EXPECT_EQ(Newest, 13) << "fourteen changes, numbered from 0";
}
