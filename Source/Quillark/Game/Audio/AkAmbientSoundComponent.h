#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandle.h"
#include "AkComponent.h"
#include <atomic>

#include "AkAmbientSoundComponent.generated.h"

class UAkAmbientSoundComponentTickHandler;
class UZRNAggregateTickManager;

// A self-starting positional sound: it posts its event once the listener comes within the
// event's attenuation radius (a smaller one while the fight is fierce) and stops it when the
// listener leaves. Ambient sounds are many and mostly idle, so none has an engine tick: all of a
// tick group are measured together in the aggregate tick's worker pass
// (UAkAmbientSoundComponentTickHandler), and an idle one allowed to may switch its game-thread
// tick off until the worker pass finds the listener in range again.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAkAmbientSoundComponent : public UAkComponent
{
	GENERATED_BODY()

	friend class UAkAmbientSoundComponentTickHandler;

public:
	UAkAmbientSoundComponent();
	explicit UAkAmbientSoundComponent(const FObjectInitializer& ObjectInitializer);

	// Start and stop the event by the listener's distance.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAmbientSound")
	bool AutoPostUsingEventRadius = true;
	// ... only while the component is active (SetIsActive).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAmbientSound")
	bool AutoPostUsingEventRadiusOnlyWhenActive = false;
	// Passed on when the event is posted by name on the owner.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAmbientSound")
	bool StopWhenOwnerIsDestroyed = true;
	// Shrink the trigger radius while the audio threat level is high.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAmbientSound")
	bool ReduceTriggerRadiusInCombat = true;
	// Factor on the squared trigger radius in combat: 0.33 leaves about 0.574 of the radius.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAmbientSound")
	float CombatRadiusReductionValue = 0.33f;
	// The reduction applies above this threat level.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAmbientSound")
	int32 MinCombatReductionThreatLevel = 2;
	// Post the associated event on the component itself; otherwise by name on the owner.
	UPROPERTY()
	bool UsePostAssociatedCall = true;
	// Tick every frame while playing instead of at the idle interval.
	UPROPERTY()
	bool UseHiTickRateWhenPlaying = true;
	UPROPERTY(Transient)
	UZRNAggregateTickManager* TickManager = nullptr;

	// The audio threat level as of the last game-thread pass, shared by every ambient sound. An
	// atomic: the worker pass reads it.
	static std::atomic<int32> CurrentThreatLevel;

	// Re-derives the aggregate handle's worker pass and interval from the playing and active
	// state.
	void RefreshTickState();
	// Stops every event of the component.
	void StopPlaying();
	// Posts the event (on the component, or by name on the owner) and counts it as playing.
	void StartPlaying();
	UFUNCTION(BlueprintCallable, Category = "AkAmbientSound")
	void SetIsActive(bool bActive);
	void SetIsPlaying(bool bPlaying);
	bool IsCurrentlyPlaying() const { return HasActiveEvents(); }
	// Auto-posting is on and there is something to post: an event asset or an event name.
	bool CanEverAutoPostEvents() const;
	// The worker pass has something to decide: it can auto-post, and is active when it must be.
	bool NeedsParallelTick() const;

	// Pausing keeps the game-thread tick running; unpausing allows an idle component to switch
	// it off. Either way a change wakes a suspended tick.
	virtual void SetAutoPauseState(bool bPaused) override;
	virtual void RegisterComponentTickFunctions(bool bRegister) override;

	bool IsInTriggerRange() const { return bInTriggerRange.load(std::memory_order_relaxed); }
	bool IsGameTickSuspended() const { return bGameTickSuspended.load(std::memory_order_relaxed); }
	bool IsAggregateTickRegistered() const { return bAggregateTickRegistered; }
	bool IsPlayingFlagSet() const { return bIsPlaying; }
	bool IsActiveFlagSet() const { return bIsActive; }
	const FZRNAggregateTickHandle& GetAggregateTickHandle() const { return AggregateTickHandle; }

	float IdleTickInterval = 0.06f;
	// 0: every frame.
	float PlayingTickInterval = 0.f;

protected:
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;

private:
	// What the worker pass reads of the component, copied on the game thread (never while a pass
	// runs), so no worker reads the live component.
	void CopyStateForParallelPass();
	// The worker pass's test for this component, against the listener at ListenerPosition.
	void TestTriggerRange(const FVector& ListenerPosition, int32 ThreatLevel);

	std::atomic<bool> bInTriggerRange{false};
	std::atomic<bool> bAllowGameTickSuspend{false};
	std::atomic<bool> bGameTickSuspended{false};
	// Set by a worker that found a suspended component in range: the game-thread pass wakes it.
	std::atomic<bool> bWakeRequested{false};
	FZRNAggregateTickHandle AggregateTickHandle;
	bool bAggregateTickRegistered = false;
	bool bIsPlaying = false;
	bool bIsActive = false;

	FVector PassLocation = FVector::ZeroVector;
	float PassRadius = 0.f;
	bool bPassSkipped = true;
};
