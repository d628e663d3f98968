#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "ConnectedActor.generated.h"

class AActor;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UConnectedActor : public UInterface
{
	GENERATED_BODY()
};

// A part of the world that belongs to another actor (a shield to its bearer, a piece to its
// whole): what is done to the part counts as done to that actor.
class QUILLARK_API IConnectedActor
{
	GENERATED_BODY()

public:
	// The actor this one belongs to; null for none.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Environment")
	AActor* GetConnectedActor() const;
	virtual AActor* GetConnectedActor_Implementation() const { return nullptr; }
};
