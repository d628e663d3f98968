#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "RuntimePlayerRoomKillZ.generated.h"

class APlayerCharacter;
class ARoomOverseer;
enum class EBiome : uint8;

/**
 * The player's kill plane per room, in place of the world's single kill height: the bottom of the
 * current room's bounds where the room's level instance stands. A living player below it falls
 * out of the world once per fall, except while inside a drop volume. In biomes where they are not
 * wanted it also removes the engine's kill-Z volumes. Authority only; a client never ticks it.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URuntimePlayerRoomKillZ : public UActorComponent
{
	GENERATED_BODY()

public:
	URuntimePlayerRoomKillZ();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The kill height becomes the value; 0 switches the plane off until the next room update.
	UFUNCTION(BlueprintCallable, Category = "KillZ")
	void ResetKillZ(float OptionalResetValue);
	UFUNCTION(BlueprintCallable, Category = "KillZ")
	void SetKillZUpdateEnabled(bool bNewEnabled) { bKillZUpdateEnabled = bNewEnabled; }
	UFUNCTION(BlueprintCallable, Category = "KillZ")
	void SetRuntimeKillZEnabled(bool bNewEnabled);

	UFUNCTION()
	void OnRoomGameReady(ARoomOverseer* RoomOverseer, const int32 RoomIndex);
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome) {}
	UFUNCTION()
	void OnOwnerBeginOverlap(AActor* OverlappedActor, AActor* OtherActor);
	UFUNCTION()
	void OnOwnerEndOverlap(AActor* OverlappedActor, AActor* OtherActor);
	UFUNCTION()
	void OnPlayerRoomChanged(int32 PreviousRoomIndex, int32 CurrentRoomIndex);
	UFUNCTION()
	void OnFellOutOfWorldStarted() { bFallHandlingIdle = false; }
	UFUNCTION()
	void OnFellOutOfWorldCompleted() { bFallHandlingIdle = true; }

	void EnterDropVolume() { ++DropVolumeOverlapCount; }
	void ExitDropVolume() { --DropVolumeOverlapCount; }
	bool IsAllowedBiome() const;
	bool IsAllowedKillZVolumeBiome() const;
	void KillAllKillZVolumes(bool bUnused);
	void SetCachedPlayer(APlayerCharacter* NewPlayer);
	void SetDropVolumeLevelStreamersInRoom(int32 RoomIndex, bool bEnable);
	void TryUpdateCachedKillZ(int32 RoomIndex);
	void RoomKillZ_Tick(float DeltaTime);

	float GetCachedKillZ() const { return CachedKillZ; }
	int32 GetDropVolumeOverlapCount() const { return DropVolumeOverlapCount; }
	bool IsFallHandlingIdle() const { return bFallHandlingIdle; }

	UPROPERTY(EditDefaultsOnly, Category = "KillZ")
	bool bDisableKillZVolumes = false;

	// Bit n: the biome whose value is n.
	UPROPERTY(EditDefaultsOnly, Category = "KillZ")
	int32 KillZVolumesAllowedInBiomes = 0;

	UPROPERTY(Transient)
	TWeakObjectPtr<APlayerCharacter> CachedPlayerCharacter;

	UPROPERTY(EditDefaultsOnly, Category = "KillZ")
	int32 ActiveInBiomes = 0;

	UPROPERTY()
	bool bKillZUpdateEnabled = true;

	UPROPERTY()
	bool bRuntimeKillZEnabled = true;

	// Read directly by the photo camera.
	UPROPERTY()
	float CachedKillZ = -2097152.0f;

	UPROPERTY()
	bool bFallHandlingIdle = true;

	UPROPERTY()
	int32 DropVolumeOverlapCount = 0;

private:
	bool IsBiomeInMask(int32 Mask) const;
	void RemoveUnwantedKillZVolumes();
	void BindPlayer(APlayerCharacter* Player);
	void UnbindPlayer(APlayerCharacter* Player);
	bool FindRoomLevelTransform(int32 RoomIndex, FTransform& OutTransform) const;

	// The room whose level gave the current height (-1: none, or a reset).
	int32 KillZRoomIndex = -1;
};
