#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Private/MapFileLoader.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "GameFramework/Controller.h"
#include "UObject/UnrealType.h"

namespace
{
	using FEnemyDeathTest = FEnemyWorldTest;

	bool IsInTickManager(AEnemyManager* Manager, const AEnemyBase* Enemy)
	{
		return Manager->GetEnemyTickManager().GetEntries().FindByPredicate([Enemy](const FEnemyTickTrackerEntry& Entry) { return Entry.Enemy == Enemy; }) != nullptr;
	}
}

TEST_F(FEnemyDeathTest, ADeadEnemyLeavesTheManagerOnceLetsGoStopsBlockingAndGoesAfterItsLifeSpan)
{
	AEnemyManager* EnemyManager = Manager();
	UEnemyTestRecorder* Killed = NewObject<UEnemyTestRecorder>();
	UEnemyTestRecorder* Deaths = NewObject<UEnemyTestRecorder>();
	EnemyManager->OnEnemyKilled.AddDynamic(Killed, &UEnemyTestRecorder::OnEnemy);
	EnemyManager->OnEnemyDeath.AddDynamic(Deaths, &UEnemyTestRecorder::OnEnemy);
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	AEnemyTestEnemy* Other = SpawnEnemy(FVector(0.f, 300.f, 0.f));
	AController* Controller = Enemy->GetController();
	ASSERT_NE(Controller, nullptr);
	ULockOnTargetComponent* LockOnTarget = Enemy->GetLockOnTargetComponent();
	ASSERT_TRUE(IsValid(LockOnTarget));
	Step();

	Enemy->GetHealthComponent()->Die();
	EXPECT_EQ(Killed->Enemies, TArray<AEnemyBase*>({Enemy}));
	EXPECT_EQ(Deaths->Enemies, TArray<AEnemyBase*>({Enemy}));
	EXPECT_EQ(EnemyManager->GetEnemies(), TArray<AEnemyBase*>({Other}));
	EXPECT_FALSE(Enemy->IsAddedToEnemyManager());
	EXPECT_TRUE(IsInTickManager(EnemyManager, Enemy)) << "kept for its death until its end of play";
	EXPECT_EQ(Enemy->GetController(), nullptr);
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(Enemy->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_FALSE(IsValid(LockOnTarget)) << "no aim assist, lock-on or snap picks the body";
	EXPECT_TRUE(IsValid(Other->GetLockOnTargetComponent()));

	Step(50);
	EXPECT_TRUE(IsValid(Enemy)) << "still there within its second";
	Step(20);
	EXPECT_FALSE(IsValid(Enemy));
	EXPECT_FALSE(IsInTickManager(EnemyManager, Enemy));
	EXPECT_EQ(Killed->Enemies.Num(), 1) << "its end of play announces no second kill";
	EXPECT_TRUE(IsValid(Other));
	EXPECT_TRUE(IsInTickManager(EnemyManager, Other));
}

TEST_F(FEnemyDeathTest, AnEnemyThatKeepsItsControllerOnDeathKeepsIt)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* Spawned) {
		const FProperty* Keep = AEnemyBase::StaticClass()->FindPropertyByName(TEXT("bUnpossessOnDeath"));
		ASSERT_NE(Keep, nullptr);
		Keep->ImportText_InContainer(TEXT("False"), Spawned, Spawned, 0);
	});
	AController* Controller = Enemy->GetController();
	ASSERT_NE(Controller, nullptr);
	Enemy->GetHealthComponent()->Die();
	EXPECT_EQ(Enemy->GetController(), Controller);
	EXPECT_FALSE(Manager()->GetEnemies().Contains(Enemy));
}

// Enemies placed in a map are numbered in the file's order as they load, whatever the order
// they begin play or die in.
TEST_F(FEnemyDeathTest, PlacedEnemiesTakeTheirIDsInTheMapsOrder)
{
	const uint32 Before = AEnemyManager::GetNewEnemyID(World);
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT(
		"[Actor Placed_B]\nClass=EnemyTestEnemy\nLocation=(X=100)\n"
		"[Actor Placed_A]\nClass=EnemyTestEnemy\nLocation=(X=200)\n"
		"[Actor Placed_C]\nClass=EnemyTestEnemy\nLocation=(X=300)\n"), TEXT("Placed.ini")));
	TMap<FString, int32> IDs;
	for (TActorIterator<AEnemyTestEnemy> It(World); It; ++It)
	{
		IDs.Add(It->GetName(), It->GetSignedEnemyID());
	}
	ASSERT_EQ(IDs.Num(), 3);
	EXPECT_EQ(IDs[TEXT("Placed_B")], static_cast<int32>(Before + 1));
	EXPECT_EQ(IDs[TEXT("Placed_A")], static_cast<int32>(Before + 2));
	EXPECT_EQ(IDs[TEXT("Placed_C")], static_cast<int32>(Before + 3));
	EXPECT_EQ(SpawnEnemy()->GetSignedEnemyID(), -1) << "a spawned enemy takes its ID from its spawner";
}
