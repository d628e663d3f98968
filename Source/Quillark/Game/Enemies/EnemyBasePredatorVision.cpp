// The enemy's predator vision.
#include "Game/Enemies/EnemyBase.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "KZWParticleComponent.h"

namespace
{
	// Sets or clears one bit and keeps the rest: 0101 with bit 0010 gives 0111 if it holds, and
	// 0101 again once it no longer does.
	uint8 WithCondition(uint8 Conditions, uint8 Bit, bool bHolds)
	{
		return bHolds ? (Conditions | Bit) : (Conditions & ~Bit);
	}
}

// Called from each enabled update until it succeeds, because the local player or its adrenaline
// component may not exist yet. The bound flag is set only at the end, so an early return leaves
// the next update free to try again.
void AEnemyBase::BindPredatorVision()
{
	if (!PredatorVisionEnabled || bPredatorVisionBound)
	{
		return;
	}
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	UAdrenalineComponent* Adrenaline = Player ? Player->AdrenalineComponent : nullptr;
	if (!IsValid(Adrenaline))
	{
		return;
	}
	Adrenaline->OnAdrenalineLevelChanged.AddUniqueDynamic(this, &ThisClass::OnPlayerAdrenalineLevelChanged);
	// The event reports changes only, so the current level is fed in by hand; otherwise the bit
	// would stay stale until the next change.
	OnPlayerAdrenalineLevelChanged(Adrenaline->GetAdrenalineLevel(), Adrenaline->GetAdrenalineLevel());
	bPredatorVisionBound = true;
}

void AEnemyBase::OnPlayerAdrenalineLevelChanged(int32 OldLevel, int32 NewLevel)
{
	PredatorVisionConditions = WithCondition(PredatorVisionConditions, PVC_Adrenaline, PredatorVisionEnabled && NewLevel >= PredatorVisionActivationLevel);
}

void AEnemyBase::UpdatePredatorVision(float DeltaSeconds)
{
	if (!PredatorVisionEnabled)
	{
		return;
	}
	BindPredatorVision();
	PredatorCheckTimer -= DeltaSeconds;
	if (PredatorCheckTimer <= 0.f)
	{
		// Starts from the current bits, so the adrenaline bit, kept by the event between checks,
		// survives. Without a local player the distance and cinematic bits also keep their last
		// values.
		uint8 Conditions = WithCondition(PredatorVisionConditions, PVC_Aggression, AggressionState != EAggressionState::EAS_Inactive);
		const AEnemyControllerBase* Controller = GetEnemyController();
		// In multiplayer the sight condition counts as met without asking the controller.
		Conditions = WithCondition(Conditions, PVC_Sight, UCorvainMultiplayerStatics::IsMultiplayer(this) || (Controller && Controller->HasDirectSightToTarget()));
		if (const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0))
		{
			Conditions = WithCondition(Conditions, PVC_Distance, FVector::Dist(Player->GetActorLocation(), GetActorLocation()) <= PredatorVisionActivationDistance);
			Conditions = WithCondition(Conditions, PVC_NoCinematic, !Player->IsInCinematicMode());
		}
		PredatorVisionConditions = Conditions;
		PredatorCheckTimer = PredatorCheckInterval;
	}
	// Switched only on a change: starting a running effect without a reset, or stopping a stopped
	// one, does nothing either.
	const bool bShow = PredatorVisionConditions == PVC_All;
	if (PredatorVisionPC && PredatorVisionPC->IsActive() != bShow)
	{
		if (bShow)
		{
			PredatorVisionPC->Activate(false);
		}
		else
		{
			PredatorVisionPC->Deactivate();
		}
	}
}
