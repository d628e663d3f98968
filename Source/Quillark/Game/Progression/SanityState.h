#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SanityState.generated.h"

// One level of a player's sanity with what it changes while the player is in it.
UCLASS(Blueprintable)
class QUILLARK_API ASanityState : public AActor
{
	GENERATED_BODY()

public:
	// The state's place among the sanity levels; names the state in persistent flags.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sanity")
	int32 StateIndex = 0;
	// The chance (0 to 1) that a teleport pad without a fixed destination sends the player to
	// SpecialTeleportTargetRoom instead of opening the menu, once per run and state.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sanity|Teleport")
	float SpecialTeleportChance = 0.f;
	// The asset name of that room; none for no special teleport.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sanity|Teleport")
	FName SpecialTeleportTargetRoom;
};
