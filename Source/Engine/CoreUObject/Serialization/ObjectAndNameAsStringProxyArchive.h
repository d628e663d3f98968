#pragma once

#include "CoreMinimal.h"
#include "Containers/Map.h"
#include "Serialization/Archive.h"
#include "UObject/WeakObjectPtr.h"

// Wraps another archive and writes objects as their path and names as strings, so the bytes
// can be read back in another run (save games). Objects that no longer exist read as null.
class COREUOBJECT_API FObjectAndNameAsStringProxyArchive : public FArchive
{
public:
	FObjectAndNameAsStringProxyArchive(FArchive& InInnerArchive, bool bInLoadIfFindFails);

	virtual void Serialize(void* V, int64 Length) override;
	virtual int64 Tell() override { return InnerArchive.Tell(); }
	virtual int64 TotalSize() override { return InnerArchive.TotalSize(); }
	virtual void Seek(int64 InPos) override { InnerArchive.Seek(InPos); }
	virtual void Flush() override { InnerArchive.Flush(); }
	virtual bool Close() override { return InnerArchive.Close(); }

	using FArchive::operator<<;
	virtual FArchive& operator<<(FName& Value) override;
	virtual FArchive& operator<<(UObject*& Value) override;

	FArchive& InnerArchive;
	bool bLoadIfFindFails;

private:
	// Inline: it runs after every read or write of the inner archive.
	void SyncError()
	{
		if (InnerArchive.IsError())
		{
			SetError();
		}
	}
	UObject* ResolvePath(const FString& Path);

	// Paths already resolved while loading: a point names the same few classes and levels once
	// per entry. Only found objects are kept, so one that appears later in the read is still
	// found; one destroyed or renamed since is looked up again.
	struct FResolvedPath
	{
		FWeakObjectPtr Object;
		// The object table's rename serial when the path was last known to be the object's.
		uint32 RenameSerial = 0;
	};
	TMap<FString, FResolvedPath> ResolvedPaths;
};
