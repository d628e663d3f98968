#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "SocialGhostInventoryState.generated.h"

class UClass;

// What killed the recorded player, as the ghost shows it.
UENUM(BlueprintType)
enum class ESocialGhostCauseOfDeath : uint8
{
	None = 0,
	Generic = 1,
	Falling = 2,
	SuitMalfunction = 3,
	Melee = 4,
	Bullet = 5,
	Environment = 6,
	COUNT = 7 UMETA(Hidden),
};

// What the recorded player carried when it died: what a scavenger of its ghost may find.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialGhostInventoryState
{
	GENERATED_BODY()

	UPROPERTY(SaveGame, BlueprintReadOnly, Category = "Ghosts")
	int32 Money = 0;

	UPROPERTY(SaveGame, BlueprintReadOnly, Category = "Ghosts")
	UClass* MainWeapon = nullptr;

	UPROPERTY(SaveGame, BlueprintReadOnly, Category = "Ghosts")
	UClass* SubWeapon = nullptr;

	// The active curses' classes; an entry a reader could not resolve stays, empty.
	UPROPERTY(SaveGame, BlueprintReadOnly, Category = "Ghosts")
	TArray<UClass*> Curses;

	bool operator==(const FSocialGhostInventoryState& Other) const = default;
};
