#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ZRNCameraManagerComponent.generated.h"

class APlayerCameraManager;
class UZRNCameraComponent;

/*
 * The camera manager's list of world camera components (its owner is the camera manager). A
 * registered component gets a modifier of its class on the camera manager; unregistering takes
 * the modifier away. A component registers once at a time, with one manager.
 */
UCLASS(ClassGroup = (Camera), meta = (BlueprintSpawnableComponent))
class ZRNCAMERA_API UZRNCameraManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// False for null, a component registered already (here or elsewhere) or without a camera manager.
	UFUNCTION(BlueprintCallable, Category = "Camera")
	bool RegisterCameraComponent(UZRNCameraComponent* CameraComponent);
	// False when the component is not registered here.
	UFUNCTION(BlueprintCallable, Category = "Camera")
	bool UnregisterCameraComponent(UZRNCameraComponent* CameraComponent);

	const TArray<TWeakObjectPtr<UZRNCameraComponent>>& GetRegisteredCameraComponents() const { return Registered; }
	bool IsRegistered(const UZRNCameraComponent* CameraComponent) const;

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	APlayerCameraManager* GetCameraManager() const;

	TArray<TWeakObjectPtr<UZRNCameraComponent>> Registered;
};
