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
	// Ends the state it was in (if any) and begins a negative or a positive one.
	void StartSanity(bool bNegative)
	{
		if (StateDirection != 0.f)
		{
			BP_EndSanity();
		}
		StateDirection = bNegative ? -1.f : 1.f;
		BP_BeginSanity();
	}
	void SetSanityPercent(float Percentage) { BP_SanityChanged(Percentage); }

	UFUNCTION(BlueprintImplementableEvent, Category = "Sanity")
	void BP_BeginSanity();
	UFUNCTION(BlueprintImplementableEvent, Category = "Sanity")
	void BP_EndSanity();
	UFUNCTION(BlueprintImplementableEvent, Category = "Sanity")
	void BP_SanityChanged(float Percentage);

	// 0 before the first state, -1 in a negative one, +1 in a positive one.
	UPROPERTY(BlueprintReadOnly, Category = "Sanity")
	float StateDirection = 0.f;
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
