// The auto-pilot: the locally controlled character plays on its own for automated runs. It walks
// from room to room of the generated map along navigation paths (its own path-following
// component, no AI controller), picks up what lies near, shoots or strikes the nearest enemy, and
// jumps, dashes, hook-shots or moves itself forward when it gets stuck. It drives the character
// through the entry points the player's input uses.

#include "Game/Player/PlayerCharacter.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Math/NumericLimits.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "Navigation/PathFollowingComponent.h"
#include "NavigationSystem.h"
#include "UI/CorvainHUD.h"
#include "ZRNScreenManager.h"

DEFINE_LOG_CATEGORY_STATIC(AutoPilot, Log, All);

namespace PlayerAutoPilot
{
	// How far from the average of its recent positions the character must get to count as moving.
	constexpr float IdleRadius = 500.f;
	constexpr float JumpWhenIdleSeconds = 3.f;
	// The two limits form a ladder worked by HandleStuck: a jump after 3 idle seconds, held for 2,
	// another after about 5, and the teleport once 6 have passed.
	constexpr float TeleportWhenIdleSeconds = 6.f;
	constexpr float TeleportRaise = 150.f;
	constexpr float JumpHoldSeconds = 2.f;
	constexpr float InteractHoldSeconds = 1.1f;
	constexpr float DiscoverHoldSeconds = 5.f;
	// The reach limits are kept squared because they are compared with squared distances, which
	// saves the square roots.
	constexpr float CollectReachSquared = 150.f * 150.f;
	constexpr float CollectGiveUpSeconds = 8.f;
	constexpr float CollectibleSearchRadius = 800.f;
	constexpr float DoorOffset = 500.f;
	constexpr float RoomExitReachedSquared = 500.f * 500.f;
	constexpr float NextRoomReachedSquared = 200.f * 200.f;
	constexpr float RepathSeconds = 1.f;
	constexpr float AcceptanceRadius = 50.f;
	// A path end farther than this from the character is walked with path finding.
	constexpr float PathfindingDistance = 300.f;
	constexpr float DashDistanceSquared = 2000.f * 2000.f;
	constexpr float DashCooldownSeconds = 15.f;
	// A dash is held back once the idle timer has passed this, so it is used while the character
	// gets along and not while it is stuck.
	constexpr float DashIdleLimit = 0.5f;
	constexpr float HookShotCooldownSeconds = 30.f;
	// The navigation-area flag that marks path points where a jump helps.
	constexpr uint16 JumpAreaFlag = 2;
	constexpr float CombatRange = 3000.f;
	constexpr float MeleeRange = 250.f;
	constexpr float MeleeIntervalSeconds = 1.f;
	constexpr float CollectMeleeIntervalSeconds = 0.5f;
	constexpr float AimLowering = 80.f;
	constexpr ECollisionChannel WallTraceChannel = ECC_GameTraceChannel8;
	constexpr float ViewTurnSpeed = 6.f;
	// The debug messages show for one frame.
	constexpr float MessageSeconds = 0.001f;

