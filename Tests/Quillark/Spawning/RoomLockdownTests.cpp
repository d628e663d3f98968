// The room lockdown: who must be in the room and in sight, the doors that must close, the tower
// biomes, and one lock broadcast per lockdown.
#include "Components/SceneComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "CorvainGameState.h"
#include "RoomSideTestTypes.h"
#include "RoomSideWorldTest.h"

namespace
{
	// Puts a lockdown component on a bare actor in room 1, with a living player in the same room,
	// and compares three views of the lock: the component's own state, the progress manager's
	// state of the room and the lock and unlock broadcasts heard by a recorder. Automatic lockdown
	// is off at first, so most tests call UpdateLockdown, which decides at once whether to lock or
	// release. Sight of the player is required at first; tests about other conditions switch that
	// off.
	class FRoomLockdownTest : public FRoomSideWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FRoomSideWorldTest::SetUp();
			Player = SpawnPlayer(OnRoomOneFloor());
			Step(3);
			Owner = World->SpawnActor<AActor>();
			USceneComponent* Root = NewObject<USceneComponent>(Owner, TEXT("Root"));
			Owner->SetRootComponent(Root);
			Root->RegisterComponent();
			// The owner is placed before the component is added; its room and its view of the
			// player depend on where it stands.
			Owner->SetActorLocation(RoomCenter(1) + FVector(-200.f, 0.f, 100.f));
			// The mask has every bit but the sign bit set, so it rules out no biome here.
			Lockdown = URoomLockdownControlComponent::AddWithSettings(Owner, false, true, 0x7FFFFFFF);
			Recorder = NewObject<URoomSideLockRecorder>(GetTransientPackage());
			Recorder->AddToRoot();
			Rooted.Add(Recorder);
			Lockdown->OnActivationRoomLock.AddDynamic(Recorder, &URoomSideLockRecorder::OnLock);
			Lockdown->OnDeactivationRoomUnlock.AddDynamic(Recorder, &URoomSideLockRecorder::OnUnlock);
		}

		// Asks the progress manager, not the component, so a lock that reached just one of them
		// shows.
		bool RoomOneLocked() const { return GameState()->GetProgressManager()->IsRoomLockeddown(1); }

		ADoor* SpawnDoorOfRoomOne()
		{
			ADoor* Door = World->SpawnActor<ADoor>(RoomCenter(1) + FVector(290.f, 0.f, 0.f), FRotator::ZeroRotator);
			// The first number is the room the door belongs to; the lockdown finds its doors by
			// it.
			Door->RadudSpawnInfo->SetRadudSpawnInfo(1, 2, nullptr);
			return Door;
		}

		APlayerCharacter* Player = nullptr;
		AActor* Owner = nullptr;
		URoomLockdownControlComponent* Lockdown = nullptr;
		URoomSideLockRecorder* Recorder = nullptr;
	};
}

TEST_F(FRoomLockdownTest, ASeenLivingPlayerLocksTheRoomWhichStaysLockedWhileAnyLivingPlayerIsInside)
{
	EXPECT_TRUE(Lockdown->ComponentHasTag(TEXT("IgnoredByEnemyTickManager")));
	EXPECT_FLOAT_EQ(Lockdown->GetComponentTickInterval(), 0.333f);
	EXPECT_FALSE(Lockdown->IsActive()) << "not auto-activated";

	// The wall stands 100 before the room's centre, between the owner at 200 before it and the
	// player.
	ARoomSideTestBlock* Wall = SpawnBlock(RoomCenter(1) + FVector(-100.f, 0.f, 100.f), FVector(10.f, 250.f, 200.f));
	Lockdown->UpdateLockdown();
	EXPECT_FALSE(Lockdown->IsLockedDown()) << "the player stands behind a wall";
	EXPECT_FALSE(RoomOneLocked());

	Wall->Destroy();
	Lockdown->UpdateLockdown();
	EXPECT_TRUE(Lockdown->IsLockedDown());
	EXPECT_TRUE(Lockdown->IsActive());
	EXPECT_TRUE(RoomOneLocked());
	EXPECT_EQ(Recorder->Locks, 1);

	SpawnBlock(RoomCenter(1) + FVector(-100.f, 0.f, 100.f), FVector(10.f, 250.f, 200.f));
	Lockdown->UpdateLockdown();
	EXPECT_TRUE(Lockdown->IsLockedDown()) << "once seen, sight no longer matters";

	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Release;
	};
	// Death counts on the next update; leaving takes two frames first, for the player's room to be
	// brought up to date.
	const FCase Releases[] = {
		{TEXT("the player dies"), [this] { Player->GetHealthComponent()->bIsAlive = false; }},
		{TEXT("the player leaves the room"), [this] { Player->SetActorLocation(RoomCenter(2)); Step(2); }},
	};
	for (const FCase& Case : Releases)
	{
		SCOPED_TRACE(Case.Name);
		// Each case leaves the player dead or outside, so the next one first brings it back alive.
		Player->GetHealthComponent()->bIsAlive = true;
		Player->SetActorLocation(OnRoomOneFloor(100.f));
		Step(2);
		// The second wall still blocks the view. The second case has to lock anew, which it could
		// not do if the player had to be seen.
		Lockdown->SetLockDownWhenPlayerSeen(false);
		Lockdown->UpdateLockdown();
		ASSERT_TRUE(Lockdown->IsLockedDown());
		const int32 UnlocksBefore = Recorder->Unlocks;
		Case.Release();
		Lockdown->UpdateLockdown();
		EXPECT_FALSE(Lockdown->IsLockedDown());
		EXPECT_FALSE(RoomOneLocked());
		EXPECT_EQ(Recorder->Unlocks, UnlocksBefore + 1);
	}
}

