// The dash's motion: start, end, invulnerability and its cooldown's modifiers.
#include "Game/Components/DashAbilityComponent.h"

#include "CollisionQueryParams.h"
#include "CorvainGameplayTags.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "FluidBlueprintLibrary.h"
#include "Game/Components/DashSettingsData.h"
#include "Game/Components/DashTweakables.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "KZWParticleComponent.h"
#include "ZRNGameExBlueprintLibrary.h"

// ---- Start and end

void UDashAbilityComponent::StartDash(float Yaw)
{
	// Charges are not checked here, so callers decide beforehand whether a dash may start.
	bIsDashing = true;
	DashDoneDuration = 0.f;
	// EndDash sets this flag before it chains into a queued dash. Clearing it here keeps
	// ApplyEndPhysics from overwriting the new dash's velocity with the old dash's end speed in
	// the same movement step.
	bEndPhysicsPending = false;
	DashRot = FRotator(0.f, Yaw, 0.f);
	// A dash breaks free of a hazard that holds the player.
	if (IsValid(OwnerPlayer))
	{
		if (UObject* Hazard = OwnerPlayer->GetAffectingHazard())
		{
			OwnerPlayer->HandleLeftImmobilizingHazard(Hazard);
		}
	}
	// This must run before the settings are read below, because the rest of the start works from
	// the pointer it leaves in CurrentSettings.
	UpdateCurrentDashSettings();
	const UDashSettingsData* Settings = CurrentSettings;
	// Without settings the dash has no speed and takes no charge. bIsDashing stays set, and the
	// next UpdateDash returns false for null settings, which ends it.
	if (Settings == nullptr)
	{
		return;
	}
	if (Settings->bInvulnerableDuringDash)
	{
		SetInvulnerability(true);
	}
	// A handle that is still valid means the effects are already held. Pushing again would
	// overwrite it, and the first push could no longer be popped.
	if (Settings->GameplayEffects.Num() > 0 && !DashEffectsHandle.AbilityActor.IsValid())
	{
		DashEffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(OwnerPlayer, Settings->GameplayEffects, EGameplayEffectStackType::DefaultStack);
	}
	if (DashParticleComponent != nullptr && Settings->bParticleEffectEnabled)
	{
		DashParticleComponent->Activate(true);
		ParticlePhaseTime = 0.f;
		ParticlePhaseValue = Settings->ParticleEffectPhaseIn > 0.f ? 0.f : 1.f;
		DashParticleComponent->SetFloatParameter(ParticleEffectLifetimeName, Settings->ParticleEffectLifeTime);
		DashParticleComponent->SetFloatParameter(ParticleEffectPhaseName, ParticlePhaseValue);
	}
	// UpdateDash measures real travel from this point, so a stale location from an earlier dash
	// would give a false speed.
	LastLocation = IsValid(OwnerPlayer) ? OwnerPlayer->GetActorLocation() : FVector::ZeroVector;
	CurrentDashSpeed = Settings->DashSpeed;
	DashVelocity = DashRot.RotateVector(FVector(Settings->DashSpeed, 0.f, 0.f));
	if (IsValid(OwnerPlayer) && OwnerPlayer->GetCharacterMovement() != nullptr)
	{
		OwnerPlayer->GetCharacterMovement()->Velocity = DashVelocity;
	}
	// The floor at zero covers a dash started with no charge left, so the count never goes
	// negative here.
	Charges = FMath::Max(Charges - 1, 0);
	SpawnOwnerEffect(Settings->StartEffect.Get());
	// With ChargeCount 2, the dash that takes Charges from 1 to 0 plays this effect on top of
	// StartEffect. A dash kind with a single charge does not play it.
	if (Charges == 0 && Settings->ChargeCount > 1)
	{
		SpawnOwnerEffect(Settings->ExtendEffect.Get());
	}
	if (!IsOwnerOnGround())
	{
		++DashesDoneInAir;
	}
	OnDashStart.Broadcast(this, false, DashLevel);
}

