// The player's jump: a grace period after walking off an edge, a second jump from meta-modifiers,
// and two models. The new one fixes the height by a target height and time and makes a short jump
// by raising the gravity when the button is released early; the old one lengthens the jump while
// the button is held. The landing reports hard landings, which lower the gun.

#include "Game/Player/PlayerCharacter.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace PlayerJump
{
	// The world's gravity when there is no world to ask.
	constexpr float FallbackGravityZ = -980.f;
}

using namespace PlayerMovementTweakables;

namespace
{
	bool IsNewJumpModel()
	{
		return JumpNewActive.Get();
	}

	float GetDefaultFallGravity()
	{
		return IsNewJumpModel() ? JumpNewDefaultFallGravity.Get() : JumpOldDefaultFallGravity.Get();
	}
}

// ---- Queries

bool APlayerCharacter::AnyMetaModifier(TFunctionRef<bool(const UMetaModifierComponent&)> Predicate) const
{
	for (const UMetaModifierComponent* MetaModifier : MetaModifiersInternal)
	{
		if (IsValid(MetaModifier) && Predicate(*MetaModifier))
		{
			return true;
		}
	}
	return false;
}

bool APlayerCharacter::HasDoubleJump() const
{
	return AnyMetaModifier([](const UMetaModifierComponent& MetaModifier) { return MetaModifier.bEnableDoubleJump; });
}

bool APlayerCharacter::IsFallingHard() const
{
	if (AnyMetaModifier([](const UMetaModifierComponent& MetaModifier) { return MetaModifier.LandingBounceFactor != 1.f; }))
	{
		return false;
	}
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	return Movement != nullptr && Movement->Velocity.Z <= JumpHardLandVelocityThreshold.Get();
}

float APlayerCharacter::GetJumpZVelocity() const
{
	const float Override = JumpDebugOverrideJumpVelocity.Get();
	if (Override >= 0.f)
	{
		return Override;
	}
	const UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
	if (!IsNewJumpModel())
	{
		return Attributes != nullptr ? Attributes->GetJumpZVelocity() : 0.f;
	}
	// The launch speed that reaches the height H after T seconds under the jump's gravity g
	// (negative: it points down).
	const float HeightScale = Attributes != nullptr ? Attributes->GetJumpHeightScale() : 1.f;
	if (!(HeightScale > 0.f))
	{
		return 0.f;
	}
	const float Height = HeightScale * JumpNewFullHeight.Get();
	const float Time = HeightScale * JumpNewFullDuration.Get();
	if (!(Time > 0.f))
	{
		return 0.f;
	}
	const UWorld* World = GetWorld();
	const float Gravity = JumpNewDefaultFallGravity.Get() * (World != nullptr ? World->GetGravityZ() : PlayerJump::FallbackGravityZ);
	return Height / Time - 0.5f * Gravity * Time;
}

void APlayerCharacter::GetGravityScaleRange(float& OutMin, float& OutMax) const
{
	// The peers start a jump and smooth the attribute at slightly different moments, and round.
	constexpr float Tolerance = 1e-3f;
	constexpr float JumpWindowSlack = 0.25f;
	const UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
	const float Smoothed = Attributes != nullptr ? Attributes->GetSmoothedGravityScale() : 1.f;
	const float Current = Attributes != nullptr ? Attributes->GetGravityScale() : 1.f;
	const float Default = GetDefaultFallGravity();
	// Not the last scale taken from the client: that would let a client lower the floor itself.
	float Lowest = FMath::Min(Default, CurrentGravityScale);
	const float Highest = FMath::Max3(Default, CurrentGravityScale, JumpNewShortGravityMod.Get() * JumpNewDefaultFallGravity.Get());
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const UWorld* World = GetWorld();
	if (IsNewJumpModel() && Movement != nullptr && World != nullptr
		&& float(World->GetTimeSeconds()) - JumpStartTime < JumpNewFullDuration.Get() + JumpWindowSlack)
	{
		// A short jump's gravity stops the rise within its minimum height: never below what
		// that takes at the speed the character rises with now.
		const float MinHeight = FMath::Max(JumpNewShortMinHeight.Get(), 1.f);
		Lowest = FMath::Min(Lowest, FMath::Square(Movement->Velocity.Z) / (2.f * MinHeight * FMath::Abs(World->GetGravityZ())));
	}
	OutMin = Lowest * FMath::Min(Smoothed, Current) * (1.f - Tolerance);
	OutMax = Highest * FMath::Max(Smoothed, Current) * (1.f + Tolerance);
}

