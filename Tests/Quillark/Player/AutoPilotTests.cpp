// The auto-pilot on the four-room chain: the whole run, and its rules one by one.
#include "AutoPilotFixture.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Misc/OutputDeviceNull.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "PlayerTestTypes.h"
#include "Private/MapFileLoader.h"

namespace
{
	// What one run of the chain did, frame by frame.
	struct FChainRun
	{
		TArray<int32> RoomOrder;
		int32 CollectedFrame = -1;
		int32 LastKillFrame = -1;
		int32 WaitFrames = 0;
		bool bEnteredHeldBackRoom = false;
	};

	class FAutoPilotTest : public FAutoPilotFixture
	{
	protected:
		// Shows every room but 2, which streams in only after the auto-pilot waited a second for it.
		FChainRun Run(int32 MaxFrames)
		{
			FChainRun Result;
			for (const int32 Room : {0, 1, 3})
			{
				ShowRoom(Room);
			}
			HoldBackRoom(2);
			SettleNavigation();
			bool bRoomTwoShown = false;
			for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
			{
				FAutoPilotFixture::Frame();
				const int32 Room = MapView->GetPositionRoomIndex(Player->GetActorLocation(), -1);
				if (Room >= 0 && (Result.RoomOrder.Num() == 0 || Result.RoomOrder.Last() != Room))
				{
					Result.RoomOrder.Add(Room);
				}
				if (!bRoomTwoShown)
				{
					Result.bEnteredHeldBackRoom |= Room == 2;
					Result.WaitFrames += AutoPilot().bAIWaitingForRoom && AutoPilot().AITargetRoom == 2;
					if (Result.WaitFrames >= 60)
					{
						ShowRoom(2);
						bRoomTwoShown = true;
					}
				}
				if (Result.CollectedFrame < 0 && (!IsValid(Collectible) || Collectible->IsCollected()))
				{
					Result.CollectedFrame = Frame;
				}
				if (Result.LastKillFrame < 0 && Enemies.Num() == NumRooms - 1 && LiveEnemies().Num() == 0)
				{
					Result.LastKillFrame = Frame;
				}
				if (Result.CollectedFrame >= 0 && Result.LastKillFrame >= 0 && AutoPilot().AIVisitedRooms.Num() == NumRooms)
				{
					break;
				}
			}
			return Result;
		}
	};
}

// From the start room the auto-pilot takes the collectible, waits while the next room is not
// loaded, walks through every door to the last room and kills each room's enemy with the gun;
// the same seed walks the same way.
TEST_F(FAutoPilotTest, ThePlayerWalksTheChainCollectingAndKillingWithinAMinute)
{
	FMath::RandInit(7);
	const FChainRun First = Run(3600);
	EXPECT_GE(First.CollectedFrame, 0) << "the collectible 600 units away is taken";
	EXPECT_GE(First.LastKillFrame, 0) << LiveEnemies().Num() << " enemies left";
	EXPECT_EQ(AutoPilot().AIVisitedRooms.Num(), NumRooms);
	EXPECT_GE(First.WaitFrames, 60) << "it waited for room 2's level";
	EXPECT_FALSE(First.bEnteredHeldBackRoom) << "it stays out of a room that is not loaded";
	ASSERT_GE(First.RoomOrder.Num(), 4);
	EXPECT_EQ(TArray<int32>(First.RoomOrder.GetData(), 4), TArray<int32>({0, 1, 2, 3}));
	for (AEnemyBase* Enemy : Enemies)
	{
		EXPECT_FALSE(IsValid(Enemy) && Enemy->GetHealthComponent()->IsAlive()) << TCHAR_TO_UTF8(*Enemy->GetName());
	}

	TearDown();
	SetUp();
	FMath::RandInit(7);
	const FChainRun Again = Run(3600);
	EXPECT_EQ(Again.RoomOrder, First.RoomOrder) << "the same seed, the same walk";
	EXPECT_EQ(Again.LastKillFrame, First.LastKillFrame);
}

