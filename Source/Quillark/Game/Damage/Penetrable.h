#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "Penetrable.generated.h"

class UAkAudioEvent;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UPenetrable : public UInterface
{
	GENERATED_BODY()
};

// An actor that bullets may pierce: what piercing it costs and sounds like.
class QUILLARK_API IPenetrable
{
	GENERATED_BODY()

public:
	// What piercing this actor costs a projectile whose damage-target mask is DamageTarget.
	UFUNCTION(BlueprintNativeEvent, Category = "Damage")
	int32 GetPiercingCost(int32 DamageTarget) const;
	virtual int32 GetPiercingCost_Implementation(int32 DamageTarget) const { return 1; }

	UFUNCTION(BlueprintNativeEvent, Category = "Damage")
	UAkAudioEvent* GetPiercingSound() const;
	virtual UAkAudioEvent* GetPiercingSound_Implementation() const { return nullptr; }
};
