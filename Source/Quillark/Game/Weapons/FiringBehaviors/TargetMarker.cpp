/*
 * Collects lock-on targets while at least one seek request is open, then fires at them one by one
 * from the tick. The trigger and the gun's lock-on delegates both add to SeekingTargetsRequests,
 * and the volley is queued when the last request ends. Targets move from LockedTargets to
 * PendingFireTargets, and no new ones are marked until that queue is empty. HUD pointers are kept
 * apart in HUDThingPointers, from marking until the shot or the loss of the target.
 */
#include "Game/Weapons/FiringBehaviors/TargetMarker.h"

#include "AkComponent.h"
#include "GameFramework/PlayerController.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Weapons/ForceWorldDirection.h"
#include "Game/Weapons/GunClip.h"
#include "Game/Weapons/ModularGun.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/OnScreenThingPointer.h"

void UTargetMarker::BeginPlay()
{
	Super::BeginPlay();
	if (!IsValid(OwnerGun))
	{
		return;
	}
	OwnerGun->OverrideOwnerLockOnStartBehaviorDelegate.AddUniqueDynamic(this, &UTargetMarker::RequestStartSeekingTargets);
	OwnerGun->OverrideOwnerLockOnEndBehaviorDelegate.AddUniqueDynamic(this, &UTargetMarker::RequestStopSeekingTargets);
	// The component is created on the gun, not on this behavior, so EndPlay has to destroy it
	// itself.
	DirectionEnforcer = NewObject<UForceWorldDirection>(OwnerGun);
	DirectionEnforcer->RegisterComponent();
}

void UTargetMarker::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (IsValid(DirectionEnforcer))
	{
		DirectionEnforcer->DestroyComponent();
	}
	for (const TPair<ULockOnTargetComponent*, UOnScreenThingPointer*>& Entry : HUDThingPointers)
	{
		if (IsValid(Entry.Value))
		{
			Entry.Value->RemoveFromParent();
		}
	}
	HUDThingPointers.Empty();
	if (OwnerGun != nullptr)
	{
		OwnerGun->OverrideOwnerLockOnStartBehaviorDelegate.RemoveDynamic(this, &UTargetMarker::RequestStartSeekingTargets);
		OwnerGun->OverrideOwnerLockOnEndBehaviorDelegate.RemoveDynamic(this, &UTargetMarker::RequestStopSeekingTargets);
	}
	Super::EndPlay(EndPlayReason);
}

void UTargetMarker::StartFiring()
{
	if (bFiringHeld)
	{
		return;
	}
	// If the lock-on input is already seeking, a press sends off the targets marked so far and
	// seeking goes on.
	if (IsSeekingTargets())
	{
		FireAtTargets();
	}
	if (!IsSeekingTargets())
	{
		LockedTargets.Reset();
	}
	++SeekingTargetsRequests;
	bFiringHeld = true;
}

void UTargetMarker::StopFiring()
{
	if (!bFiringHeld)
	{
		return;
	}
	bFiringHeld = false;
	// With trigger and lock-on input both held the count is 2; letting go of the trigger leaves 1,
	// and nothing is fired yet. Max keeps the count from going negative when
	// RequestStopSeekingTargets has already set it to 0.
	SeekingTargetsRequests = FMath::Max(0, SeekingTargetsRequests - 1);
	if (SeekingTargetsRequests == 0)
	{
		FireAtTargets();
	}
}

void UTargetMarker::RequestStartSeekingTargets()
{
	if (!IsSeekingTargets())
	{
		LockedTargets.Reset();
	}
	++SeekingTargetsRequests;
}

void UTargetMarker::RequestStopSeekingTargets()
{
	if (SeekingTargetsRequests <= 1)
	{
		SeekingTargetsRequests = 0;
		FireAtTargets();
	}
	else
	{
		--SeekingTargetsRequests;
	}
}

bool UTargetMarker::FireAtTargets()
{
	const bool bAnyMarked = !LockedTargets.IsEmpty();
	// HUD pointers stay up until each target's shot. The first shot waits a full interval, about
	// 0.22 seconds at the default rate and a modifier of 1, and a call during a volley starts that
	// wait again.
	PendingFireTargets.Append(LockedTargets);
	LockedTargets.Reset();
	PendingFireDelay = GetVolleyInterval();
	return bAnyMarked;
}

bool UTargetMarker::IsCurrentlyFiring() const
{
	const UGunClip* Clip = IsValid(OwnerGun) ? OwnerGun->Clip : nullptr;
	// Seeking does not count as firing during a reload, but a queued volley does.
	return (IsSeekingTargets() && !(IsValid(Clip) && Clip->IsReloading())) || !PendingFireTargets.IsEmpty();
}

void UTargetMarker::RemoveHUDTarget(ULockOnTargetComponent* Target, bool bForce)
{
	UOnScreenThingPointer** Found = HUDThingPointers.Find(Target);
	// Without bForce, a target that is still marked keeps its pointer.
	if (Found == nullptr || (!bForce && LockedTargets.Contains(Target)))
	{
		return;
	}
	if (IsValid(*Found))
	{
		(*Found)->TargetActor = nullptr;
		(*Found)->RemoveFromParent();
	}
	HUDThingPointers.Remove(Target);
}