	FVector RootLocation(const AActor& Actor)
	{
		const USceneComponent* Root = Actor.GetRootComponent();
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	// The texts other than Idle are format strings with exactly one %s, and ShowStatus passes
	// exactly one string. A new state's text must keep to that or get its own branch there.
	const TCHAR* StateText(EPlayerAIState State)
	{
		switch (State)
		{
		case EPlayerAIState::MovingToRoomExit:
			return TEXT("Moving room exit for next room, %s");
		case EPlayerAIState::MovingToNextRoom:
			return TEXT("Moving to next room, %s");
		case EPlayerAIState::MovingToCollectible:
			return TEXT("Moving to collectible, %s");
		default:
			return TEXT("Idle");
		}
	}

	// Accepts null. An enemy counts as a target only if it is alive and none of the god-mode,
	// demigod or invulnerability states protects it, so that no time is spent on one that cannot
	// be killed.
	bool CanBeHurt(const AEnemyBase* Enemy)
	{
		const UHealthComponent* Health = IsValid(Enemy) ? Enemy->GetHealthComponent() : nullptr;
		return Health != nullptr && Health->IsAlive() && !Health->bGodMode && !Health->bDemigodMode && !Health->IsImmortalFromDuoDemigodMode()
			&& !Health->IsInvulnerable(-1);
	}

	// The nearest enemy nearer than MaxDistance that can still be hurt and that IsClear accepts
	// (a clear line to shoot along), and its distance. The enemies are asked nearest first, so a
	// crowd costs one question for each enemy nearer than the answer, not one for every enemy.
	AEnemyBase* FindTarget(const UWorld& World, const FVector& Location, float MaxDistance, float& OutDistance, TFunctionRef<bool(const AEnemyBase&)> IsClear)
	{
		struct FCandidate
		{
			float Squared;
			AEnemyBase* Enemy;
		};
		// Up to 64 candidates fit on the stack before the array needs the heap.
		TArray<FCandidate, TInlineAllocator<64>> Candidates;
		const float MaxSquared = FMath::Square(MaxDistance);
		for (TActorIterator<AEnemyBase> It(&World); It; ++It)
		{
			AEnemyBase* Enemy = *It;
			if (!CanBeHurt(Enemy))
			{
				continue;
			}
			const float Squared = FVector::DistSquared(RootLocation(*Enemy), Location);
			// The limit itself is excluded: at a MaxDistance of 3000 an enemy exactly 3000 away is
			// not a candidate.
			if (Squared < MaxSquared)
			{
				Candidates.Add({Squared, Enemy});
			}
		}
		// The nearest one not asked yet, each time (of enemies as near as each other, the one met
		// first): usually the first or second answers, so no sort of them all is worth it.
		for (int32 Asked = 0; Asked < Candidates.Num(); ++Asked)
		{
			int32 Nearest = INDEX_NONE;
			for (int32 Index = 0; Index < Candidates.Num(); ++Index)
			{
				if (Candidates[Index].Enemy != nullptr && (Nearest == INDEX_NONE || Candidates[Index].Squared < Candidates[Nearest].Squared))
				{
					Nearest = Index;
				}
			}
			// Nearest is a valid index here: each earlier pass has nulled exactly one entry, and
			// with Asked below Num at least one is left.
			FCandidate& Candidate = Candidates[Nearest];
			if (IsClear(*Candidate.Enemy))
			{
				OutDistance = FMath::Sqrt(Candidate.Squared);
				return Candidate.Enemy;
			}
			Candidate.Enemy = nullptr;
		}
		// The distance is 0 when nothing is found, which would read as very close, so callers must
		// test the pointer before the distance.
		OutDistance = 0.f;
		return nullptr;
	}

	FVector AimPointOf(const AEnemyBase& Target)
	{
		const USkeletalMeshComponent* Mesh = Target.GetMesh();
		// The middle of the mesh's current bounds, or the root without a mesh, lowered by 80.
		// Fight uses the same point for the wall trace and for turning the view, so both judge the
		// same line.
		return (Mesh != nullptr ? Mesh->CalcBounds(Mesh->GetComponentTransform()).Origin : RootLocation(Target)) - FVector(0.f, 0.f, AimLowering);
	}
}

void APlayerCharacter::NoteEnemyKilled()
{
	if (APlayerCharacter::IsAutoPilotEnabled())
	{
		++AIEnemiesKilled;
	}
}

void APlayerCharacter::LogSummary()
{
	// Logs once at most, and not at all if no room was recorded. The total adds the rooms of
	// earlier maps to those of the current one: 12 before and 5 now are logged as 17.
	if (AIVisitedRooms.Num() > 0 && !bAISummaryLogged)
	{
		bAISummaryLogged = true;
		UE_LOG(AutoPilot, Log, TEXT("visited %d rooms, %d enemies killed"), AIRoomsVisitedOnEarlierMaps + AIVisitedRooms.Num(), AIEnemiesKilled);
	}
}

void APlayerCharacter::AddAIPathMoveInput(FVector MoveVelocity)
{
	// Written even when movement is not allowed, so the code that reads the wanted direction still
	// sees it; only the actual movement input is held back.
	MovementInputWorldSpace = MoveVelocity;
	if (IsMovementInputAllowed())
	{
		AddMovementInput(MoveVelocity, 1.f, false);
	}
	UpdateTargetGroundMovementType();
}

// Ends the current move and forgets its path. It can be called when nothing is running: without a
// valid request the fields are merely cleared. The state is left to the caller.
void APlayerCharacter::StopAIMove()
{
	if (AIMoveRequestId.IsValid())
	{
		// UserAbort is one of the two flags OnAIMoveFinished ignores, so stopping a move here does
		// not advance the state as an arrival would.
		AIPathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::UserAbort, AIMoveRequestId);
	}
	AIMoveRequestId = FAIRequestID();
	bAIHasPath = false;
	AIPath.Reset();
}

void APlayerCharacter::FindAICollectibleTarget()
{
	const FVector Location = PlayerAutoPilot::RootLocation(*this);
	ACollectibleBase* Nearest = nullptr;
	float NearestSquared = TNumericLimits<float>::Max();
	for (TActorIterator<ACollectibleBase> It(GetWorld()); It; ++It)
	{
		ACollectibleBase* Collectible = *It;
		// Anything chosen before is passed over, whether or not it was picked up.
		if (!IsValid(Collectible) || AITargetedCollectibles.Contains(Collectible))
		{
			continue;
		}
		const float Squared = FVector::DistSquared(PlayerAutoPilot::RootLocation(*Collectible), Location);
		if (Squared < NearestSquared)
		{
			NearestSquared = Squared;
			Nearest = Collectible;
		}
	}
	if (Nearest == nullptr || NearestSquared >= FMath::Square(PlayerAutoPilot::CollectibleSearchRadius) || Nearest->bWasDroppedByPlayer)
	{
		return;
	}
	AITargetCollectible = Nearest;
	// Noted when chosen and not when collected, so an item given up in ApproachCollectible is not
	// chosen again, which would send the character back to it endlessly.
	AITargetedCollectibles.Add(Nearest);
	AIState = EPlayerAIState::MovingToCollectible;
	AICollectTimer = 0.f;
}