void APlayerCharacter::EventOnMetaModifiersChanged(const TArray<UMetaModifierComponent*>& MetaModifiers)
{
	JumpMaxCount = HasDoubleJump() ? 2 : 1;
}

// ---- Starting and stopping

void APlayerCharacter::RequestJump()
{
	if (!CanJump())
	{
		return;
	}
	ServerStartJump();
	StartJump(false);
}

void APlayerCharacter::ServerStartJump_Implementation()
{
	// The client jumps only when it can. The host cannot ask its own copy's jump count or floor,
	// which lag behind the client's moves, but it asks the rest of what allows a jump.
	if (IsJumpBlockedByState())
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::Jump, TEXT("a jump"), TEXT("the character may not jump now"));
		return;
	}
	MulticastStartJump();
}

void APlayerCharacter::MulticastStartJump_Implementation()
{
	StartJump(true);
}

void APlayerCharacter::StartJump(bool bFromMulticast)
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	CurrentGravityScale = GetDefaultFallGravity();
	if (!JumpAllowHighJumpFromGroundDash.Get())
	{
		// A jump out of a ground dash must not carry the dash's low gravity up with it.
		UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
		if (Attributes != nullptr)
		{
			Attributes->SnapSmoothedGravityScale();
		}
		ActiveGravityScale = CurrentGravityScale * (Attributes != nullptr ? Attributes->GetSmoothedGravityScale() : 1.f);
		if (Movement != nullptr)
		{
			Movement->GravityScale = ActiveGravityScale;
		}
	}
	const UWorld* World = GetWorld();
	JumpStartTime = World != nullptr ? float(World->GetTimeSeconds()) : 0.f;
	JumpStartLocation = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	JumpStopTime = JumpOldHoldTimeMax.Get();
	if ((bFromMulticast && IsLocallyControlled()) || Movement == nullptr)
	{
		return;
	}
	Movement->bNotifyApex = true;
	const bool bSecondJump = JumpCurrentCount > 0;
	Movement->JumpZVelocity = bSecondJump ? DoubleJumpZVelocity : GetJumpZVelocity();
	Jump();
	(bSecondJump ? CurrentPlayerStatus.bDoubleJumpStarted : CurrentPlayerStatus.bJumpStarted) = true;
}

void APlayerCharacter::RequestJumpStop()
{
	if (!IsNewJumpModel() && bWasJumping)
	{
		if (JumpKeyHoldTime < JumpOldHoldTimeMin.Get())
		{
			// The stop waits until the hold reaches the minimum.
			JumpStopTime = JumpOldHoldTimeMin.Get();
			return;
		}
		if (JumpKeyHoldTime < JumpOldHoldTimeMaxThreshold.Get())
		{
			StopJumping();
		}
	}
	if (IsLocallyControlled() && bPressedJump)
	{
		bReleasedJump = true;
	}
	StopJumping();
}

void APlayerCharacter::CancelJump()
{
	if (bShortJumpGravityActive)
	{
		EndShortJumpGravity();
	}
	StopJumping();
}

void APlayerCharacter::EndShortJumpGravity()
{
	CurrentGravityScale = JumpNewDefaultFallGravity.Get();
	bShortJumpGravityActive = false;
}

