#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "SoftCollisionActor.generated.h"

class AActor;
class UPrimitiveComponent;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API USoftCollisionActor : public UInterface
{
	GENERATED_BODY()
};

// An actor that takes part in soft collision: the shape others avoid, whether it counts now, and
// optionally the point it pushes others away from.
class QUILLARK_API ISoftCollisionActor
{
	GENERATED_BODY()

public:
	// The object's native interface where its class leaves all four events to their native
	// bodies (no script override, no function of its own by their names), so that a crowd's
	// every-frame questions skip the reflected call; null where that call must run.
	static const ISoftCollisionActor* GetNativeEvents(const UObject* Object);

	// By default the world location of the actor's soft-collision shape (zero without one); used
	// only where UseCustomSoftCollisionPushOrigin answers true.
	UFUNCTION(BlueprintNativeEvent, Category = "SoftCollision")
	FVector GetCustomSoftCollisionPushOrigin(AActor* OtherActor) const;
	virtual FVector GetCustomSoftCollisionPushOrigin_Implementation(AActor* OtherActor) const;

	UFUNCTION(BlueprintNativeEvent, Category = "SoftCollision")
	UPrimitiveComponent* GetSoftCollisionPrimitive() const;
	virtual UPrimitiveComponent* GetSoftCollisionPrimitive_Implementation() const { return nullptr; }

	UFUNCTION(BlueprintNativeEvent, Category = "SoftCollision")
	bool IsCollisionValid() const;
	virtual bool IsCollisionValid_Implementation() const { return true; }

	UFUNCTION(BlueprintNativeEvent, Category = "SoftCollision")
	bool UseCustomSoftCollisionPushOrigin() const;
	virtual bool UseCustomSoftCollisionPushOrigin_Implementation() const { return false; }
};
