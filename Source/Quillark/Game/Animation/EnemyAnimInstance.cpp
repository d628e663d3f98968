#include "Game/Animation/EnemyAnimInstance.h"

#include "Game/Enemies/EnemyBase.h"

void UEnemyAnimInstance::RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent)
{
	Super::RegisterOwner(InCharacter, InMessagingComponent);
	EnemyCharacter = Cast<AEnemyBase>(InCharacter);
}

bool UEnemyAnimInstance::HasLiveEnemy() const
{
	return EnemyCharacter != nullptr && IsValid(EnemyCharacter) && !EnemyCharacter->IsActorBeingDestroyed();
}

bool UEnemyAnimInstance::WasHitOnRightHalfOfBody(FVector ImpactPoint) const
{
	if (!HasLiveEnemy())
	{
		return false;
	}
	const USceneComponent* Root = EnemyCharacter->GetRootComponent();
	return WasHitOnRightHalfOfBodyAtRot(ImpactPoint, Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator);
}

bool UEnemyAnimInstance::WasHitOnRightHalfOfBodyAtRot(FVector ImpactPoint, FRotator ForwardRotation) const
{
	if (!HasLiveEnemy())
	{
		return false;
	}
	const USceneComponent* Root = EnemyCharacter->GetRootComponent();
	const FVector Centre = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	return FVector::DotProduct(ImpactPoint - Centre, FRotationMatrix(ForwardRotation).GetScaledAxis(EAxis::Y)) > 0.f;
}
