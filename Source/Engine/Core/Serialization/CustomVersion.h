#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/Guid.h"
#include "UObject/NameTypes.h"

/** A serialisation version of one system, keyed by GUID. */
struct CORE_API FCustomVersion
{
	FGuid Key;
	int32 Version = 0;
	int32 ReferenceCount = 1;

	FCustomVersion() = default;
	FCustomVersion(FGuid InKey, int32 InVersion, FName InFriendlyName) : Key(InKey), Version(InVersion), FriendlyName(InFriendlyName) {}

	FName GetFriendlyName() const { return FriendlyName; }
	bool operator==(const FGuid& InKey) const { return Key == InKey; }

	friend CORE_API FArchive& operator<<(FArchive& Ar, FCustomVersion& Version);

private:
	FName FriendlyName;
};

/** A set of custom versions: the registered ones, or those an archive was saved with. */
class CORE_API FCustomVersionContainer
{
public:
	/** The versions registered by FCustomVersionRegistration. */
	static const FCustomVersionContainer& GetRegistered();

	const FCustomVersion* GetVersion(const FGuid& Key) const;
	void SetVersion(const FGuid& Key, int32 Version, FName FriendlyName);
	const TArray<FCustomVersion>& GetAllVersions() const { return Versions; }
	void Empty() { Versions.Empty(); }

	friend CORE_API FArchive& operator<<(FArchive& Ar, FCustomVersionContainer& Container);

private:
	friend class FCustomVersionRegistration;
	static FCustomVersionContainer& GetRegisteredMutable();

	TArray<FCustomVersion> Versions;
};

/** Registers a custom version for the lifetime of the object (typically a module's static). */
class CORE_API FCustomVersionRegistration
{
public:
	FCustomVersionRegistration(FGuid InKey, int32 Version, const TCHAR* InFriendlyName);
	~FCustomVersionRegistration();
	FCustomVersionRegistration(const FCustomVersionRegistration&) = delete;
	FCustomVersionRegistration& operator=(const FCustomVersionRegistration&) = delete;

private:
	FGuid Key;
};
