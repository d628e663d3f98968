#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerCameraManager.generated.h"

class APlayerController;

// The camera of one player controller: it follows the view target; nothing is rendered.
UCLASS(NotPlaceable, Transient)
class ENGINE_API APlayerCameraManager : public AActor
{
	GENERATED_BODY()

public:
	APlayerCameraManager();

	UPROPERTY(Transient)
	APlayerController* PCOwner = nullptr;

	virtual void InitializeFor(APlayerController* PC);
	AActor* GetViewTarget() const { return ViewTarget; }
	virtual void SetViewTarget(AActor* NewViewTarget) { ViewTarget = NewViewTarget; }
	FVector GetCameraLocation() const;
	FRotator GetCameraRotation() const;

private:
	UPROPERTY(Transient)
	AActor* ViewTarget = nullptr;
};
