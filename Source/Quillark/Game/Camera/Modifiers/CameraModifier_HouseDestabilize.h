/*
 * Declares a modifier that Blueprints can extend and that adds only a manager reference and its
 * enable test.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Camera/Modifiers/CameraModifier_Blueprintable.h"
#include "UObject/WeakObjectPtr.h"
#include "CameraModifier_HouseDestabilize.generated.h"

class UHouseManager;

// On while the house's leave countdown runs.
UCLASS(Blueprintable)
class QUILLARK_API UCameraModifier_HouseDestabilize : public UCameraModifier_Blueprintable
{
	GENERATED_BODY()

public:
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;

	// Held weakly, so it does not keep the manager alive; once that is destroyed, Get returns
	// null.
	UPROPERTY(Transient)
	TWeakObjectPtr<UHouseManager> HouseManager;
};
