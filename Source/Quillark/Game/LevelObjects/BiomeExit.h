#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "BiomeExit.generated.h"

class AController;
class UBiomeConfig;
class UInteractableSphereComponent;
enum class EBiome : uint8;

/**
 * A biome's way out, placed in a room's level: a player who uses it (the interact input, within
 * its trigger) takes the run on to the biome its Destinations name for the biome it stands in,
 * through the biome transition manager, which moves a run between biomes of one level (the
 * world, its players and what they carry stay; the next biome boots its own level generator,
 * and the players arrive at its anchors). The host decides: a client's use reaches it as the
 * client's interaction, as every interactable's does. In a biome with no destination the exit
 * leads nowhere and refuses its use.
 */
UCLASS(Blueprintable)
class QUILLARK_API ABiomeExit : public AActor
{
	GENERATED_BODY()

public:
	ABiomeExit();

	virtual void PostInitializeComponents() override;

	// The biome each biome's exit leads to.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "BiomeExit")
	TMap<EBiome, TSoftObjectPtr<UBiomeConfig>> Destinations;

	// Names the destination's arrival anchors (None: the biome's own anchors).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "BiomeExit")
	FName TransitionId;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "BiomeExit")
	UInteractableSphereComponent* Trigger = nullptr;

	// Where the exit of the biome it stands in leads; null where it leads nowhere.
	UFUNCTION(BlueprintPure, Category = "BiomeExit")
	UBiomeConfig* GetDestination() const;

	// On the host: the transition to the destination, once; false (and nothing done) without a
	// destination or transition manager, or when a transition is under way already.
	bool TakeExit();

	bool WasTaken() const { return bTaken; }

protected:
	UFUNCTION()
	void HandleInteract(AController* InteractingController);

private:
	bool bTaken = false;
};
