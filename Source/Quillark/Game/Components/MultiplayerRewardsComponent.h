#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MultiplayerRewardsComponent.generated.h"

class UMultiplayerRewardsComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMultiplayerRewardsSignature, UMultiplayerRewardsComponent*, MultiplayerRewardsComponent);

// A co-op client's reward tier and the progress towards the next. Only the values and the events
// so far: nothing adds progress yet.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMultiplayerRewardsComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Multiplayer")
	int32 Tier = 0;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Multiplayer")
	int32 Progress = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 PointsPerTier = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 MaxTier = 0;
	// Progress a boss kill gives.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 BossPoints = 0;

	UPROPERTY(BlueprintAssignable, Category = "Multiplayer")
	FMultiplayerRewardsSignature OnTierChanged;
	UPROPERTY(BlueprintAssignable, Category = "Multiplayer")
	FMultiplayerRewardsSignature OnTierProgress;
};
