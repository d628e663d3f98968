#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeLevelStreamingState.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "GameFramework/GameMode.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicFeatureComponent.h"
#include "Game/Cinematics/CinematicObjectInterface.h"
#include "Game/Cinematics/CinematicSequenceComponent.h"
#include "BiomeTestTypes.generated.h"

class UBiomeBootEnvironment;
class UHouseManager;

// An engine match on the game's game state, player state, controller and player character.
UCLASS()
class ABiomeTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ABiomeTestGameMode();
};

// The game's instance with a save game and nothing of the game's start-up.
UCLASS()
class UBiomeTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }

	// The tower mode's manager, as a game instance configured for the tower makes it.
	// A social manager of the instance, not connected to anything.
	UCorvainSocialManager* MakeSocialManager();
};

// Records what the biome manager and boot environments broadcast, in order.
UCLASS()
class UBiomeEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UBiomeManager* Manager);
	void Watch(UBiomeBootEnvironment* Environment);
	void Watch(UHouseManager* House);

	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void OnStreamingStateChanged(UBiomeBootEnvironment* Environment, EStreamingAspect Aspect, EStreamingAspectState OldState, EStreamingAspectState NewState);
	UFUNCTION()
	void OnLevelGenShutdown(ALevelGenBaseActor* LevelGen) { ++LevelGenShutdowns; }
	UFUNCTION()
	void OnHouseCountdownActiveChanged(bool IsActive) { Events.Add(IsActive ? TEXT("active") : TEXT("inactive")); }
	UFUNCTION()
	void OnHouseCountdownExpired() { Events.Add(TEXT("expired")); }

	// (room, event type) per room activation event.
	UFUNCTION()
	void OnRoomEvent(int32 RoomIndex, ERoomActivationEventType ActivationEventType) { RoomEvents.Emplace(RoomIndex, int32(ActivationEventType)); }
	TArray<FIntPoint> RoomEvents;

	// "Changed Swamp", "State Swamp Booting", "Load Away>Transitioning" ...
	TArray<FString> Events;
	int32 LevelGenShutdowns = 0;
};

// A cinematic whose content condition a test sets; its features and the objects it tells write
// to one shared log.
UCLASS()
class ACinematicTestActor : public ACinematicActor
{
	GENERATED_BODY()

public:
	virtual bool CanStartCinematic_Implementation() const override { return bContentAllows; }

	// The content's latent glide, as the cinematic's own graph calls it.
	using ACinematicActor::InterpolateToLocationAndRotation;
	// Where a glide's output resumes: counts the resumptions by output link.
	UFUNCTION()
	void ResumeGlide(int32 Linkage) { Resumed.Add(Linkage); }

	bool bContentAllows = true;
	TArray<FString>* Log = nullptr;
	TArray<int32> Resumed;
};

// A sequence that plays for as long as the test says and counts its stops.
UCLASS()
class UCinematicTestSequence : public UCinematicSequenceComponent
{
	GENERATED_BODY()

public:
	virtual bool IsSequencePlaying(ALevelSequenceActor* SequenceActor) const override { return SequenceActor != nullptr && TimeLeft > 0.f; }
	virtual bool IsSequencePlaybackEndWithin(ALevelSequenceActor* SequenceActor, float Duration) const override
	{
		return IsSequencePlaying(SequenceActor) && TimeLeft <= Duration;
	}
	virtual void StopSequence(ALevelSequenceActor* SequenceActor) override { ++Stops; }

	float TimeLeft = 0.f;
	int32 Stops = 0;
};

// A cinematic with a sequence component made with it.
UCLASS()
class ACinematicTestSequenceActor : public ACinematicTestActor
{
	GENERATED_BODY()

public:
	ACinematicTestSequenceActor();
};

// A feature of a cinematic that notes its start and its refusals.
UCLASS()
class UCinematicTestFeature : public UCinematicFeatureComponent
{
	GENERATED_BODY()

public:
	virtual void StartCinematic_Implementation() override;
	virtual void CannotStartCinematic_Implementation(APlayerController* InPlayerController, AActor* InInitiatorActor) override;

	// The feature holds the start fade-in as it starts.
	bool bLockStartFadeIn = false;
};

// Something of the world that takes part in cinematics.
UCLASS()
class ACinematicTestObject : public AActor, public ICinematicObjectInterface
{
	GENERATED_BODY()

public:
	virtual void StartCinematic_Implementation(ACinematicActor* Cinematic) override;

	TArray<FString>* Log = nullptr;
};
