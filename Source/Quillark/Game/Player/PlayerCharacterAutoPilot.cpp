// The auto-pilot: the locally controlled character plays on its own for automated runs. It walks
// from room to room of the generated map along navigation paths (its own path-following
// component, no AI controller), picks up what lies near, shoots or strikes the nearest enemy, and
// jumps, dashes, hook-shots or moves itself forward when it gets stuck. It drives the character
// through the entry points the player's input uses.

#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerAutoPilotSteps.h"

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
#include "Game/Pickups/CollectibleBase.h"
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
	constexpr float TeleportWhenIdleSeconds = 6.f;
	constexpr float TeleportRaise = 150.f;
	constexpr float JumpHoldSeconds = 2.f;
	constexpr float InteractHoldSeconds = 1.1f;
	constexpr float DiscoverHoldSeconds = 5.f;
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

	// The nearest enemy that can still be hurt and, when IsClear is given, that it accepts (a
	// clear line to shoot along), and its distance.
	AEnemyBase* FindTarget(const UWorld& World, const FVector& Location, float& OutDistance, TFunctionRef<bool(const AEnemyBase&)> IsClear)
	{
		AEnemyBase* Best = nullptr;
		float BestSquared = TNumericLimits<float>::Max();
		for (TActorIterator<AEnemyBase> It(&World); It; ++It)
		{
			AEnemyBase* Enemy = *It;
			const UHealthComponent* Health = IsValid(Enemy) ? Enemy->GetHealthComponent() : nullptr;
			if (Health == nullptr || !Health->IsAlive() || Health->bGodMode || Health->bDemigodMode || Health->IsImmortalFromDuoDemigodMode()
				|| Health->IsInvulnerable(-1))
			{
				continue;
			}
			const float Squared = FVector::DistSquared(RootLocation(*Enemy), Location);
			if (Squared < BestSquared && IsClear(*Enemy))
			{
				BestSquared = Squared;
				Best = Enemy;
			}
		}
		OutDistance = Best != nullptr ? FMath::Sqrt(BestSquared) : 0.f;
		return Best;
	}

	FVector AimPointOf(const AEnemyBase& Target)
	{
		const USkeletalMeshComponent* Mesh = Target.GetMesh();
		return (Mesh != nullptr ? Mesh->CalcBounds(Mesh->GetComponentTransform()).Origin : RootLocation(Target)) - FVector(0.f, 0.f, AimLowering);
	}
}

void FPlayerAutoPilotSteps::NoteEnemyKilled(APlayerCharacter& Player)
{
	if (APlayerCharacter::IsAutoPilotEnabled())
	{
		++Player.AutoPilotState.EnemiesKilled;
	}
}

void FPlayerAutoPilotSteps::LogSummary(const APlayerCharacter& Player)
{
	if (Player.AutoPilotState.VisitedRooms.Num() > 0)
	{
		UE_LOG(AutoPilot, Log, TEXT("visited %d rooms, %d enemies killed"), Player.AutoPilotState.VisitedRooms.Num(), Player.AutoPilotState.EnemiesKilled);
	}
}

void APlayerCharacter::AddAIPathMoveInput(FVector MoveVelocity)
{
	MovementInputWorldSpace = MoveVelocity;
	if (IsMovementInputAllowed())
	{
		AddMovementInput(MoveVelocity, 1.f, false);
	}
	UpdateTargetGroundMovementType();
}

void APlayerCharacter::StopAIMove()
{
	if (AutoPilotState.MoveRequestId.IsValid() && AIPathFollowingComponent != nullptr)
	{
		AIPathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::UserAbort, AutoPilotState.MoveRequestId);
	}
	AutoPilotState.MoveRequestId = FAIRequestID();
	AutoPilotState.bHasPath = false;
	AutoPilotState.Path.Reset();
}

