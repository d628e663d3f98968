/*
 * Declares a modifier that Blueprints can extend and that switches on with the player's vaulting
 * state.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Camera/Modifiers/CameraModifier_Blueprintable.h"
#include "UObject/WeakObjectPtr.h"
#include "CameraModifier_Vaulting.generated.h"

class APlayerCharacter;

// On while the player vaults.
UCLASS(Blueprintable)
class QUILLARK_API UCameraModifier_Vaulting : public UCameraModifier_Blueprintable
{
	GENERATED_BODY()

public:
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;

	// Weak, so it does not keep the player alive; a destroyed player reads as null and is looked
	// up again.
	UPROPERTY(Transient)
	TWeakObjectPtr<APlayerCharacter> PlayerCharacter;
};
