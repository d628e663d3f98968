/*
 * Writes an actor's state as tagged values and reads it back through the same calls. SaveState and
 * RestoreState attach a memory archive and an info to the component, then BroadcastSerialize lets
 * the listeners call the Serialize methods. Those go through SerializeTagged and BeginValue, where
 * the archive's loading flag decides the direction. The first mismatch marks the info faulty,
 * after which BeginValue refuses each further read.
 */
#include "Game/Components/DespawnableActorComponent.h"

#include "ClassUtil.h"
#include "Engine/DataAsset.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "GameFramework/Actor.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogDespawnable, Log, All);

namespace DespawnableActorImpl
{
	// The archive and info of a save or restore, detached again however the listeners return.
	struct FScopedState
	{
		FScopedState(FArchive*& InArchive, FDespawnedActorInfo*& InInfo, FArchive& Archive, FDespawnedActorInfo& Info)
			: ArchiveSlot(InArchive)
			, InfoSlot(InInfo)
		{
			ArchiveSlot = &Archive;
			InfoSlot = &Info;
		}
		~FScopedState()
		{
			// The slots go back to null, not to what they held before, so a save or restore must
			// not run inside another on the same component.
			ArchiveSlot = nullptr;
			InfoSlot = nullptr;
		}

		FArchive*& ArchiveSlot;
		FDespawnedActorInfo*& InfoSlot;
	};
}

void UDespawnableActorComponent::SaveState(FDespawnedActorInfo& Info)
{
	// The last argument starts the writer at the end of the existing bytes. The call count also
	// grows from its present value, so bytes and count stay matched only if they belong to the
	// same info.
	FMemoryWriter Writer(Info.State, false, true);
	// Set before the broadcast because GetSerializedVersion answers from the info while one is
	// attached.
	Info.StateVersion = SerializedStateVersion;
	DespawnableActorImpl::FScopedState Scope(Archive, CurrentInfo, Writer, Info);
	BroadcastSerialize();
}

bool UDespawnableActorComponent::RestoreState(FDespawnedActorInfo& Info)
{
	FMemoryReader Reader(Info.State);
	ReadsLeft = Info.SerializationCallCount;
	{
		// The inner block detaches the archive before OnRespawn, so a serialize call made by a
		// respawn listener touches nothing.
		DespawnableActorImpl::FScopedState Scope(Archive, CurrentInfo, Reader, Info);
		BroadcastSerialize();
	}
	if (Info.bStateFaulty)
	{
		return false;
	}
	if (!bSerializationCallsDisabled)
	{
		OnRespawn.Broadcast(GetOwner());
	}
	return true;
}

void UDespawnableActorComponent::BroadcastSerialize()
{
	if (bSerializationCallsDisabled)
	{
		return;
	}
	const TScriptInterface<IDespawnableActorSerializer> Serializer(this);
	OnSerializeState.Broadcast(Serializer);
	OnSerializeState2.Broadcast(Serializer);
}

// During a restore this is the version the bytes were written with, which lets a listener read an
// older layout.
int32 UDespawnableActorComponent::GetSerializedVersion() const
{
	return CurrentInfo != nullptr ? CurrentInfo->StateVersion : SerializedStateVersion;
}

void UDespawnableActorComponent::MarkFaulty()
{
	// Only the first fault is logged; its position is the one worth knowing, as later reads are
	// refused.
	if (CurrentInfo == nullptr || CurrentInfo->bStateFaulty)
	{
		return;
	}
	CurrentInfo->bStateFaulty = true;
	UE_LOG(LogDespawnable, Warning, TEXT("%s: its stored state does not read back at byte %lld of %d; the rest is left as it is"),
		*GetNameSafe(GetOwner()), Archive != nullptr ? Archive->Tell() : 0LL, CurrentInfo->State.Num());
}

