/*
 * Builds the enemy with the flying movement class in place of the character's default; the choice
 * must reach the parent constructor, because the component is created there.
 */
#include "Game/Enemies/FlyingEnemyBase.h"

#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "GameFramework/Character.h"

AFlyingEnemyBase::AFlyingEnemyBase()
	: AFlyingEnemyBase(FObjectInitializer::Get())
{
}

AFlyingEnemyBase::AFlyingEnemyBase(const FObjectInitializer& ObjectInitializer)
	: AEnemyBase(ObjectInitializer.SetDefaultSubobjectClass<UCorvainFlyingMovementComponent>(ACharacter::CharacterMovementComponentName))
{
	bFlying = true;
	FlyingMovementComponent = Cast<UCorvainFlyingMovementComponent>(GetCharacterMovement());
}
