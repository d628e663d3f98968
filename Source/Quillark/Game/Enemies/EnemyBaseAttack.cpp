// The enemy's attack phases and dodge windows.
#include "Game/Enemies/EnemyBase.h"

#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace EnemyBaseAttack
{
	// Shortest duration that counts as a real phase length. It keeps the progress division away
	// from zero and rules out the -1 that a phase without a duration carries.
	constexpr float MinDuration = 1e-8f;
	const FName DamageFlashPhaseParameter(TEXT("DamageFlashPhase"));
	const FName DamageFlashColorParameter(TEXT("DamageFlashColor"));

	// Exactly -1 means no override and reads the tweakable; another value, zero included, is used
	// as given. MulticastSetAttackPhase turns a non-finite length into -1, so that case lands on
	// the tweakable too.
	float GetDodgeWindow(const FEnemyAttackPhaseData& Data)
	{
		return Data.DodgeWindowLengthOverride == -1.f ? EnemyTweakables::GetClamped(EnemyTweakables::DodgeWindow) : Data.DodgeWindowLengthOverride;
	}
}

void AEnemyBase::MulticastSetAttackPhase_Implementation(EAttackPhase NewAttackPhase, float PhaseDuration, float DodgeWindowLength)
{
	// A host's call is taken apart on every client: an unknown phase is no attack, a duration that
	// is not a number is none.
	if (NewAttackPhase > EAttackPhase::EAP_Attacking)
	{
		NewAttackPhase = EAttackPhase::EAP_NotAttacking;
	}
	PhaseDuration = FMath::IsFinite(PhaseDuration) ? PhaseDuration : -1.f;
	DodgeWindowLength = FMath::IsFinite(DodgeWindowLength) ? DodgeWindowLength : -1.f;

	const EAttackPhase OldPhase = CurrentAttackPhaseData.Phase;
	// The warning is given once per phase. Left set from the last attack, this flag would keep the
	// next preparation from flashing in UpdateAttackPhaseTime.
	bHasHandledAttackPhaseWarning = false;
	CurrentAttackPhaseData.Phase = NewAttackPhase;
	CurrentAttackPhaseData.Duration = PhaseDuration;
	CurrentAttackPhaseData.DodgeWindowLengthOverride = DodgeWindowLength;
	CurrentAttackPhaseData.CurrentTime = 0.f;
	if (NewAttackPhase == EAttackPhase::EAP_NotAttacking)
	{
		bThreatIndicatorManuallyHidden = false;
	}
	else if (NewAttackPhase == EAttackPhase::EAP_Attacking && OldPhase == EAttackPhase::EAP_NotAttacking)
	{
		// No preparation to warn during: the warning comes with the attack.
		StartDamageFlash(FColor::Red);
	}
	// Runs last so that a handler sees the new phase data; the old phase is passed along because
	// it has been overwritten by now.
	OnAttackPhaseSet(NewAttackPhase, OldPhase);
}

void AEnemyBase::UpdateAttackPhaseTime(float DeltaSeconds)
{
	FEnemyAttackPhaseData& Data = CurrentAttackPhaseData;
	Data.CurrentTime += DeltaSeconds;
	// With a duration of 1.5 and an offset of 0.5 the flash starts on the first update past 1.0.
	// The condition stays true for the rest of the phase, so the flag is what stops the flash from
	// restarting each update.
	if (!bHasHandledAttackPhaseWarning && Data.Duration > EnemyBaseAttack::MinDuration && Data.Phase == EAttackPhase::EAP_Preparing
		&& Data.CurrentTime > Data.Duration - AttackWarningTimeOffset)
	{
		bHasHandledAttackPhaseWarning = true;
		StartDamageFlash(FColor::Red);
	}
}

// Half a second into a two-second phase gives 0.25. A phase that overruns stays at 1, and one
// without a usable duration reads 0.
float AEnemyBase::GetProgressInAttackPhase() const
{
	const FEnemyAttackPhaseData& Data = CurrentAttackPhaseData;
	return Data.Duration >= EnemyBaseAttack::MinDuration ? FMath::Clamp(Data.CurrentTime / Data.Duration, 0.f, 1.f) : 0.f;
}

void AEnemyBase::UpdateAttackPhaseDurationRemaining(float DurationRemaining)
{
	// Duration counts from the start of the phase, so the elapsed time is added: 0.8 elapsed with
	// 0.5 remaining makes 1.3. The warning and dodge windows hang on the end of the phase and move
	// with it, but a warning already given is not repeated.
	CurrentAttackPhaseData.Duration = CurrentAttackPhaseData.CurrentTime + DurationRemaining;
}

void AEnemyBase::TriggerAttackWarning()
{
	StartDamageFlash(FColor::Red);
}

bool AEnemyBase::IsInDodgeWindow() const
{
	const FEnemyAttackPhaseData& Data = CurrentAttackPhaseData;
	switch (Data.Phase)
	{
	// Preparing for 2 seconds with a window of 0.3 opens the dodge after 1.7.
	case EAttackPhase::EAP_Preparing: return Data.CurrentTime > Data.Duration - EnemyBaseAttack::GetDodgeWindow(Data);
	case EAttackPhase::EAP_Attacking: return true;
	default: return false;
	}
}

bool AEnemyBase::IsInCriticalDodgeWindow(float CritWindow) const
{
	return CurrentAttackPhaseData.Phase == EAttackPhase::EAP_Preparing && CurrentAttackPhaseData.CurrentTime > CurrentAttackPhaseData.Duration - CritWindow;
}