// Ends the dash in two layers. The flags change on every call, while cooldown, effects, broadcasts
// and chaining are skipped during a client replay, so that re-running old moves does not repeat
// them. bEndPhysicsPending is set in both cases, because the replayed movement needs the end speed
// too.
void UDashAbilityComponent::EndDash(bool bHitWall)
{
	bDashButtonDown = false;
	bIsDashing = false;
	bEndPhysicsPending = true;
	if (IsValid(OwnerPlayer) && OwnerPlayer->bClientUpdating)
	{
		return;
	}
	const UDashSettingsData* Settings = CurrentSettings;
	// Each dash end outside a replay restarts the wait from zero, so time already gathered towards
	// the next charge is lost.
	CooldownPassed = 0.f;
	bIsCoolDownActive = true;
	const bool bChain = Charges > 0 && QueuedDashInputs.Num() > 0 && CanActivate();
	if (bChain)
	{
		bIsCoolDownActive = false;
	}
	else
	{
		QueuedDashInputs.Reset();
		// With the default times, a dash that leaves one of two charges waits 1 s, and the one
		// that uses the last waits 3 s. A single-charge dash waits 1 s, since ChargeCount must
		// exceed 1 for the long wait.
		const bool bLastOfSeveral = Settings != nullptr && Charges == 0 && Settings->ChargeCount > 1;
		CurrentCooldownDuration = Settings == nullptr ? 0.f : (bLastOfSeveral ? Settings->CoolDownForMultipleCharges : Settings->CoolDown);
	}
	ApplyMetaModifiersToCooldown();
	if (Settings != nullptr && Settings->bInvulnerableDuringDash)
	{
		// With time left to run, the hold is kept and TickComponent releases it later. If a queued
		// dash follows at once, its SetInvulnerability(true) finds the hold in place and does
		// nothing.
		if (Settings->PostDashInvulnerabilityTime > 0.f)
		{
			PostDashInvulnerabilityTimeLeft = Settings->PostDashInvulnerabilityTime;
		}
		else
		{
			SetInvulnerability(false);
		}
	}
	if (DashEffectsHandle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(DashEffectsHandle);
	}
	if (DashParticleComponent != nullptr && Settings != nullptr && Settings->bParticleEffectEnabled)
	{
		// Restarting the phase clock lets UpdateParticlePhase fade the particles out and
		// deactivate them when the phase reaches zero.
		if (Settings->ParticleEffectPhaseOut > 0.f)
		{
			ParticlePhaseTime = 0.f;
		}
		else
		{
			DashParticleComponent->Deactivate();
		}
	}
	SpawnOwnerEffect(Settings != nullptr ? Settings->StopEffect.Get() : nullptr);
	OnDashStop.Broadcast(false, bHitWall);
	// The conditions are tested again because the OnDashStop handlers have just run and may have
	// changed them. The entry is removed before StartDash so that the same input cannot start a
	// second dash.
	if (Charges > 0 && QueuedDashInputs.Num() > 0 && CanActivate())
	{
		const float Yaw = QueuedDashInputs[0];
		QueuedDashInputs.RemoveAt(0);
		StartDash(Yaw);
	}
}

// Adds up the modifiers so that their order does not matter: deltas go in first, then one factor
// built from the summed multiplier differences. For example, 1 s with deltas of -0.1 and -0.1 and
// multipliers 0.8 and 0.9 gives 0.8 * 0.7 = 0.56 s.
void UDashAbilityComponent::ApplyMetaModifiersToCooldown()
{
	if (!IsValid(OwnerPlayer))
	{
		return;
	}
	float Factor = 1.f;
	for (const UMetaModifierComponent* Modifier : OwnerPlayer->GetMetaModifiers())
	{
		if (IsValid(Modifier))
		{
			CurrentCooldownDuration += Modifier->DashCooldownDelta;
			Factor += Modifier->DashCooldownMultiplier - 1.f;
		}
	}
	CurrentCooldownDuration *= Factor;
}

