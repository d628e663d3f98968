#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "RadudRoomActivationManager.generated.h"

// Activates the rooms around the players; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API URadudRoomActivationManager : public UActorComponent
{
	GENERATED_BODY()

public:
	// Bound to the biome manager's state changes on the server.
	UFUNCTION()
	void OnMapReady(EBiome Biome, EBiomeState NewBiomeState);
};
