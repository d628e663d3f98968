#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "ZRNActorComponent.h"
#include "CorvainFogManagerComponent.generated.h"

class ABasePlayerCharacter;
class APlayerState;
class UZRNFogModifierComponent;
class USafeLocationComponent;
enum class EBiomeState : uint8;
enum class EPlayerTetheringReason : uint8;
enum class EPlayerTetheringState : uint8;

UENUM(BlueprintType)
enum class ECorvainFogManagerMode : uint8
{
	// The fog does not follow the player.
	None = 0,
	Player = 1,
	// The player's safe location, raised to the lowest door of the room above it.
	PlayerAndDoors = 2,
};

/**
 * Makes the height fog follow the local player: a component of the environment manager that
 * drives its own fog modifier. Per biome it decides whether the fog tracks, the point it tracks
 * (the player, the last safe location, a room's fog anchor or the lowest door above) and the
 * height above it. It updates 15 times a second, when the local player changes room, when the
 * co-op tether lands the player and when the biome's state changes. While a run is restored the
 * tracked point can be held at a fixed location (SetPlayerLocationOverride).
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainFogManagerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UCorvainFogManagerComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Holds the tracked point at the location (no height offset) until cleared or the biome
	// next boots or runs; a room's fog anchor still wins.
	UFUNCTION(BlueprintCallable, Category = "Fog")
	void SetPlayerLocationOverride(FVector NewPlayerLocation);
	UFUNCTION(BlueprintCallable, Category = "Fog")
	void ClearPlayerLocationOverride();

	bool HasPlayerLocationOverride() const { return bPlayerLocationOverride; }
	// The player's room as last reported; -1 before the first report.
	int32 GetPlayerRoomIndex() const { return CurrentRoomIndex; }
	UZRNFogModifierComponent* GetFogModifier() const { return FogModifierComp; }

	// The height a tracked point without a height of its own is marked with.
	static constexpr float NoHeight = 2097152.f;

	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	TMap<EBiome, float> BiomePlayerOffset;

	UPROPERTY(EditDefaultsOnly, Category = "Fog")
	TMap<EBiome, ECorvainFogManagerMode> BiomeMode;

private:
	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void HandlePlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void OnPlayerTetherStateChanged(EPlayerTetheringState NewState, EPlayerTetheringReason Reason);

	void UpdateFog(int32 RoomIndex);
	EBiome FindBiome() const;
	bool EnsureFogModifier();
	// The point the fog follows and whether it is one; zero and not valid without a local player.
	bool FindTrackedPoint(ECorvainFogManagerMode Mode, FVector& OutPoint);
	FVector ApplyRoom(int32 RoomIndex, ECorvainFogManagerMode Mode, const FVector& Result, float ReferenceZ) const;

	UPROPERTY(Transient)
	UZRNFogModifierComponent* FogModifierComp = nullptr;

	UPROPERTY(Transient)
	ABasePlayerCharacter* CachedPlayerCharacter = nullptr;

	UPROPERTY(Transient)
	USafeLocationComponent* CachedSafeLocationComp = nullptr;

	int32 CurrentRoomIndex = -1;
	FVector PlayerLocationOverride = FVector::ZeroVector;
	bool bPlayerLocationOverride = false;
};
