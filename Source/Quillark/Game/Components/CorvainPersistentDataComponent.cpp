#include "Game/Components/CorvainPersistentDataComponent.h"

#include "Game/Components/CorvainPersistentDataInterface.h"
#include "GameFramework/Actor.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

namespace
{
ICorvainPersistentDataInterface* AsPersistent(UObject* Object)
{
	if (Object == nullptr || !Object->Implements<UCorvainPersistentDataInterface>())
	{
		return nullptr;
	}
	return static_cast<ICorvainPersistentDataInterface*>(Object->GetInterfaceAddress(UCorvainPersistentDataInterface::StaticClass()));
}

void AddActorAndComponents(AActor* Actor, TArray<UObject*>& OutObjects)
{
	if (AsPersistent(Actor) != nullptr)
	{
		OutObjects.Add(Actor);
	}
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (AsPersistent(Component) != nullptr)
		{
			OutObjects.Add(Component);
		}
	}
}
}

void UCorvainPersistentDataComponent::GatherObjects(TArray<UObject*>& OutObjects) const
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	AddActorAndComponents(Owner, OutObjects);
	TArray<AActor*> Children;
	Owner->GetAttachedActors(Children, true, true);
	for (AActor* Child : Children)
	{
		if (Child != nullptr)
		{
			AddActorAndComponents(Child, OutObjects);
		}
	}
}

void UCorvainPersistentDataComponent::SerializePersistentData(FArchive& Ar)
{
	if (Ar.IsLoading())
	{
		LoadObjects(Ar);
	}
	else
	{
		SaveObjects(Ar);
	}
}

void UCorvainPersistentDataComponent::SaveObjects(FArchive& Ar)
{
	TArray<UObject*> Objects;
	GatherObjects(Objects);
	int32 Count = Objects.Num();
	Ar << Count;
	for (UObject* Object : Objects)
	{
		FString ClassPath = Object->GetClass()->GetPathName();
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		AsPersistent(Object)->SerializePersistentData(Writer);
		Ar << ClassPath;
		Ar << Bytes;
	}
}

void UCorvainPersistentDataComponent::LoadObjects(FArchive& Ar)
{
	TArray<UObject*> Objects;
	GatherObjects(Objects);
	int32 Count = 0;
	Ar << Count;
	for (int32 Index = 0; Index < Count && !Ar.IsError(); ++Index)
	{
		FString ClassPath;
		TArray<uint8> Bytes;
		Ar << ClassPath;
		Ar << Bytes;
		if (Ar.IsError())
		{
			break;
		}
		for (UObject* Object : Objects)
		{
			if (Object->GetClass()->GetPathName().Equals(ClassPath, ESearchCase::IgnoreCase))
			{
				FMemoryReader Reader(Bytes);
				AsPersistent(Object)->SerializePersistentData(Reader);
				break;
			}
		}
	}
	bDataRestored = true;
}
