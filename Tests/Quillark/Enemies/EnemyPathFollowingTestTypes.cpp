#include "EnemyPathFollowingTestTypes.h"

#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/CharacterMovementComponent.h"

void UEnemyTestWalkBehaviour::HandleEnter()
{
	++Enters;
	EnteredSegmentEnds.Add(GetSegmentEnd());
}

void UEnemyTestWalkBehaviour::UpdateMovement(float DeltaTime, FVector& OutDirection)
{
	const FVector Feet = EnemyCharacter != nullptr ? EnemyCharacter->GetNavAgentLocation() : FVector::ZeroVector;
	OutDirection = (GetSegmentEnd().Location - Feet).GetSafeNormal2D();
}

void UEnemyTestWalkBehaviour::ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed)
{
	LastSpeed = Speed;
	TopSpeed = FMath::Max(TopSpeed, Speed);
	if (EnemyCharacter != nullptr)
	{
		EnemyCharacter->GetCharacterMovement()->RequestDirectMove(Direction * Speed, false);
	}
}

AEnemyTestPathController::AEnemyTestPathController()
{
	Walk = CreateDefaultSubobject<UEnemyTestWalkBehaviour>(TEXT("Walk"));
}

UBaseEnemyMovementBehaviour* AEnemyTestPathController::SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next)
{
	return bNoBehaviour ? nullptr : Walk;
}