// Latches the chance: once set here, GetDodgeEventTypeForAttackPhase reports a critical dodge
// whatever the phase, even after the window itself has passed.
void AEnemyBase::SetCriticalDodgeAvailableIfInWindow(float CritWindow)
{
	if (IsInCriticalDodgeWindow(CritWindow))
	{
		bIsCriticalDodgeAvailable = true;
	}
}

EEnemyTargetDodgeEventType AEnemyBase::GetDodgeEventTypeForAttackPhase() const
{
	if (bIsCriticalDodgeAvailable)
	{
		return EEnemyTargetDodgeEventType::CriticalDodge;
	}
	const FEnemyAttackPhaseData& Data = CurrentAttackPhaseData;
	if (Data.Phase == EAttackPhase::EAP_Preparing && Data.Duration >= EnemyBaseAttack::MinDuration)
	{
		const float Remaining = Data.Duration - Data.CurrentTime;
		// At 0.8 of a 1.0 preparation, 0.2 remains, which a window of 0.3 accepts. At 1.1 the
		// remainder is negative and there is nothing to dodge until the phase changes.
		return Remaining >= 0.f && Remaining < EnemyBaseAttack::GetDodgeWindow(Data) ? EEnemyTargetDodgeEventType::Dodge : EEnemyTargetDodgeEventType::None;
	}
	if (Data.Phase == EAttackPhase::EAP_Attacking)
	{
		return GetHitboxManagerComponent()->IsCriticalDashAvailable() ? EEnemyTargetDodgeEventType::CriticalDodge : EEnemyTargetDodgeEventType::Dodge;
	}
	return EEnemyTargetDodgeEventType::None;
}

FRotator AEnemyBase::GetAimDirRot() const
{
	// The direction is taken from the gun's position, not the enemy's, so it points at the target
	// from where the shot starts. Without forced aim or a firing gun, AimDir stands.
	const AGunBase* Firing = bForceWeaponAimAtTarget_Enabled ? WeaponManagerComponent->GetCurrentlyFiringWeapon() : nullptr;
	return Firing != nullptr ? (ForceWeaponAimAtTarget_CurrentTarget - Firing->GetActorLocation()).Rotation() : AimDir;
}

FVector AEnemyBase::GetAimingTraceHitLocation() const
{
	return GetActorLocation() + GetActorForwardVector() * 1000.f;
}

bool AEnemyBase::RequestAttackTicket(EAttackTicketType AttackType)
{
	AEnemyManager* Manager = AEnemyManager::Get(this);
	if (!IsValid(Manager))
	{
		return false;
	}
	// A grant stamps the use time and a refusal the request time; the other stamp keeps its old
	// value.
	const bool bGranted = Manager->RequestAttackTicket(this, AttackType);
	(bGranted ? LastTicketUseTime : LastTicketRequestTime) = GetTimeSeconds();
	return bGranted;
}

void AEnemyBase::HandleUnusedTicketRemoved()
{
	// A ticket removed unused still counts as a use from this moment.
	LastTicketUseTime = GetTimeSeconds();
}

void AEnemyBase::StartDamageFlash(FColor Color)
{
	// A new flash starts at full strength and takes over the colour of one still running, so a
	// white hit flash replaces a red warning.
	DamageFlashPhase = 1.f;
	DamageFlashColor = Color;
}

void AEnemyBase::UpdateDamageFlash(float DeltaSeconds)
{
	// A negative phase means idle, which spares the materials a write per update.
	if (DamageFlashPhase < 0.f)
	{
		return;
	}
	// A flash time of zero or less ends the flash at once instead of dividing by it.
	DamageFlashPhase = DamageFlashTime > 0.f ? FMath::Max(DamageFlashPhase - DeltaSeconds / DamageFlashTime, 0.f) : 0.f;
	const FLinearColor Color(DamageFlashColor);
	for (UMaterialInstanceDynamic* Material : MaterialInstances)
	{
		if (Material)
		{
			Material->SetScalarParameterValue(EnemyBaseAttack::DamageFlashPhaseParameter, DamageFlashPhase);
			Material->SetVectorParameterValue(EnemyBaseAttack::DamageFlashColorParameter, Color);
		}
	}
	// Zero is written to the materials first and the phase goes idle afterwards. Going idle
	// without that write would leave the last tint on the mesh.
	if (DamageFlashPhase == 0.f)
	{
		DamageFlashPhase = -1.f;
	}
}

void AEnemyBase::OnRep_CurrentEnemyStatus()
{
	FCurrentEnemyStatus& Status = CurrentEnemyStatus;
	if (Status.AggressionState > static_cast<uint8>(EAggressionState::EAS_InCombat))
	{
		Status.AggressionState = FCurrentEnemyStatus().AggressionState;
	}
	// Entries with an unknown source go first, so the cap below is spent on known ones. Repeated
	// sources can still exceed it, and the surplus is cut from the end.
	Status.RequestedRotations.RemoveAll([](const FSourceRotationPair& Pair) { return Pair.Source >= EEnemyRotationSource::ERS_MAX; });
	const int32 MaxRotations = static_cast<int32>(EEnemyRotationSource::ERS_MAX);
	if (Status.RequestedRotations.Num() > MaxRotations)
	{
		Status.RequestedRotations.SetNum(MaxRotations);
	}
}