void APlayerCharacter::FindAICollectibleTarget()
{
	const FVector Location = PlayerAutoPilot::RootLocation(*this);
	ACollectibleBase* Nearest = nullptr;
	float NearestSquared = TNumericLimits<float>::Max();
	for (TActorIterator<ACollectibleBase> It(GetWorld()); It; ++It)
	{
		ACollectibleBase* Collectible = *It;
		if (!IsValid(Collectible) || AutoPilotState.TargetedCollectibles.Contains(Collectible))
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
	AutoPilotState.TargetedCollectibles.Add(Nearest);
	AutoPilotState.State = EPlayerAIState::MovingToCollectible;
	AutoPilotState.CollectTimer = 0.f;
}

void APlayerCharacter::UpdatePlayerAI(float DeltaSeconds)
{
	UWorld* World = GetWorld();
	if (URadudRoomActivationManager::Get(this) == nullptr || UBiomeManager::Get(this) == nullptr
		|| UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World) == nullptr || bCinematicMode)
	{
		return;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const int32 Room = FPlayerAutoPilotSteps::CurrentRoom(*this, Map);
	if (Room < 0)
	{
		return;
	}
	const FVector Root = PlayerAutoPilot::RootLocation(*this);
	const float AverageDistance = (FVector2D(Root.X, Root.Y) - AutoPilotState.PositionHistory.AverageXY()).Size();
	if (AutoPilotState.State == EPlayerAIState::MovingToCollectible && !IsValid(AITargetCollectible.Get()))
	{
		AutoPilotState.State = EPlayerAIState::Idle;
		StopAIMove();
	}
	FPlayerAutoPilotSteps::ShowStatus(*this, AverageDistance);
	AutoPilotState.bWaitingForRoom = false;
	if (!FPlayerAutoPilotSteps::RunState(*this, Map, Room, DeltaSeconds))
	{
		return;
	}
	if (AutoPilotState.State != EPlayerAIState::MovingToCollectible)
	{
		FindAICollectibleTarget();
	}
	FPlayerAutoPilotSteps::UseAbilities(*this, DeltaSeconds);
	if (UZRNScreenManager* Screens = ACorvainHUD::Get(this) != nullptr ? UZRNScreenManager::TryGetInstance(this) : nullptr; Screens != nullptr && Screens->GetTopScreen() != nullptr)
	{
		Screens->PopAllScreens(true);
	}
	FPlayerAutoPilotSteps::RecordPosition(*this);
	FPlayerAutoPilotSteps::JumpWhereThePathAsks(*this);
	FPlayerAutoPilotSteps::RunDownTimers(*this, DeltaSeconds);
	FPlayerAutoPilotSteps::HandleStuck(*this, AverageDistance, DeltaSeconds);
	FPlayerAutoPilotSteps::UpdatePath(*this, DeltaSeconds);
	FPlayerAutoPilotSteps::Fight(*this, DeltaSeconds);
}

int32 FPlayerAutoPilotSteps::CurrentRoom(APlayerCharacter& Player, const ULevelGenMapIngame* Map)
{
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(&Player);
	int32 Room = Map != nullptr ? Map->GetPositionRoomIndex(PlayerAutoPilot::RootLocation(Player), Player.AutoPilotState.TargetRoom) : -1;
	if (Room < 0)
	{
		Room = Activation->GetLocalPlayerRoom();
	}
	if (Room < 0)
	{
		return Room;
	}
	Player.AutoPilotState.VisitedRooms.Add(Room);
	if (Player.AutoPilotState.LoggedRoom >= 0 && Player.AutoPilotState.LoggedRoom != Room)
	{
		UE_LOG(AutoPilot, Log, TEXT("room %d -> %d"), Player.AutoPilotState.LoggedRoom, Room);
	}
	Player.AutoPilotState.LoggedRoom = Room;
	return Room;
}

void FPlayerAutoPilotSteps::ShowStatus(const APlayerCharacter& Player, float AverageDistance)
{
	if (GEngine == nullptr)
	{
		return;
	}
	const FPlayerAutoPilotState& State = Player.AutoPilotState;
	FString Status;
	if (State.bWaitingForRoom)
	{
		Status = TEXT("Waiting for next room to load ...");
	}
	else if (State.State == EPlayerAIState::MovingToCollectible)
	{
		const ACollectibleBase* Collectible = Player.AITargetCollectible.Get();
		Status = FString::Printf(PlayerAutoPilot::StateText(State.State), Collectible != nullptr ? *Collectible->GetName() : TEXT("None"));
	}
	else if (State.State != EPlayerAIState::Idle)
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(&Player);
		Status = FString::Printf(PlayerAutoPilot::StateText(State.State), Map != nullptr ? *Map->GetRoomName(State.TargetRoom) : TEXT("Unknown"));
	}
	else
	{
		Status = TEXT("Idle");
	}
	const bool bPath = State.bHasPath && State.Path.IsValid() && State.Path->GetPathPoints().Num() > 0;
	const FColor Colour = FColor::Cyan;
	GEngine->AddOnScreenDebugMessage(-1, PlayerAutoPilot::MessageSeconds, Colour,
		FString::Printf(TEXT("Player AI Idle: %s, average distance %f, idle timer %f"),
			AverageDistance >= PlayerAutoPilot::IdleRadius ? TEXT("Not idle") : TEXT("Looks like blocked and idle"), AverageDistance, State.IdleTimer));
	GEngine->AddOnScreenDebugMessage(-1, PlayerAutoPilot::MessageSeconds, Colour,
		FString::Printf(TEXT("Player AI Path: %s, length %f"), bPath ? TEXT("Path found") : TEXT("No path found"), bPath ? State.Path->GetLength() : 0.f));
	GEngine->AddOnScreenDebugMessage(-1, PlayerAutoPilot::MessageSeconds, Colour, FString::Printf(TEXT("Player AI State: %s"), *Status));
}

