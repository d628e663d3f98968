// The player's speeds, input, jump, fall and landing: what the engine's walking and falling ask of
// the movement, answered by the player character where it is one.

#include "Game/Components/PlayerMovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Engine.h"
#include "Game/Components/PlayerMovementConsoleVariables.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/PlayerCharacter.h"

namespace PlayerMovementImpl
{
	constexpr float MaxUncappedJumpSpeed = 999999.f;

	// X and Y normalised, Z = 0; zero when the 2-D length is below 1e-8.
	FVector Direction2D(const FVector& V)
	{
		const FVector Flat(V.X, V.Y, 0.f);
		const float SizeSquared = Flat.SizeSquared();
		return SizeSquared < 1e-16f ? FVector::ZeroVector : Flat / FMath::Sqrt(SizeSquared);
	}

	bool IsLivePlayer(const APlayerCharacter* Player)
	{
		return IsValid(Player) && !Player->IsPendingKillPending();
	}
}

UPlayerMovementComponent::UPlayerMovementComponent()
{
	LastServerMoveFrame = GFrameCounter;
}

UPlayerMovementComponent::UPlayerMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UCorvainMovementComponent(ObjectInitializer)
{
	LastServerMoveFrame = GFrameCounter;
}

APlayerCharacter* UPlayerMovementComponent::GetPlayerOwner() const
{
	return Cast<APlayerCharacter>(CharacterOwner);
}

ABasePlayerCharacter* UPlayerMovementComponent::GetBasePlayerOwner() const
{
	return Cast<ABasePlayerCharacter>(CharacterOwner);
}

void UPlayerMovementComponent::OnRegister()
{
	Super::OnRegister();
	UpdateTweakables();
}

void UPlayerMovementComponent::UpdateTweakables()
{
	PerchRadiusThreshold = PlayerMovementTweakables::PerchRadiusThreshold.Get();
	PerchAdditionalHeight = PlayerMovementTweakables::PerchAdditionalHeight.Get();
	LedgeCheckThreshold = PlayerMovementTweakables::LedgeCheckThreshold.Get();
	bUseFlatBaseForFloorChecks = PlayerMovementTweakables::UseFlatBaseForFloorChecks.Get();
}

void UPlayerMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// Every move of this tick, the character's rotation included, updates overlaps once.
	FScopedMovementUpdate ScopedMovement(UpdatedComponent, EScopedUpdate::DeferredUpdates, true);
	if (PlayerMovementConsoleVariables::CVarUpdateOverlapsWhenStationary.GetValueOnGameThread())
	{
		ScopedMovement.ForceOverlapUpdate();
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	APlayerCharacter* Player = GetPlayerOwner();
	if (Player != nullptr && Player->IsLocallyControlled())
	{
		Player->UpdateCharacterRotation(DeltaTime);
	}
}

float UPlayerMovementComponent::GetMaxSpeed() const
{
	if (MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking)
	{
		if (const APlayerCharacter* Player = GetPlayerOwner())
		{
			return Player->GetCharacterMaxSpeed();
		}
	}
	return Super::GetMaxSpeed();
}

float UPlayerMovementComponent::GetMaxAcceleration() const
{
	if (MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking)
	{
		if (const APlayerCharacter* Player = GetPlayerOwner())
		{
			return Player->GetCharacterMaxAcceleration();
		}
	}
	return Super::GetMaxAcceleration();
}

FVector UPlayerMovementComponent::ScaleInputAcceleration(const FVector& InputAcceleration) const
{
	if (!bApplyFullAcceleration)
	{
		return Super::ScaleInputAcceleration(InputAcceleration);
	}
	// Any deflection accelerates fully; the character picks the speed from the deflection.
	const float SizeSquared = InputAcceleration.SizeSquared();
	FVector Direction = InputAcceleration;
	if (SizeSquared < 1e-8f)
	{
		Direction = FVector::ZeroVector;
	}
	else if (SizeSquared != 1.f)
	{
		Direction = InputAcceleration / FMath::Sqrt(SizeSquared);
	}
	return Direction * GetMaxAcceleration();
}

float UPlayerMovementComponent::ComputeAnalogInputModifier() const
{
	return Super::ComputeAnalogInputModifier();
}