// Takes or returns this component's one hold on the health component. Repeated calls with the same
// value do nothing, so each successful enable is matched by a single release. A failed enable
// leaves the flag false, and a later disable then has nothing to undo.
void UDashAbilityComponent::SetInvulnerability(bool bEnable)
{
	if (bEnable == bHoldsInvulnerability)
	{
		return;
	}
	UHealthComponent* Health = IsValid(OwnerPlayer) ? OwnerPlayer->FindComponentByClass<UHealthComponent>() : nullptr;
	if (bEnable)
	{
		if (Health == nullptr || CurrentSettings == nullptr)
		{
			return;
		}
		// The list is copied because the release must undo exactly these entries. An empty list
		// selects full invulnerability instead.
		HeldReceivableDamageTypes = CurrentSettings->ReceivableDamageTypes;
		if (HeldReceivableDamageTypes.Num() == 0)
		{
			Health->RequestInvulnerabilityEnable();
		}
		for (const TSubclassOf<UCorvainDamageType>& Type : HeldReceivableDamageTypes)
		{
			Health->AcceptedDamageTypes.Add(Type);
		}
		bHoldsInvulnerability = true;
		return;
	}
	// Given back as it was taken, even when the settings changed during the dash.
	bHoldsInvulnerability = false;
	if (Health == nullptr)
	{
		return;
	}
	if (HeldReceivableDamageTypes.Num() == 0)
	{
		Health->RequestInvulnerabilityDisable();
	}
	for (const TSubclassOf<UCorvainDamageType>& Type : HeldReceivableDamageTypes)
	{
		// Only one entry is removed per type, so an equal entry added by someone else stays in the
		// list.
		Health->AcceptedDamageTypes.RemoveSingle(Type);
	}
	HeldReceivableDamageTypes.Reset();
}

// ---- The movement step

void UDashAbilityComponent::UpdateStateBeforeMovement(float DeltaTime)
{
	// The flag describes this step only. ApplyEndPhysics below reads it to tell a blocked dash
	// from one that ran its time.
	bWasDashInterrupted = false;
	if (bIsDashing && !UpdateDash(DeltaTime))
	{
		if (bIsDashing)
		{
			bDashCancelled = false;
			EndDash(bWasDashInterrupted);
		}
		MulticastFinish(true, bWasDashInterrupted, false);
	}
	// This runs after the dash update so that a dash ending in this step gets its end speed before
	// the step moves the player.
	if (bEndPhysicsPending)
	{
		ApplyEndPhysics();
		bEndPhysicsPending = false;
	}
}

// Advances the dash by one step and returns false when it should end. The velocity is still
// written on the step that runs out of time; unless ApplyEndPhysics replaces it, the player leaves
// the dash at dash speed.
bool UDashAbilityComponent::UpdateDash(float DeltaTime)
{
	const bool bFirst = FMath::Abs(DashDoneDuration) <= 1e-8f;
	const FVector Location = IsValid(OwnerPlayer) ? OwnerPlayer->GetActorLocation() : LastLocation;
	// Velocity is derived from the distance really covered, since the movement component's own
	// value would not show that a wall held the player back.
	const FVector ActualVelocity = DeltaTime > 0.f ? (Location - LastLocation) / DeltaTime : FVector::ZeroVector;
	const UDashSettingsData* Settings = CurrentSettings;
	bool bInterrupted = false;
	if (!bFirst && Settings != nullptr && DashTweakables::CheckSpeedInterrupt.Get() && IsValid(OwnerPlayer)
		&& !OwnerPlayer->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_Melee) && !DashVelocity.IsNearlyZero())
	{
		// Projects the real velocity onto the dash direction. With the default limit of 500,
		// covering 5 units in 0.02 s gives 250 and interrupts, while 60 units give 3000 and the
		// dash goes on. The first step is exempt because nothing has been travelled yet.
		bInterrupted = FVector::DotProduct(ActualVelocity, DashVelocity) / DashVelocity.Size() <= Settings->InterruptMinSpeed;
	}
	bWasDashInterrupted = bInterrupted;
	LastLocation = Location;
	DashDoneDuration += DeltaTime;
	// The code below uses OwnerPlayer without a check of its own, so it relies on PlayerAllows
	// refusing a missing owner.
	if (bInterrupted || !PlayerAllows() || Settings == nullptr)
	{
		return false;
	}
	if (Settings->OrientationInterpSpeed > 0.f)
	{
		const FVector Input = OwnerPlayer->GetLastMovementInputVector();
		if (!Input.IsNearlyZero())
		{
			// At 90 degrees per second, a step of 0.02 s turns the dash by at most 1.8 degrees.
			DashRot = FMath::RInterpConstantTo(DashRot, FRotator(0.f, Input.Rotation().Yaw, 0.f), DeltaTime, Settings->OrientationInterpSpeed);
		}
	}
	// Rewriting the velocity each step keeps the speed constant and flat, whatever gravity or
	// friction did in the previous step.
	DashVelocity = DashRot.RotateVector(FVector(CurrentDashSpeed, 0.f, 0.f));
	if (OwnerPlayer->GetCharacterMovement() != nullptr)
	{
		OwnerPlayer->GetCharacterMovement()->Velocity = DashVelocity;
	}
	// With the default times and steps of 0.05 s, a released button ends the dash at 0.20 s and a
	// held one at 0.40 s, the first steps past 0.195 and 0.38.
	const bool bKeep = !(DashDoneDuration >= Settings->ChargeDurationMax || (DashDoneDuration >= Settings->ChargeDurationMin && !bDashButtonDown));
	SpawnGroundEffect(ActualVelocity, bFirst);
	return bKeep;
}

