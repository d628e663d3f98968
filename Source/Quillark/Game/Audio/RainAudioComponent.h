#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Components/ActorComponent.h"
#include "RainAudioComponent.generated.h"

class UAkAudioEvent;
class UAkComponent;
class UEnvironmentControllerComponent;
class USceneComponent;

// One emitter of the rain around the listener.
USTRUCT()
struct QUILLARK_API FRainState
{
	GENERATED_BODY()

	// Null when its creation failed.
	UPROPERTY(Instanced)
	UAkComponent* Playback = nullptr;
	// The surface named by the emitter's "Material" switch; 63 is the player's suit.
	UPROPERTY()
	TEnumAsByte<EPhysicalSurface> PhysicalSurface = SurfaceType_Default;
	// From the origin; zero for the centre emitter.
	UPROPERTY()
	FVector Direction = FVector::ZeroVector;
	// The rain loop was posted and not stopped since.
	UPROPERTY()
	bool bRainStarted = false;
	UPROPERTY()
	float TargetHeight = 0.f;
};

// Where a drop falling through a point lands.
USTRUCT(BlueprintType)
struct QUILLARK_API FRainDropResult
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Audio")
	FVector Location = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Audio")
	TEnumAsByte<EPhysicalSurface> PhysicalSurface = SurfaceType_Default;
};

// Makes the rain audible around the player: an emitter at the centre and rings of them around a
// point near the listener, each lifted to where a vertical trace finds the rain landing (a roof,
// the ground, the player's own suit), switched to that surface and playing the rain loop while
// it rains. The strength is the environment's rain, sent once per change.
UCLASS(ClassGroup = (Audio), config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API URainAudioComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	URainAudioComponent();

	// The surface number of the player's suit.
	static constexpr uint8 PlayerSuitSurface = 63;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* PlayRainEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* StopRainEvent = nullptr;
	// Centre first, then the inner ring, then the outer ring.
	UPROPERTY()
	TArray<FRainState> RainStates;
	// The root of the character that carries the component.
	UPROPERTY(Instanced)
	USceneComponent* Player = nullptr;
	UPROPERTY(Instanced)
	UEnvironmentControllerComponent* EnvironmentController = nullptr;

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	int32 GetTraceIndex() const { return TraceIndex; }
	float GetLastRainAmount() const { return LastRainAmount; }

private:
	void SetupEmitters();
	FVector GetOriginForEmitters() const;
	bool TraceRainDrop(const FVector& Start, FRainDropResult& Result) const;
	// The rain strength now: the forced one, else the environment's.
	float GetRainAmount() const;
	// One emitter's tick while it rains.
	void TickEmitter(int32 Index, const FVector& Origin, float DeltaTime);
	void SetSurface(FRainState& State, uint8 Surface) const;

	int32 TraceIndex = 0;
	float LastRainAmount = -1.f;
};
