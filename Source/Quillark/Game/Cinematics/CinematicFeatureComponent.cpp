#include "Game/Cinematics/CinematicFeatureComponent.h"

#include "Game/Cinematics/CinematicActor.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"

UCinematicFeatureComponent::UCinematicFeatureComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

AActor* UCinematicFeatureComponent::GetInitiatorActor() const
{
	const ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	return Cinematic != nullptr ? Cinematic->GetInitiatorActor() : nullptr;
}

ACharacter* UCinematicFeatureComponent::GetInitiatorCharacter() const
{
	return Cast<ACharacter>(GetInitiatorActor());
}

APlayerController* UCinematicFeatureComponent::GetCinematicPlayerController() const
{
	const ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	return Cinematic != nullptr ? Cinematic->GetPlayerController() : nullptr;
}