// Sets the speed the player leaves the dash with. The fixed end speed applies to a dash that was
// neither interrupted nor cancelled; otherwise the velocity stays, and a fast exit is flagged for
// TickComponent to watch until the player slows down.
void UDashAbilityComponent::ApplyEndPhysics()
{
	const UDashSettingsData* Settings = CurrentSettings;
	UCharacterMovementComponent* Movement = IsValid(OwnerPlayer) ? OwnerPlayer->GetCharacterMovement() : nullptr;
	if (Settings == nullptr || Movement == nullptr)
	{
		return;
	}
	if (Settings->bUseFixedEndSpeed && !bWasDashInterrupted)
	{
		const bool bIntoMelee = Settings->bUseFixedEndSpeedToMelee && IsOwnerInMeleeAttack();
		if (!bDashCancelled || bIntoMelee)
		{
			const bool bGround = IsOwnerOnGround();
			const float Speed = bIntoMelee ? (bGround ? Settings->EndSpeedToMeleeGround : Settings->EndSpeedToMeleeAir)
										   : (bGround ? Settings->EndSpeedGround : Settings->EndSpeedAir);
			Movement->Velocity = DashRot.RotateVector(FVector(Speed, 0.f, 0.f));
			return;
		}
	}
	if (GetOwnerHorizontalSpeed() > DashTweakables::LateralSpeedLimit.Get())
	{
		bFastAtDashEnd = true;
		if (DashTweakables::UseFallingLateralFriction.Get() && FallingLateralFrictionGameplayEffect.Get() != nullptr && !FallingLateralFrictionHandle.AbilityActor.IsValid())
		{
			FallingLateralFrictionHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(OwnerPlayer, FallingLateralFrictionGameplayEffect, EGameplayEffectStackType::DefaultStack);
		}
	}
}

// ---- The tick

void UDashAbilityComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The countdown pauses during a dash, so a follow-up dash cannot lose its invulnerability to
	// the previous dash's timer.
	if (PostDashInvulnerabilityTimeLeft > 0.f && !bIsDashing)
	{
		PostDashInvulnerabilityTimeLeft -= DeltaTime;
		if (PostDashInvulnerabilityTimeLeft <= 0.f)
		{
			PostDashInvulnerabilityTimeLeft = 0.f;
			SetInvulnerability(false);
		}
	}
	UpdateCooldown(DeltaTime);
	UpdateParticlePhase(DeltaTime);
	if (bIsDashing && IsValid(OwnerPlayer) && CurrentSettings != nullptr)
	{
		UFluidBlueprintLibrary::AddDirectionalImpulse(this, OwnerPlayer->GetActorLocation(), DashRot.Vector(), CurrentSettings->FluidRadius,
			10.f * CurrentSettings->FluidForceMultiplier, -1);
	}
	if (DashTweakables::DrawChargesDebug.Get())
	{
		DrawChargesDebug();
	}
	// Undoes the fast exit flagged by ApplyEndPhysics once the speed is back at or below the
	// limit, and drops the friction effect if one was pushed.
	if (bFastAtDashEnd && GetOwnerHorizontalSpeed() <= DashTweakables::LateralSpeedLimit.Get())
	{
		bFastAtDashEnd = false;
		if (FallingLateralFrictionHandle.AbilityActor.IsValid())
		{
			UCorvainAbilityBlueprintLibrary::PopGameplayEffects(FallingLateralFrictionHandle);
		}
	}
	// A negative maximum leaves the count untouched.
	if (DashesDoneInAir > 0 && GetMaxDashesInAir() >= 0 && IsOwnerOnGround())
	{
		DashesDoneInAir = 0;
	}
}

