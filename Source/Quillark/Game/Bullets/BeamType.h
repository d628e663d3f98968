#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BeamSpawnParameters.h"
#include "UObject/Object.h"
#include "BeamType.generated.h"

// A beam described in content, used through its class default object.
UCLASS(Abstract, Blueprintable, BlueprintType)
class QUILLARK_API UBeamType : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Beam")
	FBeamSpawnParameters Data;
};
