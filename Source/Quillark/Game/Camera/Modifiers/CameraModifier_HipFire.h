#pragma once

#include "CoreMinimal.h"
#include "Game/Camera/Modifiers/CameraModifier_Blueprintable.h"
#include "UObject/WeakObjectPtr.h"
#include "CameraModifier_HipFire.generated.h"

class APlayerCharacter;

// On while the player aims or reloads from the hip (not focus-aiming).
UCLASS(Blueprintable)
class QUILLARK_API UCameraModifier_HipFire : public UCameraModifier_Blueprintable
{
	GENERATED_BODY()

public:
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;

	UPROPERTY(Transient)
	TWeakObjectPtr<APlayerCharacter> PlayerCharacter;
};