bool UDespawnableActorComponent::BeginValue(EDespawnableStateTypeIndex Tag)
{
	if (Archive == nullptr)
	{
		return false;
	}
	uint8 TagByte = static_cast<uint8>(Tag);
	if (!Archive->IsLoading())
	{
		if (CurrentInfo != nullptr)
		{
			++CurrentInfo->SerializationCallCount;
		}
		*Archive << TagByte;
		return true;
	}
	// With a count of 2 the budget goes 1, 0, then -1, so the third read is the faulty one.
	// Reading fewer values than were written is accepted.
	if (CurrentInfo != nullptr && (--ReadsLeft < 0 || CurrentInfo->bStateFaulty))
	{
		MarkFaulty();
		return false;
	}
	// Starts as a value that is no tag (they run from 0 to 13), so a read that delivers nothing
	// cannot pass for a match.
	uint8 Read = 0xFF;
	*Archive << Read;
	if (Archive->IsError() || Read != TagByte)
	{
		MarkFaulty();
		return false;
	}
	return true;
}

// One value takes its tag byte plus its own bytes: an int32 takes 1 + 4 = 5, a vector of three
// floats 1 + 12 = 13. False means the caller's value was left untouched, also when no archive is
// attached.
template <typename T>
bool UDespawnableActorComponent::SerializeTagged(EDespawnableStateTypeIndex Tag, T& Value)
{
	if (!BeginValue(Tag))
	{
		return false;
	}
	// A short record must not overwrite the live value with the reader's zeros.
	T Read = Value;
	*Archive << Read;
	if (!Archive->IsLoading())
	{
		return true;
	}
	if (Archive->IsError())
	{
		MarkFaulty();
		return false;
	}
	Value = Read;
	return true;
}

// The multi-part values as their parts in order, behind one tag.
namespace DespawnableActorImpl
{
	// These structs let several numbers pass through SerializeTagged as one value, so they count
	// as one call and a short read discards all parts together.
	struct FVector3Parts
	{
		float X, Y, Z;
		friend FArchive& operator<<(FArchive& Ar, FVector3Parts& V) { return Ar << V.X << V.Y << V.Z; }
	};
	struct FColorParts
	{
		float R, G, B, A;
		friend FArchive& operator<<(FArchive& Ar, FColorParts& C) { return Ar << C.R << C.G << C.B << C.A; }
	};
	struct FGuidParts
	{
		uint32 A, B, C, D;
		friend FArchive& operator<<(FArchive& Ar, FGuidParts& G) { return Ar << G.A << G.B << G.C << G.D; }
	};
}

void UDespawnableActorComponent::SerializeByte(uint8& Value) { SerializeTagged(EDespawnableStateTypeIndex::Byte, Value); }
void UDespawnableActorComponent::SerializeInt(int32& Value) { SerializeTagged(EDespawnableStateTypeIndex::Int, Value); }
void UDespawnableActorComponent::SerializeUInt(uint32& Value) { SerializeTagged(EDespawnableStateTypeIndex::UInt, Value); }
void UDespawnableActorComponent::SerializeFloat(float& Value) { SerializeTagged(EDespawnableStateTypeIndex::Float, Value); }
void UDespawnableActorComponent::SerializeString(FString& Value) { SerializeTagged(EDespawnableStateTypeIndex::String, Value); }

void UDespawnableActorComponent::SerializeBool(bool& Value)
{
	// Four bytes; any value but 0 reads as true.
	uint32 Word = Value ? 1u : 0u;
	// On failure Word still holds the 0 or 1 made from Value, so the assignment below changes
	// nothing. The vector, color, rotator and GUID methods rely on the same effect.
	SerializeTagged(EDespawnableStateTypeIndex::Bool, Word);
	Value = Word != 0;
}

void UDespawnableActorComponent::SerializeVector(FVector& Value)
{
	DespawnableActorImpl::FVector3Parts Parts{ Value.X, Value.Y, Value.Z };
	SerializeTagged(EDespawnableStateTypeIndex::Vector, Parts);
	Value = FVector(Parts.X, Parts.Y, Parts.Z);
}

