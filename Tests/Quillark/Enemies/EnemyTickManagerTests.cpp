#include "EnemyWorldTest.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyTickManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/GarbageCollection.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "LevelSequenceActor.h"
#include "ZRNActorActivatorComponent.h"
#include "ZRNTweakableRegistry.h"

namespace
{
	class FEnemyTickManagerTest : public FEnemyWorldTest
	{
	protected:
		// A stopped clock: the 5 ms budget is never spent, so which enemies update follows from the
		// priorities alone. On the wall clock a loaded machine spent it on the first entry's update
		// and skipped the next enemy a test expected to update. Tests of the budget step their own.
		virtual void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			UseSteppingClock(0.0);
		}

		virtual void TearDown() override
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.EnableEnemyTickManager"))->Set(TEXT("1"), ECVF_SetByConsole);
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.TickManager.EnableParallelAnimationUpdate"))->Set(TEXT("1"), ECVF_SetByConsole);
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.TickManager.ForceInTickingRangeInMultiplayer"))->Set(TEXT("0"), ECVF_SetByConsole);
			FEnemyWorldTest::TearDown();
		}

		FEnemyTickManager& TickManager() const { return Manager()->GetEnemyTickManager(); }

		// Every call of the clock moves it on by Step seconds.
		void UseSteppingClock(double Step)
		{
			TickManager().SetClock([Time = 0.0, Step]() mutable { return Time += Step; });
		}

		const FEnemyTickTrackerEntry* EntryOf(const AEnemyBase* Enemy) const
		{
			return TickManager().GetEntries().FindByPredicate([Enemy](const FEnemyTickTrackerEntry& Entry) { return Entry.Enemy == Enemy; });
		}
	};
}

TEST_F(FEnemyTickManagerTest, RegistrationTakesTheEngineTicksOverExceptTaggedAndActivatorComponents)
{
	UActorComponent* Tagged = nullptr;
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [&Tagged](AEnemyTestEnemy* New) {
		Tagged = NewObject<UZRNActorActivatorComponent>(New, TEXT("TaggedActivator"));
	});
	ASSERT_NE(Enemy, nullptr);
	ASSERT_NE(EntryOf(Enemy), nullptr) << "AddEnemy hands the enemy over";
	EXPECT_FALSE(Enemy->IsActorTickEnabled());
	EXPECT_FALSE(Enemy->GetCharacterMovement()->IsComponentTickEnabled());
	EXPECT_TRUE(Enemy->GetCharacterMovement()->IsActive()) << "active marks what the full updates tick";
	ASSERT_NE(Enemy->GetEnemyController(), nullptr);
	EXPECT_FALSE(Enemy->GetEnemyController()->IsActorTickEnabled());

	// A component tagged by content keeps its own tick, and so does the activator.
	AEnemyTestEnemy* Second = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) {
		New->GetCharacterMovement()->ComponentTags.Add(EnemyConsoleVariables::IgnoredByEnemyTickManagerTag());
	});
	UZRNActorActivatorComponent* Activator = AddActivator(Second);
	Step();
	EXPECT_TRUE(Second->GetCharacterMovement()->IsComponentTickEnabled());
	EXPECT_TRUE(Activator->IsComponentTickEnabled());

	// Neither switch on or the enemy unwilling: the engine keeps ticking it.
	AEnemyTestEnemy* Unwilling = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->SetCanUseEnemyTickManager(false); });
	EXPECT_EQ(EntryOf(Unwilling), nullptr);
	EXPECT_TRUE(Unwilling->IsActorTickEnabled());
	EnemyTweakables::TickManagerUseTickManager.GetMutable() = false;
	AEnemyTestEnemy* SwitchedOff = SpawnEnemy();
	EXPECT_EQ(EntryOf(SwitchedOff), nullptr);
	const int32 Before = Enemy->EssentialUpdates;
	Step();
	EXPECT_EQ(Enemy->EssentialUpdates, Before) << "with the switch off the pass does nothing at all";
	EXPECT_FALSE(Enemy->IsActorTickEnabled());
}