// The recent positions: a ring of 180 that keeps the newest, oldest first, whose mean is of X and Y.
TEST(FPlayerAIPositionHistoryTest, KeepsTheNewest180OldestFirst)
{
	FPlayerAIPositionHistory History;
	EXPECT_EQ(History.AverageXY(), FVector2D::ZeroVector) << "empty: the origin";
	for (int32 Index = 0; Index < 200; ++Index)
	{
		History.Add(FVector(float(Index), 2.f * Index, 1000.f));
	}
	ASSERT_EQ(History.Num(), FPlayerAIPositionHistory::Capacity);
	EXPECT_EQ(History[0].X, 20.f);
	EXPECT_EQ(History[179].X, 199.f);
	EXPECT_EQ(History.AverageXY(), FVector2D(109.5f, 219.f));
}

namespace
{
	class FAutoPilotRuleTest : public FAutoPilotFixture
	{
	protected:
		virtual void SetUp() override
		{
			FAutoPilotFixture::SetUp();
			// The room settles without the auto-pilot: each test starts it from its first record.
			APlayerCharacter::SetAutoPilotEnabled(false);
			ShowRoom(0);
			SettleNavigation();
			// Standing on the floor.
			for (int32 Frame = 0; Frame < 30; ++Frame)
			{
				FAutoPilotFixture::Frame();
			}
			Pilot = Player;
			FPlayerCharacterTestAccess::ResetAutoPilot(*Player);
			APlayerCharacter::SetAutoPilotEnabled(true);
		}

		// A pickup that only an interaction takes, which the recording manager never makes.
		ACollectibleBase* SpawnPickup(const FVector& Location)
		{
			return World->SpawnActor<ACollectibleBase>(APlayerTestPickup::StaticClass(), FTransform(Location));
		}

		AEnemyBase* SpawnEnemyAt(const FVector& Location)
		{
			UClass* Grunt = LoadObject<UClass>(nullptr, TEXT("/Game/Spawning/BP_RoomGrunt.BP_RoomGrunt_C"));
			return World->SpawnActor<AEnemyBase>(Grunt, FTransform(Location));
		}

		int32 CountCalls(const TCHAR* Call) const
		{
			return Player->Recorder()->Calls.FilterByPredicate([Call](const FString& Each) { return Each == Call; }).Num();
		}

		APlayerCharacter* Pilot = nullptr;
	};
}

// The next room: an unvisited neighbour when there is one, else any neighbour; a room without
// neighbours leaves the auto-pilot idle.
TEST_F(FAutoPilotRuleTest, TheNextRoomIsAnUnvisitedNeighbourElseAnyElseNone)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 Room;
		TSet<int32> Visited;
		TSet<int32> Picks;
	};
	const FCase Cases[] = {
		{TEXT("one neighbour left unvisited"), 1, {0, 1}, {2}},
		{TEXT("every neighbour visited"), 1, {0, 1, 2}, {0, 2}},
		{TEXT("the last room, its one neighbour visited"), 3, {2, 3}, {2}},
	};
	for (const FCase& Case : Cases)
	{
		TSet<int32> Picked;
		for (int32 Draw = 0; Draw < 40; ++Draw)
		{
			Pilot->AIVisitedRooms = Case.Visited;
			Pilot->AIState = EPlayerAIState::Idle;
			EXPECT_FALSE(FPlayerCharacterTestAccess::PickNextRoom(*Player, MapView, Case.Room)) << Case.Name << ": the step ends on a pick";
			EXPECT_EQ(Pilot->AIState, EPlayerAIState::MovingToRoomExit) << Case.Name;
			Picked.Add(Pilot->AITargetRoom);
		}
		EXPECT_EQ(Picked.Num(), Case.Picks.Num()) << Case.Name;
		EXPECT_TRUE(Picked.Includes(Case.Picks)) << Case.Name;
	}

	ULevelGenMap* Alone = NewObject<ULevelGenMap>(World);
	Alone->AddRoom(LoadObject<ULevelGenRoomInfo>(nullptr, TEXT("/Game/LevelGen/Rooms/Start_Pod.Start_Pod")), FMatrix::Identity);
	ULevelGenMapIngame* AloneView = NewObject<ULevelGenMapIngame>(World);
	AloneView->MapData = Alone;
	Pilot->AIState = EPlayerAIState::Idle;
	Pilot->AITargetRoom = -1;
	EXPECT_TRUE(FPlayerCharacterTestAccess::PickNextRoom(*Player, AloneView, 0)) << "no neighbour: the step goes on";
	EXPECT_EQ(Pilot->AIState, EPlayerAIState::Idle);
	EXPECT_EQ(Pilot->AITargetRoom, -1);
}

