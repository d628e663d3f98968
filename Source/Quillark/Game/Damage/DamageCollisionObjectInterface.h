#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/DamageParams.h"
#include "UObject/Interface.h"
#include "DamageCollisionObjectInterface.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API USpecialDamageCollisionObject : public UInterface
{
	GENERATED_BODY()
};

// An actor that decides itself whether a bullet or beam may hit it; content answers, there is
// no native default.
class QUILLARK_API ISpecialDamageCollisionObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintImplementableEvent, Category = "Damage")
	bool CanHit(const FDamageParams& DamageParams);
};
