#pragma once

#include "CoreMinimal.h"
#include "Game/Components/POIProximitySensorComponent.h"
#include "ZRNActorComponent.h"
#include "POIProximityInvokerComponent.generated.h"

class UPrimitiveComponent;

/*
 * On a point of interest: watches one of the owner's primitive components for overlaps and tells
 * the proximity sensor of an actor coming in (the player's) when it enters and leaves, with the
 * point's display parameters. An actor overlapping with several bodies enters once and leaves
 * with its first end of overlap.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPOIProximityInvokerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The owner's primitive component to watch: its property of that name, else its primitive
	// component of that name, else its root when that is a primitive.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "POI")
	FName OverlapComponentName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "POI")
	FPOIProximityParams ProximityParams;

	UPROPERTY(Transient)
	UPrimitiveComponent* OverlapComponent = nullptr;

	// The actors inside whose sensors were told.
	UPROPERTY(Transient)
	TSet<AActor*> OverlappedActors;

protected:
	UFUNCTION()
	void BeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);
	UFUNCTION()
	void EndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);

private:
	UPrimitiveComponent* ResolveOverlapComponent() const;
};
