#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "DiscoverableComponent.generated.h"

// Something in the world the player can scan to discover it.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDiscoverableComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Discovery")
	bool IsDiscoveryInProgress() const { return bDiscoveryInProgress; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	bool bDiscoveryInProgress = false;

	// Whether the owner must be scanned before it can be used: only while active, asked for and
	// not discovered yet. Nothing asks for it until scanning exists.
	bool RequiresDiscovery() const { return IsActive() && bDiscoveryRequired && !bDiscovered; }
	void Discover() { bDiscovered = true; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	bool bDiscoveryRequired = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	bool bDiscovered = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	FText DiscoveryTitle;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	FText DiscoveryDescription;
};