TEST_F(FEnemyTickManagerTest, TheActivatorTellsTheLocalPlayersViewAndAnyPlayersView)
{
	// The host looks along +X from the origin and a second player along -Y from 2,000 units up
	// +Y: each place of the owner is seen by one, both or neither, whichever answers first.
	APlayerCharacter* HostPawn = PlaceHost(FVector::ZeroVector);
	APlayerController* Second = AddLocalPlayer(1);
	ASSERT_NE(Second, nullptr);
	APawn* SecondPawn = Second->GetPawn();
	ASSERT_NE(SecondPawn, nullptr);
	SecondPawn->SetActorLocation(FVector(0.f, 2000.f, 0.f));
	SecondPawn->SetActorRotation(FRotator(0.f, -90.f, 0.f));
	Second->SetControlRotation(FRotator(0.f, -90.f, 0.f));
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(1000.f, 0.f, 0.f));
	UZRNActorActivatorComponent* Activator = AddActivator(Enemy);
	const float CosHalfAngle = FMath::Cos(FMath::DegreesToRadians(Activator->ViewConeHalfAngle));
	auto SeenBy = [CosHalfAngle](const APawn* Pawn, const FVector& Location) {
		FVector Eyes;
		FRotator Rotation;
		Pawn->GetActorEyesViewPoint(Eyes, Rotation);
		return FVector::DotProduct(Rotation.Vector(), (Location - Eyes).GetSafeNormal()) >= CosHalfAngle;
	};
	struct FCase
	{
		FVector Location;
		bool bHostSees;
		bool bSecondSees;
	};
	const FCase Cases[] = {
		{FVector(1500.f, 0.f, 0.f), true, true},
		{FVector(3000.f, 2500.f, 0.f), true, false},
		{FVector(-500.f, -1500.f, 0.f), false, true},
		{FVector(-3000.f, 3000.f, 0.f), false, false},
	};
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorLocation(Case.Location);
		ASSERT_EQ(SeenBy(HostPawn, Case.Location), Case.bHostSees) << *Case.Location.ToString();
		ASSERT_EQ(SeenBy(SecondPawn, Case.Location), Case.bSecondSees) << *Case.Location.ToString();
		Activator->UpdateActivationValues();
		EXPECT_EQ(Activator->IsInLocalPlayersView(), Case.bHostSees) << *Case.Location.ToString();
		EXPECT_EQ(Activator->IsInAnyPlayersView(), Case.bHostSees || Case.bSecondSees) << *Case.Location.ToString();
		EXPECT_FLOAT_EQ(Activator->GetDistanceSqToLocalPlayer(), FVector::DistSquared(Case.Location, HostPawn->GetActorLocation()));
		EXPECT_FLOAT_EQ(Activator->GetDistanceSqToNearestPlayer(),
			FMath::Min(FVector::DistSquared(Case.Location, HostPawn->GetActorLocation()), FVector::DistSquared(Case.Location, SecondPawn->GetActorLocation())));
	}
}

TEST_F(FEnemyTickManagerTest, TheActivatorsViewFollowsThePlayersTurnAndItsOwnAngle)
{
	// The view direction of a turn and the cone's cosine are kept between measurements: each
	// turn and angle asked in turn must be answered for itself, more turns than are kept included.
	APlayerCharacter* HostPawn = PlaceHost(FVector::ZeroVector);
	AController* HostController = HostPawn->GetController();
	ASSERT_NE(HostController, nullptr);
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(1000.f, 0.f, 0.f));
	UZRNActorActivatorComponent* Activator = AddActivator(Enemy);
	struct FCase
	{
		float Yaw;
		float HalfAngle;
		bool bSeen;
	};
	const FCase Cases[] = {
		{0.f, 60.f, true},
		{180.f, 60.f, false},
		{90.f, 60.f, false},
		{30.f, 60.f, true},
		{90.f, 100.f, true},
		{180.f, 100.f, false},
		{-45.f, 60.f, true},
		{0.f, 10.f, true},
		{30.f, 10.f, false},
		{90.f, 60.f, false},
		{0.f, 60.f, true},
	};
	for (const FCase& Case : Cases)
	{
		HostController->SetControlRotation(FRotator(0.f, Case.Yaw, 0.f));
		Activator->ViewConeHalfAngle = Case.HalfAngle;
		Activator->UpdateActivationValues();
		EXPECT_EQ(Activator->IsInLocalPlayersView(), Case.bSeen) << "yaw " << Case.Yaw << ", half angle " << Case.HalfAngle;
	}
}

