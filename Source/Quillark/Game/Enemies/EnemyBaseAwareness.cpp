// The enemy's side of awareness: the aggression change every machine runs, the replicated target,
// messages for the controller and the view-cone tests.
#include "Game/Enemies/EnemyBase.h"

#include "AkComponent.h"
#include "CorvainGameplayStatics.h"
#include "EngineUtils.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Math/NumericLimits.h"
#include "UI/Map/MinimapObject.h"

namespace
{
// Relies on the order of the enum: Hunting and the states after it are aggressive.
bool IsAggressive(EAggressionState State)
{
	return State >= EAggressionState::EAS_Hunting;
}

bool IsKnownAggressionState(EAggressionState State)
{
	// InCombat must stay the last state of the enum, or a state added after it would be read as
	// Inactive.
	return static_cast<uint8>(State) <= static_cast<uint8>(EAggressionState::EAS_InCombat);
}
}

void AEnemyBase::ReceiveMessage(const FEnemyMessage& Message)
{
	// The controller does the handling; a message that arrives while there is none, or while it is
	// being destroyed, is dropped.
	if (AEnemyControllerBase* Controller = GetEnemyController(); IsValid(Controller) && !Controller->IsActorBeingDestroyed())
	{
		Controller->ReceiveMessage(Message);
	}
}

void AEnemyBase::MulticastAggressionStateChanged_Implementation(EAggressionState OldState, EAggressionState NewState)
{
	// A state byte from the host that names no state reads as Inactive.
	OnAggressionStateChanged(IsKnownAggressionState(OldState) ? OldState : EAggressionState::EAS_Inactive,
		IsKnownAggressionState(NewState) ? NewState : EAggressionState::EAS_Inactive);
}

// AggressionState still holds the old value until the end, so code called from here must go by the
// two arguments. Listeners of the broadcast see the new state already stored.
void AEnemyBase::OnAggressionStateChanged_Implementation(EAggressionState OldState, EAggressionState NewState)
{
	const auto Post = [this](UAkAudioEvent* Event) {
		if (IsValid(Event))
		{
			Sounds->PostAkEvent(Event);
		}
	};
	// Only a change between passive and aggressive swaps the idle loops, and only when they differ.
	const bool bSwapLoops = AggressiveIdleLoopSfx != PassiveIdleLoopSfx;
	// Waking is separate from turning aggressive: going from Inactive straight to InCombat plays
	// both the activation and the spotted sound.
	const bool bWaking = OldState == EAggressionState::EAS_Inactive && NewState != EAggressionState::EAS_Inactive;
	if (bWaking)
	{
		Post(ActivationSfx);
	}
	if (IsAggressive(OldState) && !IsAggressive(NewState) && bSwapLoops)
	{
		Post(AggressiveIdleLoopSfxStop);
		Post(PassiveIdleLoopSfx);
	}
	else if (!IsAggressive(OldState) && IsAggressive(NewState))
	{
		Post(SpottedPlayerSfx);
		if (bSwapLoops)
		{
			Post(PassiveIdleLoopSfxStop);
			Post(AggressiveIdleLoopSfx);
		}
	}
	const bool bActive = NewState != EAggressionState::EAS_Inactive;
	MinimapObject->VisibilityUpdateMode = bActive ? EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible : EMinimapIconVisibilitySetting::TemporaryNotVisible;
	bShowHudIndicator = bActive;
	// The flag is never cleared here, so an elite that calms down and turns aggressive again is
	// not announced a second time.
	if (IsAggressive(NewState) && !bHasEverBeenAggroed)
	{
		bHasEverBeenAggroed = true;
		AEnemyManager* Manager = AEnemyManager::Get(this);
		if (IsElite() && Manager != nullptr)
		{
			Manager->HandleEliteEnemyAggroed(this);
		}
	}
	AggressionState = NewState;
	AggressionStateChanged.Broadcast(OldState, NewState);
}

void AEnemyBase::EnableEnemyAsThreat_Implementation()
{
	// The early return keeps a repeated call from counting this enemy twice against its target.
	if (bVisibleAsThreat)
	{
		return;
	}
	bVisibleAsThreat = true;
	AEnemyManager* Manager = AEnemyManager::Get(this);
	if (CurrentTarget && Manager)
	{
		Manager->IncrementAggroCount(CurrentTarget);
	}
}

void AEnemyBase::SetCurrentTarget(AActor* NewTarget)
{
	if (NewTarget == CurrentTarget)
	{
		return;
	}
	AActor* OldTarget = CurrentTarget;
	// The new target is stored before the manager hears of it, so a query back to this enemy
	// already gives the new one. The old target is kept aside for that call.
	CurrentTarget = NewTarget;
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->OnEnemyTargetChanged(this, OldTarget, NewTarget);
	}
}

