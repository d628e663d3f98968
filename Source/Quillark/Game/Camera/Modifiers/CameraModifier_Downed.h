#pragma once

#include "CoreMinimal.h"
#include "Game/Camera/Modifiers/CameraModifier_Blueprintable.h"
#include "UObject/WeakObjectPtr.h"
#include "CameraModifier_Downed.generated.h"

class APlayerCharacter;

// On while the player is downed, until a partner revives it (neither Alive nor Reviving).
UCLASS(Blueprintable)
class QUILLARK_API UCameraModifier_Downed : public UCameraModifier_Blueprintable
{
	GENERATED_BODY()

public:
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;

	UPROPERTY(Transient)
	TWeakObjectPtr<APlayerCharacter> PlayerCharacter;
};