bool FPlayerAutoPilotSteps::RunState(APlayerCharacter& Player, const ULevelGenMapIngame* Map, int32 Room, float DeltaSeconds)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	switch (State.State)
	{
	case EPlayerAIState::MovingToRoomExit:
		if (Map != nullptr)
		{
			State.TargetLocation = RoomTarget(*Map, Room, State.TargetRoom, Room);
		}
		return true;
	case EPlayerAIState::MovingToNextRoom:
		if (Map != nullptr)
		{
			State.TargetLocation = RoomTarget(*Map, State.TargetRoom, Room, State.TargetRoom);
			const ALevelGenRoomStreamingActor* Streaming = Map->GetRoomStreamingActor(State.TargetRoom);
			if (IsValid(Streaming) && !Streaming->IsLoaded())
			{
				State.bWaitingForRoom = true;
				State.IdleTimer = 0.f;
			}
		}
		return true;
	case EPlayerAIState::MovingToCollectible:
		return ApproachCollectible(Player, DeltaSeconds);
	default:
		return PickNextRoom(Player, Map, Room);
	}
}

FVector FPlayerAutoPilotSteps::RoomTarget(const ULevelGenMapIngame& Map, int32 Room, int32 DoorRoom, int32 DoorNextRoom)
{
	FVector Location;
	FRotator Rotation;
	for (const float Offset : {PlayerAutoPilot::DoorOffset, -PlayerAutoPilot::DoorOffset})
	{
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

bool FPlayerAutoPilotSteps::ApproachCollectible(APlayerCharacter& Player, float DeltaSeconds)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	const ACollectibleBase* Collectible = Player.AITargetCollectible.Get();
	State.TargetLocation = PlayerAutoPilot::RootLocation(*Collectible);
	if (FVector::DistSquared(Player.GetNavAgentLocation(), State.TargetLocation) >= PlayerAutoPilot::CollectReachSquared)
	{
		State.CollectTimer = 0.f;
		return true;
	}
	if (State.InteractTimer <= 0.f)
	{
		Player.OnInteractPressed();
		State.InteractTimer = PlayerAutoPilot::InteractHoldSeconds;
	}
	if (State.DiscoverTimer <= 0.f)
	{
		Player.HandleDiscoverPressed();
		State.DiscoverTimer = PlayerAutoPilot::DiscoverHoldSeconds;
	}
	State.CollectTimer += DeltaSeconds;
	State.IdleTimer = 0.f;
	if (State.CollectTimer > PlayerAutoPilot::CollectGiveUpSeconds || Collectible->IsCollected())
	{
		State.State = EPlayerAIState::Idle;
		Player.StopAIMove();
		return false;
	}
	return true;
}

bool FPlayerAutoPilotSteps::PickNextRoom(APlayerCharacter& Player, const ULevelGenMapIngame* Map, int32 Room)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	const TSet<int32>* Neighbours = Map != nullptr && Map->MapData != nullptr ? Map->MapData->GetRoomNeighbors(Room) : nullptr;
	if (Neighbours == nullptr || Neighbours->Num() == 0)
	{
		return true;
	}
	TArray<int32, TInlineAllocator<16>> Candidates;
	for (const int32 Neighbour : *Neighbours)
	{
		if (!State.VisitedRooms.Contains(Neighbour))
		{
			Candidates.Add(Neighbour);
		}
	}
	if (Candidates.Num() == 0)
	{
		Candidates.Append(Neighbours->Array());
	}
	// The engine's random-index rule over its 15-bit generator: a run's fixed seed gives the
	// same walk.
	State.TargetRoom = Candidates[FMath::RandHelper(Candidates.Num())];
	State.State = EPlayerAIState::MovingToRoomExit;
	return false;
}

