#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "SoftCollisionActor.generated.h"

class UPrimitiveComponent;

UINTERFACE(MinimalAPI, Blueprintable)
class USoftCollisionActor : public UInterface
{
	GENERATED_BODY()
};

// An actor that others softly avoid: the shape they avoid and whether it counts now.
class QUILLARK_API ISoftCollisionActor
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "SoftCollision")
	UPrimitiveComponent* GetSoftCollisionPrimitive() const;
	virtual UPrimitiveComponent* GetSoftCollisionPrimitive_Implementation() const { return nullptr; }

	UFUNCTION(BlueprintNativeEvent, Category = "SoftCollision")
	bool IsCollisionValid() const;
	virtual bool IsCollisionValid_Implementation() const { return false; }
};
