#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialGhostTrap.h"
#include "SocialGhostTrap_Bile.generated.h"

// A spill scattered around the body; each machine scatters its own with its own draws.
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostTrap_Bile : public ASocialGhostTrap
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, Category = "Trap")
	TSubclassOf<AActor> BileClass;
	UPROPERTY(EditDefaultsOnly, Category = "Trap")
	float SpawnRadius = 0.f;
	// Placement tries: every whole number below it, so 2.5 makes three.
	UPROPERTY(EditDefaultsOnly, Category = "Trap")
	float SpawnCount = 0.f;

	virtual void BeginPlay() override;

private:
	void TrySpawnBile();
};
