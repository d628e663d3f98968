#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandle.h"
#include "Components/SceneComponent.h"
#include "Containers/Map.h"
#include "ParticleAudioComponent.generated.h"

class UAkAudioEvent;
class UAkComponent;
class UKZWParticleComponent;
struct FKZWParticleEventArgs;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FParticleAudioSignature);

// One emitter of the pool and the playing id of its current sound (0: none).
USTRUCT(BlueprintType)
struct QUILLARK_API FParticleAudioEmitterInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Instanced, Category = "Audio")
	UAkComponent* Emitter = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Audio")
	int32 PlayingID = 0;
};

// One particle as it last reported: where, which, and its six payload values.
struct FParticleAudioEventData
{
	static constexpr int32 NumValues = 6;

	FVector Location = FVector::ZeroVector;
	int32 ParticleId = 0;
	float Values[NumValues] = {};
};

// Gives sound to a particle effect of the owner. Continuous: a pool of emitters follows the
// particles that matter most (nearest the player's view, or ranked by one payload value), each
// playing the sound and carrying the particle's values as parameters. One-shot: each particle
// event plays the sound once where it happened. It works only while the effect runs and the
// listener is near; idle, it ticks slowly through the aggregate tick.
UCLASS(ClassGroup = (Audio), config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UParticleAudioComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UParticleAudioComponent();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool Enabled = true;
	// Begin play does nothing: content calls DelayedInit itself.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool bManualInit = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool OneShotMode = false;
	// One-shots use only silent emitters (no round robin).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool LimitEventsInOneShotMode = false;
	// One-shots play through the sound engine's event-grouping pool instead of the own emitters.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool UseEventGroupingManagerPool = false;
	// The sound played per particle or per event.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* AkEvent = nullptr;
	// Posted on an emitter to stop it; without it the emitter's sound fades out.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* AkEventStop = nullptr;
	// Milliseconds of that fade.
	UPROPERTY(EditAnywhere, Category = "Audio")
	int32 EventStopFadeTime = 500;
	// An event is taken while fewer than this many plus one were taken this tick.
	UPROPERTY(EditAnywhere, Category = "Audio")
	int32 MaxEventResponse = 4;
	// The owner's particle component listened to; None: its first.
	UPROPERTY(EditAnywhere, Category = "Audio")
	FName KZWParticleComponentName;
	// The particle event the component answers; None: every event.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	FName KZWParticleEventName;
	UPROPERTY(EditAnywhere, Category = "Audio")
	int32 NumAudioEmitters = 8;
	// Where the nearest particles are measured from: the player (0) to the camera (1).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float PlayerCameraMix = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float OcclusionInterval = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AttenuationScaleFactor = 1.f;
	// Weight of an emitter's old position when it moves to its particle (0 jumps, 1 never moves).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float EmitterLerpAlpha = 0.1f;
	// The listener distance within which the component works.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float DistanceEnableThreshold = 2000.f;
	// Keep each emitter on its particle from update to update.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool EmittersHoldParticles = true;
	// Game parameter names of the six payload values; an empty one skips its value.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	TArray<FString> ParticleRTPCs;
	// Names an entry of ParticleRTPCs (any case): particles are ranked by that value instead of
	// by distance.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	FString SortParticlesBy;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool SortLowestValueFirst = true;
	UPROPERTY(EditAnywhere, Category = "Audio")
	float TickIntervalWhenInside = 0.1f;
	UPROPERTY(EditAnywhere, Category = "Audio")
	float TickIntervalWhenOutside = 0.2f;
	UPROPERTY(BlueprintAssignable, Category = "Audio")
	FParticleAudioSignature OnParticleAudioStarted;
	UPROPERTY(BlueprintAssignable, Category = "Audio")
	FParticleAudioSignature OnParticleAudioStopped;
	UPROPERTY(Transient)
	TArray<FParticleAudioEmitterInfo> Emitters;
	UPROPERTY(Transient, Instanced)
	UKZWParticleComponent* KZWParticles = nullptr;

	// More ids than this in one buffer period are dropped until the next.
	static constexpr int32 MaxBufferedParticles = 1024;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Audio")
	const TArray<FParticleAudioEmitterInfo>& GetEmitters() const { return Emitters; }
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void PostEventToAllEmitters(UAkAudioEvent* Event);
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void PostEventToAllActiveEmitters(UAkAudioEvent* Event);
	// Raised when an emitter changes to another particle.
	UFUNCTION(BlueprintImplementableEvent, Category = "Audio")
	void UpdateEmitterThatSwapped(UAkComponent* AkComponent);

	bool IsWorking() const { return bParticleSystemStarted; }
	bool IsEffectActive() const { return bEffectActive; }
	const TArray<int32>& GetHeldParticleIds() const { return HeldParticleIds; }
	int32 GetNumBufferedEvents(bool bWriteBuffer) const { return EventBuffers[bWriteBuffer ? 1 - ReadBufferIndex : ReadBufferIndex].Num(); }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void RegisterComponentTickFunctions(bool bRegister) override;
	virtual void SetComponentTickEnabled(bool bEnabled) override;

private:
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void DelayedInit();
	UFUNCTION()
	void OnEffectInitialized(UKZWParticleComponent* Component);
	UFUNCTION()
	void OnEffectFinished(UKZWParticleComponent* Component);
	UFUNCTION()
	void OnEffectEvent(UKZWParticleComponent* Component, const FKZWParticleEventArgs& Args);

	UKZWParticleComponent* FindParticleComponent() const;
	void BindToParticles(UKZWParticleComponent* Particles);
	void SpawnAudioEmitters();
	void StartParticleSystem();
	void StopParticleSystem();
	bool IsCloseEnough() const;
	void Update();
	void CalculateClosestEmitterLocations();
	void CalculateEmitterLocationsForProperty();
	void SortEmittersHoldParticles();
	void MoveEmittersSetParams();
	void PostStopToEmitterIndex(int32 Index);
	void HandleEventOneShotMode(const FKZWParticleEventArgs& Args);
	int32 GetFreeOneShotIndex();
	// The read buffer's particles into SortedParticles, in the buffer's order.
	void FillSortedParticles();
	// Sets the payload's named parameters on the emitter; values that are not finite are not sent.
	void SetParameters(UAkComponent* Emitter, const float* Values) const;
	void SetAudioTickInterval(float Interval);

	TMap<int32, FParticleAudioEventData> EventBuffers[2];
	int32 ReadBufferIndex = 0;
	TArray<FParticleAudioEventData> SortedParticles;
	TArray<int32> HeldParticleIds;
	bool bParticleSystemStarted = false;
	bool bEffectActive = false;
	int32 LastOneShotIndex = 0;
	int32 EventsThisTick = 0;
	FZRNAggregateTickHandle AggregateTickHandle;
};
