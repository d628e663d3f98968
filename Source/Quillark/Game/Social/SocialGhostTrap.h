#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "SocialGhostTrap.generated.h"

class APlayerCharacter;
class ASocialGhost;
class UNotificationWidget;

/*
 * What looting a ghost's body may spring instead of loot; the ghost preloads the one it drew.
 * Every machine spawns its own copy through the ghost's multicast; a trap does its work at begin
 * play and removes itself.
 */
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostTrap : public AActor
{
	GENERATED_BODY()

public:
	// Set before the spawn finishes.
	UPROPERTY(BlueprintReadOnly, Category = "Trap")
	ASocialGhost* InitiatorGhost = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Trap")
	APlayerCharacter* InitiatorPlayer = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Trap")
	TSubclassOf<UNotificationWidget> TrapNotification;

protected:
	void ShowTrapNotification();
};
