/*
 * Scales the engine's character movement by a speed modifier, applies pushes from outside, and
 * runs the custom movement modes. Pushes move the character at once, by a sweep in the air or
 * along the floor on the ground. In custom mode 0 each physics step puts the character on its
 * client-side predictable location, where the zero vector stands for no location. Any change of
 * mode resets that location to zero, so it has to be set after the mode is entered.
 */
#include "Game/Characters/CorvainMovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Game/Characters/CorvainCharacter.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "GameFramework/NetworkPredictionData_Server_Character.h"

namespace CorvainMovement
{
	// Displacements up to this in every axis are float noise, not pushes.
	constexpr float DirectMoveThreshold = 0.0001f;
}

void UCorvainMovementComponent::SetComponentTickEnabled(bool bEnabled)
{
	Super::SetComponentTickEnabled(bEnabled);
	// Templates are never ticked in a world, so their tick function is left alone.
	if (PostPhysicsTickFunction.bCanEverTick && !IsTemplate())
	{
		PostPhysicsTickFunction.SetTickFunctionEnable(bEnabled);
	}
}

float UCorvainMovementComponent::GetMaxSpeed() const
{
	return Super::GetMaxSpeed() * GetSpeedModifierScale();
}

float UCorvainMovementComponent::GetMaxAcceleration() const
{
	return Super::GetMaxAcceleration() * GetSpeedModifierScale();
}

void UCorvainMovementComponent::ScaleMovementSpeed(float Multiplier)
{
	MaxWalkSpeed *= Multiplier;
	MaxAcceleration *= Multiplier;
}

void UCorvainMovementComponent::ApplyDirectMovementVelocity(const FVector& InVelocity)
{
	using namespace CorvainMovement;
	if (FMath::Abs(InVelocity.X) <= DirectMoveThreshold && FMath::Abs(InVelocity.Y) <= DirectMoveThreshold
		&& FMath::Abs(InVelocity.Z) <= DirectMoveThreshold)
	{
		return;
	}
	// A non-finite push would put the character nowhere.
	if (!HasValidData() || InVelocity.ContainsNaN())
	{
		return;
	}
	if (!IsMovingOnGround())
	{
		CharacterOwner->AddActorWorldOffset(InVelocity, true, nullptr, ETeleportType::None);
		return;
	}
	// Base, base location, position and floor are taken before the move because RevertMove needs
	// all of them to undo it.
	UPrimitiveComponent* const OldBase = CharacterOwner->GetMovementBase();
	const FVector OldBaseLocation = OldBase != nullptr ? OldBase->GetComponentLocation() : FVector::ZeroVector;
	const FVector OldLocation = UpdatedComponent->GetComponentLocation();
	const FFindFloorResult OldFloor = CurrentFloor;
	// A time step of 1 makes the velocity the displacement itself.
	MoveAlongFloor(InVelocity, 1.f, nullptr);
	if (CanWalkOffLedges())
	{
		return;
	}
	// The floor has to be looked up again at the new position, as the test below decides on
	// CurrentFloor.
	FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, false, nullptr);
	if (!CurrentFloor.IsWalkableFloor())
	{
		// The last argument keeps this from counting as a failed move, which would also zero the
		// character's velocity and acceleration.
		RevertMove(OldLocation, OldBase, OldBaseLocation, OldFloor, false);
	}
}

bool UCorvainMovementComponent::InMovementMode(EMovementMode Mode, uint8 CustomMode) const
{
	return MovementMode == Mode && CustomMovementMode == CustomMode;
}

float UCorvainMovementComponent::GetNetworkTimestamp() const
{
	const ACharacter* Owner = GetCharacterOwner();
	if (Owner != nullptr && Owner->GetLocalRole() == ROLE_Authority)
	{
		const FNetworkPredictionData_Server_Character* ServerData = GetPredictionData_Server_Character();
		// Without prediction data the stamp is 0 on either side.
		return ServerData != nullptr ? ServerData->CurrentClientTimeStamp : 0.f;
	}
	const FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	return ClientData != nullptr ? ClientData->CurrentTimeStamp : 0.f;
}

void UCorvainMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode)
{
	Super::OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
	if (ACorvainCharacter* Owner = Cast<ACorvainCharacter>(GetCharacterOwner()))
	{
		Owner->SetClientSidePredictableLocation(FVector::ZeroVector);
	}
}

void UCorvainMovementComponent::PhysCustom(float DeltaTime, int32 Iterations)
{
	switch (CustomMovementMode)
	{
	case 0:
		HandleHazardPullMovement(DeltaTime, Iterations);
		break;
	case 1:
		HandleSecondaryCustomMovement(DeltaTime, Iterations);
		break;
	default:
		Super::PhysCustom(DeltaTime, Iterations);
		break;
	}
}

void UCorvainMovementComponent::HandleHazardPullMovement(float DeltaTime, int32 Iterations)
{
	const ACorvainCharacter* Owner = Cast<ACorvainCharacter>(GetCharacterOwner());
	if (Owner == nullptr || UpdatedComponent == nullptr)
	{
		return;
	}
	const FVector Target = Owner->GetClientSidePredictableLocation();
	// Zero means that nothing holds the character, so the exact world origin cannot serve as a
	// hold location.
	if (Target.IsZero())
	{
		return;
	}
	const USceneComponent* Root = Owner->GetRootComponent();
	const FVector Delta = Target - (Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
	FHitResult Hit(1.f);
	// No sweep, so geometry in between does not stop the character, and the whole distance is
	// covered in one step whatever DeltaTime is.
	SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), false, Hit, ETeleportType::None);
}
