#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "RoomLockdownControlComponent.generated.h"

class ADoor;
class URoomLockdownControlComponent;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FRoomLockdownSignature, URoomLockdownControlComponent*, RoomLockdown);

/**
 * Locks its owner's room down while players fight there: once a living player is in the room
 * (and, by default, in sight of the owner) and every door of the room can close, the component
 * activates and registers a lockdown of the room with the progress manager; it deactivates and
 * releases it when no living player is left inside, the owner is outside every room or a door
 * cannot close. Its activity is the lockdown. The automatic decision runs on the authority every
 * 0.333 s while bAutoLockdown is set; tower biomes never lock down. Room content carries it, and
 * a portal hands its settings to the enemy it releases.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URoomLockdownControlComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	URoomLockdownControlComponent();

	// A new component on Owner with these settings, registered; null when it could not be made.
	static URoomLockdownControlComponent* AddWithSettings(AActor* Owner, bool bInAutoLockdown, bool bInLockdownWhenPlayerSeen, int32 InEnabledInBiomes);

	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual bool ShouldActivate() const override;

	// The lockdown decision; authority only.
	UFUNCTION(BlueprintCallable, Category = "Lockdown")
	void UpdateLockdown();
	// Locks the room down (bForce has no further effect); true.
	UFUNCTION(BlueprintCallable, Category = "Lockdown")
	bool EnableLockdown(bool bForce);
	UFUNCTION(BlueprintCallable, Category = "Lockdown")
	void DisableLockdown() { Deactivate(); }
	// No request forbids lockdowns.
	UFUNCTION(BlueprintPure, Category = "Lockdown")
	bool CanEnableLockdown() const;
	// False for room -1; otherwise false only while a live door of the room stands open with
	// someone in it.
	UFUNCTION(BlueprintCallable, Category = "Lockdown", meta = (WorldContext = "Context"))
	static bool CanAllDoorsLockDown(UObject* Context, const int32 RoomIndexToCheckDoorsFor);
	// In co-op, brings a player who blocks one of the room's doors to the player inside the room.
	UFUNCTION(BlueprintCallable, Category = "Lockdown")
	void TryToClearDoors(const int32 RoomIndexToClearDoorsFor);
	UFUNCTION(BlueprintCallable, Category = "Lockdown")
	void SetAutoLockdown(bool bNewAutoLockdown);
	UFUNCTION(BlueprintCallable, Category = "Lockdown")
	void SetEnabledInBiomes(int32 NewEnabledInBiomes) { EnabledInBiomes = NewEnabledInBiomes; }
	UFUNCTION(BlueprintCallable, Category = "Lockdown")
	void SetLockDownWhenPlayerSeen(bool bInLockdownWhenPlayerSeen) { bLockdownWhenPlayerSeen = bInLockdownWhenPlayerSeen; }

	// The room the component locks, for owners that know it before they stand in it; -1 for the
	// owner's own room.
	void SetRoomIndex(int32 NewRoomIndex) { CurrentRoomIndex = NewRoomIndex; }
	// Caches the room's doors once the biome has its map (waiting for it when not yet) and, with
	// auto lockdown on the authority, starts the lockdown tick.
	void InitializeRoom();

	bool IsLockedDown() const { return bLockedDown; }
	int32 GetCurrentRoomIndex() const { return CurrentRoomIndex; }
	const TArray<ADoor*>& GetCachedRoomDoors() const { return CachedRoomDoors; }

	UPROPERTY(EditDefaultsOnly, Category = "Lockdown")
	bool bAutoLockdown = false;

	UPROPERTY(EditDefaultsOnly, Category = "Lockdown")
	bool bLockdownWhenPlayerSeen = true;

	// The owner's scene component the sight line starts from; the owner's root when none.
	UPROPERTY(EditDefaultsOnly, Category = "Lockdown")
	FName TraceComponentName;

	UPROPERTY(BlueprintAssignable, Category = "Lockdown")
	FRoomLockdownSignature OnActivationRoomLock;

	UPROPERTY(BlueprintAssignable, Category = "Lockdown")
	FRoomLockdownSignature OnDeactivationRoomUnlock;

	// Bit n: the biome whose value is n.
	UPROPERTY(EditDefaultsOnly, Category = "Lockdown")
	int32 EnabledInBiomes = 0x7FFFFFFF;

	UPROPERTY(Transient)
	TArray<ADoor*> CachedRoomDoors;

	UPROPERTY(Transient, Instanced)
	USceneComponent* TraceComponent = nullptr;

private:
	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	bool IsActiveBiomeEnabled() const;
	void CacheOwnRoomDoors();
	void FindPlayerInRoom(int32 RoomIndex, bool& bOutPlayerInRoom, bool& bOutPlayerSeen) const;
	bool CanSee(const AActor* Player) const;

	int32 CurrentRoomIndex = -1;
	bool bLockedDown = false;
};
