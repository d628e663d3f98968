#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "CharacterSoftCollisionComponent.generated.h"

class ACorvainCharacter;

// Keeps characters from standing inside each other.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCharacterSoftCollisionComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void RegisterOwner(ACorvainCharacter* Character) { OwnerCharacter = Character; }
	ACorvainCharacter* GetOwnerCharacter() const { return OwnerCharacter.Get(); }

private:
	TWeakObjectPtr<ACorvainCharacter> OwnerCharacter;
};
