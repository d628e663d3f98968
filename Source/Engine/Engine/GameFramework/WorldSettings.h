#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"
#include "WorldSettings.generated.h"

class AGameModeBase;
class APlayerState;
class UDamageType;

// Per-world settings: time dilation, frame-time limits, the pausing player and the game mode
// override.
UCLASS(Config = Game, NotBlueprintable)
class ENGINE_API AWorldSettings : public AInfo
{
	GENERATED_BODY()

public:
	AWorldSettings();

	UPROPERTY(EditAnywhere, Category = "GameMode", meta = (DisplayName = "GameMode Override"))
	TSubclassOf<AGameModeBase> DefaultGameMode;

	UPROPERTY(Transient, Replicated)
	float TimeDilation = 1.f;

	UPROPERTY(Config, EditAnywhere, Category = "Tick")
	float MinGlobalTimeDilation = 0.0001f;

	UPROPERTY(Config, EditAnywhere, Category = "Tick")
	float MaxGlobalTimeDilation = 20.f;

	// Game deltas are clamped to these undilated frame times (times the dilation).
	UPROPERTY(Config, EditAnywhere, Category = "Tick")
	float MinUndilatedFrameTime = 0.0005f;

	UPROPERTY(Config, EditAnywhere, Category = "Tick")
	float MaxUndilatedFrameTime = 0.4f;

	// Gravity of simulated bodies along Z (units/s^2); 0 keeps the default -980.
	UPROPERTY(EditAnywhere, Category = "Physics")
	float GlobalGravityZ = 0.f;

	// The world's kill height: a moving actor whose location falls below it has fallen out of
	// the world (FellOutOfWorld). The default lies at the edge of the world's extent.
	UPROPERTY(EditAnywhere, Category = "World")
	float KillZ = -1048575.f;

	// The damage type an actor that falls below the world's kill height dies of.
	UPROPERTY(EditAnywhere, Category = "World")
	TSubclassOf<UDamageType> KillZDamageType;

	// What a fall out of the world is told it died of: KillZDamageType's default object, or
	// the plain damage type when none is given.
	const UDamageType& GetKillZDamageType() const;

	// While the gravity is marked set, WorldGravityZ stands as it was given; otherwise the
	// gravity comes from GlobalGravityZ (0: the default -980).
	virtual float GetGravityZ() const { return bWorldGravitySet ? WorldGravityZ : (GlobalGravityZ != 0.f ? GlobalGravityZ : -980.f); }

	// Gravity given at run time, in force while bWorldGravitySet is on; replicated so that every
	// peer falls alike.
	UPROPERTY(Transient, Replicated)
	float WorldGravityZ = 0.f;
	UPROPERTY(Transient, Replicated)
	bool bWorldGravitySet = false;
	virtual float GetEffectiveTimeDilation() const { return TimeDilation; }
	// Returns the clamped time; sets TimeDilation within the global limits.
	float SetTimeDilation(float NewTimeDilation);
	virtual float FixupDeltaSeconds(float DeltaSeconds, float RealDeltaSeconds);

	APlayerState* GetPauserPlayerState() const { return PauserPlayerState; }
	void SetPauserPlayerState(APlayerState* PlayerState) { PauserPlayerState = PlayerState; }

	// Begins play for every actor of the world, in spawn order.
	virtual void NotifyBeginPlay();
	virtual void NotifyMatchStarted();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// Every level has its world settings, under one name on every peer, so a client binds the
	// server's to its own instead of spawning a second one.
	virtual bool IsNameStableForNetworking() const override { return true; }

private:
	UPROPERTY(Transient, Replicated)
	APlayerState* PauserPlayerState = nullptr;
};
