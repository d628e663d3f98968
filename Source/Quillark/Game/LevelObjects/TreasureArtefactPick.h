#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TreasureArtefactPick.generated.h"

class AArtefactCollectible;

/**
 * Placed in a treasure room's level beside the artefacts the room may offer (each a placed
 * pickup of its own, with its own fixed identity, so a taken one stays taken when the room hides
 * and shows again): it keeps one of them, chosen by the biome map's seed and the room it stands
 * in, and removes the others. Each treasure room of a run so offers its own artefact, the same
 * one whenever the run is played from that seed. Every peer chooses alike from what it knows
 * (the map and the room), so no choice has to travel.
 */
UCLASS()
class QUILLARK_API ATreasureArtefactPick : public AActor
{
	GENERATED_BODY()

public:
	ATreasureArtefactPick();

	virtual void BeginPlay() override;

	// The artefacts of the pick's own level within this distance are its candidates.
	UPROPERTY(EditAnywhere, Category = "Treasure")
	float CandidateRadius = 100.f;

	// Which of Count candidates (in the order of their names) a room of a map of that seed keeps;
	// 0 for a single candidate, -1 for none.
	static int32 PickIndex(int32 MapSeed, int32 RoomIndex, int32 Count);

	// The candidates, in the order of their names.
	TArray<AArtefactCollectible*> FindCandidates() const;

	// The one kept, once the pick has chosen.
	AArtefactCollectible* GetKept() const { return Kept.Get(); }

private:
	TWeakObjectPtr<AArtefactCollectible> Kept;
};
