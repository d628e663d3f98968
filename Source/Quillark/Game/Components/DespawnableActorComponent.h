#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "UObject/ScriptInterface.h"
#include "DespawnableActorComponent.generated.h"

class FArchive;
struct FDespawnedActorInfo;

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
 * The persistence component of an actor that a room snapshot despawns and respawns. Its
 * listeners write their state through it (SaveState) and read it back in the same order
 * (RestoreState): each value is a tag byte and its little-endian bytes, with no header; objects
 * travel by path. The bytes come back from resume files, so a restore trusts nothing: a wrong
 * tag, a read past the bytes or more reads than were written marks the info faulty, and that
 * value and every later one keep what the actor already has. Outside a save or restore every
 * serialize call does nothing.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDespawnableActorComponent : public UActorComponent, public IDespawnableActorSerializer
{
	GENERATED_BODY()

public:
	// Broadcasts OnSerializeState, then OnSerializeState2, appending to Info's bytes, and stores
	// the state's version beside them.
	void SaveState(FDespawnedActorInfo& Info);
	// Reads Info's bytes back through the same listeners, then OnRespawn; false (and no OnRespawn)
	// when the info is or became faulty.
	bool RestoreState(FDespawnedActorInfo& Info);

	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FSerializeState OnSerializeState;
	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FSerializeState OnSerializeState2;
	// The layout version of this actor's state; a handler that changes its layout raises it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Persistence")
	int32 SerializedStateVersion = 0;
	// The owner was restored from a room snapshot: its listeners replay what their state shows.
	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FDespawnableRespawnSignature OnRespawn;

	// The room the actor was spawned in (-1: none known); the room overseer sets it.
	UPROPERTY(BlueprintReadOnly, Category = "Persistence")
	int32 OriginalRoomIndex = -1;

	// A room snapshot leaves the actor in place (a pad that stays when its room is left).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Persistence")
	bool bCanBeDespawned = true;

	// While disabled the listeners are not called: a record holds nothing of theirs.
	void DisableSerializationCalls(bool bDisable) { bSerializationCallsDisabled = bDisable; }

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

private:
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
	bool bSerializationCallsDisabled = false;
	bool bIsRespawning = false;
};
