// The drop to ground: the probes' ground height over a step, the tilt limit, the capsule's half
// height, the retries and giving up, and the room-changed handler.
#include "Game/Components/DropToGroundComponent.h"
#include "CorvainGameplayStatics.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "GameFramework/PlayerState.h"
#include "LootSpawnTestTypes.h"
#include "PickupWorldTest.h"
#include "World/RoomRecordsTestAccess.h"

namespace
{
	class FDropToGroundTest : public FPickupWorldTest
	{
	protected:
		APickupTestBlock* SpawnBlock(const FVector& Centre, const FVector& Extent)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			APickupTestBlock* Block = World->SpawnActor<APickupTestBlock>(APickupTestBlock::StaticClass(), FTransform(Centre), Params);
			Block->Box->InitBoxExtent(Extent);
			Block->FinishSpawning(FTransform(Centre));
			return Block;
		}

		APickupTestCrate* SpawnCrate(const FVector& Where, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<APickupTestCrate>(Where, Rotation, Params);
		}
	};

	// A generated level's world (a boot map), without a finished map yet.
	class FDropToGroundGeneratedTest : public FDropToGroundTest
	{
	protected:
		virtual const TCHAR* MapName() const override { return TEXT("FastBoot_PickupTest"); }
	};
}

TEST_F(FDropToGroundTest, ProbesOverAStepLandOnTheFloorMostOfThemHitAndOnTheMeanWhenNoneAgree)
{
	// A floor with its top at 0 and, from X = 10 on, a step 30 high: a crate at X = 0 has its
	// centre and its two corners at -25 over the floor, its two at +25 over the step.
	SpawnBlock(FVector(0.f, 0.f, -50.f), FVector(2000.f, 2000.f, 50.f));
	SpawnBlock(FVector(510.f, 0.f, 15.f), FVector(500.f, 500.f, 15.f));
	APickupTestCrate* Crate = SpawnCrate(FVector(0.f, 0.f, 200.f));
	ASSERT_TRUE(Crate->Drop->DropToGroundNow());
	EXPECT_NEAR(Crate->GetActorLocation().Z, 40.f, 0.01f) << "three low, two high: the floor, plus the half height 40";

	// Tilted past the limit only the centre is probed: over the step it lands there.
	APickupTestCrate* Tilted = SpawnCrate(FVector(40.f, 300.f, 200.f), FRotator(10.f, 0.f, 0.f));
	ASSERT_TRUE(Tilted->Drop->DropToGroundNow());
	EXPECT_NEAR(Tilted->GetActorLocation().Z, 30.f + 40.f, 0.01f);

	struct FCase
	{
		TArray<float> Heights;
		float Expected;
	};
	const FCase Cases[] = {
		{{0.f, 0.f, 30.f, 30.f, 0.f}, 0.f},
		{{30.f, 0.f, 30.f, 0.f, 0.f}, 0.f},
		{{30.f, 30.f, 0.f, 0.f}, 30.f},
		{{0.f, 10.f, 20.f, 30.f, 40.f}, 20.f},
		{{0.f, 4.f, 8.f}, 0.f},
		{{12.f}, 12.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(UDropToGroundComponent::ClusterGroundHeight(Case.Heights), Case.Expected)
			<< *FString::JoinBy(Case.Heights, TEXT(" "), [](float H) { return FString::SanitizeFloat(H); });
	}
}

TEST_F(FDropToGroundGeneratedTest, WithNoMapYetTheDropTriesAHundredAndOneTimesThenGivesUpWhereItWas)
{
	APickupTestCrate* Crate = SpawnCrate(FVector(0.f, 0.f, 5000.f));
	UDropToGroundComponent* Drop = Crate->Drop;
	ASSERT_TRUE(UCorvainGameplayStatics::IsGeneratedMap(World));
	EXPECT_EQ(Drop->GetDropTicksLeft(), 100) << "started at begin play";
	int32 Periods = 0;
	while (!Drop->IsDropDone() && Periods < 200)
	{
		Step(6);
		++Periods;
	}
	EXPECT_TRUE(Drop->IsDropDone());
	EXPECT_EQ(Drop->GetDropTicksLeft(), -1) << "101 failed tries";
	EXPECT_NEAR(Periods, 101, 2);
	EXPECT_FLOAT_EQ(Crate->GetActorLocation().Z, 5000.f) << "left where it was";
}

TEST_F(FDropToGroundGeneratedTest, ADropWaitsForItsRoomAndAPlayerEnteringItStartsIt)
{
	UMasterOverseer* Master = UMasterOverseer::Get(World);
	ASSERT_NE(Master, nullptr);
	APickupTestCrate* Crate = SpawnCrate(FVector(0.f, 0.f, 5000.f));
	UDropToGroundComponent* Drop = Crate->Drop;
	// A few failed tries, then off while it learns its room: on again, it waits for the room.
	Step(30);
	Drop->Deactivate();
	Drop->OnRoomChanged(-1, 3);
	Drop->Activate(false);
	EXPECT_EQ(Drop->GetRoomIndex(), 3);
	EXPECT_TRUE(Drop->IsWaitingForRoomReady()) << "room 3 is not ready";
	// Ready without the event reaching the crate: only a player's entry starts it now.
	Master->OnRoomGameReady.RemoveAll(Drop);
	RoomRecordsTestAccess::AddRoomRecord(*Master, 3);
	Master->SetRoomGameReady(3, true);
	const int32 Before = Drop->GetDropTicksLeft();
	ASSERT_LT(Before, 100);
	Drop->HandlePlayerRoomChanged(HostCharacter()->GetPlayerState(), 9, 3);
	EXPECT_EQ(Drop->GetDropTicksLeft(), Before) << "the event names the new room first: leaving room 3 starts nothing";
	Drop->HandlePlayerRoomChanged(HostCharacter()->GetPlayerState(), 3, 9);
	EXPECT_EQ(Drop->GetDropTicksLeft(), 100) << "entering it does";
}

// A pooled owner taken back stops dropping and stops hearing players' room changes; handed out
// again it starts a fresh drop.
TEST_F(FDropToGroundGeneratedTest, APooledOwnerStopsItsDropWhenTakenBackAndStartsAfreshWhenHandedOut)
{
	APickupTestCrate* Crate = SpawnCrate(FVector(0.f, 0.f, 5000.f));
	UDropToGroundComponent* Drop = Crate->Drop;
	UProgressManager* Progress = UProgressManager::Get(World);
	ASSERT_NE(Progress, nullptr);
	ASSERT_TRUE(Progress->OnPlayerRoomChanged.IsAlreadyBound(Drop, &UDropToGroundComponent::HandlePlayerRoomChanged));
	Step(30);
	const int32 Left = Drop->GetDropTicksLeft();
	ASSERT_LT(Left, 100);

	Drop->PoolEndPlay();
	EXPECT_FALSE(Progress->OnPlayerRoomChanged.IsAlreadyBound(Drop, &UDropToGroundComponent::HandlePlayerRoomChanged));
	Step(30);
	EXPECT_EQ(Drop->GetDropTicksLeft(), Left) << "no try while in the pool";

	Drop->PoolBeginPlay();
	EXPECT_TRUE(Progress->OnPlayerRoomChanged.IsAlreadyBound(Drop, &UDropToGroundComponent::HandlePlayerRoomChanged));
	EXPECT_EQ(Drop->GetDropTicksLeft(), 100);
}
