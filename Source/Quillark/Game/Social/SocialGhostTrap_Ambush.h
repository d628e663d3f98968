#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialGhostTrap.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialGhostTrap_Ambush.generated.h"

class ASocialGhostRoomSpawner;

// An enemy wave: every machine is told, the host loads and starts the spawner.
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostTrap_Ambush : public ASocialGhostTrap
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, Category = "Trap")
	TSoftClassPtr<ASocialGhostRoomSpawner> EnemyRoomSpawner;

	virtual void BeginPlay() override;
	void OnLoadedSpawner(TSoftClassPtr<ASocialGhostRoomSpawner> Asset);
};