void APlayerCharacter::UpdatePlayerAI(float DeltaSeconds)
{
	UWorld* World = GetWorld();
	// The room activation, the biome manager and the navigation system must all exist; until then,
	// and during cinematics, the step does nothing and the timers stand still.
	if (URadudRoomActivationManager::Get(this) == nullptr || UBiomeManager::Get(this) == nullptr
		|| UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World) == nullptr || bCinematicMode)
	{
		return;
	}
	if (WaitWhileAIDowned())
	{
		return;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const int32 Room = CurrentRoom(Map);
	if (Room < 0)
	{
		return;
	}
	const FVector Root = PlayerAutoPilot::RootLocation(*this);
	// Measured in the horizontal plane, so jumping or falling on the spot does not look like
	// progress. It is taken before RecordPosition adds the present position to the history.
	const float AverageDistance = (FVector2D(Root.X, Root.Y) - AIPositionHistory.AverageXY()).Size();
	// Must come before RunState, because ApproachCollectible dereferences the target without a
	// check of its own.
	if (AIState == EPlayerAIState::MovingToCollectible && !IsValid(AITargetCollectible.Get()))
	{
		AIState = EPlayerAIState::Idle;
		StopAIMove();
	}
	ShowStatus(AverageDistance);
	// Cleared after ShowStatus, which therefore shows the last step's wait, and set again by
	// RunState if the room is still loading.
	bAIWaitingForRoom = false;
	const EPlayerAIReviveStep Revive = ReviveAIPartner();
	if (Revive == EPlayerAIReviveStep::None)
	{
		// False ends the step here: the target has just changed and AITargetLocation may still
		// belong to the old one, so no path should be sought until the next step has worked it
		// out.
		if (!RunState(Map, Room, DeltaSeconds))
		{
			return;
		}
		// A collectible interrupts the way to a room, but while one is being fetched no other is
		// looked for.
		if (AIState != EPlayerAIState::MovingToCollectible)
		{
			FindAICollectibleTarget();
		}
	}
	UseAbilities(DeltaSeconds);
	// Whatever screen has opened is closed again, since nobody is there to dismiss it. The HUD is
	// asked for first, and without one the screens are left alone.
	if (UZRNScreenManager* Screens = ACorvainHUD::Get(this) != nullptr ? UZRNScreenManager::TryGetInstance(this) : nullptr; Screens != nullptr && Screens->GetTopmostScreen().Get() != nullptr)
	{
		Screens->PopAllScreens(true);
	}
	RecordPosition();
	JumpWhereThePathAsks();
	// Runs before HandleStuck, so a jump that ends in this step is let go first and can be pressed
	// afresh in the same step.
	RunDownTimers(DeltaSeconds);
	HandleStuck(AverageDistance, DeltaSeconds);
	// While the revive step is Interact no new path is started, so the character is not sent off
	// again; the other revive steps still walk.
	if (Revive != EPlayerAIReviveStep::Interact)
	{
		UpdatePath(DeltaSeconds);
	}
	Fight(DeltaSeconds);
}

int32 APlayerCharacter::CurrentRoom(const ULevelGenMapIngame* Map)
{
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	int32 Room = Map != nullptr ? Map->GetPositionRoomIndex(PlayerAutoPilot::RootLocation(*this), AITargetRoom) : -1;
	// The map's answer by position comes first; the activation manager's room is the fallback when
	// there is no map or the position lies in no room. A negative result makes UpdatePlayerAI skip
	// the step.
	if (Room < 0)
	{
		Room = Activation->GetLocalPlayerRoom();
	}
	if (Room < 0)
	{
		return Room;
	}
	// Room numbers belong to one map. On a change the count is carried over and the record
	// emptied, otherwise rooms of the new map would pass as visited because they share a number.
	if (Map != nullptr && AIVisitedMap.Get() != Map)
	{
		// The flag marks that a map was recorded before, which the pointer alone cannot tell once
		// the old map is gone.
		if (bAIVisitedMapKnown)
		{
			AIRoomsVisitedOnEarlierMaps += AIVisitedRooms.Num();
			AIVisitedRooms.Reset();
		}
		AIVisitedMap = Map;
		bAIVisitedMapKnown = true;
	}
	AIVisitedRooms.Add(Room);
	if (AILoggedRoom >= 0 && AILoggedRoom != Room)
	{
		UE_LOG(AutoPilot, Log, TEXT("room %d -> %d"), AILoggedRoom, Room);
	}
	AILoggedRoom = Room;
	return Room;
}

