#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "DamageShapeActorInterface.generated.h"

class UDamageShapeType;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UDamageShapeActorInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor carrying damage shapes, told by its spawner which type they take.
class QUILLARK_API IDamageShapeActorInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Damage Shape")
	void SetDamageShapeTypeClass(TSubclassOf<UDamageShapeType> DamageShapeTypeClass);
	virtual void SetDamageShapeTypeClass_Implementation(TSubclassOf<UDamageShapeType> DamageShapeTypeClass) {}
};
