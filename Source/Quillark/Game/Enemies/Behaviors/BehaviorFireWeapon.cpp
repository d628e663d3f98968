/*
 * Fires one weapon of the enemy, freely or in step with an attack animation, as a state machine on
 * BehaviorState. Enter leads to FireCurrentWeapon, which requests the animation and picks the
 * state; SetState starts or stops the weapon on a change, and Exit returns to None. While an
 * animation drives the firing, its segment callbacks switch the weapon and its end finishes or
 * repeats the attack. Calls to the weapon go through TryGetWeaponManager, which gives null without
 * authority or a live enemy.
 */
#include "Game/Enemies/Behaviors/BehaviorFireWeapon.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/WeaponManagerComponent.h"

UWeaponManagerComponent* UBehaviorFireWeapon::TryGetWeaponManager() const
{
	const bool bLive = IsValid(EnemyCharacter) && !EnemyCharacter->IsActorBeingDestroyed();
	return bLive && EnemyCharacter->HasAuthority() ? EnemyCharacter->GetWeaponManagerComponent() : nullptr;
}

bool UBehaviorFireWeapon::IsWeaponUsageDisabled() const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	return Controller != nullptr && Controller->HasControlFlags(ECharacterControlFlags::DisableWeaponUsage);
}

void UBehaviorFireWeapon::StartWeapon() const
{
	if (UWeaponManagerComponent* Weapons = TryGetWeaponManager())
	{
		Weapons->RequestWeaponStartFiring(BehaviorSettings.WeaponIndex);
	}
}

void UBehaviorFireWeapon::StopWeapon() const
{
	if (UWeaponManagerComponent* Weapons = TryGetWeaponManager())
	{
		Weapons->RequestWeaponStopFiring(BehaviorSettings.WeaponIndex);
	}
}

bool UBehaviorFireWeapon::IsRunnable() const
{
	if (GetEnemyController() == nullptr)
	{
		return false;
	}
	// A behaviour that is already firing stays runnable without the weapon and sight checks below,
	// so losing sight of the target does not stop it here. An interrupted one is not runnable
	// until its state changes.
	switch (BehaviorState)
	{
	case EFireWeaponState::AutoFiring:
	case EFireWeaponState::DrivenByAnimationRequest:
		return true;
	case EFireWeaponState::FiringInterrupted:
	case EFireWeaponState::AnimationRequestEnded:
		return false;
	default:
		break;
	}
	const UWeaponManagerComponent* Weapons = TryGetWeaponManager();
	if (IsWeaponUsageDisabled() || Weapons == nullptr || !IsValid(Weapons->GetWeapon(BehaviorSettings.WeaponIndex)))
	{
		return false;
	}
	return !BehaviorSettings.bCheckVisibilityFromWeaponSocket || CanSeeTargetFromWeaponSocket();
}

// Relies on IsRunnable having checked the controller, the enemy and the weapon manager, which are
// used here without a test. No valid target counts as not seen.
bool UBehaviorFireWeapon::CanSeeTargetFromWeaponSocket() const
{
	const UCorvainEnemyPerceptionComponent* Perception = GetEnemyController()->GetEnemyPerceptionComponent();
	const AActor* Target = IsValid(Perception) ? Perception->GetTargetActor(true) : nullptr;
	const USkeletalMeshComponent* Mesh = EnemyCharacter->GetMesh();
	const UWorld* World = GetWorld();
	if (!IsValid(Target) || Mesh == nullptr || World == nullptr)
	{
		return false;
	}
	const FVector From = Mesh->GetSocketLocation(TryGetWeaponManager()->GetWeaponAttachmentSocketName(BehaviorSettings.WeaponIndex));
	FCollisionQueryParams Params;
	// The trace starts at a socket on the enemy, whose own collision could otherwise block it.
	Params.AddIgnoredActor(EnemyCharacter);
	FHitResult Hit;
	// The target's own collision counts as the blocking hit that shows it.
	return World->LineTraceSingleByChannel(Hit, From, Target->GetActorLocation(), ECC_Visibility, Params);
}

void UBehaviorFireWeapon::Enter()
{
	FireCurrentWeapon();
}

