#include "Serialization/ObjectAndNameAsStringProxyArchive.h"

#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

FObjectAndNameAsStringProxyArchive::FObjectAndNameAsStringProxyArchive(FArchive& InInnerArchive, bool bInLoadIfFindFails)
	: FArchive(InInnerArchive), InnerArchive(InInnerArchive), bLoadIfFindFails(bInLoadIfFindFails)
{
}

void FObjectAndNameAsStringProxyArchive::SyncError()
{
	if (InnerArchive.IsError())
	{
		SetError();
	}
}

void FObjectAndNameAsStringProxyArchive::Serialize(void* V, int64 Length)
{
	InnerArchive.Serialize(V, Length);
	SyncError();
}

FArchive& FObjectAndNameAsStringProxyArchive::operator<<(FName& Value)
{
	FString Text;
	if (IsSaving())
	{
		Text = Value.ToString();
	}
	InnerArchive << Text;
	SyncError();
	if (IsLoading())
	{
		Value = IsError() ? FName() : FName(*Text);
	}
	return *this;
}

FArchive& FObjectAndNameAsStringProxyArchive::operator<<(UObject*& Value)
{
	FString Path;
	if (IsSaving())
	{
		Path = Value ? Value->GetPathName() : FString();
	}
	InnerArchive << Path;
	SyncError();
	if (IsLoading())
	{
		Value = nullptr;
		if (!IsError() && !Path.IsEmpty())
		{
			Value = ResolvePath(Path);
		}
	}
	return *this;
}

UObject* FObjectAndNameAsStringProxyArchive::ResolvePath(const FString& Path)
{
	if (const FWeakObjectPtr* Known = ResolvedPaths.Find(Path))
	{
		// Still there under that path: renamed away, another may hold the path now.
		UObject* Object = Known->Get();
		if (Object != nullptr && Object->GetPathName() == Path)
		{
			return Object;
		}
	}
	UObject* Object = bLoadIfFindFails ? StaticLoadObject(nullptr, nullptr, *Path) : StaticFindObject(nullptr, nullptr, *Path);
	if (Object != nullptr)
	{
		ResolvedPaths.Add(Path, FWeakObjectPtr(Object));
	}
	return Object;
}
