#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ProgressionLockSettings.generated.h"

class UMaterialInstanceDynamic;

// How a progression lock's meshes look: content subclasses it and the lock asks its class default
// object.
UCLASS(Blueprintable)
class QUILLARK_API UProgressionLockSettings : public UObject
{
	GENERATED_BODY()

public:
	// The mapped colour of Flag; unmapped, red while locked and green while open.
	UFUNCTION(BlueprintCallable, Category = "Progression")
	FLinearColor ConvertFlagToColor(FName Flag, bool bLocked) const;

	// Sets the lock material's parameters for Flag; the native default leaves them.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Progression")
	void ModifyMaterial(FName Flag, bool bLocked, UMaterialInstanceDynamic* Material) const;
	virtual void ModifyMaterial_Implementation(FName Flag, bool bLocked, UMaterialInstanceDynamic* Material) const {}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Progression", meta = (DisableEditOnInstance))
	TMap<FName, FLinearColor> FlagToColors;
};
