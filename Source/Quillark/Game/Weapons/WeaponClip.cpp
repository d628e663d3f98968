/*
 * Answers a weapon's questions about its ammunition, spends bullets, refills them over time and
 * announces reloads and count changes. The base class supplies neutral answers and the
 * notifications, which go first to the clip's delegates and then to the owning player weapon. The
 * overheating clip keeps a fractional count: ConsumeBullets lowers it and, on reaching zero,
 * starts an active reload or waits for the trigger, and TickComponent moves the count back up.
 * ReloadDone ends a reload and sets the final count.
 */
#include "Game/Weapons/WeaponClip.h"

#include "Curves/CurveFloat.h"
#include "Game/Weapons/GunTweakableRef.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Net/UnrealNetwork.h"

DEFINE_LOG_CATEGORY_STATIC(LogWeaponClip, Log, All);

float UWeaponClip::GetNumBullets_Implementation()
{
	ReportMissingOverride(TEXT("UWeaponClip::GetNumBullets_Implementation"));
	return 0.f;
}

float UWeaponClip::GetReloadSpeedMultplier_Implementation()
{
	ReportMissingOverride(TEXT("UWeaponClip::GetReloadSpeedMultplier_Implementation"));
	return 1.f;
}

float UWeaponClip::GetReloadTimeRemaining_Implementation()
{
	ReportMissingOverride(TEXT("UWeaponClip::GetReloadTimeRemaining_Implementation"));
	return 0.f;
}

bool UWeaponClip::IsReloading_Implementation()
{
	ReportMissingOverride(TEXT("UWeaponClip::IsReloading_Implementation"));
	return false;
}

void UWeaponClip::ReportMissingOverride(const TCHAR* Function) const
{
	// Game thread only, as every clip call.
	static TSet<FName> ReportedClasses;
	// Keyed by class and not by function, so after one reported override the class's other missing
	// ones log nothing.
	const FName ClassName = GetClass()->GetFName();
	if (ReportedClasses.Contains(ClassName))
	{
		return;
	}
	ReportedClasses.Add(ClassName);
	UE_LOG(LogWeaponClip, Warning, TEXT("%s does not implement %s: it answers as an empty clip that is not reloading"), *ClassName.ToString(), Function);
}

float UWeaponClip::GetClipPercentage()
{
	// A fraction, not 0 to 100: 5 of 10 gives 0.5. The floor of 1 avoids a division by zero, and
	// the result passes 1 when the count exceeds a lowered maximum.
	return GetNumBullets() / static_cast<float>(FMath::Max(GetMaxBullets(), 1));
}

bool UWeaponClip::HasBullets(int32 NumBullets)
{
	return GetNumBullets() >= static_cast<float>(NumBullets);
}

bool UWeaponClip::CheckIfReadyToFire_Implementation()
{
	return !IsReloading() && GetNumBullets() >= 1.f;
}

void UWeaponClip::ReloadStarted_Implementation()
{
	OnReloadStarted.Broadcast(this);
	if (APlayerWeapon* Weapon = Cast<APlayerWeapon>(GetOwner()))
	{
		Weapon->NotifyReloadStarted(GetReloadTimeRemaining());
	}
}

void UWeaponClip::ReloadDone_Implementation(float FillPercent)
{
	OnReloadDone.Broadcast(this);
	if (APlayerWeapon* Weapon = Cast<APlayerWeapon>(GetOwner()))
	{
		Weapon->NotifyReloadDone();
	}
}

void UWeaponClip::BroadcastClipStatusChanged()
{
	OnClipStatusChanged.Broadcast(this);
	if (APlayerWeapon* Weapon = Cast<APlayerWeapon>(GetOwner()))
	{
		Weapon->NotifyClipStatusChanged();
	}
}

// --- Overheating clip --------------------------------------------------------------------------

UWeaponOverheatingClip::UWeaponOverheatingClip()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	SetIsReplicatedByDefault(true);
}