void FPlayerAutoPilotSteps::UseAbilities(APlayerCharacter& Player, float DeltaSeconds)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	const bool bOnFootOrInAir = Movement != nullptr && (Movement->MovementMode == MOVE_Walking || Movement->MovementMode == MOVE_Falling);
	const UInteractionManagerComponent* Interaction = Player.GetInteractionManager(false);
	const UHookShotTargetComponent* HookTarget = Interaction != nullptr ? Cast<UHookShotTargetComponent>(Interaction->GetFocusedInteractable()) : nullptr;
	UHookShotAbilityComponent* HookShot = Player.HookShotAbilityComponent;
	if (Player.IsAbleToActAndMove() && bOnFootOrInAir && IsValid(HookTarget) && HookShot != nullptr && HookShot->CanActivate() && State.HookShotCooldown <= 0.f)
	{
		HookShot->RequestStart(HookShot->GetHookShotLevel(), false);
		State.HookShotCooldown = PlayerAutoPilot::HookShotCooldownSeconds;
	}
	State.HookShotCooldown -= DeltaSeconds;
	const bool bFarFromGoal = State.bHasPath && FVector::DistSquared(Player.GetNavAgentLocation(), State.PathGoal) > PlayerAutoPilot::DashDistanceSquared;
	if ((Player.bIsAffectedByHazard || bFarFromGoal) && State.DashCooldown <= 0.f && State.IdleTimer <= PlayerAutoPilot::DashIdleLimit
		&& Player.DashAbilityComponent != nullptr)
	{
		Player.DashAbilityComponent->RequestStart(1, false, true);
		State.DashCooldown = PlayerAutoPilot::DashCooldownSeconds;
	}
	State.DashCooldown -= DeltaSeconds;
}

void FPlayerAutoPilotSteps::RecordPosition(APlayerCharacter& Player)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	if (Player.GetMovementBase() != nullptr)
	{
		State.PositionHistory.Add(Player.GetNavAgentLocation());
	}
}

void FPlayerAutoPilotSteps::JumpWhereThePathAsks(APlayerCharacter& Player)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	if (!State.bHasPath || State.JumpTimer > 0.f || Player.AIPathFollowingComponent == nullptr)
	{
		return;
	}
	// A path point on an area that asks for a jump.
	const FNavPathSharedPtr& Path = Player.AIPathFollowingComponent->GetPath();
	const int32 Index = Player.AIPathFollowingComponent->GetCurrentPathIndex();
	if (Path.IsValid() && Path->GetPathPoints().IsValidIndex(Index) && (FNavMeshNodeFlags(Path->GetPathPoints()[Index].Flags).AreaFlags & PlayerAutoPilot::JumpAreaFlag) != 0)
	{
		Player.RequestJump();
		State.JumpTimer = PlayerAutoPilot::JumpHoldSeconds;
	}
}

