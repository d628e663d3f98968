#pragma once

#include "CoreMinimal.h"
#include "Game/Camera/Modifiers/CameraModifier_Blueprintable.h"
#include "UObject/WeakObjectPtr.h"
#include "CameraModifier_FellOutOfWorld.generated.h"

class UPlayerFellOutOfWorldComponent;

// On while the player falls out of the world, from the fall's start until it is back on safe
// ground; it binds to the player's fell-out-of-world component and binds again when that goes.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCameraModifier_FellOutOfWorld : public UCameraModifier_Blueprintable
{
	GENERATED_BODY()

public:
	virtual bool InitializeModifier_Implementation(AActor* ViewTarget) override;
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual void DisableModifier(bool bImmediate = false) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float DebugValue = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Camera")
	bool bIsFallingOutOfWorld = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Camera")
	bool bIsComplete = false;

private:
	UFUNCTION()
	void FellOutOfWorldStart();
	UFUNCTION()
	void FellOutOfWorldTeleported();
	UFUNCTION()
	void FellOutOfWorldComplete();

	TWeakObjectPtr<UPlayerFellOutOfWorldComponent> FellOutOfWorldComponent;
};