void APlayerCharacter::ShowStatus(float AverageDistance) const
{
	if (GEngine == nullptr)
	{
		return;
	}
	FString Status;
	if (bAIWaitingForRoom)
	{
		Status = TEXT("Waiting for next room to load ...");
	}
	else if (AIState == EPlayerAIState::MovingToCollectible)
	{
		const ACollectibleBase* Collectible = AITargetCollectible.Get();
		Status = FString::Printf(PlayerAutoPilot::StateText(AIState), Collectible != nullptr ? *Collectible->GetName() : TEXT("None"));
	}
	else if (AIState != EPlayerAIState::Idle)
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
		Status = FString::Printf(PlayerAutoPilot::StateText(AIState), Map != nullptr ? *Map->GetRoomName(AITargetRoom) : TEXT("Unknown"));
	}
	else
	{
		Status = TEXT("Idle");
	}
	const bool bPath = bAIHasPath && AIPath.IsValid() && AIPath->GetPathPoints().Num() > 0;
	const FColor Colour = FColor::Cyan;
	GEngine->AddOnScreenDebugMessage(-1, PlayerAutoPilot::MessageSeconds, Colour,
		FString::Printf(TEXT("Player AI Idle: %s, average distance %f, idle timer %f"),
			AverageDistance >= PlayerAutoPilot::IdleRadius ? TEXT("Not idle") : TEXT("Looks like blocked and idle"), AverageDistance, AIIdleTimer));
	GEngine->AddOnScreenDebugMessage(-1, PlayerAutoPilot::MessageSeconds, Colour,
		FString::Printf(TEXT("Player AI Path: %s, length %f"), bPath ? TEXT("Path found") : TEXT("No path found"), bPath ? AIPath->GetLength() : 0.f));
	GEngine->AddOnScreenDebugMessage(-1, PlayerAutoPilot::MessageSeconds, Colour, FString::Printf(TEXT("Player AI State: %s"), *Status));
}

// Sets AITargetLocation for the present state. True lets UpdatePlayerAI go on with the step, false
// ends it early.
bool APlayerCharacter::RunState(const ULevelGenMapIngame* Map, int32 Room, float DeltaSeconds)
{
	switch (AIState)
	{
	case EPlayerAIState::MovingToRoomExit:
		if (Map != nullptr)
		{
			// The point on this side of the door to the target room. The next state asks for the
			// same door with the rooms swapped, and so gets the point on the far side.
			AITargetLocation = RoomTarget(*Map, Room, AITargetRoom, Room);
		}
		return true;
	case EPlayerAIState::MovingToNextRoom:
		if (Map != nullptr)
		{
			AITargetLocation = RoomTarget(*Map, AITargetRoom, Room, AITargetRoom);
			const ALevelGenRoomStreamingActor* Streaming = Map->GetRoomStreamingActor(AITargetRoom);
			if (IsValid(Streaming) && !Streaming->IsLoaded())
			{
				bAIWaitingForRoom = true;
				// Standing before a room that is still loading is no sign of being stuck; without
				// this HandleStuck would teleport the character into it after 6 seconds.
				AIIdleTimer = 0.f;
			}
		}
		return true;
	case EPlayerAIState::MovingToCollectible:
		return ApproachCollectible(DeltaSeconds);
	default:
		return PickNextRoom(Map, Room);
	}
}

// Finds a point that lies inside Room: beside the given door if possible, else the room's teleport
// location, else the origin of its transform. The last one is returned without checking that it
// lies in the room.
FVector APlayerCharacter::RoomTarget(const ULevelGenMapIngame& Map, int32 Room, int32 DoorRoom, int32 DoorNextRoom)
{
	FVector Location;
	FRotator Rotation;
	for (const float Offset : {PlayerAutoPilot::DoorOffset, -PlayerAutoPilot::DoorOffset})
	{
		// Both sides of the door are tried, and the test of the room index decides which one
		// belongs to Room, so nothing depends on which way the door faces.
		if (Map.GetExitDoorLocation(DoorRoom, DoorNextRoom, Offset, Location, Rotation) && Map.GetPositionRoomIndex(Location, Room) == Room)
		{
			return Location;
		}
	}
	if (Map.GetRoomTeleportLocation(Room, Location, Rotation) && Map.GetPositionRoomIndex(Location, Room) == Room)
	{
		return Location;
	}
	return Map.GetRoomTransform(Room).GetLocation();
}

bool APlayerCharacter::ApproachCollectible(float DeltaSeconds)
{
	const ACollectibleBase* Collectible = AITargetCollectible.Get();
	AITargetLocation = PlayerAutoPilot::RootLocation(*Collectible);
	if (FVector::DistSquared(GetNavAgentLocation(), AITargetLocation) >= PlayerAutoPilot::CollectReachSquared)
	{
		// Out of reach the clock starts over, so the 8 seconds for giving up count unbroken time
		// near the item.
		AICollectTimer = 0.f;
		return true;
	}
	if (AIInteractTimer <= 0.f)
	{
		OnInteractPressed();
		// RunDownTimers lets the button go after 1.1 seconds, and as the timer is then no longer
		// positive, the next step presses again. Discover works the same way with 5 seconds.
		AIInteractTimer = PlayerAutoPilot::InteractHoldSeconds;
	}
	if (AIDiscoverTimer <= 0.f)
	{
		HandleDiscoverPressed();
		AIDiscoverTimer = PlayerAutoPilot::DiscoverHoldSeconds;
	}
	AICollectTimer += DeltaSeconds;
	// Standing still at the item is intended, so it must not add up to a jump or a teleport.
	AIIdleTimer = 0.f;
	if (AICollectTimer > PlayerAutoPilot::CollectGiveUpSeconds || Collectible->IsCollected())
	{
		AIState = EPlayerAIState::Idle;
		StopAIMove();
		return false;
	}
	return true;
}