void UDespawnableActorComponent::SerializeColor(FLinearColor& Value)
{
	DespawnableActorImpl::FColorParts Parts{ Value.R, Value.G, Value.B, Value.A };
	SerializeTagged(EDespawnableStateTypeIndex::Color, Parts);
	Value = FLinearColor(Parts.R, Parts.G, Parts.B, Parts.A);
}

void UDespawnableActorComponent::SerializeRotator(FRotator& Value)
{
	DespawnableActorImpl::FVector3Parts Parts{ Value.Pitch, Value.Yaw, Value.Roll };
	SerializeTagged(EDespawnableStateTypeIndex::Rotator, Parts);
	Value = FRotator(Parts.X, Parts.Y, Parts.Z);
}

void UDespawnableActorComponent::SerializeName(FName& Value)
{
	FString Text = Value.ToString();
	// Stored as text under its own tag, so a name cannot be read back as a string. The archive is
	// dereferenced only after success, which implies that one is attached.
	if (SerializeTagged(EDespawnableStateTypeIndex::Name, Text) && Archive->IsLoading())
	{
		Value = FName(*Text);
	}
}

void UDespawnableActorComponent::SerializeGuid(FGuid& Value)
{
	DespawnableActorImpl::FGuidParts Parts{ Value.A, Value.B, Value.C, Value.D };
	SerializeTagged(EDespawnableStateTypeIndex::Guid, Parts);
	Value = FGuid(Parts.A, Parts.B, Parts.C, Parts.D);
}

bool UDespawnableActorComponent::SerializeObjectPath(EDespawnableStateTypeIndex Tag, const UObject* Object, FString& OutPath)
{
	if (CurrentInfo != nullptr && CurrentInfo->bStateFaulty)
	{
		return false;
	}
	OutPath = Object != nullptr ? Object->GetPathName() : FString();
	// True only when loading, so the callers resolve a path during a restore and return early
	// during a save, leaving their value alone.
	return SerializeTagged(Tag, OutPath) && Archive->IsLoading();
}

UObject* UDespawnableActorComponent::ResolveObjectPath(const FString& Path, UClass* RequiredClass) const
{
	// Looks among the objects in memory first and loads only when that finds nothing. The lookup
	// ignores RequiredClass, so a caller that needs a certain class must check the result.
	UObject* Object = FindObject<UObject>(nullptr, *Path);
	if (Object == nullptr)
	{
		Object = StaticLoadObject(RequiredClass, nullptr, *Path);
	}
	return Object;
}

void UDespawnableActorComponent::SerializeActorClass(TSubclassOf<AActor>& Value)
{
	FString Path;
	if (!SerializeObjectPath(EDespawnableStateTypeIndex::ActorClass, Value.Get(), Path))
	{
		return;
	}
	// An empty path stands for a stored null and clears the value, as does a class that is missing
	// or no actor class. The asset and texture reads below keep the live value on an empty path.
	UClass* Class = Path.IsEmpty() ? nullptr : FClassUtil::GetClassByName(Path, true);
	Value = Class != nullptr && Class->IsChildOf(AActor::StaticClass()) ? Class : nullptr;
}

void UDespawnableActorComponent::SerializeDataAsset(UDataAsset*& Value)
{
	FString Path;
	if (!SerializeObjectPath(EDespawnableStateTypeIndex::DataAsset, Value, Path) || Path.IsEmpty())
	{
		return;
	}
	if (UObject* Object = ResolveObjectPath(Path, UDataAsset::StaticClass()))
	{
		Value = Cast<UDataAsset>(Object);
	}
}

void UDespawnableActorComponent::Serialize2DTexture(UObject*& Value)
{
	FString Path;
	if (!SerializeObjectPath(EDespawnableStateTypeIndex::Texture2D, Value, Path) || Path.IsEmpty())
	{
		return;
	}
	// The engine layer has no texture class: any object the path names is taken.
	if (UObject* Object = ResolveObjectPath(Path, UObject::StaticClass()))
	{
		Value = Object;
	}
}