TEST_F(FEnemyTickManagerTest, FullUpdatesTickTheComponentsWithTheMovementLimitsAndTheManagersCompletionHandle)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	Enemy->RequestGuaranteedTick();
	Step();
	EXPECT_EQ(Enemy->FullUpdates, 1);
	const UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
	EXPECT_FLOAT_EQ(Movement->MaxSimulationTimeStep, 0.2f);
	EXPECT_EQ(Movement->MaxSimulationIterations, 2);
	const FGraphEventRef ManagerHandle = Manager()->PrimaryActorTick.GetCompletionHandle();
	EXPECT_EQ(Enemy->GetMesh()->PrimaryComponentTick.GetCompletionHandleOverride(), ManagerHandle);
	EXPECT_EQ(Enemy->GetMesh()->PrimaryComponentTick.GetCompletionHandle(), ManagerHandle);

	IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.TickManager.EnableParallelAnimationUpdate"))->Set(TEXT("0"), ECVF_SetByConsole);
	EnemyTweakables::TickManagerCharMoverSimIter.GetMutable() = 50;
	Step();
	EXPECT_FALSE(Enemy->GetMesh()->PrimaryComponentTick.GetCompletionHandleOverride().IsValid());
	EXPECT_EQ(Movement->MaxSimulationIterations, 8) << "a file's value past the registered range is held at its end";
}

TEST_F(FEnemyTickManagerTest, TheFirstEntryAlwaysUpdatesAndTheBudgetClosesAfterASkipWithNoTimeLeft)
{
	TArray<AEnemyTestEnemy*> Enemies;
	for (int32 Index = 0; Index < 6; ++Index)
	{
		Enemies.Add(SpawnEnemy(FVector(100.f * Index, 0.f, 0.f)));
	}
	AEnemyTestEnemy* Guaranteed = SpawnEnemy(FVector(0.f, 300.f, 0.f), [](AEnemyTestEnemy* New) { New->SetTickPriority(0.001f); });
	Guaranteed->RequestGuaranteedTick();
	Step();
	for (AEnemyTestEnemy* Enemy : Enemies)
	{
		Enemy->FullUpdates = Enemy->EssentialUpdates = 0;
	}
	Guaranteed->FullUpdates = 0;

	// The clock moves 1 ms a reading against a 5 ms budget: the deadline reading, then for each
	// updated enemy its start and end. Readings 1 and 3 start the first two updates; the third
	// enemy starts with nothing left and closes the budget.
	UseSteppingClock(0.001);
	Step();
	int32 FullUpdates = 0;
	for (AEnemyTestEnemy* Enemy : Enemies)
	{
		EXPECT_EQ(Enemy->EssentialUpdates, 1) << "every enemy in range gets its essential update";
		FullUpdates += Enemy->FullUpdates;
	}
	EXPECT_EQ(FullUpdates, 2);
	EXPECT_EQ(Guaranteed->FullUpdates, 1) << "a guaranteed request updates after the budget closed";

	// No budget at all: only the first entry and the guaranteed one.
	EnemyTweakables::TickManagerTickTimeCap.GetMutable() = 0.f;
	FullUpdates = 0;
	for (AEnemyTestEnemy* Enemy : Enemies)
	{
		Enemy->FullUpdates = 0;
	}
	Step();
	for (AEnemyTestEnemy* Enemy : Enemies)
	{
		FullUpdates += Enemy->FullUpdates;
	}
	EXPECT_EQ(FullUpdates, 1);
	EXPECT_EQ(Guaranteed->FullUpdates, 2);
}