TEST_F(FRoomLockdownTest, AnOpenDoorWithSomeoneInItPreventsTheLockdownAndReleasesOne)
{
	Lockdown->SetLockDownWhenPlayerSeen(false);
	ADoor* Door = SpawnDoorOfRoomOne();
	// Open and occupied too, but of room 0: it must not keep room 1 from locking.
	ADoor* OtherRoomsDoor = World->SpawnActor<ADoor>();
	OtherRoomsDoor->RadudSpawnInfo->SetRadudSpawnInfo(0, 2, nullptr);
	OtherRoomsDoor->bIsOpen = true;
	OtherRoomsDoor->OverlappedActors.Add(Player);

	Door->bIsOpen = true;
	Door->OverlappedActors.Add(Player);
	Lockdown->UpdateLockdown();
	EXPECT_FALSE(Lockdown->IsLockedDown()) << "the door cannot close";
	EXPECT_EQ(Lockdown->GetCachedRoomDoors(), TArray<ADoor*>({Door})) << "only the room's own doors";

	// The door stays open and only the doorway is emptied, so an open door alone is shown not to
	// prevent the lock.
	Door->OverlappedActors.Reset();
	Lockdown->UpdateLockdown();
	EXPECT_TRUE(Lockdown->IsLockedDown()) << "an open door nobody stands in can close";

	// Opened again (the lockdown closed it) with someone in the doorway.
	Door->bIsOpen = true;
	Door->OverlappedActors.Add(Player);
	Lockdown->UpdateLockdown();
	EXPECT_FALSE(Lockdown->IsLockedDown()) << "released on the next update";
	EXPECT_FALSE(URoomLockdownControlComponent::CanAllDoorsLockDown(World, 1));
	// Without a room there is nothing to lock, and the answer is no.
	EXPECT_FALSE(URoomLockdownControlComponent::CanAllDoorsLockDown(World, -1));
	EXPECT_FALSE(URoomLockdownControlComponent::CanAllDoorsLockDown(World, 0)) << "room 0's open, occupied door";
}

TEST_F(FRoomLockdownTest, EnablingTwiceLocksOnceAndTowerBiomesNeverLock)
{
	// Both calls return true, since the room is locked after either, but the lock is broadcast
	// once.
	EXPECT_TRUE(Lockdown->EnableLockdown(false));
	EXPECT_TRUE(Lockdown->EnableLockdown(true));
	EXPECT_EQ(Recorder->Locks, 1) << "the second activation is refused";
	EXPECT_TRUE(RoomOneLocked());
	Lockdown->DisableLockdown();
	Lockdown->DisableLockdown();
	EXPECT_EQ(Recorder->Unlocks, 1);
	EXPECT_FALSE(RoomOneLocked());

	for (const EBiome Tower : {EBiome::TimelessTower, EBiome::TimelessTower_Open})
	{
		SCOPED_TRACE(static_cast<int32>(Tower));
		// The biome is switched before the component is added. No sight is required and a living
		// player is in the room, so the tower is what prevents the lock, both when enabled
		// directly and on an update.
		Biomes()->SetCurrentBiome(Tower);
		URoomLockdownControlComponent* TowerLockdown = URoomLockdownControlComponent::AddWithSettings(Owner, false, false, 0x7FFFFFFF);
		TowerLockdown->EnableLockdown(true);
		TowerLockdown->UpdateLockdown();
		EXPECT_FALSE(TowerLockdown->IsLockedDown()) << "whatever its biome mask said";
		EXPECT_FALSE(RoomOneLocked());
	}
}

TEST_F(FRoomLockdownTest, AutoLockdownDecidesOnItsOwnTickOnlyWhileSwitchedOn)
{
	Lockdown->SetLockDownWhenPlayerSeen(false);
	// Long enough for the component's tick, which comes every 0.333 s, so a decision would have
	// shown.
	Step(30);
	EXPECT_FALSE(Lockdown->IsLockedDown()) << "no automatic decision";
	Lockdown->SetAutoLockdown(true);
	EXPECT_TRUE(Lockdown->IsComponentTickEnabled());
	Step(30);
	EXPECT_TRUE(Lockdown->IsLockedDown());
	Lockdown->SetAutoLockdown(false);
	EXPECT_FALSE(Lockdown->IsComponentTickEnabled());
	// With the tick off and the player still alive in the room, no update will release the lock;
	// the owner's end has to.
	Owner->Destroy();
	Step();
	EXPECT_FALSE(RoomOneLocked()) << "the end of play releases the lockdown";
}
