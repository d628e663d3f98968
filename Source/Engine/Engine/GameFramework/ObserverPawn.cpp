/*
 * Sets up a hidden, collisionless pawn in either constructor and flies it by its gathered input
 * each tick.
 */
#include "GameFramework/ObserverPawn.h"

#include "Components/SceneComponent.h"

ASpectatorPawn::ASpectatorPawn()
{
	InitSpectatorDefaults();
}

ASpectatorPawn::ASpectatorPawn(const FObjectInitializer& ObjectInitializer)
	: APawn(ObjectInitializer)
{
	InitSpectatorDefaults();
}

// Call only from a constructor: CreateDefaultSubobject is not allowed elsewhere.
void ASpectatorPawn::InitSpectatorDefaults()
{
	PrimaryActorTick.bCanEverTick = true;
	// The camera still flies while the game is paused: looking around a frozen scene is the point.
	PrimaryActorTick.bTickEvenWhenPaused = true;
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("SpectatorRoot")));
	SetActorHiddenInGame(true);
	SetActorEnableCollision(false);
	bReplicates = false;
}

void ASpectatorPawn::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Consumed before the delta is checked, so input from a skipped tick does not pile up.
	// Clamping keeps diagonal input from flying faster.
	const FVector Input = ConsumeMovementInputVector().GetClampedToMaxSize(1.f);
	if (!Input.IsNearlyZero() && FMath::IsFinite(DeltaSeconds) && DeltaSeconds > 0.f)
	{
		SetActorLocation(GetActorLocation() + Input * MaxSpeed * DeltaSeconds);
	}
}