bool APlayerCharacter::PickNextRoom(const ULevelGenMapIngame* Map, int32 Room)
{
	if (Map != nullptr && SeekAIExit(*Map, Room))
	{
		// The seeker may have chosen a room, which changes the state and ends the step, or set a
		// spot to walk to with the state left Idle, in which case the step goes on and UpdatePath
		// takes the character there. SeekCountedEnemy below is read the same way.
		return AIState == EPlayerAIState::Idle;
	}
	const TSet<int32>* Neighbours = Map != nullptr && Map->MapData != nullptr ? Map->MapData->GetRoomNeighbors(Room) : nullptr;
	if (Neighbours == nullptr || Neighbours->Num() == 0)
	{
		return true;
	}
	TArray<int32, TInlineAllocator<16>> Candidates;
	for (const int32 Neighbour : *Neighbours)
	{
		if (!AIVisitedRooms.Contains(Neighbour))
		{
			// Unvisited neighbours have priority; visited ones come into play only when none of
			// these is left and no counted enemy can be sought.
			Candidates.Add(Neighbour);
		}
	}
	if (Candidates.Num() == 0)
	{
		// Every room around seen: an enemy a room still counts is what holds the run open.
		if (Map != nullptr && SeekCountedEnemy(*Map, Room))
		{
			return AIState == EPlayerAIState::Idle;
		}
		Candidates.Append(Neighbours->Array());
	}
	// The engine's random-index rule over its 15-bit generator: a run's fixed seed gives the
	// same walk.
	AITargetRoom = Candidates[FMath::RandHelper(Candidates.Num())];
	AIState = EPlayerAIState::MovingToRoomExit;
	// Only the room is chosen so far. The door's position is worked out by RunState in the next
	// step.
	return false;
}

// Looks through every room that still counts enemies for the nearest one that can be hurt and
// heads for it. False means that there is none or no way leads there, and PickNextRoom then falls
// back to a random neighbour.
bool APlayerCharacter::SeekCountedEnemy(const ULevelGenMapIngame& Map, int32 Room)
{
	// Only an enemy standing in a room is sought: one outside every room (over a door gap that
	// opens on nothing, below a floor) would lead the character off the world.
	const FVector Location = PlayerAutoPilot::RootLocation(*this);
	FVector NearestLocation = FVector::ZeroVector;
	int32 NearestRoom = INDEX_NONE;
	float NearestSquared = TNumericLimits<float>::Max();
	const int32 RoomCount = Map.MapData != nullptr ? Map.MapData->Rooms.Num() : 0;
	for (int32 Counting = 0; Counting < RoomCount; ++Counting)
	{
		if (UMasterOverseer::GetNumberOfEnemiesInRoom(this, Counting) <= 0)
		{
			continue;
		}
		for (const AEnemyBase* Enemy : UMasterOverseer::GetAliveAndActiveEnemiesInRoom(this, Counting))
		{
			if (!PlayerAutoPilot::CanBeHurt(Enemy))
			{
				continue;
			}
			const FVector EnemyLocation = PlayerAutoPilot::RootLocation(*Enemy);
			const float Squared = FVector::DistSquared(EnemyLocation, Location);
			// The map is asked only for an enemy nearer than the best so far. INDEX_NONE for the
			// others fails the next test, as does an enemy outside every room, so neither can
			// replace the best. The room used is where the enemy stands, which may differ from the
			// one counting it.
			const int32 EnemyRoom = Squared < NearestSquared ? Map.GetPositionRoomIndex(EnemyLocation, Room) : INDEX_NONE;
			if (EnemyRoom >= 0)
			{
				NearestSquared = Squared;
				NearestLocation = EnemyLocation;
				NearestRoom = EnemyRoom;
			}
		}
	}
	if (NearestRoom < 0)
	{
		return false;
	}
	// In its room the character makes for the room's middle, from where the fight reaches across
	// it (a straight line at the enemy may lead over a floor's edge); elsewhere it takes the first
	// room of the shortest way there.
	if (NearestRoom == Room)
	{
		const FVector Middle = RoomTarget(Map, Room, INDEX_NONE, INDEX_NONE);
		// RoomTarget's last resort is unchecked, so its answer is tested here and the centre of
		// the room's bounding box is used if it falls outside. The state stays Idle, which has the
		// search repeated in the next step.
		AITargetLocation = Map.GetPositionRoomIndex(Middle, Room) == Room ? Middle : Map.MapData->Rooms[Room].Collision.AABB.GetCenter();
		return true;
	}
	return HeadToward(Map, Room, NearestRoom);
}

