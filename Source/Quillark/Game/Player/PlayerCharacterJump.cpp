// The player's jump: a grace period after walking off an edge, a second jump from meta-modifiers,
// and two models. The new one fixes the height by a target height and time and makes a short jump
// by raising the gravity when the button is released early; the old one lengthens the jump while
// the button is held. The landing reports hard landings, which lower the gun.

#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHostChecks.h"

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

// The jump steps of the hooks below, with the character's private state at hand.
struct FPlayerJumpSteps
{
	static bool IsNewJumpModel();
	static float GetDefaultFallGravity();
	static void CheckJumpInputNewModel(APlayerCharacter& Player);
	static void CheckJumpInputOldModel(APlayerCharacter& Player);
	// The grace period is over and a falling first jump counts as taken.
	static void ConsumeFirstJumpAfterGracePeriod(APlayerCharacter& Player);
	static void StartShortJumpGravityIfReleased(APlayerCharacter& Player);
	static void EndShortJumpGravity(APlayerCharacter& Player);
	static void LowerGunAfterHardLanding(APlayerCharacter& Player);
	// Starts a jump; bFromMulticast: the other machines' copy of a jump the owner already made.
	static void StartJump(APlayerCharacter& Player, bool bFromMulticast);
};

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

bool FPlayerJumpSteps::IsNewJumpModel()
{
	return JumpNewActive.Get();
}

float FPlayerJumpSteps::GetDefaultFallGravity()
{
	return IsNewJumpModel() ? JumpNewDefaultFallGravity.Get() : JumpOldDefaultFallGravity.Get();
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
	if (!FPlayerJumpSteps::IsNewJumpModel())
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

void FPlayerHostChecks::GetGravityScaleRange(const APlayerCharacter& Player, float& OutMin, float& OutMax)
{
	// The peers start a jump and smooth the attribute at slightly different moments, and round.
	constexpr float Tolerance = 1e-3f;
	constexpr float JumpWindowSlack = 0.25f;
	const UPlayerAttributeSet* Attributes = Player.GetPlayerAttributeSet();
	const float Smoothed = Attributes != nullptr ? Attributes->GetSmoothedGravityScale() : 1.f;
	const float Current = Attributes != nullptr ? Attributes->GetGravityScale() : 1.f;
	const float Default = FPlayerJumpSteps::GetDefaultFallGravity();
	// Not the last scale taken from the client: that would let a client lower the floor itself.
	float Lowest = FMath::Min(Default, Player.CurrentGravityScale);
	const float Highest = FMath::Max3(Default, Player.CurrentGravityScale, JumpNewShortGravityMod.Get() * JumpNewDefaultFallGravity.Get());
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	const UWorld* World = Player.GetWorld();
	if (FPlayerJumpSteps::IsNewJumpModel() && Movement != nullptr && World != nullptr
		&& float(World->GetTimeSeconds()) - Player.JumpStartTime < JumpNewFullDuration.Get() + JumpWindowSlack)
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
	FPlayerJumpSteps::StartJump(*this, false);
}

void APlayerCharacter::ServerStartJump_Implementation()
{
	// The client jumps only when it can. The host cannot ask its own copy's jump count or floor,
	// which lag behind the client's moves, but it asks the rest of what allows a jump.
	if (FPlayerHostChecks::IsJumpBlockedByState(*this))
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::Jump, TEXT("a jump"), TEXT("the character may not jump now"));
		return;
	}
	MulticastStartJump();
}

void APlayerCharacter::MulticastStartJump_Implementation()
{
	FPlayerJumpSteps::StartJump(*this, true);
}