bool UBehaviorFireWeapon::AddAttackRequest()
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	UAnimationMessagingComponent* Messaging = IsValid(EnemyCharacter) ? EnemyCharacter->GetAnimationMessagingComponent() : nullptr;
	if (Controller == nullptr || !IsValid(Messaging))
	{
		return false;
	}
	// The animation's own runtime data carries the correction target to the request.
	const FAnimationRequestDescriptor& Request = BehaviorSettings.AnimationRequest;
	// Filled before the request is added. If the runtime data is of another class, the correction
	// target is not passed on but the request is still made.
	if (UAnimRequestRuntimeData_EnemyAction* Action = Cast<UAnimRequestRuntimeData_EnemyAction>(Messaging->GetRuntimeDataOfClass(Request.RuntimeDataClass)))
	{
		Action->Location = DeltaCorrectionTarget;
		Action->TargetActor = nullptr;
	}
	return Messaging->AddAnimationRequestFromDescriptor(this, Request, true);
}

void UBehaviorFireWeapon::FireCurrentWeapon()
{
	if (TryGetWeaponManager() == nullptr)
	{
		return;
	}
	if (AddAttackRequest())
	{
		// When synchronised, the weapon waits for the animation's segments; otherwise SetState
		// starts it at once beside the animation.
		SetState(BehaviorSettings.bSyncFiringToAnimation ? EFireWeaponState::DrivenByAnimationRequest : EFireWeaponState::AutoFiring);
	}
	else if (BehaviorSettings.bRequireAnimationRequest)
	{
		// A required animation was refused: the behaviour finishes without firing and returns
		// before the attack phase is announced.
		SetState(EFireWeaponState::None);
		SetBehaviorRunState(EBehaviorRunState::Finished);
		return;
	}
	else if (BehaviorState != EFireWeaponState::AutoFiring)
	{
		// The animation is optional here, so the weapon fires without it. The condition above
		// keeps a weapon that is already firing from being started again.
		BehaviorState = EFireWeaponState::AutoFiring;
		StartWeapon();
	}
	if (IsValid(EnemyCharacter))
	{
		EnemyCharacter->MulticastSetAttackPhase(EAttackPhase::EAP_Attacking, -1.f, -1.f);
	}
}

void UBehaviorFireWeapon::RemoveAttackRequest()
{
	UAnimationMessagingComponent* Messaging = IsValid(EnemyCharacter) ? EnemyCharacter->GetAnimationMessagingComponent() : nullptr;
	if (IsValid(Messaging))
	{
		Messaging->RemoveAnimationRequest(BehaviorSettings.AnimationRequest.DescriptionData, this, true);
	}
}

void UBehaviorFireWeapon::SetState(EFireWeaponState State)
{
	// Makes a repeated change harmless: Exit from None sends no stop to the weapon.
	if (State == BehaviorState)
	{
		return;
	}
	const EFireWeaponState Old = BehaviorState;
	// Changed before any call below, so if removing the request raises an end event,
	// HandleRequestEnded sees another state and ignores it.
	BehaviorState = State;
	if (TryGetWeaponManager() == nullptr)
	{
		return;
	}
	if (State == EFireWeaponState::AutoFiring)
	{
		StartWeapon();
		return;
	}
	if (State == EFireWeaponState::DrivenByAnimationRequest)
	{
		// Holds the behaviour open until the end of the request marks it finished.
		SetBehaviorRunState(EBehaviorRunState::KeepRunning);
		// Forgets the segment of an earlier animation until this one reports its first.
		CurrentSegment = EAnimationActionSegmentType::Invalid;
	}
	if (Old == EFireWeaponState::AutoFiring)
	{
		StopWeapon();
	}
	else if (Old == EFireWeaponState::DrivenByAnimationRequest)
	{
		RemoveAttackRequest();
		StopWeapon();
	}
}