// Once every room around has been seen, a living enemy that a room still counts draws the
// character: along the shortest way to the room it stands in, and in that room to its middle;
// with none the walk is the random one above. The way through the room graph is breadth first.
TEST_F(FAutoPilotRuleTest, EveryRoomSeenTheCharacterHeadsForAnEnemyARoomStillCounts)
{
	for (int32 Room = 1; Room < NumRooms; ++Room)
	{
		ShowRoom(Room);
	}
	ASSERT_EQ(Enemies.Num(), NumRooms - 1);
	// Only the last room's enemy is left, and its room counts it.
	Enemies[0]->Destroy();
	Enemies[1]->Destroy();
	AEnemyBase* LastRoomsEnemy = Enemies.Last();
	FRoomPersistenceData& Counting = UMasterOverseer::Get(Player)->GetRoomPersistenceData(3);
	Counting.CachedEnemyCount = 1;
	Counting.TrackedActors.AddUnique(LastRoomsEnemy);
	ASSERT_TRUE(LastRoomsEnemy->IsPartOfEncounter());
	ASSERT_EQ(MapView->GetPositionRoomIndex(LastRoomsEnemy->GetActorLocation(), -1), 3);

	for (int32 Draw = 0; Draw < 20; ++Draw)
	{
		Pilot->AIVisitedRooms = {0, 1, 2, 3};
		Pilot->AIState = EPlayerAIState::Idle;
		EXPECT_FALSE(FPlayerCharacterTestAccess::PickNextRoom(*Player, MapView, 1));
		EXPECT_EQ(Pilot->AIState, EPlayerAIState::MovingToRoomExit);
		EXPECT_EQ(Pilot->AITargetRoom, 2) << "room 2 is on the way to room 3, never room 0";
	}
	Pilot->AIState = EPlayerAIState::Idle;
	Pilot->AITargetRoom = -1;
	EXPECT_TRUE(FPlayerCharacterTestAccess::PickNextRoom(*Player, MapView, 3)) << "in the enemy's room the step goes on";
	EXPECT_EQ(Pilot->AIState, EPlayerAIState::Idle);
	EXPECT_EQ(MapView->GetPositionRoomIndex(Pilot->AITargetLocation, 3), 3);

	// A dead enemy, or one no room counts, leaves the random walk.
	Counting.CachedEnemyCount = 0;
	TSet<int32> Picked;
	for (int32 Draw = 0; Draw < 40; ++Draw)
	{
		Pilot->AIState = EPlayerAIState::Idle;
		FPlayerCharacterTestAccess::PickNextRoom(*Player, MapView, 1);
		Picked.Add(Pilot->AITargetRoom);
	}
	EXPECT_EQ(Picked.Num(), 2);
	EXPECT_TRUE(Picked.Contains(0) && Picked.Contains(2));

	struct FWay
	{
		int32 From;
		int32 To;
		int32 FirstStep;
	};
	for (const FWay& Way : {FWay{0, 3, 1}, FWay{3, 0, 2}, FWay{1, 2, 2}, FWay{2, 2, -1}})
	{
		EXPECT_EQ(FPlayerCharacterTestAccess::FirstRoomToward(*MapView, Way.From, Way.To), Way.FirstStep) << Way.From << " to " << Way.To;
	}
}

