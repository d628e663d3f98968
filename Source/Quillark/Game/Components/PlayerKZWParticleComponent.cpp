#include "Game/Components/PlayerKZWParticleComponent.h"

#include "Game/Player/PlayerCharacter.h"

void UPlayerKZWParticleComponent::BeginPlay()
{
	Super::BeginPlay();
	APlayerCharacter* Owner = Cast<APlayerCharacter>(GetOwner());
	if (bOwnerAsTargetPlayer && !TargetPlayer.IsValid() && IsValid(Owner) && !Owner->IsActorBeingDestroyed())
	{
		SetTargetPlayer(Owner);
	}
}