void FPlayerJumpSteps::StartJump(APlayerCharacter& Player, bool bFromMulticast)
{
	UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	Player.CurrentGravityScale = GetDefaultFallGravity();
	if (!JumpAllowHighJumpFromGroundDash.Get())
	{
		// A jump out of a ground dash must not carry the dash's low gravity up with it.
		UPlayerAttributeSet* Attributes = Player.GetPlayerAttributeSet();
		if (Attributes != nullptr)
		{
			Attributes->SnapSmoothedGravityScale();
		}
		Player.ActiveGravityScale = Player.CurrentGravityScale * (Attributes != nullptr ? Attributes->GetSmoothedGravityScale() : 1.f);
		if (Movement != nullptr)
		{
			Movement->GravityScale = Player.ActiveGravityScale;
		}
	}
	const UWorld* World = Player.GetWorld();
	Player.JumpStartTime = World != nullptr ? float(World->GetTimeSeconds()) : 0.f;
	Player.JumpStartLocation = Player.GetRootComponent() != nullptr ? Player.GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	Player.JumpStopTime = JumpOldHoldTimeMax.Get();
	if ((bFromMulticast && Player.IsLocallyControlled()) || Movement == nullptr)
	{
		return;
	}
	Movement->bNotifyApex = true;
	const bool bSecondJump = Player.JumpCurrentCount > 0;
	Movement->JumpZVelocity = bSecondJump ? Player.DoubleJumpZVelocity : Player.GetJumpZVelocity();
	Player.Jump();
	(bSecondJump ? Player.CurrentPlayerStatus.bDoubleJumpStarted : Player.CurrentPlayerStatus.bJumpStarted) = true;
}

void APlayerCharacter::RequestJumpStop()
{
	if (!FPlayerJumpSteps::IsNewJumpModel() && bWasJumping)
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
		FPlayerJumpSteps::EndShortJumpGravity(*this);
	}
	StopJumping();
}

void FPlayerJumpSteps::EndShortJumpGravity(APlayerCharacter& Player)
{
	Player.CurrentGravityScale = JumpNewDefaultFallGravity.Get();
	Player.bShortJumpGravityActive = false;
}

// ---- The engine's jump, with the game's rules

bool FPlayerHostChecks::IsJumpBlockedByState(const APlayerCharacter& Player)
{
	const UWorld* World = Player.GetWorld();
	const ACorvainGameState* GameState = World != nullptr ? Cast<ACorvainGameState>(World->GetGameState()) : nullptr;
	return !Player.IsAbleToAct() || (GameState != nullptr && !GameState->IsGameplayReady())
		|| EnumHasAnyFlags(Player.GetControlFlags(), ECharacterControlFlags::DisableMovement) || Player.IsImmobilized() || Player.IsVaulting();
}

