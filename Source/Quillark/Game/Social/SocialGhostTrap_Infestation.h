#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialGhostTrap.h"
#include "SocialGhostTrap_Infestation.generated.h"

class AArtefactCollectible;

// A parasite handed straight to the looter, on the looter's own machine only.
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostTrap_Infestation : public ASocialGhostTrap
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, Category = "Trap")
	TArray<TSubclassOf<AArtefactCollectible>> Parasites;

	virtual void BeginPlay() override;

	// The parasite a draw in [0, 1] picks among Count, always a valid index for Count > 0.
	static int32 PickParasiteIndex(float Draw, int32 Count);

private:
	void GiveParasite();
};