void UWeaponOverheatingClip::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Only tuning is listed. The count, the timers and the reload flags are left out, so this list
	// does not synchronise them.
	DOREPLIFETIME(UWeaponOverheatingClip, MaxBullets);
	DOREPLIFETIME(UWeaponOverheatingClip, ReloadTimeActive);
	DOREPLIFETIME(UWeaponOverheatingClip, ReloadCurveActive);
	DOREPLIFETIME(UWeaponOverheatingClip, bUsePassiveReload);
	DOREPLIFETIME(UWeaponOverheatingClip, ReloadTimePassive);
	DOREPLIFETIME(UWeaponOverheatingClip, ReloadCurvePassive);
	DOREPLIFETIME(UWeaponOverheatingClip, ReloadDelayPassive);
	DOREPLIFETIME(UWeaponOverheatingClip, bEmptyClipsBeforeReload);
	DOREPLIFETIME(UWeaponOverheatingClip, bWaitForTriggerReleaseBeforeReload);
}

void UWeaponOverheatingClip::BeginPlay()
{
	CurrentBullets = static_cast<float>(GetMaxBullets());
	Super::BeginPlay();
}

int32 UWeaponOverheatingClip::GetMaxBullets_Implementation()
{
	if (!IsValid(OwnerWeapon))
	{
		return MaxBullets;
	}
	// A negative upgrade cannot push the size below zero: 10 with -15 gives 0.
	return static_cast<int32>(FMath::Max(0.f, static_cast<float>(MaxBullets) + OwnerWeapon->GetActiveUpgrades().ClipUpgrades.MaxBullets));
}

bool UWeaponOverheatingClip::CanStartReloading_Implementation()
{
	return !IsReloading() && CurrentBullets < static_cast<float>(GetMaxBullets());
}

float UWeaponOverheatingClip::GetActiveReloadDuration() const
{
	if (!IsValid(OwnerWeapon))
	{
		return FMath::Max(ReloadTimeActive, 1e-8f);
	}
	// The upgrade's seconds are added before the cooldown modifier sees the sum. The floor keeps
	// the divisions in TickComponent and GetReloadSpeedMultplier away from zero.
	return FMath::Max(OwnerWeapon->ModifyCooldown(ReloadTimeActive + OwnerWeapon->GetActiveUpgrades().ClipUpgrades.OverheatingReloadTimeActive), 1e-8f);
}

float UWeaponOverheatingClip::GetPassiveReloadDuration() const
{
	if (!IsValid(OwnerWeapon))
	{
		return FMath::Max(ReloadTimePassive, 1e-8f);
	}
	return FMath::Max(OwnerWeapon->ModifyCooldown(ReloadTimePassive + OwnerWeapon->GetActiveUpgrades().ClipUpgrades.OverheatingReloadTimePassive), 1e-8f);
}

float UWeaponOverheatingClip::GetReloadSpeedMultplier_Implementation()
{
	return ReloadTimeActive / GetActiveReloadDuration();
}

float UWeaponOverheatingClip::GetReloadTimeRemaining_Implementation()
{
	// Linear in the missing share, whatever the curve: with 3 seconds and 4 of 10 bullets left it
	// answers 1.8.
	return GetActiveReloadDuration() * FMath::Clamp(1.f - GetClipPercentage(), 0.f, 1.f);
}

bool UWeaponOverheatingClip::ConsumeBullets_Implementation(int32 NumBullets)
{
	if (static_cast<float>(NumBullets) > CurrentBullets || IsReloading())
	{
		return false;
	}
	if (GunTweakables::InfiniteAmmo.Get())
	{
		return true;
	}
	// Truncation drops a partly refilled bullet: 7.6 minus 1 leaves 6, not 6.6.
	CurrentBullets = FMath::Max(FMath::TruncToFloat(CurrentBullets - static_cast<float>(NumBullets)), 0.f);
	// A shot that leaves bullets restarts the passive pause and the passive curve; an emptied clip
	// goes to the active reload below instead.
	if (CurrentBullets >= 1.f && ReloadDelayPassive > 0.f && NumBullets > 0)
	{
		CurrentReloadDelayPassive = ReloadDelayPassive;
		CurrentReloadDuration = 0.f;
	}
	if (CurrentBullets <= 0.f)
	{
		if (bWaitForTriggerReleaseBeforeReload)
		{
			bIsWaitingForTriggerReleaseToReload = true;
		}
		else
		{
			bIsActiveReload = true;
			CurrentReloadDuration = 0.f;
			ReloadStarted();
		}
	}
	BroadcastClipStatusChanged();
	return true;
}

