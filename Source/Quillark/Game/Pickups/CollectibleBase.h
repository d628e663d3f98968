#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Components/PersistentNameInterface.h"
#include "CollectibleBase.generated.h"

class UFlyOutComponent;
class UHUDLabel;

// The base of every pickup in the world; known to the statistics by its class unless a
// subclass names itself.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API ACollectibleBase : public AActor, public IPersistentNameInterface
{
	GENERATED_BODY()

public:
	ACollectibleBase();
	explicit ACollectibleBase(const FObjectInitializer& ObjectInitializer);

	// The player has seen the pickup (it is marked on the map).
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void SetDiscovered() { bDiscovered = true; }
	bool IsDiscovered() const { return bDiscovered; }

	// The pickup's world label; may be null.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UHUDLabel* Label = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UFlyOutComponent* FlyOutComp = nullptr;

	// A pickup that pops out when it appears; one a player put down; one made for a dropped thing.
	UPROPERTY(BlueprintReadWrite, Category = "Collectible")
	bool bShouldFlyOut = false;

	UPROPERTY(BlueprintReadWrite, Category = "Collectible")
	bool bWasDroppedByPlayer = false;

	UPROPERTY(BlueprintReadWrite, Category = "Collectible")
	bool bDropped = false;

protected:
	UPROPERTY(Transient)
	bool bDiscovered = false;
};