TEST_F(FEnemyTickManagerTest, ASkippedEnemyGetsTheSumOfItsFramesAtItsNextFullUpdate)
{
	AEnemyTestEnemy* Leader = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->SetTickPriority(10.f); });
	// 0.1 x 1/60 a frame: below the 0.005 threshold for two frames, reached on the third.
	AEnemyTestEnemy* Slow = SpawnEnemy(FVector(0.f, 200.f, 0.f), [](AEnemyTestEnemy* New) { New->SetTickPriority(0.1f); });
	Step(3);
	Slow->FullUpdates = Slow->EssentialUpdates = 0;
	Leader->FullUpdates = 0;
	Step(2);
	EXPECT_EQ(Slow->EssentialUpdates, 2);
	EXPECT_EQ(Slow->FullUpdates, 0);
	EXPECT_NEAR(EntryOf(Slow)->AccumulatedDeltaTime, 2.f * DeltaSeconds, 1e-5f);
	Step();
	EXPECT_EQ(Slow->FullUpdates, 1);
	EXPECT_NEAR(Slow->LastFullDeltaTime, 3.f * DeltaSeconds, 1e-5f);
	EXPECT_NEAR(Slow->LastEssentialDeltaTime, DeltaSeconds, 1e-6f) << "the essential update takes the single frame";
	EXPECT_EQ(EntryOf(Slow)->AccumulatedDeltaTime, 0.f);
	EXPECT_EQ(Leader->FullUpdates, 3);
}

TEST_F(FEnemyTickManagerTest, PriorityFollowsDistanceViewAndWaitingTime)
{
	PlaceHost(FVector::ZeroVector);
	AEnemyTestEnemy* Seen = SpawnEnemy(FVector(1000.f, 0.f, 0.f));
	AEnemyTestEnemy* Behind = SpawnEnemy(FVector(-1000.f, 0.f, 0.f));
	AEnemyTestEnemy* Far = SpawnEnemy(FVector(30000.f, 0.f, 0.f));
	for (AEnemyBase* Enemy : {static_cast<AEnemyBase*>(Seen), static_cast<AEnemyBase*>(Behind), static_cast<AEnemyBase*>(Far)})
	{
		AddActivator(Enemy);
	}
	// A full update empties the enemy's waiting time.
	Behind->RequestGuaranteedTick();
	Step(1, 0.016f);
	Behind->EndGuaranteedTickRequest();
	Behind->FullUpdates = Behind->EssentialUpdates = Far->EssentialUpdates = Far->FullUpdates = 0;

	// Out of everyone's view: 0.15 x 0.016 = 0.0024, then 0.0048, then 0.0072 on the third frame.
	Step(1, 0.016f);
	EXPECT_NEAR(EntryOf(Behind)->BasePriority, 0.15f, 1e-4f);
	EXPECT_NEAR(EntryOf(Behind)->Priority, 0.0024f, 1e-5f);
	EXPECT_NEAR(EntryOf(Seen)->BasePriority, 1.f, 1e-4f);
	EXPECT_EQ(Behind->FullUpdates, 0);
	Step(1, 0.016f);
	EXPECT_EQ(Behind->FullUpdates, 0);
	Step(1, 0.016f);
	EXPECT_EQ(Behind->FullUpdates, 1);
	EXPECT_EQ(Behind->EssentialUpdates, 3);

	// Beyond 25,000 units: nothing runs and the waiting time is dropped every frame.
	EXPECT_FALSE(EntryOf(Far)->bInTickingRange);
	EXPECT_EQ(Far->EssentialUpdates, 0);
	EXPECT_EQ(Far->FullUpdates, 0);
	EXPECT_EQ(EntryOf(Far)->AccumulatedDeltaTime, 0.f);
	EXPECT_NEAR(EntryOf(Far)->BasePriority, 0.2f, 1e-4f) << "in view; the range factor bottoms out at 0.2";

	// With the force switch and two players it is in range again.
	IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.TickManager.ForceInTickingRangeInMultiplayer"))->Set(TEXT("1"), ECVF_SetByConsole);
	Step();
	EXPECT_FALSE(EntryOf(Far)->bInTickingRange) << "one player is no multiplayer game";
	ASSERT_NE(AddLocalPlayer(1), nullptr);
	Step();
	EXPECT_TRUE(EntryOf(Far)->bInTickingRange);
}