// Refills charges while a cooldown runs, either all at once or one per elapsed duration, depending
// on the tweakable. It grants at most one refill per tick.
void UDashAbilityComponent::UpdateCooldown(float DeltaTime)
{
	if (!bIsCoolDownActive)
	{
		return;
	}
	const int32 ChargeCount = GetMaxDashesInAir();
	CooldownPassed += DeltaTime;
	bool bEnded = false;
	if (CooldownPassed >= CurrentCooldownDuration)
	{
		if (DashTweakables::CooldownRechargeAllCharges.Get())
		{
			Charges = ChargeCount;
			bEnded = true;
		}
		else
		{
			Charges = FMath::Min(Charges + 1, ChargeCount);
			bEnded = Charges >= ChargeCount;
			if (!bEnded)
			{
				// The excess carries over to the next charge: at 3.1 s of a 3 s cooldown, the next
				// one starts at 0.1 s.
				CooldownPassed -= CurrentCooldownDuration;
			}
		}
		bIsCoolDownActive = !bEnded;
	}
	if (IsValid(OwnerPlayer))
	{
		const float Fraction = CurrentCooldownDuration > 0.f ? FMath::Clamp(CooldownPassed / CurrentCooldownDuration, 0.f, 1.f) : 0.f;
		OwnerPlayer->OnPlayerDashCooldownChanged.Broadcast(Fraction);
	}
	if (bEnded)
	{
		// Broadcast last, so listeners already see the refilled charges and the inactive cooldown.
		OnCooldownEnded.Broadcast(this);
	}
}

// Ramps the particle phase up during a dash and down after it. With the default times, 0.075 s
// into a dash gives 0.5, and 0.05 s after its end gives 0.8.
void UDashAbilityComponent::UpdateParticlePhase(float DeltaTime)
{
	if (DashParticleComponent == nullptr || !DashParticleComponent->IsActive() || CurrentSettings == nullptr)
	{
		return;
	}
	ParticlePhaseTime += DeltaTime;
	float Phase = 0.f;
	if (bIsDashing)
	{
		Phase = CurrentSettings->ParticleEffectPhaseIn > 0.f ? ParticlePhaseTime / CurrentSettings->ParticleEffectPhaseIn : 1.f;
	}
	else
	{
		Phase = CurrentSettings->ParticleEffectPhaseOut > 0.f ? 1.f - ParticlePhaseTime / CurrentSettings->ParticleEffectPhaseOut : 0.f;
	}
	if (Phase <= 0.f)
	{
		DashParticleComponent->Deactivate();
	}
	ParticlePhaseValue = FMath::Clamp(Phase, 0.f, 1.f);
	DashParticleComponent->SetFloatParameter(ParticleEffectPhaseName, ParticlePhaseValue);
}

// ---- Effects and queries

void UDashAbilityComponent::SpawnOwnerEffect(UClass* EffectClass) const
{
	if (EffectClass != nullptr && IsValid(OwnerPlayer))
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(EffectClass, OwnerPlayer);
	}
}