bool APlayerCharacter::HeadToward(const ULevelGenMapIngame& Map, int32 From, int32 To)
{
	const int32 Step = FirstRoomToward(Map, From, To);
	if (Step < 0)
	{
		return false;
	}
	AITargetRoom = Step;
	AIState = EPlayerAIState::MovingToRoomExit;
	return true;
}

// Returns the neighbour of From to enter first, not the whole route. If From borders on 2 and 3,
// and To is reached through 3, the answer is 3. INDEX_NONE is returned if To cannot be reached or
// equals From.
int32 APlayerCharacter::FirstRoomToward(const ULevelGenMapIngame& Map, int32 From, int32 To)
{
	// Breadth first over the room graph; each room remembers the first step that reached it.
	TMap<int32, int32> FirstStep;
	TArray<int32> Frontier = {From};
	// Entering the start keeps the search from coming back to it. Its INDEX_NONE is not handed on,
	// because neighbours of From take themselves as the first step.
	FirstStep.Add(From, INDEX_NONE);
	// Runs by index because the array grows inside the loop; a range loop would break on that.
	for (int32 Next = 0; Next < Frontier.Num(); ++Next)
	{
		const int32 Current = Frontier[Next];
		const TSet<int32>* Neighbours = Map.MapData != nullptr ? Map.MapData->GetRoomNeighbors(Current) : nullptr;
		if (Neighbours == nullptr)
		{
			continue;
		}
		for (const int32 Neighbour : *Neighbours)
		{
			if (FirstStep.Contains(Neighbour))
			{
				continue;
			}
			const int32 Step = Current == From ? Neighbour : FirstStep[Current];
			if (Neighbour == To)
			{
				return Step;
			}
			FirstStep.Add(Neighbour, Step);
			Frontier.Add(Neighbour);
		}
	}
	return INDEX_NONE;
}

void APlayerCharacter::UseAbilities(float DeltaSeconds)
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const bool bOnFootOrInAir = Movement != nullptr && (Movement->MovementMode == MOVE_Walking || Movement->MovementMode == MOVE_Falling);
	const UInteractionManagerComponent* Interaction = GetInteractionManager(false);
	const UHookShotTargetComponent* HookTarget = Interaction != nullptr ? Cast<UHookShotTargetComponent>(Interaction->GetFocusedInteractable()) : nullptr;
	UHookShotAbilityComponent* HookShot = HookShotAbilityComponent;
	// The hook shot needs a focused hook target, a character able to act and walking or falling,
	// and its own cooldown of 30 seconds run out.
	if (IsAbleToActAndMove() && bOnFootOrInAir && IsValid(HookTarget) && HookShot != nullptr && HookShot->CanActivate() && AIHookShotCooldown <= 0.f)
	{
		HookShot->RequestStart(HookShot->GetHookShotLevel(), false);
		AIHookShotCooldown = PlayerAutoPilot::HookShotCooldownSeconds;
	}
	AIHookShotCooldown -= DeltaSeconds;
	const bool bFarFromGoal = bAIHasPath && FVector::DistSquared(GetNavAgentLocation(), AIPathGoal) > PlayerAutoPilot::DashDistanceSquared;
	// Being in a hazard or more than 2000 units from the path's goal calls for a dash, at most one
	// in 15 seconds.
	if ((bIsAffectedByHazard || bFarFromGoal) && AIDashCooldown <= 0.f && AIIdleTimer <= PlayerAutoPilot::DashIdleLimit)
	{
		DashAbilityComponent->RequestStart(1, false, true);
		AIDashCooldown = PlayerAutoPilot::DashCooldownSeconds;
	}
	AIDashCooldown -= DeltaSeconds;
}

void APlayerCharacter::RecordPosition()
{
	// Without a base underfoot, as in a fall, nothing is recorded, so the average is built from
	// places where the character stood.
	if (GetMovementBase() != nullptr)
	{
		AIPositionHistory.Add(GetNavAgentLocation());
	}
}

void APlayerCharacter::JumpWhereThePathAsks()
{
	// A running jump timer means that the button is still held, so another press would have no
	// release of its own.
	if (!bAIHasPath || AIJumpTimer > 0.f)
	{
		return;
	}
	// A path point on an area that asks for a jump.
	const FNavPathSharedPtr& Path = AIPathFollowingComponent->GetPath();
	const int32 Index = AIPathFollowingComponent->GetCurrentPathIndex();
	if (Path.IsValid() && Path->GetPathPoints().IsValidIndex(Index) && (FNavMeshNodeFlags(Path->GetPathPoints()[Index].Flags).AreaFlags & PlayerAutoPilot::JumpAreaFlag) != 0)
	{
		RequestJump();
		AIJumpTimer = PlayerAutoPilot::JumpHoldSeconds;
	}
}

