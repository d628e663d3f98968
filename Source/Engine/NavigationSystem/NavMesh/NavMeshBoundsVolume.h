#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "NavMeshBoundsVolume.generated.h"

/**
 * A box of the level inside which navigation is built. It registers with the world's
 * navigation system when it begins play and withdraws when it ends; a volume moved later is
 * taken at its new place only once OnNavigationBoundsUpdated is called for it.
 */
UCLASS(Blueprintable)
class NAVIGATIONSYSTEM_API ANavMeshBoundsVolume : public AVolume
{
	GENERATED_BODY()

public:
	ANavMeshBoundsVolume();
	explicit ANavMeshBoundsVolume(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	void SetUpCollision();
};
