#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "AimingActor.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UAimingActor : public UInterface
{
	GENERATED_BODY()
};

// An actor that aims: its aim direction.
class QUILLARK_API IAimingActor
{
	GENERATED_BODY()

public:
	// False when the actor has no aim.
	UFUNCTION(BlueprintNativeEvent, Category = "Aim")
	bool GetAimDirInterface(FRotator& OutAimDir) const;
	virtual bool GetAimDirInterface_Implementation(FRotator& OutAimDir) const { return false; }
};
