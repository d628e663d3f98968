#pragma once

#include "CoreMinimal.h"
#include "Camera/PlayerCameraManager.h"
#include "GameplayTagContainer.h"
#include "ZRNPlayerCameraManager.generated.h"

class UZRNCameraManagerComponent;

// The in-house camera manager: before each view update it lets every in-house modifier
// pre-process the frame and enables it while it should be enabled (disabling it, with its
// blend-out, once it should not), then runs the modifier stack.
UCLASS()
class ZRNCAMERA_API AZRNPlayerCameraManager : public APlayerCameraManager
{
	GENERATED_BODY()

public:
	// Carries the manager of the world's camera components ("CameraManagerComponent").
	AZRNPlayerCameraManager();

	virtual void UpdateCamera(float DeltaTime) override;

	UZRNCameraManagerComponent* GetCameraManagerComponent() const { return CameraManagerComponent; }

	// Named strengths that views owning the camera (first person) ask of the camera modifiers;
	// GetModificationAlpha() is their product, 1 with none held.
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void SetModificationAlpha(FName Name, float Alpha);
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void RemoveModificationAlpha(FName Name) { ModificationAlphas.Remove(Name); }
	UFUNCTION(BlueprintPure, Category = "Camera")
	float GetModificationAlpha() const;
	// The alpha held under Name; 1 when none is.
	float GetNamedModificationAlpha(FName Name) const;

	// What the game says of the current view (first person, a menu); camera content reads it.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Camera")
	FGameplayTagContainer CameraTags;

private:
	TMap<FName, float> ModificationAlphas;

	UPROPERTY(VisibleAnywhere, Category = "Camera")
	UZRNCameraManagerComponent* CameraManagerComponent = nullptr;
};
