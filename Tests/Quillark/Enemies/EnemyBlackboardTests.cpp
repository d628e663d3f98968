// The controller's blackboard subscriptions: one observer per key, kept observing, and an
// unsubscription of a key never subscribed leaves everything as it was.
#include "EnemyBlackboardTestTypes.h"
#include "EnemyWorldTest.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"

#include <gtest/gtest.h>

namespace
{
// Gives a test controller a live blackboard with one Bool and one Int key, built in code instead
// of loaded from an asset.
class FEnemyBlackboardTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Controller = World->SpawnActor<AEnemyBlackboardTestController>();
		UBlackboardData* Asset = NewObject<UBlackboardData>(Controller);
		for (const TPair<const TCHAR*, UClass*>& Key : {TPair<const TCHAR*, UClass*>(TEXT("Bool"), UBlackboardKeyType_Bool::StaticClass()),
				 TPair<const TCHAR*, UClass*>(TEXT("Int"), UBlackboardKeyType_Int::StaticClass())})
		{
			FBlackboardEntry Entry;
			Entry.EntryName = Key.Key;
			// The key type is created from the class in the pair, with the asset as its outer so
			// that it belongs to the asset.
			Entry.KeyType = NewObject<UBlackboardKeyType>(Asset, Key.Value);
			Asset->Keys.Add(Entry);
		}
		Blackboard = NewObject<UBlackboardComponent>(Controller);
		Blackboard->RegisterComponent();
		// The keys must be in the asset by now, since initializing lays out the value memory from
		// them. A failure here keeps the test body from running.
		ASSERT_TRUE(Blackboard->InitializeBlackboard(*Asset));
	}

	AEnemyBlackboardTestController* Controller = nullptr;
	UBlackboardComponent* Blackboard = nullptr;
};
}

TEST_F(FEnemyBlackboardTest, ASubscribedKeyIsHeardOnEveryChangeOnceWhateverTheResubscriptions)
{
	Controller->SubscribeToBlackboardValue(TEXT("Bool"));
	Controller->SubscribeToBlackboardValue(TEXT("Bool"));
	// This key is not in the asset, so it adds no subscription and the count stays at 1.
	Controller->SubscribeToBlackboardValue(TEXT("Missing"));
	EXPECT_EQ(Controller->GetNumBlackboardSubscriptions(), 1);
	// The value starts false, so both calls are real changes. One observer gives two entries; had
	// the first subscription survived the second, there would be four.
	Blackboard->SetValueAsBool(TEXT("Bool"), true);
	Blackboard->SetValueAsBool(TEXT("Bool"), false);
	EXPECT_EQ(Controller->Heard, (TArray<FName>{TEXT("Bool"), TEXT("Bool")})) << "observing goes on; the replaced observer is gone";

	// Int exists in the asset but was never subscribed, while Missing does not exist at all.
	// Neither may disturb the Bool subscription.
	Controller->UnsubscribeFromBlackboardValue(TEXT("Int"));
	Controller->UnsubscribeFromBlackboardValue(TEXT("Missing"));
	EXPECT_EQ(Controller->GetNumBlackboardSubscriptions(), 1) << "a key never subscribed changes nothing";
	Controller->UnsubscribeFromBlackboardValue(TEXT("Bool"));
	// False to true is a change again, so the unchanged count of 2 comes from the unsubscription
	// and not from an unchanged value.
	Blackboard->SetValueAsBool(TEXT("Bool"), true);
	EXPECT_EQ(Controller->Heard.Num(), 2);
	EXPECT_EQ(Controller->GetNumBlackboardSubscriptions(), 0);
}
