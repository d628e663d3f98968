#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Containers/RecordedCalls.h"
#include "VegetationDisplacementManagerComponent.generated.h"

// One capsule that bends the vegetation this frame: from Start to End with a radius, a weight
// and the fall-off power.
struct ZRNFLORA_API FVegetationEntityCapsule
{
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	float Radius = 0.f;
	float Weight = 0.f;
	float Power = 0.f;
};

// The level's vegetation displacement: moving things push capsules into it every frame. The
// vegetation renderer is outside this system; the manager keeps the capsules it was given
// (bounded, oldest first) so tests can read them back. Found per world with TryGetInstance.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNFLORA_API UVegetationDisplacementManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The world's manager once it began play (and until it ends play), else null.
	static UVegetationDisplacementManagerComponent* TryGetInstance(const UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, Category = "Vegetation")
	void AddEntityCapsule(FVector Start, FVector End, float Radius, float Weight, float Power);

	const TRecordedCalls<FVegetationEntityCapsule>& GetCapsules() const { return Capsules; }
	void ClearRecording() { Capsules.Empty(); }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	TRecordedCalls<FVegetationEntityCapsule> Capsules{8192};
};