ACorvainHUD* UTargetMarker::TryAccessHUD()
{
	if (IsValid(HudReference))
	{
		return HudReference;
	}
	// A failed lookup is not remembered, so the next call tries again; callers must expect null.
	APlayerController* Controller = IsValid(OwnerGun) ? Cast<APlayerController>(OwnerGun->GetInstigatorController()) : nullptr;
	if (IsValid(Controller))
	{
		HudReference = Cast<ACorvainHUD>(Controller->GetHUD());
	}
	return HudReference;
}

// The queue must not be empty. A target that has become invalid uses up its turn without a shot.
void UTargetMarker::FireNextQueuedTarget()
{
	ULockOnTargetComponent* Target = PendingFireTargets[0];
	PendingFireTargets.RemoveAt(0);
	if (IsValid(Target) && IsValid(OwnerGun))
	{
		if (IsValid(DirectionEnforcer))
		{
			// A draw of 0 gives pitch 40 and yaw 0, a draw of 32767 gives pitch 90 and yaw 360.
			const float Pitch = 40.f + 50.f * (FMath::Rand() / 32767.f);
			const float Yaw = 360.f * (FMath::Rand() / 32767.f);
			DirectionEnforcer->OverrideDir(FRotator(Pitch, Yaw, 0.f));
		}
		// Direction and homing target must be in place before FireShot. Both are taken back below,
		// even when no shot was fired, so that they do not carry over to later shots.
		OwnerGun->SetHomingTarget(Target);
		OwnerGun->FireShot(FRotator::ZeroRotator);
		RemoveHUDTarget(Target, false);
	}
	if (IsValid(DirectionEnforcer))
	{
		DirectionEnforcer->UnOverrideDir();
	}
	if (IsValid(OwnerGun))
	{
		OwnerGun->SetHomingTarget(nullptr);
	}
	PendingFireDelay = GetVolleyInterval();
}

void UTargetMarker::MarkMainLockOnTarget()
{
	UGunClip* Clip = IsValid(OwnerGun) ? OwnerGun->Clip : nullptr;
	AActor* Owner = IsValid(OwnerGun) ? OwnerGun->GetOwner() : nullptr;
	if (!IsValid(Owner) || !IsValid(Clip) || !Clip->HasEnoughAmmoToFire(1))
	{
		return;
	}
	const ULockOnComponent* LockOn = Owner->FindComponentByClass<ULockOnComponent>();
	ULockOnTargetComponent* Target = IsValid(LockOn) ? LockOn->GetMainLockOnTarget() : nullptr;
	// Checked before the bullet is spent, so looking at the same target for many ticks costs one
	// bullet.
	if (!IsValid(Target) || LockedTargets.Contains(Target))
	{
		return;
	}
	Clip->ConsumeBullets(1);
	LockedTargets.Add(Target);
	if (IsValid(OnMarkSoundEvent))
	{
		OwnerGun->MechanicalSounds->PostAkEvent(OnMarkSoundEvent);
	}
	// A pointer left from an earlier mark is reused. Without a HUD the mark still counts, just
	// without a pointer.
	ACorvainHUD* HUD = HUDThingPointers.Contains(Target) ? nullptr : TryAccessHUD();
	if (IsValid(HUD) && IsValid(HUD->HUDWidget))
	{
		if (UOnScreenThingPointer* Pointer = HUD->HUDWidget->AddOnScreenThingPointer(OnScreenThingPointerClass))
		{
			HUDThingPointers.Add(Target, Pointer);
		}
	}
}

void UTargetMarker::RefreshMarkedTargets()
{
	// Runs backwards because RemoveAt shifts the later entries down. The bullet spent on a dropped
	// mark stays spent.
	for (int32 Index = LockedTargets.Num() - 1; Index >= 0; --Index)
	{
		ULockOnTargetComponent* Target = LockedTargets[Index];
		if (!IsValid(Target) || !Target->bIsLockOnAllowed)
		{
			LockedTargets.RemoveAt(Index);
			RemoveHUDTarget(Target, true);
			continue;
		}
		if (UOnScreenThingPointer** Pointer = HUDThingPointers.Find(Target); Pointer != nullptr && IsValid(*Pointer))
		{
			(*Pointer)->TargetPoint = Target->GetComponentLocation();
			(*Pointer)->TargetActor = Target->GetOwner();
		}
	}
}

void UTargetMarker::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!PendingFireTargets.IsEmpty())
	{
		PendingFireDelay -= DeltaTime;
		if (PendingFireDelay <= 0.f)
		{
			FireNextQueuedTarget();
			// Volley shots were paid for when marked; an empty clip reloads once the volley is over.
			UGunClip* Clip = IsValid(OwnerGun) ? OwnerGun->Clip : nullptr;
			if (PendingFireTargets.IsEmpty() && IsValid(Clip) && !Clip->HasEnoughAmmoToFire(1))
			{
				Clip->StartReloading();
			}
		}
	}
	else if (IsSeekingTargets())
	{
		MarkMainLockOnTarget();
		RefreshMarkedTargets();
	}
	// Gathered first and removed afterwards, since RemoveHUDTarget changes the map that is being
	// walked.
	TArray<ULockOnTargetComponent*> Gone;
	for (const TPair<ULockOnTargetComponent*, UOnScreenThingPointer*>& Entry : HUDThingPointers)
	{
		if (Entry.Key == nullptr || !IsValid(Entry.Key))
		{
			Gone.Add(Entry.Key);
		}
	}
	for (ULockOnTargetComponent* Target : Gone)
	{
		RemoveHUDTarget(Target, true);
	}
}