// ---- The engine's jump, with the game's rules

bool APlayerCharacter::IsJumpBlockedByState() const
{
	const UWorld* World = GetWorld();
	const ACorvainGameState* GameState = World != nullptr ? Cast<ACorvainGameState>(World->GetGameState()) : nullptr;
	return !IsAbleToAct() || (GameState != nullptr && !GameState->IsGameplayReady())
		|| EnumHasAnyFlags(GetControlFlags(), ECharacterControlFlags::DisableMovement) || IsImmobilized() || IsVaulting();
}

bool APlayerCharacter::CanJumpInternal() const
{
	const ACorvainPlayerController* PlayerController = GetPlayerController();
	if (IsJumpBlockedByState() || !InputEnabled() || PlayerController == nullptr || PlayerController->IsMoveInputIgnored())
	{
		return false;
	}
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement == nullptr || Movement->IsCrouching() || !Movement->CanAttemptJump())
	{
		return false;
	}
	if (bWasJumping && GetJumpMaxHoldTime() > 0.f)
	{
		return bPressedJump && JumpKeyHoldTime < GetJumpMaxHoldTime()
			&& (JumpCurrentCount < JumpMaxCount || (bWasJumping && JumpCurrentCount == JumpMaxCount));
	}
	if (JumpCurrentCount == 0 && Movement->IsFalling() && FallDuration > JumpGracePeriod.Get())
	{
		// The fall used up the first jump.
		return JumpCurrentCount + 1 < JumpMaxCount;
	}
	// Within the grace period the ground jump is still there.
	return JumpCurrentCount < JumpMaxCount;
}

void APlayerCharacter::ConsumeFirstJumpAfterGracePeriod()
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (JumpCurrentCount == 0 && Movement->IsFalling() && FallDuration > JumpGracePeriod.Get())
	{
		JumpCurrentCount++;
	}
}

void APlayerCharacter::CheckJumpInput(float DeltaTime)
{
	if (IsNewJumpModel())
	{
		CheckJumpInputNewModel();
	}
	else if (GetCharacterMovement() != nullptr)
	{
		CheckJumpInputOldModel();
	}
}

void APlayerCharacter::CheckJumpInputNewModel()
{
	const UWorld* World = GetWorld();
	const float Now = World != nullptr ? float(World->GetTimeSeconds()) : 0.f;
	if (bShortJumpGravityActive && Now - JumpStartTime >= JumpNewFullDuration.Get())
	{
		EndShortJumpGravity();
	}
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	// The height is the tweakable's: a held press jumped once and relaunches nothing, also while
	// a second jump is left; that one takes a new press.
	if (Movement != nullptr && bPressedJump && !bWasJumping && JumpCurrentCount < JumpMaxCount)
	{
		ConsumeFirstJumpAfterGracePeriod();
		const bool bDidJump = CanJump() && Movement->DoJump(bClientUpdating);
		if (bDidJump && !bWasJumping)
		{
			JumpCurrentCount++;
			OnJumped();
		}
		bWasJumping = bDidJump;
		return;
	}
	StartShortJumpGravityIfReleased();
}

void APlayerCharacter::StartShortJumpGravityIfReleased()
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const UWorld* World = GetWorld();
	if (!bReleasedJump || Movement == nullptr || World == nullptr || !Movement->IsFalling() || !(Movement->Velocity.Z > 0.f) || IsVaulting()
		|| float(World->GetTimeSeconds()) - JumpStartTime >= JumpNewFullInputMin.Get())
	{
		return;
	}
	const float DefaultFallGravity = JumpNewDefaultFallGravity.Get();
	float Scale = JumpNewShortGravityMod.Get() * DefaultFallGravity;
	const float RootZ = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentLocation().Z : 0.f;
	const float Remaining = JumpNewShortMinHeight.Get() - (RootZ - JumpStartLocation.Z);
	if (Remaining > 0.f)
	{
		// The gravity that ends the rise after exactly Remaining units.
		const float Needed = -0.5f * FMath::Square(Movement->Velocity.Z) / Remaining;
		Scale = FMath::Min(Needed / World->GetGravityZ(), Scale);
	}
	CurrentGravityScale = Scale;
	bShortJumpGravityActive = true;
}