void FPlayerAutoPilotSteps::RunDownTimers(APlayerCharacter& Player, float DeltaSeconds)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	// Each press is let go when its own timer runs out.
	const auto RunDown = [DeltaSeconds](float& Timer) {
		if (Timer <= 0.f)
		{
			return false;
		}
		Timer -= DeltaSeconds;
		return Timer <= 0.f;
	};
	if (RunDown(State.JumpTimer))
	{
		Player.RequestJumpStop();
	}
	if (RunDown(State.InteractTimer))
	{
		Player.OnInteractReleased();
	}
	if (RunDown(State.DiscoverTimer))
	{
		Player.HandleDiscoverReleased();
	}
}

void FPlayerAutoPilotSteps::HandleStuck(APlayerCharacter& Player, float AverageDistance, float DeltaSeconds)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	State.IdleTimer += DeltaSeconds;
	if (State.TargetLocation.IsZero())
	{
		return;
	}
	if (AverageDistance >= PlayerAutoPilot::IdleRadius)
	{
		State.IdleTimer = 0.f;
	}
	else if (State.IdleTimer > PlayerAutoPilot::TeleportWhenIdleSeconds)
	{
		// Through the server call the player's own teleports use: the host takes its own player's
		// move and refuses a client's, which no teleport of the host's asked for.
		FTransform Target = Player.GetRootComponent()->GetComponentTransform();
		Target.SetLocation(State.TargetLocation + FVector(0.f, 0.f, PlayerAutoPilot::TeleportRaise));
		Player.ServerNetSetTransform(Target);
		State.State = EPlayerAIState::Idle;
		Player.StopAIMove();
		State.IdleTimer = 0.f;
	}
	else if (State.IdleTimer > PlayerAutoPilot::JumpWhenIdleSeconds && State.JumpTimer <= 0.f)
	{
		Player.RequestJump();
		State.JumpTimer = PlayerAutoPilot::JumpHoldSeconds;
	}
}

void FPlayerAutoPilotSteps::UpdatePath(APlayerCharacter& Player, float DeltaSeconds)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	State.RepathTimer += DeltaSeconds;
	if (State.TargetLocation == State.LastPathTarget && State.bHasPath && State.RepathTimer <= PlayerAutoPilot::RepathSeconds)
	{
		return;
	}
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(Player.GetWorld());
	const ANavigationData* NavData = Navigation != nullptr ? Navigation->GetNavDataForProps(Player.GetNavAgentPropertiesRef()) : nullptr;
	if (NavData == nullptr || Player.AIPathFollowingComponent == nullptr)
	{
		return;
	}
	const FVector Start = Player.GetNavAgentLocation();
	FPathFindingQuery Query(&Player, *NavData, Start, State.TargetLocation, UNavigationQueryFilter::GetQueryFilter(*NavData, &Player, Player.AIMovementFilter));
	const FPathFindingResult Result = Navigation->FindPathSync(Player.GetNavAgentPropertiesRef(), Query);
	// A failed search keeps the path being walked; the next step searches again.
	if (!Result.IsSuccessful() || !Result.Path.IsValid() || Result.Path->GetPathPoints().Num() == 0)
	{
		return;
	}
	if (State.bHasPath)
	{
		Player.StopAIMove();
	}
	State.PathGoal = State.TargetLocation;
	State.Path = Result.Path;
	State.LastPathTarget = State.TargetLocation;
	State.bHasPath = true;
	State.RepathTimer = 0.f;
	FAIMoveRequest Request(State.PathGoal);
	Request.SetAcceptanceRadius(PlayerAutoPilot::AcceptanceRadius)
		.SetProjectGoalLocation(true)
		.SetCanStrafe(true)
		.SetAllowPartialPath(false)
		.SetUsePathfinding(FVector::Dist(State.Path->GetPathPoints().Last().Location, Start) > PlayerAutoPilot::PathfindingDistance);
	State.MoveRequestId = Player.AIPathFollowingComponent->RequestMove(Request, State.Path);
	if (!State.MoveRequestId.IsValid())
	{
		Player.StopAIMove();
	}
}

