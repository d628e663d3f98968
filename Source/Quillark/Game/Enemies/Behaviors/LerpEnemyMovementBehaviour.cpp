/*
 * Moves the enemy by setting its position from elapsed time instead of by velocity. Entry turns
 * the segment's length into a duration and switches off gravity and collision, each ApplyVelocity
 * call places the enemy and advances the clock, and exit restores both. The direction and speed
 * passed in are not used.
 */
#include "Game/Enemies/Behaviors/LerpEnemyMovementBehaviour.h"

#include "Game/Enemies/Behaviors/EnemyRotationTypes.h"
#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/CharacterMovementComponent.h"

void ULerpEnemyMovementBehaviour::HandleEnter()
{
	ElapsedTime = 0.f;
	SavedGravityScale = MovementComponent->GravityScale;
	MovementComponent->GravityScale = 0.f;
	if (IsValid(EnemyCharacter))
	{
		EnemyCharacter->SetActorEnableCollision(false);
	}
	// A speed that is no speed glides nowhere: the glide takes no time instead of forever.
	const float Length = FVector::Dist(TargetNode.Location, CurrentNode.Location);
	Duration = TravelSpeed > 0.f ? Length / TravelSpeed : 0.f;
	// A length of 1000 at speed 500 gives a duration of 2 and an inverse of 0.5; a zero duration
	// keeps the inverse at 0 and avoids dividing by it.
	InverseDuration = Duration > 0.f ? 1.f / Duration : 0.f;
}

void ULerpEnemyMovementBehaviour::HandleExit()
{
	if (IsValid(EnemyCharacter))
	{
		EnemyCharacter->SetActorEnableCollision(true);
	}
	if (IsValid(MovementComponent))
	{
		MovementComponent->GravityScale = SavedGravityScale;
	}
}

void ULerpEnemyMovementBehaviour::ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed)
{
	if (!IsValid(EnemyCharacter))
	{
		return;
	}
	const FVector Delta = TargetNode.Location - CurrentNode.Location;
	const FVector Heading = Delta.GetSafeNormal2D();
	// A duration of 0 serves one update, so the request is posted anew on each call.
	SendRotationRequest(FEnemyRotationRequest(EEnemyRotationSource::ERS_Movement, Heading.Rotation(), 0.f));
	// A glide that takes no time has no heading to wait for: it would wait for ever.
	if (Duration > 0.f && bRequireCharacterFacingDirection && FVector::DotProduct(GetEnemyForward(), Heading) < FacingDotThreshold)
	{
		// The clock has not advanced yet, so waiting to face the way uses up none of the glide.
		return;
	}
	const float Alpha = ElapsedTime * InverseDuration;
	const float Lift = GetScaledHalfHeight() + EnemyCharacter->BaseEyeHeight;
	// Height follows the square root of the share: a quarter of the way through, X and Y have
	// covered a quarter of their distance but Z already half.
	const FVector Location(CurrentNode.Location.X + Alpha * Delta.X, CurrentNode.Location.Y + Alpha * Delta.Y,
		CurrentNode.Location.Z + FMath::Sqrt(Alpha) * Delta.Z + Lift);
	EnemyCharacter->SetActorLocation(Location, false, nullptr, ETeleportType::None);
	ElapsedTime += DeltaTime;
	if (Duration <= ElapsedTime && IsRunning())
	{
		EndRun();
	}
}
