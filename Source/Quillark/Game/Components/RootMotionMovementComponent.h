#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "RootMotionMovementComponent.generated.h"

class ACorvainCharacter;

// Moves a character by its animation's root motion.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URootMotionMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	void RegisterOwner(ACorvainCharacter* Character) { OwnerCharacter = Character; }
	ACorvainCharacter* GetOwnerCharacter() const { return OwnerCharacter.Get(); }
	// Whether root motion is correcting the character's position; no correction is made yet.
	bool IsDeltaCorrecting() const { return false; }

private:
	TWeakObjectPtr<ACorvainCharacter> OwnerCharacter;
};
