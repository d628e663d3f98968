#pragma once

#include "CoreMinimal.h"
#include "Game/Environment/TreeGeneratorComponent.h"
#include "TreeGeneratorFogComponent.generated.h"

class UParticleSystem;
class USceneComponent;

/**
 * Ground fog over a tree generator's far area: while the generator finishes, one cell of a grid
 * a generator tick gets a fog effect (an in-house particle effect by EffectName, else the
 * engine's ParticleSystem) unless the cell meets a room; afterwards each effect runs only while
 * its cell is in the local player's view. The cells' yaw, scale and offset come from the
 * process-wide random numbers, so they differ between runs and peers (fog is not shared).
 */
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UTreeGeneratorFogComponent : public UTreeGeneratorComponent
{
	GENERATED_BODY()

public:
	UTreeGeneratorFogComponent();

	virtual void StartGeneration() override;
	virtual bool UpdateGeneration() override;
	virtual void FinishGeneration() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	UParticleSystem* ParticleSystem = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	FName EffectName;
	// Half size of one cell; not above 1 in X or Y is refused (no fog).
	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	FVector Extent = FVector(100.f, 100.f, 100.f);
	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	float MinScale = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	float MaxScale = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	FVector MinOffset = FVector::ZeroVector;
	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	FVector MaxOffset = FVector::ZeroVector;

	UPROPERTY(Transient)
	TArray<USceneComponent*> FogComponents;
	UPROPERTY(Transient)
	TArray<FBox> FogBounds;

protected:
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	void DestroyFog();
	USceneComponent* SpawnFog(const FTransform& Transform) const;

	FVector2D Cursor = FVector2D::ZeroVector;
	// The far area the cells walk, taken at the start.
	FBox Area = FBox(ForceInit);
	bool bRefused = false;
};
