#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "DespawnableActorSerializer.generated.h"

class AActor;
class UDataAsset;


UINTERFACE(MinimalAPI)
class QUILLARK_API UDespawnableActorSerializer : public UInterface
{
	GENERATED_BODY()
};

// Writes an actor's state into a room snapshot, or reads it back on respawn. Each Serialize
// call stores the value when writing and overwrites it when reading; values come back in the
// order they were written.
class QUILLARK_API IDespawnableActorSerializer
{
	GENERATED_BODY()

public:
	virtual bool IsDespawn() const = 0;
	virtual bool IsRespawn() const = 0;
	virtual int32 GetSerializedVersion() const = 0;
	virtual void SerializeByte(uint8& Value) = 0;
	virtual void SerializeInt(int32& Value) = 0;
	virtual void SerializeUInt(uint32& Value) = 0;
	virtual void SerializeFloat(float& Value) = 0;
	virtual void SerializeBool(bool& Value) = 0;
	virtual void SerializeVector(FVector& Value) = 0;
	virtual void SerializeColor(FLinearColor& Value) = 0;
	virtual void SerializeRotator(FRotator& Value) = 0;
	virtual void SerializeName(FName& Value) = 0;
	virtual void SerializeString(FString& Value) = 0;
	virtual void SerializeGuid(FGuid& Value) = 0;
	virtual void SerializeActorClass(TSubclassOf<AActor>& Value) = 0;
	virtual void SerializeDataAsset(UDataAsset*& Value) = 0;
	// The engine layer has no texture class; textures travel as any object, by path.
	virtual void Serialize2DTexture(UObject*& Value) = 0;
};
