#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "SoftCappedDamageSource.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API USoftCappedDamageSource : public UInterface
{
	GENERATED_BODY()
};

// A source of damage that says whether the target's soft damage cap applies to its hits.
class QUILLARK_API ISoftCappedDamageSource
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Damage")
	bool ShouldApplySoftDamageCap() const;
	virtual bool ShouldApplySoftDamageCap_Implementation() const { return false; }
};
