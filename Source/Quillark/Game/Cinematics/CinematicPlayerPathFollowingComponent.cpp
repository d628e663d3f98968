/*
 * Drives a player's pawn along a path and scales its move input so that the walk eases in.
 * UpdateMovementComponent finds the pawn through the owning controller, FollowPathSegment advances
 * the scale before the base class computes the input, and the bound PostProcessMove applies it. A
 * negative TransitionTimeLeft makes the next segment update begin a new ease-in.
 */
#include "Game/Cinematics/CinematicPlayerPathFollowingComponent.h"

#include "Game/Cinematics/CinematicPlayerAIController.h"
#include "GameFramework/NavMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// An input shorter than this has no direction to keep.
	constexpr float MinInputLength = 1e-8f;

	float EaseSineIn(float Alpha)
	{
		return 1.f - FMath::Cos(Alpha * HALF_PI);
	}
}

UCinematicPlayerPathFollowingComponent::UCinematicPlayerPathFollowingComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UCinematicPlayerPathFollowingComponent::BeginPlay()
{
	Super::BeginPlay();
	PostProcessMove.BindUObject(this, &UCinematicPlayerPathFollowingComponent::HandlePostProcessMove);
	CurrentInputScale = PathMoveInputScale;
}

void UCinematicPlayerPathFollowingComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The player's character outlives the walk: it stops telling this component of its bumps.
	if (AActor* Pawn = BumpSource.Get())
	{
		Pawn->OnActorHit.RemoveDynamic(this, &UCinematicPlayerPathFollowingComponent::OnActorBump);
	}
	BumpSource.Reset();
	PostProcessMove.Unbind();
	Super::EndPlay(EndPlayReason);
}

bool UCinematicPlayerPathFollowingComponent::UpdateMovementComponent(bool bForce)
{
	if (MovementComp != nullptr && !bForce)
	{
		return true;
	}
	const ACinematicPlayerAIController* Controller = Cast<ACinematicPlayerAIController>(GetOwner());
	const APlayerController* Player = Controller != nullptr ? Controller->GetPlayerController() : nullptr;
	APawn* Pawn = IsValid(Player) ? Player->GetPawn() : nullptr;
	// The player may have changed pawns since the last lookup, so the old pawn is unhooked first;
	// otherwise its hits would still reach this component.
	if (AActor* Previous = BumpSource.Get(); Previous != nullptr && Previous != Pawn)
	{
		Previous->OnActorHit.RemoveDynamic(this, &UCinematicPlayerPathFollowingComponent::OnActorBump);
	}
	BumpSource = Pawn;
	if (IsValid(Pawn))
	{
		Pawn->OnActorHit.AddUniqueDynamic(this, &UCinematicPlayerPathFollowingComponent::OnActorBump);
		MovementComp = Pawn->FindComponentByClass<UNavMovementComponent>();
	}
	else if (!IsValid(MovementComp))
	{
		// Without a pawn the movement stays as it was, unless it went with its pawn.
		MovementComp = nullptr;
	}
	return MovementComp != nullptr;
}

void UCinematicPlayerPathFollowingComponent::FollowPathSegment(float DeltaTime)
{
	if (MovementComp != nullptr)
	{
		UpdateInputScale(DeltaTime);
	}
	Super::FollowPathSegment(DeltaTime);
}

void UCinematicPlayerPathFollowingComponent::UpdateInputScale(float DeltaTime)
{
	const float Duration = PathMoveInputScaleTransitionDuration;
	if (TransitionTimeLeft < 0.f)
	{
		// Starting from the present speed avoids a jerk: at 300 of 600 units the scale starts at
		// 0.5, and halfway to a target of 1 it is 0.5 + 0.5 * 0.293 = 0.65. The 0.01 guards
		// against a maximum speed of zero.
		TransitionStartScale = MovementComp->Velocity.Size() / FMath::Max(MovementComp->GetMaxSpeed(), 0.01f);
		TransitionTimeLeft = Duration;
	}
	TransitionTimeLeft -= DeltaTime;
	// No ease-in time: the full scale at once.
	const float Alpha = Duration > 0.f ? 1.f - FMath::Clamp(TransitionTimeLeft / Duration, 0.f, 1.f) : 1.f;
	CurrentInputScale = FMath::Lerp(TransitionStartScale, PathMoveInputScale, EaseSineIn(Alpha));
}

void UCinematicPlayerPathFollowingComponent::OnPathFinished(const FPathFollowingResult& Result)
{
	// Reset before the base class reports the end, since a listener may request the next path from
	// there.
	TransitionTimeLeft = -1.f;
	Super::OnPathFinished(Result);
}

void UCinematicPlayerPathFollowingComponent::HandlePostProcessMove(UPathFollowingComponent* PathFollowingComp, FVector& InOutMoveInput)
{
	InOutMoveInput *= CurrentInputScale;
	if (MovementComp == nullptr || !MovementComp->UseAccelerationForPathFollowing())
	{
		return;
	}
	const float Length = InOutMoveInput.Size();
	// Rescales the length and keeps the direction: an input of 0.05 with a minimum of 0.2 is
	// multiplied by 4. Zero input stays zero, which also avoids dividing by zero.
	InOutMoveInput = Length < MinInputLength ? FVector::ZeroVector : InOutMoveInput * (FMath::Clamp(Length, PathMoveInputMinSize, 1.f) / Length);
}
