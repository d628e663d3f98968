/*
 * Connects three holders of custom versions: the process-wide registry filled by
 * FCustomVersionRegistration objects, the container type that stores and serialises them, and the
 * container an archive carries. While saving, UsingCustomVersion copies a version from the
 * registry to the archive; CustomVer later answers from the archive's container alone.
 */
#include "Serialization/CustomVersion.h"

#include "Serialization/Archive.h"

FArchive& operator<<(FArchive& Ar, FCustomVersion& Version)
{
	// The friendly name and reference count are not stored, so a loaded entry keeps their
	// defaults.
	return Ar << Version.Key << Version.Version;
}

FCustomVersionContainer& FCustomVersionContainer::GetRegisteredMutable()
{
	// Built on first use, so static registrations in other source files can reach it whatever
	// order they are initialised in.
	static FCustomVersionContainer Registered;
	return Registered;
}

const FCustomVersionContainer& FCustomVersionContainer::GetRegistered()
{
	return GetRegisteredMutable();
}

const FCustomVersion* FCustomVersionContainer::GetVersion(const FGuid& Key) const
{
	for (const FCustomVersion& Version : Versions)
	{
		if (Version.Key == Key)
		{
			// Points into Versions, so adding or removing entries can invalidate it.
			return &Version;
		}
	}
	return nullptr;
}

void FCustomVersionContainer::SetVersion(const FGuid& Key, int32 Version, FName FriendlyName)
{
	for (FCustomVersion& Existing : Versions)
	{
		if (Existing.Key == Key)
		{
			// Only the number changes; the entry keeps its first friendly name and its reference
			// count.
			Existing.Version = Version;
			return;
		}
	}
	Versions.Add(FCustomVersion(Key, Version, FriendlyName));
}

FArchive& operator<<(FArchive& Ar, FCustomVersionContainer& Container)
{
	int32 Count = Container.Versions.Num();
	Ar << Count;
	if (Ar.IsLoading())
	{
		// 20 bytes per entry: refuse counts the archive cannot hold.
		if (Count < 0 || !Ar.CanHoldItems(Count, 20))
		{
			Ar.SetError();
			return Ar;
		}
		// Comes after the count check, so a refused count leaves the existing entries in place.
		Container.Versions.Reset();
		for (int32 I = 0; I < Count && !Ar.IsError(); ++I)
		{
			FCustomVersion Version;
			Ar << Version;
			Container.Versions.Add(Version);
		}
		return Ar;
	}
	for (FCustomVersion& Version : Container.Versions)
	{
		Ar << Version;
	}
	return Ar;
}

FCustomVersionRegistration::FCustomVersionRegistration(FGuid InKey, int32 Version, const TCHAR* InFriendlyName) : Key(InKey)
{
	FCustomVersionContainer& Registered = FCustomVersionContainer::GetRegisteredMutable();
	for (FCustomVersion& Existing : Registered.Versions)
	{
		if (Existing.Key == Key)
		{
			// Registered again (a module loaded twice): the count keeps it until the last goes.
			Existing.Version = Version;
			++Existing.ReferenceCount;
			return;
		}
	}
	Registered.Versions.Add(FCustomVersion(Key, Version, FName(InFriendlyName)));
}

// A new entry starts with a count of 1. Registering a key twice makes it 2; the first destructor
// lowers it to 1 and the second removes the entry.
FCustomVersionRegistration::~FCustomVersionRegistration()
{
	FCustomVersionContainer& Registered = FCustomVersionContainer::GetRegisteredMutable();
	for (int32 I = 0; I < Registered.Versions.Num(); ++I)
	{
		if (Registered.Versions[I].Key == Key)
		{
			if (--Registered.Versions[I].ReferenceCount == 0)
			{
				Registered.Versions.RemoveAt(I);
			}
			return;
		}
	}
}

namespace
{
	FCustomVersionContainer& ContainerOf(std::shared_ptr<FCustomVersionContainer>& Slot)
	{
		// The container is created on the first write, so archives without custom versions carry
		// only a null pointer.
		if (!Slot)
		{
			Slot = std::make_shared<FCustomVersionContainer>();
		}
		return *Slot;
	}
}

void FArchive::UsingCustomVersion(const FGuid& Key)
{
	// A loading archive must keep the versions its data was saved with, not take the registered
	// ones.
	if (!IsSaving())
	{
		return;
	}
	if (const FCustomVersion* Registered = FCustomVersionContainer::GetRegistered().GetVersion(Key))
	{
		ContainerOf(CustomVersionContainer).SetVersion(Key, Registered->Version, Registered->GetFriendlyName());
	}
}

int32 FArchive::CustomVer(const FGuid& Key) const
{
	const FCustomVersion* Version = CustomVersionContainer ? CustomVersionContainer->GetVersion(Key) : nullptr;
	// -1 tells a key that was not recorded from one recorded at version 0.
	return Version ? Version->Version : -1;
}

void FArchive::SetCustomVersion(const FGuid& Key, int32 Version, FName FriendlyName)
{
	ContainerOf(CustomVersionContainer).SetVersion(Key, Version, FriendlyName);
}

const FCustomVersionContainer& FArchive::GetCustomVersions() const
{
	// Gives callers a valid reference to return without creating a container in a const method.
	static const FCustomVersionContainer Empty;
	return CustomVersionContainer ? *CustomVersionContainer : Empty;
}

void FArchive::SetCustomVersions(const FCustomVersionContainer& NewVersions)
{
	// Makes a fresh container instead of changing the old one, which copies of this archive may
	// share.
	CustomVersionContainer = std::make_shared<FCustomVersionContainer>(NewVersions);
}
