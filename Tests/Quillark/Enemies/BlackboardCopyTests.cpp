// Copying one blackboard value into another key from a running node, with the conversions.
#include "EnemyWorldTest.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Name.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Components/SceneComponent.h"
#include "Game/AI/BehaviorTree/CorvainBTFunctionLibrary.h"

#include <gtest/gtest.h>

namespace
{
// Gives CopyBlackboardValue the least it needs: a blackboard with one key per tested type, and a
// node it can trace back to that blackboard. No behaviour tree asset runs.
class FBlackboardCopyTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		AAIController* Controller = World->SpawnActor<AAIController>();
		Asset = NewObject<UBlackboardData>(Controller);
		// Two Name keys, so that a copy between equal types has a separate source and target.
		const TPair<const TCHAR*, UClass*> Keys[] = {{TEXT("Bool"), UBlackboardKeyType_Bool::StaticClass()}, {TEXT("Int"), UBlackboardKeyType_Int::StaticClass()},
			{TEXT("Float"), UBlackboardKeyType_Float::StaticClass()}, {TEXT("Object"), UBlackboardKeyType_Object::StaticClass()},
			{TEXT("Vector"), UBlackboardKeyType_Vector::StaticClass()}, {TEXT("Name"), UBlackboardKeyType_Name::StaticClass()},
			{TEXT("Name2"), UBlackboardKeyType_Name::StaticClass()}};
		for (const TPair<const TCHAR*, UClass*>& Key : Keys)
		{
			FBlackboardEntry Entry;
			Entry.EntryName = Key.Key;
			// The table supplies the concrete key class and the asset is the outer of the new key
			// object.
			Entry.KeyType = NewObject<UBlackboardKeyType>(Asset, Key.Value);
			Asset->Keys.Add(Entry);
		}
		Blackboard = NewObject<UBlackboardComponent>(Controller);
		Blackboard->RegisterComponent();
		// The keys must be in the asset by now, because the component lays out its value memory
		// from them. A failed assertion here also keeps the test body from running.
		ASSERT_TRUE(Blackboard->InitializeBlackboard(*Asset));
		UBehaviorTreeComponent* Tree = NewObject<UBehaviorTreeComponent>(Controller);
		// Ties the blackboard to the tree component by hand, as no tree is started that would do
		// it.
		Tree->CacheBlackboardComponent(Blackboard);
		// The tree component as outer is the node's link to the blackboard. The last check of this
		// file uses a node without that outer, and the copy is refused.
		Node = NewObject<UBTTask_Wait>(Tree);
	}

	// Resolving turns the name into a key ID and type of this asset. A name the asset lacks, such
	// as "Missing", resolves to an invalid key, which the copy must refuse.
	FBlackboardKeySelector Key(const TCHAR* Name) const
	{
		FBlackboardKeySelector Selector;
		Selector.SelectedKeyName = Name;
		Selector.ResolveSelectedKey(*Asset);
		return Selector;
	}

	bool Copy(const TCHAR* From, const TCHAR* To) const { return UCorvainBTFunctionLibrary::CopyBlackboardValue(Node, Key(From), Key(To)); }

	UBlackboardData* Asset = nullptr;
	UBlackboardComponent* Blackboard = nullptr;
	UBTNode* Node = nullptr;
};
}

TEST_F(FBlackboardCopyTest, ValuesCopyAsTheyAreOrConvertedBetweenNumbers)
{
	Blackboard->SetValueAsInt(TEXT("Int"), 3);
	ASSERT_TRUE(Copy(TEXT("Int"), TEXT("Float")));
	EXPECT_EQ(Blackboard->GetValueAsFloat(TEXT("Float")), 3.f);

	Blackboard->SetValueAsFloat(TEXT("Float"), 0.9f);
	// Starts as true so that the false below can come from nowhere but the copy. A plain test for
	// non-zero would have left it true.
	Blackboard->SetValueAsBool(TEXT("Bool"), true);
	ASSERT_TRUE(Copy(TEXT("Float"), TEXT("Bool")));
	EXPECT_FALSE(Blackboard->GetValueAsBool(TEXT("Bool"))) << "0.9 truncates to 0";

	// Truncation goes towards zero: -2.7 becomes -2, where rounding down would give -3.
	Blackboard->SetValueAsFloat(TEXT("Float"), -2.7f);
	ASSERT_TRUE(Copy(TEXT("Float"), TEXT("Int")));
	EXPECT_EQ(Blackboard->GetValueAsInt(TEXT("Int")), -2);

	Blackboard->SetValueAsBool(TEXT("Bool"), true);
	ASSERT_TRUE(Copy(TEXT("Bool"), TEXT("Int")));
	EXPECT_EQ(Blackboard->GetValueAsInt(TEXT("Int")), 1);
	ASSERT_TRUE(Copy(TEXT("Int"), TEXT("Bool")));
	EXPECT_TRUE(Blackboard->GetValueAsBool(TEXT("Bool")));

	Blackboard->SetValueAsName(TEXT("Name"), TEXT("Door_3"));
	ASSERT_TRUE(Copy(TEXT("Name"), TEXT("Name2")));
	EXPECT_EQ(Blackboard->GetValueAsName(TEXT("Name2")), FName(TEXT("Door_3")));
}

TEST_F(FBlackboardCopyTest, AnActorBecomesItsLocationAndEveryOtherPairIsRefused)
{
	AActor* Target = World->SpawnActor<AActor>();
	// A bare actor has no root component and so no location of its own; without this root the move
	// below would have no effect and the copied vector would be zero.
	USceneComponent* Root = NewObject<USceneComponent>(Target);
	Target->SetRootComponent(Root);
	Root->RegisterComponent();
	Target->SetActorLocation(FVector(100.f, -50.f, 20.f));
	Blackboard->SetValueAsObject(TEXT("Object"), Target);
	ASSERT_TRUE(Copy(TEXT("Object"), TEXT("Vector")));
	EXPECT_EQ(Blackboard->GetValueAsVector(TEXT("Vector")), FVector(100.f, -50.f, 20.f));

	struct FCase
	{
		const char* Name;
		const TCHAR* From;
		const TCHAR* To;
	};
	// Pairs with no conversion, plus a source that does not resolve. The copy must report these by
	// returning false.
	const FCase Refused[] = {
		{"vector into object", TEXT("Vector"), TEXT("Object")},
		{"name into int", TEXT("Name"), TEXT("Int")},
		{"float into vector", TEXT("Float"), TEXT("Vector")},
		{"a key the blackboard lacks", TEXT("Missing"), TEXT("Int")},
	};
	for (const FCase& Case : Refused)
	{
		EXPECT_FALSE(Copy(Case.From, Case.To)) << Case.Name;
	}
	// An object key with no live actor writes nothing.
	Blackboard->SetValueAsObject(TEXT("Object"), Asset);
	EXPECT_FALSE(Copy(TEXT("Object"), TEXT("Vector")));
	// The first refusal came from an object that is no actor; this one comes from a real actor
	// after its destruction, put into the key again.
	Target->Destroy();
	Blackboard->SetValueAsObject(TEXT("Object"), Target);
	EXPECT_FALSE(Copy(TEXT("Object"), TEXT("Vector")));
	// A node that runs in no tree has no blackboard.
	EXPECT_FALSE(UCorvainBTFunctionLibrary::CopyBlackboardValue(NewObject<UBTTask_Wait>(), Key(TEXT("Int")), Key(TEXT("Float"))));
}
