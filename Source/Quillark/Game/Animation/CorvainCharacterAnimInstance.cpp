#include "Game/Animation/CorvainCharacterAnimInstance.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AnimationMessagingComponent.h"

void UCorvainCharacterAnimInstance::RegisterOwner(ACorvainCharacter* Character, UAnimationMessagingComponent* AnimationMessagingComponent)
{
	OwnerCharacter = Character;
	AnimationMessaging = AnimationMessagingComponent;
}
