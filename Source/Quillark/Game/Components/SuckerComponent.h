#pragma once

#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "SuckerComponent.generated.h"

class UMeshComponent;
class UMetaModifierConnectionComponent;
class URemoteSuckerComponent;
class USuckSourceComponent;

/*
 * A player's pull on the pickups around it: a sphere whose scaled radius (plus a pickup's own
 * reach) is the range, and the point pickups fly to (a socket of the player's mesh, else the
 * sphere's centre). Every 1/30 s it looks at the pickups waiting for it and hands each one in
 * range, of its own sphere or of a remote sucker, itself; a pickup taken leaves the list.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USuckerComponent : public USphereComponent
{
	GENERATED_BODY()

public:
	USuckerComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The flight target, worked out at most once a frame.
	FVector GetSuckerLocation();
	// Hands the source this sucker; false when refused or not now pulled.
	bool TryAttract(USuckSourceComponent* Source);
	void AddSource(USuckSourceComponent* Source) { SourceComponents.AddUnique(Source); }
	void RemoveSource(USuckSourceComponent* Source) { SourceComponents.RemoveSwap(Source); }
	void AddRemoteSucker(URemoteSuckerComponent* Remote);
	void RemoveRemoteSuckerComponent(URemoteSuckerComponent* Remote);
	// The sphere radius times the smallest absolute axis of the world scale.
	float GetScaledRange() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Suck")
	float CollectRadius = 10.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Suck")
	FName SuckLocationSocketName;
	UPROPERTY(Transient)
	float BaseSuckRadius = 0.f;
	UPROPERTY(Transient)
	TArray<USuckSourceComponent*> SourceComponents;
	UPROPERTY(Transient)
	TArray<URemoteSuckerComponent*> RemoteSuckerComponents;
	UPROPERTY(Transient)
	UMeshComponent* OwnerMesh = nullptr;
	// No longer read.
	UPROPERTY(EditAnywhere, Category = "Suck")
	TSet<TSubclassOf<AActor>> TargetCollectibleTypes;

	static constexpr float DefaultRange = 1000.f;

private:
	UFUNCTION()
	void HandleMetaModsChanged(UMetaModifierConnectionComponent* MetaModifierConnectionComp);

	// Whether a source at Location is within the sphere's range (or a remote sucker's).
	bool IsInRange(const FVector& Location, float SourceRadius);

	uint64 SuckerLocationUpdateFrame = 0;
	double SuckerLocationWorldTime = 0.0;
	FVector SuckerLocation = FVector::ZeroVector;
	bool bLocationCached = false;
};

// The "OverlapCollectibles" collision of the suckers' spheres: only pickups overlap them.
QUILLARK_API void ApplyOverlapCollectiblesCollision(USphereComponent& Sphere);