bool APlayerCharacter::CanJumpInternal() const
{
	const ACorvainPlayerController* PlayerController = GetPlayerController();
	if (FPlayerHostChecks::IsJumpBlockedByState(*this) || !InputEnabled() || PlayerController == nullptr || PlayerController->IsMoveInputIgnored())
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

void FPlayerJumpSteps::ConsumeFirstJumpAfterGracePeriod(APlayerCharacter& Player)
{
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	if (Player.JumpCurrentCount == 0 && Movement->IsFalling() && Player.FallDuration > JumpGracePeriod.Get())
	{
		Player.JumpCurrentCount++;
	}
}

void APlayerCharacter::CheckJumpInput(float DeltaTime)
{
	if (FPlayerJumpSteps::IsNewJumpModel())
	{
		FPlayerJumpSteps::CheckJumpInputNewModel(*this);
	}
	else if (GetCharacterMovement() != nullptr)
	{
		FPlayerJumpSteps::CheckJumpInputOldModel(*this);
	}
}

void FPlayerJumpSteps::CheckJumpInputNewModel(APlayerCharacter& Player)
{
	const UWorld* World = Player.GetWorld();
	const float Now = World != nullptr ? float(World->GetTimeSeconds()) : 0.f;
	if (Player.bShortJumpGravityActive && Now - Player.JumpStartTime >= JumpNewFullDuration.Get())
	{
		EndShortJumpGravity(Player);
	}
	UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	// The height is the tweakable's: a held press jumped once and relaunches nothing, also while
	// a second jump is left; that one takes a new press.
	if (Movement != nullptr && Player.bPressedJump && !Player.bWasJumping && Player.JumpCurrentCount < Player.JumpMaxCount)
	{
		ConsumeFirstJumpAfterGracePeriod(Player);
		const bool bDidJump = Player.CanJump() && Movement->DoJump(Player.bClientUpdating);
		if (bDidJump && !Player.bWasJumping)
		{
			Player.JumpCurrentCount++;
			Player.OnJumped();
		}
		Player.bWasJumping = bDidJump;
		return;
	}
	StartShortJumpGravityIfReleased(Player);
}

void FPlayerJumpSteps::StartShortJumpGravityIfReleased(APlayerCharacter& Player)
{
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	const UWorld* World = Player.GetWorld();
	if (!Player.bReleasedJump || Movement == nullptr || World == nullptr || !Movement->IsFalling() || !(Movement->Velocity.Z > 0.f) || Player.IsVaulting()
		|| float(World->GetTimeSeconds()) - Player.JumpStartTime >= JumpNewFullInputMin.Get())
	{
		return;
	}
	const float DefaultFallGravity = JumpNewDefaultFallGravity.Get();
	float Scale = JumpNewShortGravityMod.Get() * DefaultFallGravity;
	const float RootZ = Player.GetRootComponent() != nullptr ? Player.GetRootComponent()->GetComponentLocation().Z : 0.f;
	const float Remaining = JumpNewShortMinHeight.Get() - (RootZ - Player.JumpStartLocation.Z);
	if (Remaining > 0.f)
	{
		// The gravity that ends the rise after exactly Remaining units.
		const float Needed = -0.5f * FMath::Square(Movement->Velocity.Z) / Remaining;
		Scale = FMath::Min(Needed / World->GetGravityZ(), Scale);
	}
	Player.CurrentGravityScale = Scale;
	Player.bShortJumpGravityActive = true;
}

void FPlayerJumpSteps::CheckJumpInputOldModel(APlayerCharacter& Player)
{
	UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	if (Player.bWasJumping && Player.JumpStopTime <= Player.JumpKeyHoldTime)
	{
		Player.StopJumping();
		Movement->bApplyGravityWhileJumping = true;
		return;
	}
	bool bHoldHandledGravity = false;
	if (Player.bPressedJump)
	{
		ConsumeFirstJumpAfterGracePeriod(Player);
		if (Player.CanJump())
		{
			const float HoldTimeMax = JumpOldHoldTimeMax.Get();
			if (JumpOldCustomGravityApply.Get() && 0.f < HoldTimeMax && Player.JumpKeyHoldTime <= HoldTimeMax)
			{
				Movement->bApplyGravityWhileJumping = false;
				const float MultMin = JumpOldCustomGravityMultMin.Get();
				const float Mult = Player.JumpKeyHoldTime / HoldTimeMax * (JumpOldCustomGravityMultMax.Get() - MultMin) + MultMin;
				Movement->JumpZVelocity = Player.GetJumpZVelocity() + Movement->GetGravityZ() * Player.JumpKeyHoldTime * Mult;
				bHoldHandledGravity = true;
			}
		}
		const bool bDidJump = Player.CanJump() && Movement->DoJump(Player.bClientUpdating);
		if (bDidJump)
		{
			Movement->Velocity.Z = Movement->JumpZVelocity;
			if (!Player.bWasJumping)
			{
				Player.JumpCurrentCount++;
				Player.JumpForceTimeRemaining = Player.GetJumpMaxHoldTime();
				Player.OnJumped();
			}
		}
		Player.bWasJumping = bDidJump;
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
	if (FPlayerJumpSteps::IsNewJumpModel() && bShortJumpGravityActive)
	{
		FPlayerJumpSteps::EndShortJumpGravity(*this);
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
		FPlayerJumpSteps::LowerGunAfterHardLanding(*this);
		if (IsValid(PlayerAnimInstance))
		{
			const float Threshold = FMath::Abs(JumpHardLandVelocityThreshold.Get());
			PlayerAnimInstance->HardLand(Threshold > 0.f ? FMath::Abs(LandingVelocity.Z) / Threshold : 1.f, 0.f);
		}
	}
	OnPlayerLanded.Broadcast(Hit, LandingVelocity, bHardLanding);
	Super::Landed(Hit);
}

void FPlayerJumpSteps::LowerGunAfterHardLanding(APlayerCharacter& Player)
{
	Player.ServerStopAiming_Implementation(true);
}
