#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "CommandScriptComponentInterface.generated.h"

class AActor;
class UCommandScript;

UINTERFACE(MinimalAPI, Blueprintable)
class ZRNGAMEEX_API UCommandScriptComponentInterface : public UInterface
{
	GENERATED_BODY()
};

// The object a script runs for, told of what its script spawns: an actor is handed over before it
// finishes spawning, so its owner may still set it up.
class ZRNGAMEEX_API ICommandScriptComponentInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "CommandScript")
	void CommandScriptSpawnActor(UCommandScript* Script, AActor* Actor);
	virtual void CommandScriptSpawnActor_Implementation(UCommandScript* Script, AActor* Actor) {}
};