void UPlayerMovementComponent::UpdateCharacterStateBeforeMovement(float DeltaSeconds)
{
	Super::UpdateCharacterStateBeforeMovement(DeltaSeconds);
	if (ABasePlayerCharacter* Player = GetBasePlayerOwner())
	{
		Player->UpdateStateBeforeMovement(DeltaSeconds);
	}
}

void UPlayerMovementComponent::UpdateProxyAcceleration()
{
	if (const APlayerCharacter* Player = GetPlayerOwner())
	{
		// The replicated stick input drives the copy, not the direction it happens to move in.
		Acceleration = GetMaxAcceleration() * Player->CurrentPlayerStatus.MovementInputWorldSpace;
	}
	AnalogInputModifier = 1.f;
}

void UPlayerMovementComponent::RequestPathMove(const FVector& MoveInput)
{
	FVector Input = MoveInput;
	if (MoveInput.Z != 0.f && (IsMovingOnGround() || IsFalling()))
	{
		// A path that climbs or drops still moves at its full length along the ground.
		Input = PlayerMovementImpl::Direction2D(MoveInput) * MoveInput.Size();
	}
	if (APlayerCharacter* Player = GetPlayerOwner())
	{
		if (APlayerCharacter::IsAutoPilotEnabled())
		{
			Player->AddAIPathMoveInput(Input);
			return;
		}
		if (Player->IsInCinematicMode())
		{
			// As the player's own input, so that a client's walk reaches the host with its moves.
			Player->MovementInputWorldSpace = Input;
			bCinematicPathInput = true;
			Player->Internal_AddMovementInput(Input, true);
			return;
		}
	}
	Super::RequestPathMove(MoveInput);
}

bool UPlayerMovementComponent::DoJump(bool bReplayingMoves)
{
	if (!Super::DoJump(bReplayingMoves))
	{
		return false;
	}
	const float Boost = PlayerMovementTweakables::JumpForwardBoost.Get();
	if (Boost <= 0.f)
	{
		return true;
	}
	const float Speed = Velocity.Size2D();
	if (Speed <= 0.f)
	{
		return true;
	}
	const APlayerCharacter* Player = GetPlayerOwner();
	const bool bCapped = PlayerMovementImpl::IsLivePlayer(Player) && PlayerMovementTweakables::JumpForwardBoostCappedToGroundSpeed.Get();
	const float Cap = bCapped ? Player->GetCharacterMaxSpeed() * (1.f + Boost) : PlayerMovementImpl::MaxUncappedJumpSpeed;
	if (Speed >= Cap)
	{
		return true;
	}
	const float Scale = FMath::Min((1.f + Boost) * Speed, Cap) / Speed;
	Velocity.X *= Scale;
	Velocity.Y *= Scale;
	return true;
}

FVector UPlayerMovementComponent::NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const
{
	const APlayerCharacter* Player = GetPlayerOwner();
	if (Player == nullptr)
	{
		return Super::NewFallVelocity(InitialVelocity, Gravity, DeltaTime);
	}
	if (DeltaTime <= 0.f)
	{
		return InitialVelocity;
	}
	FVector Result = InitialVelocity + Gravity * DeltaTime;
	const float Limit = Player->GetTerminalVelocity();
	if (Result.SizeSquared() > FMath::Square(Limit))
	{
		// Only the part along gravity is capped; the horizontal speed is kept.
		const FVector Dir = Gravity.SizeSquared() < 1e-8f ? FVector::ZeroVector : Gravity.GetUnsafeNormal();
		const float AlongGravity = Result | Dir;
		if (AlongGravity > Limit)
		{
			Result += Dir * (Limit - AlongGravity);
		}
	}
	return Result;
}

void UPlayerMovementComponent::SetPostLandedPhysics(const FHitResult& Hit)
{
	// The engine changes a copy's mode without telling the character: its landing would not play.
	if (CharacterOwner != nullptr && CharacterOwner->GetLocalRole() == ROLE_SimulatedProxy && CharacterOwner->ShouldNotifyLanded(Hit))
	{
		CharacterOwner->Landed(Hit);
	}
	Super::SetPostLandedPhysics(Hit);
}

void UPlayerMovementComponent::HandleWalkingOffLedge(const FVector& PreviousFloorImpactNormal, const FVector& PreviousFloorContactNormal, const FVector& PreviousLocation, float TimeDelta)
{
	Super::HandleWalkingOffLedge(PreviousFloorImpactNormal, PreviousFloorContactNormal, PreviousLocation, TimeDelta);
}
