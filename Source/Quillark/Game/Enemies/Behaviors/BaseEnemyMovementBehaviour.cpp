/*
 * Keeps the two nodes and the running flag of one path segment and leaves the actual movement to
 * the HandleEnter and HandleExit hooks. CacheOwningActors has to come first, since Enter refuses
 * to run without the movement component found there. Enter and Exit pair up through bIsRunning, so
 * an accepted Enter is answered by one HandleExit. The other helpers read the cached enemy and
 * controller and fall back to neutral values when these are gone.
 */
#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"

#include "Components/CapsuleComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
// An actor whose destruction has begun counts as dead even while IsValid still accepts it. For a
// component the cast gives null and validity alone decides.
bool IsLiveMovementObject(const UObject* Object)
{
	const AActor* Actor = Cast<AActor>(Object);
	return IsValid(Object) && (Actor == nullptr || !Actor->IsActorBeingDestroyed());
}
}

UBaseEnemyMovementBehaviour::UBaseEnemyMovementBehaviour()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UBaseEnemyMovementBehaviour::CacheOwningActors(UEnemyPathFollowingComponent* PathFollowing, AEnemyBase* Enemy, AEnemyControllerBase* Controller)
{
	PathFollowingComponent = PathFollowing;
	EnemyCharacter = Enemy;
	EnemyController = Controller;
	if (IsLiveMovementObject(Enemy))
	{
		MovementComponent = Enemy->GetCharacterMovement();
	}
}

void UBaseEnemyMovementBehaviour::Enter(const FCorvainPathNode& Current, const FCorvainPathNode& Target)
{
	// A second Enter during a run is ignored whole, so the running segment keeps its nodes until
	// Exit.
	if (bIsRunning)
	{
		return;
	}
	// The nodes are stored before the check, so after a refusal the segment getters return the
	// refused segment.
	CurrentNode = Current;
	TargetNode = Target;
	bIsRunning = Current.bIsValid && Target.bIsValid && IsValid(MovementComponent);
	if (bIsRunning)
	{
		HandleEnter();
	}
}

void UBaseEnemyMovementBehaviour::Exit()
{
	if (bIsRunning)
	{
		// Cleared before the hook, so a HandleExit that calls EndRun or Exit finds the run over
		// and does not recurse.
		bIsRunning = false;
		HandleExit();
	}
}

bool UBaseEnemyMovementBehaviour::HasLiveOwners() const
{
	return IsLiveMovementObject(MovementComponent) && IsLiveMovementObject(EnemyCharacter) && IsLiveMovementObject(EnemyController);
}

FVector UBaseEnemyMovementBehaviour::GetEnemyForward() const
{
	const USceneComponent* Root = IsValid(EnemyCharacter) ? EnemyCharacter->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetForwardVector() : FVector::ForwardVector;
}

float UBaseEnemyMovementBehaviour::GetScaledHalfHeight() const
{
	const UCapsuleComponent* Capsule = IsValid(EnemyCharacter) ? EnemyCharacter->GetCapsuleComponent() : nullptr;
	return Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 0.f;
}

float UBaseEnemyMovementBehaviour::GetScaledRadius() const
{
	const UCapsuleComponent* Capsule = IsValid(EnemyCharacter) ? EnemyCharacter->GetCapsuleComponent() : nullptr;
	return Capsule != nullptr ? Capsule->GetScaledCapsuleRadius() : 0.f;
}

void UBaseEnemyMovementBehaviour::SendRotationRequest(const FEnemyRotationRequest& Request) const
{
	// Without a live controller or a valid rotation component the request is dropped silently.
	UEnemyRotationComponent* Rotation = IsLiveMovementObject(EnemyController) ? EnemyController->GetEnemyRotationComponent() : nullptr;
	if (IsValid(Rotation))
	{
		Rotation->AddRotationRequest(Request, true);
	}
}
