#include "PlayerMovementTestTypes.h"

#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

APlayerMovementTestBlock::APlayerMovementTestBlock()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	RootComponent = Box;
}

ASoftCollisionTestCharacter::ASoftCollisionTestCharacter(const FObjectInitializer& ObjectInitializer)
	: ACharacter(ObjectInitializer)
{
	GetCharacterMovement()->bRunPhysicsWithNoController = true;
}

ASoftCollisionTestActor::ASoftCollisionTestActor()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	RootComponent = Box;
}
