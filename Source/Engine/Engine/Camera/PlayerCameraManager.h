#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraShakeBase.h"
#include "Containers/RecordedCalls.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "PlayerCameraManager.generated.h"

class APlayerController;
class UCameraComponent;

// One shake start asked of a camera manager.
struct ENGINE_API FCameraShakeStart
{
	UClass* ShakeClass = nullptr;
	float Scale = 1.f;
	ECameraShakePlaySpace PlaySpace = ECameraShakePlaySpace::CameraLocal;
	FRotator UserPlaySpaceRot = FRotator::ZeroRotator;
};

// The camera of one player controller: it follows the view target (its camera component when it
// has one, with that camera's field of view; a pawn from its eyes; the controller itself means
// its pawn's eyes once it has one); nothing is rendered.
UCLASS(NotPlaceable, Transient)
class ENGINE_API APlayerCameraManager : public AActor
{
	GENERATED_BODY()

public:
	APlayerCameraManager();

	UPROPERTY(Transient)
	APlayerController* PCOwner = nullptr;

	// The owning client computes its camera and sends it to the server (the camera update is
	// sent with the next move when bShouldSendClientSideCameraUpdate is set).
	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	uint32 bUseClientSideCameraUpdates : 1;

	UPROPERTY(Transient)
	uint32 bShouldSendClientSideCameraUpdate : 1;

	virtual void InitializeFor(APlayerController* PC);
	AActor* GetViewTarget() const { return ViewTarget; }
	virtual void SetViewTarget(AActor* NewViewTarget) { ViewTarget = NewViewTarget; }
	FVector GetCameraLocation() const;
	FRotator GetCameraRotation() const;
	// The horizontal field of view in degrees.
	float GetFOVAngle() const;
	// The view target's camera component, if it has one.
	UCameraComponent* GetViewTargetCamera() const;

	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	float DefaultFOV = 90.f;

	// Camera shakes: started from a shake class (null for no class or an abstract one), advanced by
	// the camera manager's tick, gone once finished or stopped.
	UFUNCTION(BlueprintCallable, Category = "Camera Shakes")
	virtual UCameraShakeBase* StartCameraShake(TSubclassOf<UCameraShakeBase> ShakeClass, float Scale = 1.f, ECameraShakePlaySpace PlaySpace = ECameraShakePlaySpace::CameraLocal, FRotator UserPlaySpaceRot = FRotator::ZeroRotator);
	UFUNCTION(BlueprintCallable, Category = "Camera Shakes")
	virtual void StopCameraShake(UCameraShakeBase* ShakeInstance, bool bImmediately = true);
	UFUNCTION(BlueprintCallable, Category = "Camera Shakes")
	virtual void StopAllCameraShakes(bool bImmediately = true);
	const TArray<UCameraShakeBase*>& GetActiveCameraShakes() const { return ActiveShakes; }
	const TRecordedCalls<FCameraShakeStart>& GetCameraShakeStarts() const { return ShakeStarts; }
	void ClearCameraShakeRecording() { ShakeStarts.Empty(); }

	virtual void Tick(float DeltaSeconds) override;

private:
	UPROPERTY(Transient)
	AActor* ViewTarget = nullptr;

	UPROPERTY(Transient)
	TArray<UCameraShakeBase*> ActiveShakes;

	TRecordedCalls<FCameraShakeStart> ShakeStarts{256};
};