bool UWeaponOverheatingClip::StartReload_Implementation(bool bImmediate, float Percentage)
{
	if (bImmediate)
	{
		// An immediate reload skips the CanStartReloading test. Percentage is a fraction, so 0.5
		// fills half the clip.
		ReloadDone(Percentage);
		return true;
	}
	if (!CanStartReloading())
	{
		return false;
	}
	bIsActiveReload = true;
	if (bEmptyClipsBeforeReload)
	{
		CurrentBullets = 0.f;
	}
	return true;
}

void UWeaponOverheatingClip::ReloadDone_Implementation(float FillPercent)
{
	// Cleared before the broadcasts, so listeners that ask IsReloading get false.
	bIsActiveReload = false;
	const float Old = CurrentBullets;
	CurrentBullets = static_cast<float>(GetMaxBullets()) * FillPercent;
	if (FMath::Abs(CurrentBullets - Old) > 1e-8f)
	{
		BroadcastClipStatusChanged();
	}
	Super::ReloadDone_Implementation(FillPercent);
}

void UWeaponOverheatingClip::SetMaxBullets_Implementation(int32 NumBullets, bool Reload)
{
	MaxBullets = NumBullets;
	if (Reload)
	{
		CurrentBullets = static_cast<float>(GetMaxBullets());
		BroadcastClipStatusChanged();
	}
}

void UWeaponOverheatingClip::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const float M = static_cast<float>(GetMaxBullets());
	const float Old = CurrentBullets;
	APlayerWeapon* Weapon = Cast<APlayerWeapon>(GetOwner());
	// An owner that is no APlayerWeapon never counts as idle, so its clip neither refills
	// passively nor leaves the wait for the trigger.
	const bool bOwnerIdle = Weapon != nullptr && !Weapon->IsCurrentlyFiring();
	const float P = IsValid(OwnerWeapon) ? OwnerWeapon->GetProficiencyWeaponModifier(-1.f) : 1.f;

	if (bIsWaitingForTriggerReleaseToReload && bOwnerIdle)
	{
		bIsActiveReload = true;
		bIsWaitingForTriggerReleaseToReload = false;
		CurrentReloadDuration = 0.f;
		ReloadStarted();
	}

	if (bIsActiveReload)
	{
		// Covers a count that was filled during the reload, as SetMaxBullets does when Reload is
		// set.
		if (CurrentBullets >= M)
		{
			ReloadDone(1.f);
		}
		else
		{
			CurrentReloadDuration += DeltaTime;
			const float F = FMath::Min(CurrentReloadDuration / (P * GetActiveReloadDuration()), 1.f);
			if (F >= 1.f)
			{
				// Set first, so that ReloadDone finds no change and the status notice goes out
				// once, at the end of this tick.
				CurrentBullets = M;
				ReloadDone(1.f);
			}
			else
			{
				// The curve maps progress to an absolute fill, not an increment. Without one, at
				// 1.5 of 3 seconds and a factor of 1, a clip of 10 stands at 5 whatever it held
				// when the reload began.
				const float Fill = ReloadCurveActive ? ReloadCurveActive->GetFloatValue(F) : F;
				CurrentBullets = FMath::Clamp(M * Fill, 0.f, M);
				if (CurrentBullets >= M)
				{
					ReloadDone(1.f);
				}
			}
		}
	}
	else if (CurrentBullets < M && bOwnerIdle)
	{
		if (CurrentReloadDelayPassive > 0.f)
		{
			CurrentReloadDelayPassive -= DeltaTime;
			// Sent although the count stands still, so listeners can follow the pause.
			BroadcastClipStatusChanged();
		}
		else
		{
			CurrentReloadDuration += DeltaTime;
			// Unlike the active curve, this one is read at elapsed seconds and scales the refill
			// rate.
			const float C = ReloadCurvePassive ? ReloadCurvePassive->GetFloatValue(CurrentReloadDuration) : 1.f;
			// With 10 bullets, 2 seconds, both factors 1 and a tick of 0.1 seconds this adds 0.5.
			CurrentBullets = FMath::Clamp(CurrentBullets + M / (P * GetPassiveReloadDuration()) * DeltaTime * C, 0.f, M);
		}
	}

	if (FMath::Abs(CurrentBullets - Old) > 1e-8f)
	{
		BroadcastClipStatusChanged();
	}
}