// Sent to the biome's exit, the character takes the shortest way to the exit's room, walks up to
// the exit there and presses interact once within its reach (again only after the press's 1.1 s);
// an exit in no room of the map, or a goal cleared, leaves the walk as it was.
TEST_F(FAutoPilotRuleTest, SentToTheExitTheCharacterWalksTheWayThereAndUsesItWithinReach)
{
	struct FWay
	{
		int32 ExitRoom;
		int32 From;
		int32 FirstStep;
	};
	// The character stands in the start room, room 0.
	const FVector Here = Player->GetNavAgentLocation();
	for (const FWay& Way : {FWay{3, 1, 2}, FWay{3, 0, 1}, FWay{0, 2, 1}})
	{
		const FVector Exit = Way.ExitRoom == 0 ? Here : Map->Rooms[Way.ExitRoom].Collision.AABB.GetCenter();
		ASSERT_EQ(MapView->GetPositionRoomIndex(Exit, Way.From), Way.ExitRoom);
		Player->SetAIExitGoal(Exit);
		Pilot->AIVisitedRooms = {0, 1, 2, 3};
		Pilot->AIState = EPlayerAIState::Idle;
		EXPECT_FALSE(FPlayerCharacterTestAccess::PickNextRoom(*Player, MapView, Way.From)) << "exit in room " << Way.ExitRoom << " from " << Way.From;
		EXPECT_EQ(Pilot->AIState, EPlayerAIState::MovingToRoomExit);
		EXPECT_EQ(Pilot->AITargetRoom, Way.FirstStep) << "exit in room " << Way.ExitRoom << " from " << Way.From;
	}

	// In the exit's room: to the exit, and the interact input only within its reach.
	Player->Recorder()->Calls.Reset();
	struct FReach
	{
		float Distance;
		int32 Presses;
	};
	for (const FReach& Reach : {FReach{300.f, 0}, FReach{60.f, 1}})
	{
		const FVector Exit = Here + FVector(0.f, Reach.Distance, 0.f);
		ASSERT_EQ(MapView->GetPositionRoomIndex(Exit, 0), 0);
		Player->SetAIExitGoal(Exit);
		Pilot->AIState = EPlayerAIState::Idle;
		EXPECT_TRUE(FPlayerCharacterTestAccess::PickNextRoom(*Player, MapView, 0)) << "in the exit's room the step goes on";
		EXPECT_EQ(Pilot->AIState, EPlayerAIState::Idle);
		EXPECT_EQ(Pilot->AITargetLocation, Exit);
		EXPECT_EQ(CountCalls(TEXT("I+P")), Reach.Presses) << Reach.Distance << " from the exit";
	}
	FPlayerCharacterTestAccess::PickNextRoom(*Player, MapView, 0);
	EXPECT_EQ(CountCalls(TEXT("I+P")), 1) << "held, the press is not repeated at once";

	// An exit no room holds, and a goal cleared: the random walk to a neighbour.
	for (const bool bClear : {false, true})
	{
		// Left standing, a goal in room 3 would lead on to room 2 instead.
		Player->SetAIExitGoal(bClear ? Map->Rooms[3].Collision.AABB.GetCenter() : Here + FVector(0.f, 0.f, -100000.f));
		if (bClear)
		{
			Player->ClearAIExitGoal();
		}
		Pilot->AIState = EPlayerAIState::Idle;
		Pilot->AIVisitedRooms = {1, 2};
		EXPECT_FALSE(FPlayerCharacterTestAccess::PickNextRoom(*Player, MapView, 1)) << (bClear ? "cleared" : "in no room");
		EXPECT_EQ(Pilot->AITargetRoom, 0) << (bClear ? "cleared" : "in no room") << ": the one neighbour of room 1 not visited";
	}
	EXPECT_FALSE(Player->HasAIExitGoal());
}