void UBehaviorFireWeapon::OnRequestActionSegmentReached_Implementation(UAnimRequestDescriptionData_Base* RequestData, const FTrackedAnimActionInstance_Base& ActionInstance,
	EAnimationActionSegmentType SegmentType)
{
	// Stored ahead of the checks, so the segment getter follows the animation even when
	// bAutoFireWeapon is off.
	CurrentSegment = SegmentType;
	if (BehaviorState != EFireWeaponState::DrivenByAnimationRequest || !BehaviorSettings.bAutoFireWeapon || TryGetWeaponManager() == nullptr)
	{
		return;
	}
	// Only the active segment fires; reaching any other one stops the weapon.
	if (SegmentType == EAnimationActionSegmentType::ActionActive)
	{
		StartWeapon();
	}
	else
	{
		StopWeapon();
	}
}

void UBehaviorFireWeapon::HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType)
{
	// Any event but the beginning is treated as the end of the request, whether it completed or
	// not.
	if (EventType != EAnimationRequestEventType::RequestBegan)
	{
		HandleRequestEnded();
	}
}

void UBehaviorFireWeapon::HandleRequestEnded()
{
	if (BehaviorState != EFireWeaponState::DrivenByAnimationRequest)
	{
		return;
	}
	if (bLoopAnimRequest)
	{
		// A looping attack asks for the same animation again and keeps its state, so the behaviour
		// is not marked finished.
		AddAttackRequest();
		return;
	}
	SetBehaviorRunState(EBehaviorRunState::Finished);
}

void UBehaviorFireWeapon::Update(float DeltaTime)
{
	// Only free firing is interrupted here, not firing driven by an animation. Once interrupted it
	// does not resume when the flag clears; it takes Exit, a new Enter or a weapon change to leave
	// that state.
	if (BehaviorState == EFireWeaponState::AutoFiring && bIsRunning && GetEnemyController() != nullptr && IsWeaponUsageDisabled())
	{
		BehaviorState = EFireWeaponState::FiringInterrupted;
		StopWeapon();
	}
}

void UBehaviorFireWeapon::Exit()
{
	SetState(EFireWeaponState::None);
	if (IsValid(EnemyCharacter))
	{
		EnemyCharacter->MulticastSetAttackPhase(EAttackPhase::EAP_NotAttacking, -1.f, -1.f);
	}
	// Keeps the next run from correcting towards this run's target.
	DeltaCorrectionTarget = FVector::ZeroVector;
}

void UBehaviorFireWeapon::SetWeaponIndex(int32 NewWeaponIndex)
{
	if (NewWeaponIndex == BehaviorSettings.WeaponIndex)
	{
		return;
	}
	// Before the behaviour has a controller there are no control flags to read: only the index.
	if (GetEnemyController() == nullptr)
	{
		BehaviorSettings.WeaponIndex = NewWeaponIndex;
		return;
	}
	// While weapon use is disabled the change is refused and the old index stays.
	if (IsWeaponUsageDisabled())
	{
		return;
	}
	if (!bIsRunning)
	{
		BehaviorSettings.WeaponIndex = NewWeaponIndex;
		return;
	}
	if (BehaviorState != EFireWeaponState::FiringInterrupted)
	{
		const EFireWeaponState Old = BehaviorState;
		// Leaving the firing state first does two things: an end event from the removed request is
		// ignored, and FireCurrentWeapon sees a real state change. Had the state stayed
		// AutoFiring, neither SetState nor the fallback would start the new weapon.
		BehaviorState = EFireWeaponState::FiringInterrupted;
		if (TryGetWeaponManager() != nullptr)
		{
			if (Old == EFireWeaponState::DrivenByAnimationRequest)
			{
				RemoveAttackRequest();
			}
			// StopWeapon reads the index from the settings, so it must run before the index
			// changes: going from 0 to 1 stops weapon 0, then fires weapon 1.
			StopWeapon();
		}
	}
	BehaviorSettings.WeaponIndex = NewWeaponIndex;
	FireCurrentWeapon();
}

EAnimationActionSegmentType UBehaviorFireWeapon::GetCurrentAnimationActionSegmentType() const
{
	// CurrentSegment keeps its last value after the animation-driven state ends, so it is reported
	// only within that state.
	return BehaviorState == EFireWeaponState::DrivenByAnimationRequest ? CurrentSegment : EAnimationActionSegmentType::Invalid;
}
