#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "UObject/ScriptInterface.h"
#include "DespawnableActorComponent.generated.h"

class FArchive;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSerializeState, TScriptInterface<IDespawnableActorSerializer>, Serializer);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDespawnableRespawnSignature, AActor*, Actor);

/*
 * The persistence component of an actor that a room snapshot despawns and respawns. Its
 * listeners write their state through it (SaveState) and read it back in the same order
 * (RestoreState); objects travel by path. A record that is too short or of another version
 * fails the restore and leaves every value read so far at what the record held.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDespawnableActorComponent : public UActorComponent, public IDespawnableActorSerializer
{
	GENERATED_BODY()

public:
	static constexpr int32 SerializedVersion = 1;

	// Broadcasts OnSerializeState while writing and returns the record.
	TArray<uint8> SaveState();
	// Broadcasts OnSerializeState while reading Record, then OnRespawn once every value is back;
	// false (and no OnRespawn) when the record is not whole.
	bool RestoreState(const TArray<uint8>& Record);

	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FSerializeState OnSerializeState;
	// The owner was restored from a room snapshot: its listeners replay what their state shows.
	UPROPERTY(BlueprintAssignable, Category = "Persistence")
	FDespawnableRespawnSignature OnRespawn;

	// The room the actor was spawned in (-1: none known); the room overseer sets it.
	UPROPERTY(BlueprintReadOnly, Category = "Persistence")
	int32 OriginalRoomIndex = -1;

	// While disabled the listeners are not called: a record holds nothing of theirs.
	void DisableSerializationCalls(bool bDisable) { bSerializationCallsDisabled = bDisable; }

	virtual bool IsDespawn() const override { return Archive != nullptr && !Archive->IsLoading(); }
	virtual bool IsRespawn() const override { return Archive != nullptr && Archive->IsLoading(); }
	virtual int32 GetSerializedVersion() const override { return SerializedVersion; }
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
	template <typename T>
	void SerializeValue(T& Value);
	UObject* SerializeObjectPath(UObject* Object, UClass* RequiredClass);

	FArchive* Archive = nullptr;
	bool bSerializationCallsDisabled = false;
};
