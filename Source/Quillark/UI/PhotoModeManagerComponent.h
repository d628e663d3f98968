#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PhotoModeManagerComponent.generated.h"

// The photo mode of one player controller.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPhotoModeManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Photo mode may not open for a while (after a biome change or a cinematic's end).
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "PhotoMode")
	virtual bool IsPhotoModeBlocked() const { return bPhotoModeBlocked; }
	void SetPhotoModeBlocked(bool bBlocked) { bPhotoModeBlocked = bBlocked; }

private:
	bool bPhotoModeBlocked = false;
};
