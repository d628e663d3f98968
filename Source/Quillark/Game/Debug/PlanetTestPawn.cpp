/*
 * Builds a pawn from a root sphere and a movement component that moves it, and turns two input
 * axes into movement input along fixed world axes, whichever way the pawn faces.
 */
#include "Game/Debug/PlanetTestPawn.h"

#include "Components/InputComponent.h"
#include "Game/Components/QuorvaneMovementComponent.h"
#include "Game/Components/QuorvaneSphereComponent.h"

APlanetTestPawn::APlanetTestPawn()
{
	Sphere = CreateDefaultSubobject<UQuorvaneSphereComponent>(TEXT("Sphere"));
	Sphere->SetCollisionProfileName(TEXT("Pawn"));
	RootComponent = Sphere;
	Movement = CreateDefaultSubobject<UQuorvaneMovementComponent>(TEXT("Movement"));
	// The sphere has to exist by now, as it is what the movement component moves.
	Movement->UpdatedComponent = Sphere;
}

void APlanetTestPawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
	PlayerInputComponent->BindAxis(TEXT("MoveForward"), this, &APlanetTestPawn::MoveForward);
	PlayerInputComponent->BindAxis(TEXT("MoveRight"), this, &APlanetTestPawn::MoveRight);
}

// AddMovementInput asks this for the component that takes the input.
UPawnMovementComponent* APlanetTestPawn::GetMovementComponent() const
{
	return Movement;
}

void APlanetTestPawn::MoveForward(float Value)
{
	AddMovementInput(FVector::ForwardVector, Value);
}

void APlanetTestPawn::MoveRight(float Value)
{
	AddMovementInput(FVector::RightVector, Value);
}