TEST_F(FEnemyTickManagerTest, TiedPrioritiesPutTheEnemiesWithAGuaranteedRequestFirstAsTheRequestsStandThisFrame)
{
	// Priority 0 ties every enemy but the last, which has a priority of its own and leads whatever
	// the requests. Each row is a frame: which of the tied enemies hold a request during it.
	TArray<AEnemyTestEnemy*> Tied;
	for (int32 Index = 0; Index < 6; ++Index)
	{
		Tied.Add(SpawnEnemy(FVector(100.f * Index, 0.f, 0.f), [](AEnemyTestEnemy* New) { New->SetTickPriority(0.f); }));
	}
	AEnemyTestEnemy* Leader = SpawnEnemy(FVector(0.f, 300.f, 0.f));
	const TArray<TArray<int32>> Frames = {{}, {4, 1}, {1}, {0, 2, 5}, {}, {3}};
	for (const TArray<int32>& Requests : Frames)
	{
		for (int32 Index = 0; Index < Tied.Num(); ++Index)
		{
			while (Tied[Index]->IsGuaranteedTickRequested())
			{
				Tied[Index]->EndGuaranteedTickRequest();
			}
			if (Requests.Contains(Index))
			{
				Tied[Index]->RequestGuaranteedTick();
			}
		}
		Step();
		const TArray<FEnemyTickTrackerEntry>& Entries = TickManager().GetEntries();
		ASSERT_EQ(Entries.Num(), Tied.Num() + 1);
		EXPECT_EQ(Entries[0].Enemy, Leader);
		for (int32 Index = 1; Index < Entries.Num(); ++Index)
		{
			EXPECT_EQ(Entries[Index].Priority, 0.f);
			EXPECT_EQ(Entries[Index].Enemy->IsGuaranteedTickRequested(), Index <= Requests.Num())
				<< Requests.Num() << " requests, entry " << Index << ": the requests of this frame lead the ties";
		}
	}
}

TEST_F(FEnemyTickManagerTest, AnEnemyInACinematicSortsFirstAndUpdatesEveryFrame)
{
	AEnemyTestEnemy* Ordinary = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->SetTickPriority(100.f); });
	AEnemyTestEnemy* Acting = SpawnEnemy(FVector(0.f, 300.f, 0.f), [](AEnemyTestEnemy* New) { New->SetTickPriority(0.001f); });
	ALevelSequenceActor* Sequence = World->SpawnActor<ALevelSequenceActor>();
	Acting->AttachToActor(Sequence, FAttachmentTransformRules::KeepWorldTransform);
	ASSERT_TRUE(Acting->IsPartOfActiveCinematic());
	EnemyTweakables::TickManagerTickTimeCap.GetMutable() = 0.f;
	Acting->FullUpdates = Ordinary->FullUpdates = 0;
	Step(3);
	EXPECT_EQ(Acting->FullUpdates, 3);
	EXPECT_GE(EntryOf(Acting)->Priority, 10000.f);
	EXPECT_EQ(TickManager().GetEntries()[0].Enemy, Acting);
	EXPECT_EQ(Ordinary->FullUpdates, 0) << "second in the list with no budget";
}

TEST_F(FEnemyTickManagerTest, RemovalAndRegistrationDuringThePassWaitForItsEnd)
{
	AEnemyTestEnemy* Spawner = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->SetTickPriority(100.f); });
	AEnemyTestEnemy* Victim = SpawnEnemy(FVector(0.f, 200.f, 0.f));
	AEnemyTestEnemy* Spawned = nullptr;
	Spawner->OnFullUpdate = [&]() {
		EXPECT_TRUE(TickManager().IsTicking());
		Manager()->RemoveEnemyFromTickManager(Victim);
		EXPECT_NE(EntryOf(Victim), nullptr) << "the list does not change under the walking index";
		Spawned = SpawnEnemy(FVector(0.f, 400.f, 0.f));
		Spawner->OnFullUpdate = nullptr;
	};
	Step();
	ASSERT_NE(Spawned, nullptr);
	EXPECT_FALSE(TickManager().IsTicking());
	EXPECT_EQ(EntryOf(Victim), nullptr);
	ASSERT_NE(EntryOf(Spawned), nullptr);
	EXPECT_EQ(Spawned->EssentialUpdates, 0) << "reached in the same pass but not yet in range";
	EXPECT_EQ(Spawned->FullUpdates, 0);
	Step();
	EXPECT_EQ(Spawned->EssentialUpdates, 1);

	// A destroyed enemy's entry goes during the next pass.
	Spawned->Destroy();
	Step();
	EXPECT_EQ(EntryOf(Spawned), nullptr);
}

