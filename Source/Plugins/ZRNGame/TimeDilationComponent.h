#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "TimeDilationManagerComponent.h"
#include "TimeDilationComponent.generated.h"

// The in-house time dilation of one actor: passing dilations pushed on it set its owner's speed
// (CustomTimeDilation) to the product of their factors, each only while its name is among the
// names the component accepts, so whoever gave the owner a name can take its dilations away
// again by removing the name. Entries age on real time, so a stopped owner still comes back.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UTimeDilationComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UTimeDilationComponent();

	// Adds the name unless it is listed.
	void AddTimeDilationName(FName Name);
	void RemoveTimeDilationName(FName Name);
	const TArray<FName>& GetTimeDilationNames() const { return TimeDilationNames; }

	// Starts the dilation on the owner; returns its id (never -1) on this component.
	int32 PushTimeDilation(const FTransientTimeDilation& Dilation);
	// Ends the dilation at once; false for an id that is not live here.
	bool PopTimeDilation(int32 Id);
	bool HasTimeDilation(int32 Id) const;
	int32 GetNumTimeDilations() const { return Entries.Num(); }
	// The owner's speed from this component's live, accepted entries.
	float GetTimeDilation() const;

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "TimeDilation")
	TArray<FName> TimeDilationNames;

private:
	// Writes the speed into the owner when it moved since the last write; ticks only while
	// entries live.
	void ApplyToOwner();

	FTransientTimeDilationStack Entries;
	// The owner's speed this component wrote last; owners start at normal speed.
	float AppliedDilation = 1.f;
};
