#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "CinematicObjectInterface.generated.h"

class ACinematicActor;

UINTERFACE(MinimalAPI, Blueprintable)
class UCinematicObjectInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor or component of the world that takes part in cinematics: told when one starts.
class QUILLARK_API ICinematicObjectInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void StartCinematic(ACinematicActor* Cinematic);
	virtual void StartCinematic_Implementation(ACinematicActor* Cinematic) {}
};
