#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/LevelGen/LevelGenLocatorSpawnInfoInterface.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "UObject/ScriptInterface.h"
#include "DespawnableActorComponent.generated.h"

class FArchive;
class ULevelGenMapIngame;
class ULevelGenRoomLocator;
class URadudRoomActivationManager;
enum class EBiomeState : uint8;

// The tag byte before each value of an actor's state bytes.
enum class EDespawnableStateTypeIndex : uint8
{
	Byte = 0,
	Int = 1,
	UInt = 2,
	Float = 3,
	Bool = 4,
	Vector = 5,
	Color = 6,
	Rotator = 7,
	Name = 8,
	String = 9,
	Guid = 10,
	ActorClass = 11,
	Texture2D = 12,
	DataAsset = 13,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSerializeState, TScriptInterface<IDespawnableActorSerializer>, Serializer);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDespawnableRespawnSignature, AActor*, Actor);

/*
 * The persistence component of an actor that a room snapshot despawns and respawns.
 *
 * Identity: UniqueActorGUID is the only thing that ties an actor to its snapshot entry. A placed
 * actor adds its room index to the GUID's fourth word once per component life, so one sublevel
 * shared by two rooms gives its actors a different identity in each room.
 *
 * Life: InitializeComponent salts the GUID and destroys a placed actor whose room snapshot says it
 * is gone (or defers both until the biome map exists); BeginPlay takes its state from the info a
 * Respawn hands over (HackyInfo) or from its room's snapshot; the component is initialised now,
 * or once the biome runs. Only an initialised component is captured.
 *
 * State: listeners write their state through it and read it back in the same order; each value
 * is a tag byte and its little-endian bytes, with no header; objects travel by path. The bytes
 * come back from resume files, so a restore trusts nothing: a wrong tag, a read past the bytes or
 * more reads than were written marks the info faulty, and that value and every later one keep
 * what the actor already has. Outside a save or restore every serialize call does nothing.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDespawnableActorComponent : public UActorComponent, public IDespawnableActorSerializer, public ILevelGenLocatorSpawnInfoInterface
{
	GENERATED_BODY()

public:
	UDespawnableActorComponent();

	// Respawn hands its info to the component of the actor it spawns through this slot; filled
	// while its GUID is set. Respawn (and the minimap proxy spawn) clears it when they return.
	static FDespawnedActorInfo HackyInfo;

	virtual void PreSave(const class ITargetPlatform* TargetPlatform) override;
	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;

	// The owner as a snapshot entry, its state bytes included; no class (the capture drops it)
	// while serialization is disabled or before the component is initialised.
	FDespawnedActorInfo GenerateRespawnInfo();
	// The level generator spawned the owner (a door of the map), at this transform.
	bool IsSpawnedByRadud() const { return bSpawnedByRadud; }
	const FTransform& GetRadudSpawnTransform() const { return RadudSpawnTransform; }
	// GenerateRespawnInfo, then OnDespawn and the owner's destruction where allowed.
	FDespawnedActorInfo Despawn();
	// A new actor of Info's class, its state restored from Info; null when refused or failed.
	static AActor* Respawn(const UObject* Context, const FDespawnedActorInfo& Info);
	// Applies Info (transform, flags, state) to the existing owner.
	void RestoreActorFromInfo(FDespawnedActorInfo& Info);

	// Broadcasts OnSerializeState, then OnSerializeState2, appending to Info's bytes, and stores
	// the state's version beside them.
	void SaveState(FDespawnedActorInfo& Info);
	// Reads Info's bytes back through the same listeners, then OnRespawn; false (and no OnRespawn)
	// when the info is or became faulty.
	bool RestoreState(FDespawnedActorInfo& Info);

	// ILevelGenLocatorSpawnInfoInterface: the level generator spawned the owner at a locator.
	virtual void SetRadudSpawnInfo(int32 RoomIndex, int32 ReferredRoomIndex, ULevelGenRoomLocator* OriginalLocator) override;

	// While disabled the listeners are not called: a capture yields no entry and a restore
	// applies only the transform and flags.
	UFUNCTION(BlueprintCallable, Category = "Persistence")
	void DisableSerializationCalls(bool bNewDisabledState) { bSerializationCallsDisabled = bNewDisabledState; }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Persistence")
	bool HasBeenDeserialized() const { return bHasBeenDeserialized; }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Persistence")
	bool IsAMinimapProxyActor() const { return bIsMinimapProxyActor; }
	UFUNCTION(BlueprintCallable, Category = "Persistence")
	void RegenerateUniqueActorGUID();
	// Editor save: a placed copy never keeps another's GUID.
	void PreSaveUniqueActorGUIDUpdate();

	// A live actor that is not being destroyed.
	static bool IsLiveActor(const AActor* Actor);
	// The live despawnable component of such an actor, or null.
	static UDespawnableActorComponent* FindLive(const AActor* Actor);

	bool IsDespawnableInitialized() const { return bDespawnableInitialized; }
	bool IsGUIDSaltedWithRoom() const { return bGUIDSaltedWithRoom; }
	bool IsGUIDHandlingDeferred() const { return bGUIDHandlingDeferred; }
	int32 GetRadudSpawnRoomIndex() const { return RadudSpawnRoomIndex; }

	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FSerializeState OnSerializeState;
	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FSerializeState OnSerializeState2;
	// The owner was restored from a room snapshot: its listeners replay what their state shows.
	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FDespawnableRespawnSignature OnRespawn;
	// The owner is about to be destroyed by a despawn.
	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FDespawnableRespawnSignature OnDespawn;

	// A despawn may destroy the owner (a pad that stays when its room is left says no).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Persistence")
	bool bCanBeDespawned = true;
	// A despawn caused by the room's deactivation may destroy the owner.
	UPROPERTY(EditAnywhere, meta = (DisableEditOnInstance), Category = "Persistence")
	bool bCanDespawnOnRoomDeactivation = false;
	// The layout version of this actor's state; a handler that changes its layout raises it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Persistence")
	int32 SerializedStateVersion = 0;
	// Set while the owner's state is restored, and from the moment Respawn creates the owner.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Persistence")
	bool bIsRespawning = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Persistence")
	bool bConsiderForPersistence = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Persistence")
	bool bConsiderForSuspendAndResume = true;
	// The owner's scale is stored.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, meta = (DisableEditOnInstance), Category = "Persistence")
	bool bPersistentScale = true;
	// The first room the owner was found in (-1: none yet).
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Persistence")
	int32 OriginalRoomIndex = -1;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Persistence")
	FGuid UniqueActorGUID;
	// The owner was loaded with a level package (placed by hand).
	UPROPERTY()
	bool bHandplaced = false;

	virtual bool IsDespawn() const override { return Archive != nullptr && !Archive->IsLoading(); }
	virtual bool IsRespawn() const override { return Archive != nullptr ? Archive->IsLoading() : bIsRespawning; }
	virtual int32 GetSerializedVersion() const override;
	virtual void SerializeByte(uint8& Value) override;
	virtual void SerializeInt(int32& Value) override;
	virtual void SerializeUInt(uint32& Value) override;
	virtual void SerializeFloat(float& Value) override;
	virtual void SerializeBool(bool& Value) override;
	virtual void SerializeVector(FVector& Value) override;
	virtual void SerializeColor(FLinearColor& Value) override;
	virtual void SerializeRotator(FRotator& Value) override;
	virtual void SerializeName(FName& Value) override;
	virtual void SerializeString(FString& Value) override;
	virtual void SerializeGuid(FGuid& Value) override;
	virtual void SerializeActorClass(TSubclassOf<AActor>& Value) override;
	virtual void SerializeDataAsset(UDataAsset*& Value) override;
	virtual void Serialize2DTexture(UObject*& Value) override;

protected:
	void InitializeDespawnableComponent();
	// Adds the owner's room to a placed actor's GUID, once.
	void HandleUniqueActorGUIDModification(const ULevelGenMapIngame* Map);
	// Destroys a placed actor that its room's snapshot no longer lists.
	void HandleOrphanActorDestruction();

	UPROPERTY(Transient)
	URadudRoomActivationManager* CachedARAM = nullptr;

private:
	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	// BeginPlay's sources of a state: the respawn hand-over, then the room snapshots.
	bool TryRestoreFromHackyInfo();
	void TryRestoreFromRoomSnapshots();
	// A generated door of a resumed run takes its stored state back, found by its spawn place.
	void RestoreResumedDoor(int32 RoomIndex, int32 ReferredRoomIndex);
	void RestoreActorState(int32 Version, FDespawnedActorInfo& Info);

	void BroadcastSerialize();
	// Counts the value and writes its tag (saving), or checks both (restoring); false when the
	// value is not to be touched.
	bool BeginValue(EDespawnableStateTypeIndex Tag);
	// True when the value was written, or read back whole.
	template <typename T>
	bool SerializeTagged(EDespawnableStateTypeIndex Tag, T& Value);
	// The object's path out, or in: true when a path was read back.
	bool SerializeObjectPath(EDespawnableStateTypeIndex Tag, const UObject* Object, FString& OutPath);
	UObject* ResolveObjectPath(const FString& Path, UClass* RequiredClass) const;
	void MarkFaulty();

	FArchive* Archive = nullptr;
	FDespawnedActorInfo* CurrentInfo = nullptr;
	// Values a restore may still read: the info's count, never changed by reading.
	int32 ReadsLeft = 0;
	FTransform RadudSpawnTransform = FTransform::Identity;
	int32 RadudSpawnRoomIndex = -1;
	bool bSerializationCallsDisabled = false;
	bool bDespawnableInitialized = false;
	bool bGUIDSaltedWithRoom = false;
	bool bGUIDHandlingDeferred = false;
	bool bIsMinimapProxyActor = false;
	bool bHasBeenDeserialized = false;
	bool bSpawnedByRadud = false;
	bool bSkipOrphanCheck = false;
};