void UDashAbilityComponent::SpawnGroundEffect(const FVector& ActualVelocity, bool bFirst)
{
	UClass* GroundEffect = CurrentSettings != nullptr ? CurrentSettings->GroundEffect.Get() : nullptr;
	UWorld* World = GetWorld();
	// The squared limit of 100 means a speed of 10 units per second, so a player who barely moves
	// leaves no effect.
	if (GroundEffect == nullptr || World == nullptr || !IsValid(OwnerPlayer) || ActualVelocity.SizeSquared() <= 100.f || (GFrameCounter % 2) == 0)
	{
		return;
	}
	FCollisionQueryParams Params(FName(TEXT("Trace_GetDashGroundSurface")), true, OwnerPlayer);
	Params.bReturnPhysicalMaterial = true;
	Params.bReturnFaceIndex = true;
	const FVector Start = OwnerPlayer->GetActorLocation() + FVector(0.f, 0.f, 50.f);
	// The trace slopes forward from 50 above the actor's location to 200 below it. For an actor at
	// (0, 0, 100) facing +X, it runs from (0, 0, 150) to (150, 0, -100).
	const FVector End = Start + DashRot.RotateVector(FVector(150.f, 0.f, 0.f)) + FVector(0.f, 0.f, -250.f);
	FHitResult Hit;
	if (!World->LineTraceSingleByChannel(Hit, Start, End, ECC_GameTraceChannel4, Params))
	{
		return;
	}
	TEnumAsByte<EPhysicalSurface> Surface = SurfaceType_Default;
	if (!UZRNGameExBlueprintLibrary::DetectFoliage(this, Hit.ImpactPoint, 25.f, nullptr, 2, Surface))
	{
		Surface = UZRNGameExBlueprintLibrary::DetermineSurfaceFromBlendWeights(Hit);
	}
	const FTransform Transform(Hit.ImpactNormal.Rotation(), Hit.ImpactPoint, FVector::OneVector);
	if (AEffectContainer* Effect = UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(GroundEffect, Transform, OwnerPlayer, true))
	{
		// The parameters are set before LaunchEffect so that the effect has them when it launches.
		Effect->SetIntParameter(FName(TEXT("surface_type")), int32(Surface.GetValue()));
		Effect->SetIntParameter(FName(TEXT("move_type")), 16);
		Effect->SetIntParameter(FName(TEXT("first")), bFirst ? 1 : 0);
		Effect->LaunchEffect();
	}
}

bool UDashAbilityComponent::IsOwnerInMeleeAttack() const
{
	// The player character does not hold a melee weapon yet; none is ever in an attack.
	return false;
}

// A missing owner or movement component counts as airborne.
bool UDashAbilityComponent::IsOwnerOnGround() const
{
	const UCharacterMovementComponent* Movement = IsValid(OwnerPlayer) ? OwnerPlayer->GetCharacterMovement() : nullptr;
	return Movement != nullptr && Movement->IsMovingOnGround();
}

// Vertical speed is left out, so a fast fall alone does not count as a fast dash exit.
float UDashAbilityComponent::GetOwnerHorizontalSpeed() const
{
	const UCharacterMovementComponent* Movement = IsValid(OwnerPlayer) ? OwnerPlayer->GetCharacterMovement() : nullptr;
	return Movement != nullptr ? Movement->Velocity.Size2D() : 0.f;
}

void UDashAbilityComponent::DrawChargesDebug() const
{
	if (GEngine == nullptr)
	{
		return;
	}
	const int32 ChargeCount = GetMaxDashesInAir();
	// One character per slot: with two of three charges the slots read "oo_", and slots beyond the
	// charge count stay blank.
	auto Slot = [this, ChargeCount](int32 Index) { return Index >= ChargeCount ? TEXT("") : (Index < Charges ? TEXT("o") : TEXT("_")); };
	FString Bar;
	if (Charges >= ChargeCount)
	{
		Bar = TEXT("**********");
	}
	else if (CurrentCooldownDuration > 0.f)
	{
		// Rounds progress to the nearest tenth in integers. At 1.5 of 3 s, 20 * 0.5 + 0.5 = 10.5
		// rounds to 11, and 11 / 2 gives 5 stars.
		const int32 Stars = FMath::Clamp(int32(FMath::RoundToFloat(20.f * CooldownPassed / CurrentCooldownDuration + 0.5f)) / 2, 0, 10);
		Bar = FString(TEXT("**********")).Left(Stars) + FString(TEXT("----------")).Left(10 - Stars);
	}
	else
	{
		Bar = TEXT("----------");
	}
	GEngine->AddOnScreenDebugMessage(INDEX_NONE, -1.f, FColor::Cyan,
		FString::Printf(TEXT("Dash::MultiCharge   [%s%s%s] |%s| (%.2f/%.2fs)"), Slot(0), Slot(1), Slot(2), *Bar, CooldownPassed, CurrentCooldownDuration));
}
