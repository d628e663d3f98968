#include "Game/Cinematics/CinematicFeatureComponent.h"

#include "Game/Cinematics/CinematicActor.h"
#include "GameFramework/Character.h"

AActor* UCinematicFeatureComponent::GetInitiatorActor() const
{
	const ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	return Cinematic != nullptr ? Cinematic->GetInitiatorActor() : nullptr;
}

ACharacter* UCinematicFeatureComponent::GetInitiatorCharacter() const
{
	return Cast<ACharacter>(GetInitiatorActor());
}