void APlayerCharacter::RunDownTimers(float DeltaSeconds)
{
	// Each press is let go when its own timer runs out.
	const auto RunDown = [DeltaSeconds](float& Timer) {
		// Returns true in just one step, the one that crosses zero: 0.01 left and a step of 0.016
		// gives -0.006 and true, and the next call stops at this test. Each press is thus released
		// once.
		if (Timer <= 0.f)
		{
			return false;
		}
		Timer -= DeltaSeconds;
		return Timer <= 0.f;
	};
	if (RunDown(AIJumpTimer))
	{
		RequestJumpStop();
	}
	if (RunDown(AIInteractTimer))
	{
		OnInteractReleased();
	}
	if (RunDown(AIDiscoverTimer))
	{
		HandleDiscoverReleased();
	}
}

void APlayerCharacter::HandleStuck(float AverageDistance, float DeltaSeconds)
{
	AIIdleTimer += DeltaSeconds;
	// A zero vector stands for no target yet; without this test the character could be teleported
	// to the world's origin.
	if (AITargetLocation.IsZero())
	{
		return;
	}
	if (AverageDistance >= PlayerAutoPilot::IdleRadius)
	{
		AIIdleTimer = 0.f;
	}
	else if (AIIdleTimer > PlayerAutoPilot::TeleportWhenIdleSeconds)
	{
		// Through the server call the player's own teleports use: the host takes its own player's
		// move and refuses a client's, which no teleport of the host's asked for.
		FTransform Target = GetRootComponent()->GetComponentTransform();
		Target.SetLocation(AITargetLocation + FVector(0.f, 0.f, PlayerAutoPilot::TeleportRaise));
		ServerNetSetTransform(Target);
		// The old path starts from where the character no longer is, so move and state are dropped
		// and the next step chooses anew from the new place.
		AIState = EPlayerAIState::Idle;
		StopAIMove();
		AIIdleTimer = 0.f;
	}
	else if (AIIdleTimer > PlayerAutoPilot::JumpWhenIdleSeconds && AIJumpTimer <= 0.f)
	{
		RequestJump();
		AIJumpTimer = PlayerAutoPilot::JumpHoldSeconds;
	}
}

void APlayerCharacter::UpdatePath(float DeltaSeconds)
{
	AIRepathTimer += DeltaSeconds;
	// The path is kept while its target is unchanged and it is at most a second old. A target that
	// moves, or a move that has ended, brings a new search at once.
	if (AITargetLocation == AILastPathTarget && bAIHasPath && AIRepathTimer <= PlayerAutoPilot::RepathSeconds)
	{
		return;
	}
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	const ANavigationData* NavData = Navigation != nullptr ? Navigation->GetNavDataForProps(GetNavAgentPropertiesRef()) : nullptr;
	if (NavData == nullptr)
	{
		return;
	}
	const FVector Start = GetNavAgentLocation();
	FPathFindingQuery Query(this, *NavData, Start, AITargetLocation, UNavigationQueryFilter::GetQueryFilter(*NavData, this, AIMovementFilter));
	const FPathFindingResult Result = Navigation->FindPathSync(GetNavAgentPropertiesRef(), Query);
	// A failed search keeps the path being walked; the next step searches again.
	if (!Result.IsSuccessful() || !Result.Path.IsValid() || Result.Path->GetPathPoints().Num() == 0)
	{
		return;
	}
	if (bAIHasPath)
	{
		// Must come before the new path is stored, because StopAIMove also clears AIPath and
		// bAIHasPath.
		StopAIMove();
	}
	AIPathGoal = AITargetLocation;
	AIPath = Result.Path;
	AILastPathTarget = AITargetLocation;
	bAIHasPath = true;
	AIRepathTimer = 0.f;
	FAIMoveRequest Request(AIPathGoal);
	// The path found above is handed over with the request. Whether path finding is used depends
	// on its last point: one 300 units or less from the start is walked to directly.
	Request.SetAcceptanceRadius(PlayerAutoPilot::AcceptanceRadius)
		.SetProjectGoalLocation(true)
		.SetCanStrafe(true)
		.SetAllowPartialPath(false)
		.SetUsePathfinding(FVector::Dist(AIPath->GetPathPoints().Last().Location, Start) > PlayerAutoPilot::PathfindingDistance);
	AIMoveRequestId = AIPathFollowingComponent->RequestMove(Request, AIPath);
	if (!AIMoveRequestId.IsValid())
	{
		// A refused request leaves no move that could finish, so the path is dropped and the next
		// step tries again.
		StopAIMove();
	}
}

