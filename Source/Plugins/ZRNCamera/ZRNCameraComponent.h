#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Templates/SubclassOf.h"
#include "ZRNCameraComponent.generated.h"

class UCameraModifier_ZRN;
class UZRNCameraManagerComponent;
class UZRNCameraSettings;

/*
 * A camera setting placed in the world. While a camera manager component holds it registered,
 * its camera manager runs a modifier of ModifierClass (UCameraModifier_ZRNCameraComponent by
 * default) that applies CameraSettings; unregistered, the component has no modifier.
 */
UCLASS(ClassGroup = (Camera), meta = (BlueprintSpawnableComponent))
class ZRNCAMERA_API UZRNCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UZRNCameraComponent();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	UZRNCameraSettings* CameraSettings = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	TSubclassOf<UCameraModifier_ZRN> ModifierClass;

	// The modifier running for this component; null while it is not registered with a manager.
	UFUNCTION(BlueprintPure, Category = "Camera")
	UCameraModifier_ZRN* GetModifier() const { return Modifier; }
	UZRNCameraManagerComponent* GetCameraManagerComponent() const { return Manager.Get(); }

private:
	friend class UZRNCameraManagerComponent;

	UPROPERTY(Transient)
	UCameraModifier_ZRN* Modifier = nullptr;
	TWeakObjectPtr<UZRNCameraManagerComponent> Manager;
};
