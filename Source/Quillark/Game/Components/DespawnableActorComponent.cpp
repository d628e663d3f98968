#include "Game/Components/DespawnableActorComponent.h"

#include "Engine/DataAsset.h"
#include "GameFramework/Actor.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/UObjectGlobals.h"

TArray<uint8> UDespawnableActorComponent::SaveState()
{
	TArray<uint8> Record;
	FMemoryWriter Writer(Record);
	int32 Version = SerializedVersion;
	Writer << Version;
	Archive = &Writer;
	if (!bSerializationCallsDisabled)
	{
		OnSerializeState.Broadcast(TScriptInterface<IDespawnableActorSerializer>(this));
	}
	Archive = nullptr;
	return Record;
}

bool UDespawnableActorComponent::RestoreState(const TArray<uint8>& Record)
{
	FMemoryReader Reader(Record);
	int32 Version = 0;
	Reader << Version;
	if (Reader.IsError() || Version != SerializedVersion)
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: room state record of version %d refused"), *GetNameSafe(GetOwner()), Version);
		return false;
	}
	Archive = &Reader;
	if (!bSerializationCallsDisabled)
	{
		OnSerializeState.Broadcast(TScriptInterface<IDespawnableActorSerializer>(this));
	}
	Archive = nullptr;
	if (Reader.IsError())
	{
		return false;
	}
	if (!bSerializationCallsDisabled)
	{
		OnRespawn.Broadcast(GetOwner());
	}
	return true;
}

template <typename T>
void UDespawnableActorComponent::SerializeValue(T& Value)
{
	if (Archive == nullptr)
	{
		return;
	}
	// A short record must not overwrite the live value with the reader's zeros.
	T Read = Value;
	*Archive << Read;
	if (!Archive->IsLoading() || !Archive->IsError())
	{
		Value = Read;
	}
}

void UDespawnableActorComponent::SerializeByte(uint8& Value) { SerializeValue(Value); }
void UDespawnableActorComponent::SerializeInt(int32& Value) { SerializeValue(Value); }
void UDespawnableActorComponent::SerializeUInt(uint32& Value) { SerializeValue(Value); }
void UDespawnableActorComponent::SerializeFloat(float& Value) { SerializeValue(Value); }
void UDespawnableActorComponent::SerializeVector(FVector& Value) { SerializeValue(Value); }
void UDespawnableActorComponent::SerializeRotator(FRotator& Value) { SerializeValue(Value); }
void UDespawnableActorComponent::SerializeName(FName& Value) { SerializeValue(Value); }
void UDespawnableActorComponent::SerializeString(FString& Value) { SerializeValue(Value); }
void UDespawnableActorComponent::SerializeGuid(FGuid& Value) { SerializeValue(Value); }

void UDespawnableActorComponent::SerializeBool(bool& Value)
{
	uint8 Byte = Value ? 1 : 0;
	SerializeValue(Byte);
	Value = Byte != 0;
}

void UDespawnableActorComponent::SerializeColor(FLinearColor& Value)
{
	SerializeValue(Value.R);
	SerializeValue(Value.G);
	SerializeValue(Value.B);
	SerializeValue(Value.A);
}

UObject* UDespawnableActorComponent::SerializeObjectPath(UObject* Object, UClass* RequiredClass)
{
	FString Path = Object != nullptr ? Object->GetPathName() : FString();
	SerializeValue(Path);
	if (Archive == nullptr || !Archive->IsLoading())
	{
		return Object;
	}
	UObject* Loaded = Path.IsEmpty() ? nullptr : StaticLoadObject(RequiredClass, nullptr, *Path);
	return Loaded != nullptr && Loaded->IsA(RequiredClass) ? Loaded : nullptr;
}

void UDespawnableActorComponent::SerializeActorClass(TSubclassOf<AActor>& Value)
{
	UClass* Class = Cast<UClass>(SerializeObjectPath(Value.Get(), UClass::StaticClass()));
	Value = Class != nullptr && Class->IsChildOf(AActor::StaticClass()) ? Class : nullptr;
}

void UDespawnableActorComponent::SerializeDataAsset(UDataAsset*& Value)
{
	Value = Cast<UDataAsset>(SerializeObjectPath(Value, UDataAsset::StaticClass()));
}

void UDespawnableActorComponent::Serialize2DTexture(UObject*& Value)
{
	Value = SerializeObjectPath(Value, UObject::StaticClass());
}
