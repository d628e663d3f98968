// The start gate of a cinematic in a single-player world: the start check and its kept answer,
// the refusal hooks, the local start's order.
#include "BiomeTestTypes.h"
#include "BiomeWorldTest.h"
#include "Components/ActorComponent.h"
#include "CorvainGameState.h"
#include "Game/Biomes/HouseManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "GameFramework/PlayerController.h"

#include <gtest/gtest.h>

namespace
{
	class FCinematicGateTest : public FBiomeWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			Manager = Host->FindComponentByClass<UCinematicManagerComponent>();
			if (Manager == nullptr)
			{
				Manager = NewObject<UCinematicManagerComponent>(Host);
				Manager->RegisterComponent();
			}
		}

		// A cinematic with two features, the later-added one first by priority.
		ACinematicTestActor* Spawn()
		{
			ACinematicTestActor* Cinematic = World->SpawnActor<ACinematicTestActor>();
			Cinematic->Log = &Log;
			for (const int32 Priority : {5, 1})
			{
				UCinematicTestFeature* Feature = NewObject<UCinematicTestFeature>(Cinematic, *FString::Printf(TEXT("Feature%d"), Priority));
				Feature->StartPriority = Priority;
				Feature->RegisterComponent();
				Feature->Activate();
			}
			return Cinematic;
		}

		UCinematicManagerComponent* Manager = nullptr;
		TArray<FString> Log;
	};
}

TEST_F(FCinematicGateTest, AStartTellsTheFeaturesByPriorityThenTheWorldsCinematicObjects)
{
	ACinematicTestObject* Object = World->SpawnActor<ACinematicTestObject>();
	Object->Log = &Log;
	ACinematicTestActor* Cinematic = Spawn();
	ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
	EXPECT_EQ(Log, TArray<FString>({TEXT("start Feature1"), TEXT("start Feature5"), FString::Printf(TEXT("told %s"), *Cinematic->GetName())}));
	EXPECT_EQ(Manager->CinematicActor, Cinematic);
	EXPECT_EQ(Cinematic->GetRunCount(), 1);
	EXPECT_EQ(Cinematic->GetInitiatorActor(), Host->GetPawn());
	EXPECT_TRUE(UHouseManager::Get(World)->CanExitHouse() == false) << "no leaving the house while a cinematic runs";

	Manager->HandleCinematicFinished();
	EXPECT_EQ(Cinematic->GetCompleteCount(), 1);
	EXPECT_EQ(Cinematic->GetLastStartCheck(), ECinematicStartCheck::NotChecked) << "the next start is checked afresh";
	EXPECT_TRUE(UHouseManager::Get(World)->CanExitHouse());
}

TEST_F(FCinematicGateTest, TheFirstAnswerIsKeptUntilTheCinematicCompletes)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bEnabled;
		bool bRunOnce;
		int32 EarlierRuns;
		bool bContentAllows;
		bool bRunConditions;
		bool bStarts;
	};
	const FCase Cases[] = {
		{TEXT("a disabled cinematic"), false, false, 0, true, true, false},
		{TEXT("run once, and run before"), true, true, 1, true, true, false},
		{TEXT("content says no"), true, false, 0, false, true, false},
		{TEXT("without the run conditions nothing of that counts"), false, true, 1, false, false, true},
		{TEXT("run once, not yet run"), true, true, 0, true, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Log.Reset();
		ACinematicTestActor* Cinematic = Spawn();
		for (int32 Run = 0; Run < Case.EarlierRuns; ++Run)
		{
			ASSERT_TRUE(Cinematic->LocalStartCinematic(Host, nullptr, false));
			Manager->HandleCinematicFinished();
		}
		Log.Reset();
		Cinematic->bCinematicEnabled = Case.bEnabled;
		Cinematic->bCinematicRunOnce = Case.bRunOnce;
		Cinematic->bContentAllows = Case.bContentAllows;
		EXPECT_EQ(Cinematic->LocalStartCinematic(Host, nullptr, Case.bRunConditions), Case.bStarts);
		if (Case.bStarts)
		{
			Manager->HandleCinematicFinished();
			continue;
		}
		EXPECT_EQ(Log, TArray<FString>({TEXT("cannot Feature1"), TEXT("cannot Feature5")}));
		Cinematic->bCinematicEnabled = true;
		Cinematic->bCinematicRunOnce = false;
		Cinematic->bContentAllows = true;
		EXPECT_EQ(Cinematic->CheckStart(Host, nullptr, false), ECinematicStartCheck::Blocked) << "the refusal is kept, whatever changed";
	}
}

TEST_F(FCinematicGateTest, ARunningCinematicBlocksUnlessItIsTheInteractingPlayersOnly)
{
	ACinematicTestActor* Running = Spawn();
	ASSERT_TRUE(Running->StartCinematic(Host, nullptr));
	ACinematicTestActor* Other = Spawn();
	EXPECT_FALSE(Other->StartCinematic(Host, nullptr));
	EXPECT_EQ(Other->GetLastStartCheck(), ECinematicStartCheck::Blocked);
	EXPECT_EQ(Other->CheckStart(Host, nullptr, true), ECinematicStartCheck::Refused) << "a kept answer gives way to the running cinematic";
	Manager->HandleCinematicFinished();

	Running->bOnlyInteractingPlayer = true;
	ASSERT_TRUE(Running->StartCinematic(Host, nullptr));
	ACinematicTestActor* ForEveryone = Spawn();
	EXPECT_TRUE(ForEveryone->StartCinematic(Host, nullptr));
	EXPECT_EQ(Running->GetCompleteCount(), 2) << "the interacting player's cinematic was finished first";
	EXPECT_EQ(Manager->CinematicActor, ForEveryone);
}

TEST_F(FCinematicGateTest, NothingStartsWhileTheGameRestartsAndARefusalIsNotKept)
{
	ACinematicTestActor* Cinematic = Spawn();
	GameState()->SetCurrentGameState(EGameState::Restarting);
	EXPECT_FALSE(Cinematic->StartCinematic(Host, nullptr));
	EXPECT_TRUE(Log.IsEmpty()) << "no refusal hook";
	EXPECT_EQ(Cinematic->GetLastStartCheck(), ECinematicStartCheck::NotChecked);
	EXPECT_FALSE(Cinematic->StartCinematic(nullptr, nullptr));
	EXPECT_FALSE(Cinematic->StartCinematicFromController(nullptr));
}

TEST_F(FCinematicGateTest, AFirstPersonPlayerWhoseMovementIsLockedCannotLeaveTheHouse)
{
	AFirstPersonPlayerCharacter* FirstPerson = World->SpawnActor<AFirstPersonPlayerCharacter>();
	APawn* Previous = Host->GetPawn();
	Host->Possess(FirstPerson);
	UHouseManager* House = UHouseManager::Get(World);
	EXPECT_TRUE(House->CanExitHouse());
	FirstPerson->SetMovementEnabledCounted(false);
	FirstPerson->SetMovementEnabledCounted(false);
	FirstPerson->SetMovementEnabledCounted(true);
	EXPECT_FALSE(House->CanExitHouse()) << "one lock still held";
	FirstPerson->SetMovementEnabledCounted(true);
	FirstPerson->SetMovementEnabledCounted(true);
	EXPECT_TRUE(House->CanExitHouse()) << "extra unlocks keep the count at 0";
	FirstPerson->SetMovementEnabledCounted(false);
	EXPECT_TRUE(FirstPerson->IsMovementEnabled() == false);
	if (Previous != nullptr)
	{
		Host->Possess(Previous);
	}
	EXPECT_TRUE(House->CanExitHouse()) << "the third-person pawn";
}