void APlayerCharacter::CheckJumpInputOldModel()
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (bWasJumping && JumpStopTime <= JumpKeyHoldTime)
	{
		StopJumping();
		Movement->bApplyGravityWhileJumping = true;
		return;
	}
	bool bHoldHandledGravity = false;
	if (bPressedJump)
	{
		ConsumeFirstJumpAfterGracePeriod();
		if (CanJump())
		{
			const float HoldTimeMax = JumpOldHoldTimeMax.Get();
			if (JumpOldCustomGravityApply.Get() && 0.f < HoldTimeMax && JumpKeyHoldTime <= HoldTimeMax)
			{
				Movement->bApplyGravityWhileJumping = false;
				const float MultMin = JumpOldCustomGravityMultMin.Get();
				const float Mult = JumpKeyHoldTime / HoldTimeMax * (JumpOldCustomGravityMultMax.Get() - MultMin) + MultMin;
				Movement->JumpZVelocity = GetJumpZVelocity() + Movement->GetGravityZ() * JumpKeyHoldTime * Mult;
				bHoldHandledGravity = true;
			}
		}
		const bool bDidJump = CanJump() && Movement->DoJump(bClientUpdating);
		if (bDidJump)
		{
			Movement->Velocity.Z = Movement->JumpZVelocity;
			if (!bWasJumping)
			{
				JumpCurrentCount++;
				JumpForceTimeRemaining = GetJumpMaxHoldTime();
				OnJumped();
			}
		}
		bWasJumping = bDidJump;
	}
	if (!bHoldHandledGravity)
	{
		Movement->bApplyGravityWhileJumping = true;
	}
}

void APlayerCharacter::ClearJumpInput(float DeltaTime)
{
	Super::ClearJumpInput(DeltaTime);
	bReleasedJump = false;
}

void APlayerCharacter::NotifyJumpApex()
{
	Super::NotifyJumpApex();
	if (IsNewJumpModel() && bShortJumpGravityActive)
	{
		EndShortJumpGravity();
	}
}

void APlayerCharacter::OnJumped()
{
	Super::OnJumped();
	StopLedgeVault();
	OnPlayerJumped.Broadcast();
}

void APlayerCharacter::OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode)
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement != nullptr && Movement->IsFalling() && IsDashing())
	{
		// A dash off an edge uses up the first jump.
		JumpCurrentCount++;
	}
	Super::OnMovementModeChanged(PrevMovementMode, PreviousCustomMode);
}

// ---- Landing

void APlayerCharacter::Landed(const FHitResult& Hit)
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	LandingVelocity = Movement != nullptr ? Movement->Velocity : FVector::ZeroVector;
	if (LandedOverrideDelegate.IsBound())
	{
		LandedOverrideDelegate.Broadcast(Hit);
		Super::Landed(Hit);
		return;
	}
	const bool bHardLanding = IsFallingHard();
	if (bHardLanding)
	{
		LowerGunAfterHardLanding();
		if (IsValid(PlayerAnimInstance))
		{
			const float Threshold = FMath::Abs(JumpHardLandVelocityThreshold.Get());
			PlayerAnimInstance->HardLand(Threshold > 0.f ? FMath::Abs(LandingVelocity.Z) / Threshold : 1.f, 0.f);
		}
	}
	OnPlayerLanded.Broadcast(Hit, LandingVelocity, bHardLanding);
	Super::Landed(Hit);
}

void APlayerCharacter::LowerGunAfterHardLanding()
{
	ServerStopAiming_Implementation(true);
}