void APlayerCharacter::Fight(float DeltaSeconds)
{
	const FVector Location = PlayerAutoPilot::RootLocation(*this);
	const FVector Travel = Location - AILastLocation;
	// With nothing to shoot at, the view follows the direction travelled since the last step.
	FVector AimDirection = Travel.SizeSquared() < 1e-8f ? FVector::ZeroVector : Travel.GetSafeNormal();
	AILastLocation = Location;
	float Distance = 0.f;
	// The nearest enemy regardless of walls, as the filter accepts everyone. It decides about a
	// strike and whether shooting is worth looking into; the shot itself has its own search with a
	// wall trace.
	const AEnemyBase* Target = PlayerAutoPilot::FindTarget(*GetWorld(), Location, PlayerAutoPilot::CombatRange, Distance, [](const AEnemyBase&) { return true; });
	bool bFire = false;
	bool bMelee = false;
	if (Target != nullptr && Distance < PlayerAutoPilot::CombatRange)
	{
		// A strike needs the enemy within 250 units and more than a second since the last one. In
		// between, an enemy this close is shot at if there is a gun.
		if (Distance < PlayerAutoPilot::MeleeRange && AIMeleeTimer > PlayerAutoPilot::MeleeIntervalSeconds)
		{
			bMelee = true;
		}
		else if (CurrentGun != nullptr)
		{
			// The nearest enemy a shot can reach: one behind a wall would hold the fire for good
			// while another stands in the open.
			const FVector Muzzle = CurrentGun->GetBulletOutLocation();
			const UWorld& World = *GetWorld();
			float ShotDistance = 0.f;
			const AEnemyBase* Shot = PlayerAutoPilot::FindTarget(World, Location, PlayerAutoPilot::CombatRange, ShotDistance, [&World, &Muzzle](const AEnemyBase& Enemy) {
				FHitResult Hit;
				return !World.LineTraceSingleByChannel(Hit, Muzzle, PlayerAutoPilot::AimPointOf(Enemy), PlayerAutoPilot::WallTraceChannel);
			});
			if (Shot != nullptr && ShotDistance < PlayerAutoPilot::CombatRange)
			{
				bFire = true;
				AimDirection = (PlayerAutoPilot::AimPointOf(*Shot) - Location).GetSafeNormal();
			}
		}
	}
	// During the first second within reach of a collectible the character also strikes, with the
	// shorter interval of 0.5 seconds. The collect timer is above zero only while the item is in
	// reach.
	if (AIState == EPlayerAIState::MovingToCollectible && AICollectTimer > 0.f && AICollectTimer < 1.f
		&& AIMeleeTimer > PlayerAutoPilot::CollectMeleeIntervalSeconds)
	{
		bMelee = true;
	}
	AIMeleeTimer += DeltaSeconds;
	if (bMelee && CurrentMeleeWeapon != nullptr)
	{
		CurrentMeleeWeapon->RequestMeleeStart(1);
		AIMeleeTimer = 0.f;
	}
	// Only a change is passed on, and it waits while the gun reloads; the comparison then still
	// differs in later steps, so a change that remains wanted goes through after the reload.
	if (bFire != bWantsToFire && (CurrentGun == nullptr || !CurrentGun->IsCurrentlyReloading()))
	{
		SetWantsToFire(bFire);
	}
	if (IsValid(CachedController))
	{
		// Closes a share of the remaining angle per step instead of snapping: a step of 0.02
		// seconds at speed 6 covers 12 percent, so 90 degrees shrink by 10.8.
		CachedController->SetControlRotation(FMath::RInterpTo(GetControlRotation(), AimDirection.Rotation(), DeltaSeconds, PlayerAutoPilot::ViewTurnSpeed));
	}
}

// Called when a path-following move ends. It drops the finished path and moves the state on,
// judging by the real distance to the target and not by the result's success.
void APlayerCharacter::OnAIMoveFinished(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	// An abort comes from StopAIMove, which clears the fields itself, and a newer request has
	// replaced the move. Going on in either case would wipe or advance what now applies.
	if (Result.HasFlag(FPathFollowingResultFlags::UserAbort) || Result.HasFlag(FPathFollowingResultFlags::NewRequest))
	{
		return;
	}
	const int32 Room = GetPlayerRoomIndex(AITargetRoom);
	const float DistanceSquared = FVector::DistSquared(GetNavAgentLocation(), AITargetLocation);
	AIMoveRequestId = FAIRequestID();
	bAIHasPath = false;
	AIPath.Reset();
	switch (AIState)
	{
	case EPlayerAIState::MovingToRoomExit:
		// Within 500 units of the door point the next leg begins. Farther off the state stays as
		// it is, and with bAIHasPath false the next UpdatePath searches again.
		if (DistanceSquared <= PlayerAutoPilot::RoomExitReachedSquared)
		{
			AIState = EPlayerAIState::MovingToNextRoom;
		}
		break;
	case EPlayerAIState::MovingToNextRoom:
		// Within 200 units of the point the leg is done. Short of that it also counts as done once
		// the character is in the target room; outside it the state is kept and the walk goes on.
		if (DistanceSquared < PlayerAutoPilot::NextRoomReachedSquared)
		{
			AITargetRoom = -1;
		}
		else if (Room != AITargetRoom && AITargetRoom >= 0)
		{
			break;
		}
		AIState = EPlayerAIState::Idle;
		StopAIMove();
		break;
	// Nothing to decide here: ApproachCollectible measures the reach each step and leaves the
	// state when the item is collected or given up.
	case EPlayerAIState::MovingToCollectible:
		break;
	default:
		AIState = EPlayerAIState::Idle;
		StopAIMove();
		break;
	}
}