// A collectible is chosen within 800 of the character, unless the player dropped it or it was
// chosen once before.
TEST_F(FAutoPilotRuleTest, ACollectibleIsChosenWithin800UnlessDroppedOrChosenBefore)
{
	struct FCase
	{
		const TCHAR* Name;
		float Distance;
		bool bDropped;
		bool bChosenBefore;
		bool bChosen;
	};
	const FCase Cases[] = {
		{TEXT("799 away"), 799.f, false, false, true},
		{TEXT("800 away"), 800.f, false, false, false},
		{TEXT("799 away, dropped by the player"), 799.f, true, false, false},
		{TEXT("799 away, chosen before"), 799.f, false, true, false},
	};
	Collectible->Destroy();
	const FVector Root = Player->GetActorLocation();
	for (const FCase& Case : Cases)
	{
		ACollectibleBase* Pickup = SpawnPickup(Root + FVector(0.f, Case.Distance, 0.f));
		ASSERT_NE(Pickup, nullptr);
		Pickup->bWasDroppedByPlayer = Case.bDropped;
		Pilot->AITargetedCollectibles.Reset();
		if (Case.bChosenBefore)
		{
			Pilot->AITargetedCollectibles.Add(Pickup);
		}
		Pilot->AIState = EPlayerAIState::Idle;
		Player->AITargetCollectible = nullptr;
		Player->FindAICollectibleTarget();
		EXPECT_EQ(Pilot->AIState == EPlayerAIState::MovingToCollectible, Case.bChosen) << Case.Name;
		EXPECT_EQ(Player->AITargetCollectible.Get() == Pickup, Case.bChosen) << Case.Name;
		EXPECT_EQ(Pilot->AITargetedCollectibles.Contains(Pickup), Case.bChosen || Case.bChosenBefore) << Case.Name;
		Pickup->Destroy();
	}
}

// Beside its collectible the auto-pilot presses interact at once and every 1.1 s, discover every
// 5 s, each let go when its own time runs out; after 8 s it gives the collectible up for good.
TEST_F(FAutoPilotRuleTest, BesideACollectibleItPressesInteractAndDiscoverThenGivesUpAfter8Seconds)
{
	Collectible->Destroy();
	ACollectibleBase* Pickup = SpawnPickup(Player->GetNavAgentLocation() + FVector(60.f, 0.f, 0.f));
	ASSERT_NE(Pickup, nullptr);
	Player->FindAICollectibleTarget();
	ASSERT_EQ(Player->AITargetCollectible.Get(), Pickup);
	Player->Recorder()->Calls.Reset();
	const int32 AlmostFiveSeconds = 290;
	for (int32 Frame = 0; Frame < AlmostFiveSeconds; ++Frame)
	{
		FAutoPilotFixture::Frame();
	}
	// Presses at 0, 1.1, 2.2, 3.3 and 4.4 s; discover once, let go at 5 s.
	EXPECT_EQ(CountCalls(TEXT("I+P")), 5);
	EXPECT_EQ(CountCalls(TEXT("I-P")), 4);
	EXPECT_EQ(CountCalls(TEXT("D+")), 1);
	EXPECT_EQ(CountCalls(TEXT("D-")), 0);
	EXPECT_EQ(Pilot->AIState, EPlayerAIState::MovingToCollectible);
	for (int32 Frame = AlmostFiveSeconds; Frame < 8 * 60 + 2; ++Frame)
	{
		FAutoPilotFixture::Frame();
	}
	EXPECT_EQ(CountCalls(TEXT("D-")), 1);
	EXPECT_NE(Pilot->AIState, EPlayerAIState::MovingToCollectible) << "given up after 8 s";
	Pilot->AIState = EPlayerAIState::Idle;
	Player->FindAICollectibleTarget();
	EXPECT_EQ(Pilot->AIState, EPlayerAIState::Idle) << "never chosen again";
}

