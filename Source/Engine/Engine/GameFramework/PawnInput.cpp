/*
 * Gathers a pawn's movement and look input and manages the input component that feeds it. Movement
 * input goes through the movement component if there is one, which hands it back to the Internal_
 * methods here, so the pawn holds the vectors in both cases. Look input goes straight to the local
 * player controller. PawnClientRestart clears old input first and then, for a local player,
 * creates and binds the input component.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"

void APawn::Restart()
{
	ConsumeMovementInputVector();
}

void APawn::PawnClientRestart()
{
	Restart();
	APlayerController* PC = Cast<APlayerController>(Controller);
	// An existing component is kept, so a repeated restart does not bind the pawn's input twice.
	if (PC == nullptr || !PC->IsLocalController() || InputComponent != nullptr)
	{
		return;
	}
	InputComponent = CreatePlayerInputComponent();
	if (InputComponent != nullptr)
	{
		SetupPlayerInputComponent(InputComponent);
		InputComponent->RegisterComponent();
	}
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
	// The component of the last possession, destroyed at the unpossession, may still hold the name.
	return NewObject<UInputComponent>(this, UInputComponent::StaticClass(), MakeFreeObjectName(this, UInputComponent::StaticClass(), TEXT("PawnInputComponent0")));
}

void APawn::DestroyPlayerInputComponent()
{
	if (InputComponent != nullptr)
	{
		InputComponent->DestroyComponent();
		InputComponent = nullptr;
	}
}

void APawn::EnableInput(APlayerController* PlayerController)
{
	// For its own controller, or null, the pawn only flips its flag; another player's controller
	// takes the general actor path.
	if (PlayerController == nullptr || PlayerController == Controller)
	{
		bInputEnabled = true;
		return;
	}
	Super::EnableInput(PlayerController);
}

void APawn::DisableInput(APlayerController* PlayerController)
{
	if (PlayerController == nullptr || PlayerController == Controller)
	{
		bInputEnabled = false;
		return;
	}
	Super::DisableInput(PlayerController);
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	// The component must come back through Internal_AddMovementInput; calling AddMovementInput
	// from there would recurse without end.
	if (UPawnMovementComponent* Movement = GetMovementComponent())
	{
		Movement->AddInputVector(WorldDirection * ScaleValue, bForce);
	}
	else
	{
		Internal_AddMovementInput(WorldDirection * ScaleValue, bForce);
	}
}

void APawn::Internal_AddMovementInput(FVector WorldAccel, bool bForce)
{
	// A non-finite input would poison every later step.
	if (WorldAccel.ContainsNaN())
	{
		return;
	}
	if (bForce || !IsMoveInputIgnored())
	{
		// Inputs are summed without a clamp: (1,0,0) at scale 0.5 and then (0,1,0) at scale 1
		// leave (0.5,1,0) pending.
		ControlInputVector += WorldAccel;
	}
}

FVector APawn::ConsumeMovementInputVector()
{
	if (UPawnMovementComponent* Movement = GetMovementComponent())
	{
		return Movement->ConsumeInputVector();
	}
	return Internal_ConsumeMovementInputVector();
}

FVector APawn::Internal_ConsumeMovementInputVector()
{
	// Consuming twice with no input in between makes the last input zero as well.
	LastControlInputVector = ControlInputVector;
	ControlInputVector = FVector::ZeroVector;
	return LastControlInputVector;
}

bool APawn::IsMoveInputIgnored() const
{
	return Controller != nullptr && Controller->IsMoveInputIgnored();
}

void APawn::AddControllerPitchInput(float Val)
{
	if (Val != 0.f && Controller != nullptr && Controller->IsLocalPlayerController())
	{
		// The cast is unchecked and relies on IsLocalPlayerController having confirmed the type.
		static_cast<APlayerController*>(Controller)->AddPitchInput(Val);
	}
}

void APawn::AddControllerYawInput(float Val)
{
	if (Val != 0.f && Controller != nullptr && Controller->IsLocalPlayerController())
	{
		static_cast<APlayerController*>(Controller)->AddYawInput(Val);
	}
}

void APawn::AddControllerRollInput(float Val)
{
	if (Val != 0.f && Controller != nullptr && Controller->IsLocalPlayerController())
	{
		static_cast<APlayerController*>(Controller)->AddRollInput(Val);
	}
}

void APawn::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
	if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
	{
		return;
	}
	const FRotator CurrentRotation = GetActorRotation();
	// Axes that are switched off keep the actor's own value. With only yaw on, a control rotation
	// of pitch -30, yaw 90 turns a pawn at pitch 0, yaw 10 to pitch 0, yaw 90.
	if (!bUseControllerRotationPitch)
	{
		NewControlRotation.Pitch = CurrentRotation.Pitch;
	}
	if (!bUseControllerRotationYaw)
	{
		NewControlRotation.Yaw = CurrentRotation.Yaw;
	}
	if (!bUseControllerRotationRoll)
	{
		NewControlRotation.Roll = CurrentRotation.Roll;
	}
	SetActorRotation(NewControlRotation);
}