// Replication has already overwritten CurrentTarget when this runs, so the previous target has to
// come from ClientCachedCurrentTarget. The cache is updated last, after the manager has been given
// both.
void AEnemyBase::OnClientReceiveCurrentTarget()
{
	// A target the client no longer has (gone there first) is no target.
	if (CurrentTarget != nullptr && (!IsValid(CurrentTarget) || CurrentTarget->IsActorBeingDestroyed()))
	{
		CurrentTarget = nullptr;
	}
	if (ClientCachedCurrentTarget != CurrentTarget)
	{
		if (AEnemyManager* Manager = AEnemyManager::Get(this))
		{
			Manager->OnEnemyTargetChanged(this, ClientCachedCurrentTarget, CurrentTarget);
		}
	}
	ClientCachedCurrentTarget = CurrentTarget;
}

bool AEnemyBase::IsInCameraViewCone(float ScaleFOV) const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (!IsValid(Controller) || !IsValid(Player))
	{
		// With no controller or local player to measure from, the enemy counts as in view.
		return true;
	}
	// The field of view spans both sides, hence the half: 90 degrees at scale 1 accepts angles
	// below 45 to either side. A larger ScaleFOV widens the cone.
	return Player->GetCameraFOV() * 0.5f * ScaleFOV > FMath::Abs(Controller->CalculatePlayerCameraToEnemyAngleDegrees2D(Player));
}

bool AEnemyBase::IsPointInViewConeToEnemy(const FVector& PlayerLoc, const FVector& Point, float ViewConeRadius, FVector& OutAwayVector) const
{
	const FVector ToEnemy = GetActorLocation() - PlayerLoc;
	const float Length = ToEnemy.Size();
	// An enemy standing on the player gives no axis to divide by. OutAwayVector is left untouched
	// in this case, so the caller must not read it.
	if (Length <= 0.f)
	{
		return false;
	}
	const FVector Axis = ToEnemy / Length;
	// Projects the point onto the line from player to enemy; the difference to that projection is
	// its sideways offset.
	const float AlongAxis = FVector::DotProduct(Point - PlayerLoc, Axis);
	const FVector Closest = PlayerLoc + Axis * AlongAxis;
	const FVector Away = Point - Closest;
	const float AwaySq = Away.SizeSquared();
	if (AwaySq == 0.f)
	{
		// A point exactly on the axis has no direction away from it, so up stands in.
		OutAwayVector = FVector::UpVector;
	}
	else
	{
		// Offsets too small to normalise give a zero vector, which a caller that pushes along it
		// has to expect. The vector is filled in for points outside the cone as well.
		OutAwayVector = AwaySq < 1e-8f ? FVector::ZeroVector : Away / FMath::Sqrt(AwaySq);
	}
	const float Distance = FMath::Sqrt(AwaySq);
	// The cone widens linearly from its apex at the player to ViewConeRadius at the enemy.
	return Distance <= ViewConeRadius && AlongAxis >= 0.f && AlongAxis <= Length && Distance < ViewConeRadius * AlongAxis / Length;
}

void AEnemyBase::ForceAggroIfRoomIsNearlyEmpty()
{
	const int32 Room = ARoomOverseer::GetActorRoomIndex(this, -1);
	// A negative index means the enemy is in no room, and then there is no share of enemies to
	// compare.
	const AEnemyManager* Enemies = Room >= 0 ? AEnemyManager::TryGet(this) : nullptr;
	if (Enemies == nullptr || Enemies->GetPercentageOfEnemiesRemainingInRoom(Room, true) > EnemyTweakables::ForceAggroPercent.Get())
	{
		return;
	}
	UCorvainEnemyPerceptionComponent* Perception = IsValid(CachedController) ? CachedController->GetEnemyPerceptionComponent() : nullptr;
	if (Perception == nullptr)
	{
		return;
	}
	AActor* Current = Perception->GetTargetActor();
	const FVector Location = GetActorLocation();
	// Without a valid target the distance is the largest float, so it never reads as close.
	const float CurrentDistance = IsValid(Current) ? FVector::Dist(Location, Current->GetActorLocation()) : TNumericLimits<float>::Max();
	APlayerCharacter* Nearest = nullptr;
	float NearestDistanceSquared = TNumericLimits<float>::Max();
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		APlayerCharacter* Player = *It;
		// The -1 marks a player to skip: invalid, already the target, or in another room. Real
		// squared distances are never negative, so the test below filters them out.
		const float DistanceSquared = IsValid(Player) && Player != Current && Player->GetCurrentRoomIndex() == Room ? FVector::DistSquared(Location, Player->GetActorLocation()) : -1.f;
		if (DistanceSquared >= 0.f && DistanceSquared < NearestDistanceSquared)
		{
			Nearest = Player;
			NearestDistanceSquared = DistanceSquared;
		}
	}
	AActor* Candidate = Current;
	// A player from the room replaces a missing target outright, while a valid one gives way only
	// if the perception component agrees. The current target is kept even if it has left the room.
	if (!IsValid(Current))
	{
		Candidate = Nearest;
	}
	else if (Nearest != nullptr && Perception->ShouldSwitchTarget(Current, Nearest, CurrentDistance, FMath::Sqrt(NearestDistanceSquared)))
	{
		Candidate = Nearest;
	}
	if (IsValid(Candidate))
	{
		// Renewed every full tick while the room stays nearly empty.
		Perception->ForceAggroForTarget(Candidate, 2.f);
	}
}