void FPlayerAutoPilotSteps::Fight(APlayerCharacter& Player, float DeltaSeconds)
{
	FPlayerAutoPilotState& State = Player.AutoPilotState;
	const FVector Location = PlayerAutoPilot::RootLocation(Player);
	const FVector Travel = Location - State.LastLocation;
	FVector AimDirection = Travel.SizeSquared() < 1e-8f ? FVector::ZeroVector : Travel.GetSafeNormal();
	State.LastLocation = Location;
	float Distance = 0.f;
	const AEnemyBase* Target = PlayerAutoPilot::FindTarget(*Player.GetWorld(), Location, Distance, [](const AEnemyBase&) { return true; });
	bool bFire = false;
	bool bMelee = false;
	if (Target != nullptr && Distance < PlayerAutoPilot::CombatRange)
	{
		if (Distance < PlayerAutoPilot::MeleeRange && State.MeleeTimer > PlayerAutoPilot::MeleeIntervalSeconds)
		{
			bMelee = true;
		}
		else if (Player.CurrentGun != nullptr)
		{
			// The nearest enemy a shot can reach: one behind a wall would hold the fire for good
			// while another stands in the open.
			const FVector Muzzle = Player.CurrentGun->GetBulletOutLocation();
			const UWorld& World = *Player.GetWorld();
			float ShotDistance = 0.f;
			const AEnemyBase* Shot = PlayerAutoPilot::FindTarget(World, Location, ShotDistance, [&World, &Muzzle](const AEnemyBase& Enemy) {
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
	if (State.State == EPlayerAIState::MovingToCollectible && State.CollectTimer > 0.f && State.CollectTimer < 1.f
		&& State.MeleeTimer > PlayerAutoPilot::CollectMeleeIntervalSeconds)
	{
		bMelee = true;
	}
	State.MeleeTimer += DeltaSeconds;
	if (bMelee && Player.CurrentMeleeWeapon != nullptr)
	{
		Player.CurrentMeleeWeapon->RequestMeleeStart(1);
		State.MeleeTimer = 0.f;
	}
	if (bFire != Player.bWantsToFire && (Player.CurrentGun == nullptr || !Player.CurrentGun->IsCurrentlyReloading()))
	{
		Player.SetWantsToFire(bFire);
	}
	if (IsValid(Player.CachedController))
	{
		Player.CachedController->SetControlRotation(FMath::RInterpTo(Player.GetControlRotation(), AimDirection.Rotation(), DeltaSeconds, PlayerAutoPilot::ViewTurnSpeed));
	}
}

void APlayerCharacter::OnAIMoveFinished(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	if (Result.HasFlag(FPathFollowingResultFlags::UserAbort) || Result.HasFlag(FPathFollowingResultFlags::NewRequest))
	{
		return;
	}
	const int32 Room = GetPlayerRoomIndex(AutoPilotState.TargetRoom);
	const float DistanceSquared = FVector::DistSquared(GetNavAgentLocation(), AutoPilotState.TargetLocation);
	AutoPilotState.MoveRequestId = FAIRequestID();
	AutoPilotState.bHasPath = false;
	AutoPilotState.Path.Reset();
	switch (AutoPilotState.State)
	{
	case EPlayerAIState::MovingToRoomExit:
		if (DistanceSquared <= PlayerAutoPilot::RoomExitReachedSquared)
		{
			AutoPilotState.State = EPlayerAIState::MovingToNextRoom;
		}
		break;
	case EPlayerAIState::MovingToNextRoom:
		if (DistanceSquared < PlayerAutoPilot::NextRoomReachedSquared)
		{
			AutoPilotState.TargetRoom = -1;
		}
		else if (Room != AutoPilotState.TargetRoom && AutoPilotState.TargetRoom >= 0)
		{
			break;
		}
		AutoPilotState.State = EPlayerAIState::Idle;
		StopAIMove();
		break;
	case EPlayerAIState::MovingToCollectible:
		break;
	default:
		AutoPilotState.State = EPlayerAIState::Idle;
		StopAIMove();
		break;
	}
}
