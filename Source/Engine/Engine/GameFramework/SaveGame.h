#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SaveGame.generated.h"

// Base of the objects the game saves: their SaveGame properties are what a slot holds.
UCLASS(Abstract, BlueprintType, Blueprintable)
class ENGINE_API USaveGame : public UObject
{
	GENERATED_BODY()

public:
	USaveGame();
};
