#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainCharacterAnimInstance.generated.h"

class ACorvainCharacter;
class UAnimationMessagingComponent;

// A character's animation instance; the character hands it itself and its messaging.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainCharacterAnimInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	virtual void RegisterOwner(ACorvainCharacter* Character, UAnimationMessagingComponent* AnimationMessagingComponent);

	ACorvainCharacter* GetOwnerCharacter() const { return OwnerCharacter.Get(); }
	UAnimationMessagingComponent* GetAnimationMessaging() const { return AnimationMessaging.Get(); }

private:
	TWeakObjectPtr<ACorvainCharacter> OwnerCharacter;
	TWeakObjectPtr<UAnimationMessagingComponent> AnimationMessaging;
};