// Combat: a near enemy is struck at most once a second (the gun fires in between when the line is
// clear); an enemy at 3000 or more draws no fire and the view turns to the direction of travel.
TEST_F(FAutoPilotRuleTest, TheNearestEnemyIsStruckOnceASecondShotWhenClearAndIgnoredBeyond3000)
{
	struct FCase
	{
		const TCHAR* Name;
		float Distance;
		float SinceLastStrike;
		bool bStrike;
		bool bFire;
	};
	const FCase Cases[] = {
		{TEXT("200 away, 1.1 s after a strike"), 200.f, 1.1f, true, false},
		{TEXT("200 away, 0.5 s after a strike"), 200.f, 0.5f, false, true},
		{TEXT("1000 away"), 1000.f, 5.f, false, true},
		{TEXT("3000 away"), 3000.f, 5.f, false, false},
	};
	Collectible->Destroy();
	ASSERT_NE(Player->CurrentGun, nullptr);
	ASSERT_NE(Player->CurrentMeleeWeapon, nullptr);
	const FVector Location = Player->GetActorLocation();
	for (const FCase& Case : Cases)
	{
		AEnemyBase* Enemy = SpawnEnemyAt(Location + FVector(Case.Distance, 0.f, 0.f));
		ASSERT_NE(Enemy, nullptr) << Case.Name;
		Player->SetWantsToFire(false);
		Pilot->AIMeleeTimer = Case.SinceLastStrike;
		// Walking along +Y since the last step.
		Pilot->AILastLocation = Location - FVector(0.f, 10.f, 0.f);
		Player->GetController()->SetControlRotation(FRotator::ZeroRotator);
		FPlayerCharacterTestAccess::Fight(*Player, 1.f / 60.f);
		EXPECT_EQ(Pilot->AIMeleeTimer == 0.f, Case.bStrike) << Case.Name;
		EXPECT_EQ(Player->bWantsToFire, Case.bFire) << Case.Name;
		const float Yaw = Player->GetControlRotation().Yaw;
		if (Case.bFire)
		{
			EXPECT_NEAR(Yaw, 0.f, 1.f) << Case.Name << ": the view stays on the target";
		}
		else if (!Case.bStrike)
		{
			EXPECT_GT(Yaw, 5.f) << Case.Name << ": the view turns towards the travel";
		}
		Enemy->Destroy();
	}
}

// The nearest enemy standing behind a wall does not hold the fire: the auto-pilot shoots at the
// nearest one in the open instead.
TEST_F(FAutoPilotRuleTest, ANearerEnemyBehindAWallLeavesTheShotToOneInTheOpen)
{
	Collectible->Destroy();
	ASSERT_NE(Player->CurrentGun, nullptr);
	const FVector Location = Player->GetActorLocation();
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World,
		FString::Printf(TEXT("[Box Cover]\nLocation=(X=%f,Y=%f,Z=%f)\nExtent=(X=10,Y=150,Z=300)\n"), Location.X + 180.f, Location.Y, Location.Z), TEXT("Cover")));
	AEnemyBase* Hidden = SpawnEnemyAt(Location + FVector(300.f, 0.f, 0.f));
	AEnemyBase* Open = SpawnEnemyAt(Location + FVector(-400.f, 0.f, 0.f));
	ASSERT_NE(Hidden, nullptr);
	ASSERT_NE(Open, nullptr);
	Player->SetWantsToFire(false);
	Pilot->AIMeleeTimer = 5.f;
	Pilot->AILastLocation = Location - FVector(0.f, 10.f, 0.f);
	Player->GetController()->SetControlRotation(FRotator(0.f, 180.f, 0.f));
	FPlayerCharacterTestAccess::Fight(*Player, 1.f / 60.f);
	EXPECT_TRUE(Player->bWantsToFire);
	EXPECT_NEAR(FMath::Abs(FRotator::NormalizeAxis(Player->GetControlRotation().Yaw)), 180.f, 1.f) << "the view stays on the enemy in the open";

	// With the open one gone, nothing is shot at through the wall.
	Open->Destroy();
	FPlayerCharacterTestAccess::Fight(*Player, 1.f / 60.f);
	EXPECT_FALSE(Player->bWantsToFire);
	Hidden->Destroy();
}

