#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SlowdownComponent.generated.h"

// One timed slow-down request.
struct FSlowdownEntry
{
	// The factor asked for, normally between 0 and 1.
	float Value = 1.f;
	float TimeRemaining = 0.f;
};

/*
 * A character's slow-down: timed requests, and one published factor, the strongest request still
 * running (1 when none is). The factor is recomputed by the tick only, so a request made during a
 * frame shows from the component's next tick. Asleep (tick off) while it holds no request.
 * Root-motion and flying movement scale their time step by the factor; enemy ticks, rotation,
 * behaviours and hitbox timing read it too.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USlowdownComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USlowdownComponent();

	// Asks for Value for Time seconds; a running request within 0.05 of Value is kept (with its
	// own value) and runs for the longer of the two times.
	UFUNCTION(BlueprintCallable, Category = "Slowdown")
	void AddSlowdown(float Value, float Time);

	// Like AddSlowdown, but a running request within 0.05 of Value gets Time added.
	UFUNCTION(BlueprintCallable, Category = "Slowdown")
	void IncreaseSlowdownTime(float Value, float Time);

	// 1 when not slowed, 0.5 at half speed.
	UFUNCTION(BlueprintPure, Category = "Slowdown")
	float GetSlowdownFactor() const { return SlowdownFactor; }

	const TArray<FSlowdownEntry>& GetActiveSlowdowns() const { return ActiveSlowdowns; }

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	// The first request within 0.05 of Value, or null.
	FSlowdownEntry* FindMatchingSlowdown(float Value);

	TArray<FSlowdownEntry> ActiveSlowdowns;
	float SlowdownFactor = 1.f;
};
