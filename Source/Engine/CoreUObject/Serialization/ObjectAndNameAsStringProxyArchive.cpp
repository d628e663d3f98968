#include "Serialization/ObjectAndNameAsStringProxyArchive.h"

#include "UObject/Object.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

FObjectAndNameAsStringProxyArchive::FObjectAndNameAsStringProxyArchive(FArchive& InInnerArchive, bool bInLoadIfFindFails)
	: FArchive(InInnerArchive), InnerArchive(InInnerArchive), bLoadIfFindFails(bInLoadIfFindFails)
{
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
	const uint32 RenameSerial = FUObjectArray::Get().GetRenameSerial();
	if (FResolvedPath* Known = ResolvedPaths.Find(Path))
	{
		// Still there under that path: renamed away (it or an outer), another may hold the path
		// now. Building the path again is only needed once something was renamed since.
		UObject* Object = Known->Object.Get();
		if (Object != nullptr && (Known->RenameSerial == RenameSerial || Object->GetPathName() == Path))
		{
			Known->RenameSerial = RenameSerial;
			return Object;
		}
	}
	UObject* Object = bLoadIfFindFails ? StaticLoadObject(nullptr, nullptr, *Path) : StaticFindObject(nullptr, nullptr, *Path);
	if (Object != nullptr)
	{
		// Read after the look-up: a load may rename on the way.
		ResolvedPaths.Add(Path, FResolvedPath{FWeakObjectPtr(Object), FUObjectArray::Get().GetRenameSerial()});
	}
	return Object;
}