// Stuck within 500 of its recent positions, the character jumps after 3 s (at most every 2 s)
// and after 6 s is moved to its target raised by 150.
TEST_F(FAutoPilotRuleTest, AStuckCharacterJumpsAfter3SecondsAndIsMovedOnAfter6)
{
	Collectible->Destroy();
	// A target no path reaches: the character stays where it is.
	const FVector Target(0.f, 0.f, 3000.f);
	ACollectibleBase* Unreachable = SpawnPickup(Target);
	ASSERT_NE(Unreachable, nullptr);
	// Held where it is: it does not fall to the floor.
	Unreachable->SetActorTickEnabled(false);
	for (UActorComponent* Component : Unreachable->GetComponents())
	{
		Component->SetComponentTickEnabled(false);
		if (UPrimitiveComponent* Body = Cast<UPrimitiveComponent>(Component))
		{
			Body->SetSimulatePhysics(false);
		}
	}
	Player->AITargetCollectible = Unreachable;
	Pilot->AIState = EPlayerAIState::MovingToCollectible;
	int32 FirstJump = -1;
	int32 Jumps = 0;
	int32 MovedOn = -1;
	float LastJumpTimer = 0.f;
	for (int32 Frame = 0; Frame < 7 * 60 && MovedOn < 0; ++Frame)
	{
		FAutoPilotFixture::Frame();
		// A jump sets its hold time afresh.
		if (Pilot->AIJumpTimer > LastJumpTimer)
		{
			FirstJump = FirstJump < 0 ? Frame : FirstJump;
			++Jumps;
		}
		LastJumpTimer = Pilot->AIJumpTimer;
		if (Player->GetActorLocation().Z > Target.Z)
		{
			MovedOn = Frame;
		}
	}
	EXPECT_NEAR(FirstJump / 60.f, 3.f, 0.1f);
	EXPECT_EQ(Jumps, 2) << "at 3 s and again at 5 s";
	EXPECT_NEAR(MovedOn / 60.f, 6.f, 0.1f);
	EXPECT_NEAR(Player->GetActorLocation().Z, Target.Z + 150.f, 30.f) << "a frame's fall at most";
	EXPECT_EQ(Pilot->AIState, EPlayerAIState::Idle);
}

// The cheat command switches the auto-pilot; without a value it switches it off.
TEST_F(FAutoPilotRuleTest, StartPlayerAIWithoutAValueSwitchesTheAutoPilotOff)
{
	APlayerController* Controller = Cast<APlayerController>(Player->GetController());
	ASSERT_NE(Controller, nullptr);
	Controller->EnableCheats();
	ASSERT_NE(Controller->CheatManager, nullptr);
	FOutputDeviceNull Ar;
	for (const auto& [Command, bOn] : {TPair<const TCHAR*, bool>(TEXT("StartPlayerAI 0"), false), TPair<const TCHAR*, bool>(TEXT("StartPlayerAI 1"), true),
			 TPair<const TCHAR*, bool>(TEXT("StartPlayerAI"), false)})
	{
		ASSERT_TRUE(Controller->CheatManager->CallFunctionByNameWithArguments(Command, Ar, nullptr)) << TCHAR_TO_UTF8(Command);
		EXPECT_EQ(APlayerCharacter::IsAutoPilotEnabled(), bOn) << TCHAR_TO_UTF8(Command);
	}
}