TEST(EnemyClassTickStats, RunningMeanAndSpreadTreatEarlierSamplesAsTwoHalves)
{
	struct FCase
	{
		double Sample;
		double Mean;
		double Variance;
	};
	// 1 -> mean 1; 3 -> mean 2, variance 1; 5 -> mean 3, variance (1 x (0 + 4) + 4) / 3.
	const FCase Cases[] = {{1.0, 1.0, 0.0}, {3.0, 2.0, 1.0}, {5.0, 3.0, 8.0 / 3.0}};
	FEnemyClassTickStats Stats;
	uint64 Count = 0;
	for (const FCase& Case : Cases)
	{
		Stats.AddSample(Case.Sample);
		EXPECT_EQ(Stats.SampleCount, ++Count);
		EXPECT_NEAR(Stats.Mean, Case.Mean, 1e-9);
		EXPECT_NEAR(Stats.Variance, Case.Variance, 1e-9);
		EXPECT_NEAR(Stats.StdDev, FMath::Sqrt(static_cast<float>(Case.Variance)), 1e-6);
	}
}

TEST_F(FEnemyTickManagerTest, EachFullUpdateAddsASampleToItsClassRecord)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	AEnemyTestEnemy* Boss = SpawnEnemy(FVector(0.f, 300.f, 0.f), nullptr, AEnemyTestBoss::StaticClass());
	Enemy->RequestGuaranteedTick();
	Boss->RequestGuaranteedTick();
	UseSteppingClock(0.001);
	Step(3);
	const FEnemyClassTickStats* EnemyStats = TickManager().FindClassStats(AEnemyTestEnemy::StaticClass());
	const FEnemyClassTickStats* BossStats = TickManager().FindClassStats(AEnemyTestBoss::StaticClass());
	ASSERT_NE(EnemyStats, nullptr);
	ASSERT_NE(BossStats, nullptr);
	EXPECT_GE(EnemyStats->SampleCount, 3u);
	EXPECT_EQ(BossStats->SampleCount, 3u);
	EXPECT_NEAR(BossStats->Mean, 0.001, 1e-9) << "one clock step between an update's start and end";
}

TEST_F(FEnemyTickManagerTest, FullUpdatesTickTheComponentsTheEnemyHasAtTheirFrame)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	Enemy->RequestGuaranteedTick();
	// Active, its own engine tick off: only the enemy's full updates tick it.
	auto AddCounter = [Enemy](const TCHAR* Name) {
		UEnemyTestTickCounter* Counter = NewObject<UEnemyTestTickCounter>(Enemy, Name);
		Counter->RegisterComponent();
		Counter->Activate();
		Counter->SetComponentTickEnabled(false);
		return Counter;
	};
	Step();

	UEnemyTestTickCounter* Added = AddCounter(TEXT("Added"));
	Step();
	EXPECT_EQ(Added->Ticks, 1) << "added after the enemy's components were walked";

	// One taken away and one added: as many components as before.
	Enemy->RemoveOwnedComponent(Added);
	UEnemyTestTickCounter* Replacement = AddCounter(TEXT("Replacement"));
	Step();
	EXPECT_EQ(Added->Ticks, 1) << "no longer the enemy's, though live and active";
	EXPECT_EQ(Replacement->Ticks, 1);
	Added->UnregisterComponent();

	// A collection clears the enemy's reference to a destroyed component and frees it.
	UEnemyTestTickCounter* Collected = AddCounter(TEXT("Collected"));
	UEnemyTestTickCounter* Kept = AddCounter(TEXT("Kept"));
	Step();
	ASSERT_EQ(Collected->Ticks, 1);
	Collected->UnregisterComponent();
	Collected->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	Step();
	EXPECT_EQ(Kept->Ticks, 2) << "the components left still tick";
}
